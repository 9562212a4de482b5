#pragma once
// The lobby's small fixed menu: claims the two weekly packages of the shop, refreshes
// the top bar a moment after a claim and goes back to the farm. For each package it
// keeps a pair of times in the settings store (base time, next delivery time).
#include <cstdint>
#include <string_view>

#include "engine/object/Component.h"
#include "engine/scene/SceneFields.h"

class StaticMenuPanel : public engine::Behaviour {
public:
    static constexpr int32_t kWeeklyShop0 = 10001;
    static constexpr int32_t kWeeklyShop2 = 30001;

    void RunWeeklyReward(int32_t shopId);
    // The next delivery time of the package; stored as the key's second value.
    int32_t CalNextPackTime(std::string_view key, int32_t shopId);
    void UpdateWeeklyRewards();
    void DelayUpdateUIResource();
    void ReturnHome();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("RunWeeklyReward", &StaticMenuPanel::RunWeeklyReward);
        t.Add("UpdateWeeklyRewards", &StaticMenuPanel::UpdateWeeklyRewards);
        t.Add("DelayUpdateUIResource", &StaticMenuPanel::DelayUpdateUIResource);
        t.Add("ReturnHome", &StaticMenuPanel::ReturnHome);
    }

private:
    // Offline: false when this period's claim has been paid; else the package is dated.
    bool BeginOfflineClaim(std::string_view key, int32_t shopId);
};
