/*
 * Fills a row of icon slots from two layers of buff values, leader first and items after, and
 * records the values for a tip. UpdateBuffsInfo puts both layers in one type order and hands each
 * positive value to CheckSlot, which stores it and gives a new type the first free slot. Init must
 * have read the children before a slot is assigned, so both methods call it when needed.
 */
#include "ui/BattleBuffPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Graphics.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "units/InstanceBuffs.h"

namespace {

constexpr int32_t kLeaderBuffs = 7;
// The battle-item buffs are items 51 to 57.
constexpr int32_t kBuffItemOffset = 44;

// One layer's values in buff-type order.
std::array<float, kLeaderBuffs> InOrder(const InstanceBuffs& b) {
    // Both layers rely on this order matching BuffType: index 2 is type 2 for the leader and type
    // 2 + 7 = 9 for items.
    return {b.atkPowerB, b.atkSpeedB, b.atkRangeB, b.atkCriB, b.maxHpB, b.moveSpeedB, b.criDamB};
}

}  // namespace

void BattleBuffPanel::Start() {
    if (!isLoaded) Init();
}

void BattleBuffPanel::Init() {
    isLoaded = true;
    allBuffs.clear();
    links.clear();
    const int count = Owner()->ChildCount();
    // The last child is the tip button, so the loop stops one short. allBuffs and links grow
    // together, and one index names both the slot and its buff.
    for (int i = 0; i + 1 < count; ++i) {
        engine::SceneObject* slot = Owner()->Child(i);
        allBuffs.push_back(slot);
        links.push_back(-1);
        slot->SetActive(false);
    }
    if (count > 0) tipBtn = Owner()->Child(count - 1)->GetComponent<engine::Button>();
}

void BattleBuffPanel::UpdateBuffsInfo() {
    if (!isLoaded) Init();
    const bool exists = GameInstance::Existing();
    const ::DataManager* data = exists ? GameInstance::DataManager() : nullptr;
    const ::ItemDataManager* items = exists ? GameInstance::ItemDataManager() : nullptr;
    const auto leader = InOrder(data ? data->GetLeaderBuffs() : InstanceBuffs{});
    const auto item = InOrder(items ? items->GetBattleBuffs() : InstanceBuffs{});
    float sum = 0.0f;
    for (int32_t type = 0; type < MiniTip::kBuffTypes; ++type) {
        const float value = type < kLeaderBuffs ? leader[static_cast<size_t>(type)]
                                                : item[static_cast<size_t>(type - kLeaderBuffs)];
        // A value of zero or less takes no slot and leaves the recorded value as it was.
        if (value <= 0.0f) continue;
        sum += value;
        CheckSlot(type, value);
    }
    // The sum covers this update alone, so the button hides when no buff is positive now, even if
    // icons remain in the row.
    if (tipBtn) tipBtn->Owner()->SetActive(sum > 0.0f);
}

void BattleBuffPanel::CheckSlot(int32_t buff, float var) {
    if (buff < 0 || buff >= MiniTip::kBuffTypes) {
        DebugUtil::LogError("buff row: no buff type " + std::to_string(buff));
        return;
    }
    if (!isLoaded) Init();
    // Stored before the slot search, so the tip gets the value even when the row is full or the
    // type already has its icon. The cast drops the fraction: 12.9 is kept as 12.
    tipVars[static_cast<size_t>(buff)] = static_cast<int32_t>(var);
    // A type that already holds a slot stops here, so repeated updates add no second icon.
    if (std::find(links.begin(), links.end(), buff) != links.end()) return;
    const auto free = std::find_if(links.begin(), links.end(), [](int32_t link) { return link < 0; });
    if (free == links.end()) return;
    *free = buff;
    engine::SceneObject* slot = allBuffs[static_cast<size_t>(free - links.begin())].Get();
    if (!slot) return;
    if (auto* image = slot->GetComponent<engine::Image>()) {
        const ::ItemDataManager* items = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr;
        if (buff >= kLeaderBuffs) {
            if (items) image->sprite = items->LoadItemIcon(buff + kBuffItemOffset);
        } else if (static_cast<size_t>(buff) < allLeadSprites.size()) {
            image->sprite = allLeadSprites[static_cast<size_t>(buff)];
        }
    }
    slot->SetActive(true);
}

void BattleBuffPanel::ShowTips() {
    if (tipPanel) tipPanel->ShowBuffTips(tipVars);
}
