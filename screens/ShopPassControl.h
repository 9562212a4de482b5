#pragma once
// The running period pass beside the top bar: a shield with the pass's icon and its
// remaining time, which turns into a reward button whenever a delivery is due. A tap
// collects the delivery with "shop-delivery" and flies the goods' icons out of the
// reward container. The pass is found again from the stored records in each lobby.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/content/ItemContents.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class ShopPassControl : public engine::Behaviour {
public:
    static constexpr int32_t kGardenPass = 10004;
    static constexpr int32_t kMagicPass = 30004;

    engine::Ref<engine::SceneObject> passRewardBtn;
    engine::Ref<engine::SceneObject> shieldButton;
    engine::Ref<engine::SceneObject> rewardCon;
    FIELDS(passRewardBtn, shieldButton, rewardCon)

    engine::Ref<engine::Text> passTimeT;
    int32_t passId = 0;
    int32_t passUt = 0;
    int32_t nextUt = 0;
    std::optional<ShopContent> curShop;
    float timer = 0.0f;
    bool isLoaded = false;

    void Update() override;

    void SetShopPass();
    void InitPassState(int32_t shopId, int32_t limitUt, int32_t nextUt);
    void SetShieldButton(bool reset);
    void SetRewardButton(bool reward);
    void RunPassReward();
    void Server_GetWeeklyItems(int32_t shopId);
    void Server_OnShopDelivery(const std::string& json);
    void UpdatePassRewards(const std::vector<int32_t>& items, const std::vector<int32_t>& nums);

    static void DeclareMethods(engine::MethodTable& t) { t.Add("RunPassReward", &ShopPassControl::RunPassReward); }

private:
    void Init();
    void Clear();
    void DrawRemainingTime(int32_t now);
    int32_t PeriodTime() const { return curShop ? curShop->payScheduleTime : 0; }
};
