/*
 * Gathers the gimmicks under its object, spreads them over shuffled positions and adds each active
 * one to the core bar as a target. Start places them and schedules GetGimmicks a second later,
 * which arms and counts the active ones and passes them to AddBonusSum; CheckCount takes one off
 * again.
 */
#include "ui/BonusCount.h"

#include <glm/vec3.hpp>

#include "core/CommonUtil.h"
#include "core/GameInstance.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kGoalIcon = 91003;

}  // namespace

void BonusCount::Start() {
    gmks.clear();
    for (GimmickControl* gimmick : Owner()->GetComponentsInChildren<GimmickControl>(true)) gmks.emplace_back(gimmick);
    if (rndPosGroup) {
        std::vector<glm::vec3> spots;
        for (int i = 0; i < rndPosGroup->ChildCount(); ++i) spots.push_back(rndPosGroup->Child(i)->Position());
        CommonUtil::ShuffleArray(spots);
        // The shorter list sets the end: with six gimmicks and four spots, the last two stay where
        // they were.
        for (size_t i = 0; i < gmks.size() && i < spots.size(); ++i) {
            if (gmks[i]) gmks[i]->Owner()->SetPosition(spots[i]);
        }
    }
    // Invoke finds the method by its name, so this string must match the one in DeclareMethods.
    Invoke("GetGimmicks", 1.0f);
}

void BonusCount::GetGimmicks() {
    const ::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr;
    if (data && data->CurrentPlayType() == ZonePlayType::Adventure) {
        if (const ::ItemDataManager* items = GameInstance::ItemDataManager()) mainFace = items->LoadGoalIcon(kGoalIcon);
    }
    gimmicks.clear();
    for (const auto& gimmick : gmks) {
        // gmks keeps the full list; only gimmicks active at this moment are armed and counted.
        if (!gimmick || !gimmick->Owner()->ActiveInHierarchy()) continue;
        gimmick->SetBonusTrigger();
        gimmicks.push_back(gimmick);
    }
    sumCount = static_cast<int32_t>(gimmicks.size());
    AddBonusSum();
}

void BonusCount::AddBonusSum() {
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    // Each gimmick adds 1 to the bar, which CheckCount undoes with its -1, so CheckCount has to
    // run once for each gimmick lost.
    for (size_t i = 0; i < gimmicks.size(); ++i) hub->InitCoreHp(1, mainFace);
}

void BonusCount::CheckCount() {
    --sumCount;
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    hub->UpdateCoreHp(-1);
    hub->RemoveCoreCount();
}
