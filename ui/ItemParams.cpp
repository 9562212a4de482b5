/*
 * Runs a potion slot: fills it from the use-item catalogue, spends its uses in a battle and marks
 * the choice in the lobby. The id must be set before the slot is filled, since the catalogue is
 * looked up by it. A tap in battle goes from the count to the stored battle buff, then to the
 * units on the field, and ends by enabling the cover, which in turn blocks the next tap. The lobby
 * choice has no flag of its own here: the enabled mark is the state.
 */
#include "ui/ItemParams.h"

#include <array>
#include <utility>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "stage/GameManager.h"
#include "ui/CoolCover.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "units/PlayerParams.h"

namespace {

// The battle items and the battle buff (item id) each raises by its catalogue value in percent.
constexpr std::array<std::pair<int32_t, int32_t>, 3> kBattleItemBuffs{{{31, 51}, {32, 52}, {33, 53}}};
// Seconds of game time before a potion with more left can be used again.
constexpr float kPotionCoolTime = 3.0f;

// Item 32 gives buff 52, for example; 0 means the item has no battle buff, and UsePortion then
// refuses it.
int32_t BattleItemBuff(int32_t item) {
    for (const auto& [id, buff] : kBattleItemBuffs) {
        if (id == item) return buff;
    }
    return 0;
}

// Units on the field fold the raised layer in now; later ones read it when they spawn.
void RaiseBattleBuff(ItemDataManager& items, int32_t buff, int32_t percent) {
    items.SetBattleBuffs(buff, static_cast<float>(percent));
    const GameManager* world = GameManager::instance.Get();
    // With no stage there are no units to refresh, but the buff stays stored.
    if (!world) return;
    for (const auto& unit : world->companions) {
        PlayerParams* stats = unit ? unit->GetComponent<PlayerParams>() : nullptr;
        if (!stats) continue;
        stats->SetBattleBuffs();
        stats->SetInstanceBuffs();
    }
}

// What the stored choice answers to an added battle item.
constexpr int32_t kAdded = 0;
constexpr int32_t kNoneLeft = 1;
constexpr int32_t kChoiceFull = 2;

void ShowPopup(MessagePanel::State state) {
    const UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) hub->msgPanel->ShowMessagePanel(state);
}

}  // namespace

void ItemParams::Init(const std::string& icon) {
    ::ItemDataManager* items = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr;
    if (!items) return;
    if (icon.empty()) {
        items->LoadUseItemFromCSV(id, *this);
    } else {
        items->LoadUseItemFromCSV(id, *this, icon);
    }
}

void ItemParams::ShowFace() {
    Init({});
    if (postFace) postFace->sprite = iconImage;
}

void ItemParams::PotionInit(bool lobby) {
    isLobby = lobby;
    // Id 0 is an empty slot and returns before the catalogue is asked.
    if (id == 0) {
        Owner()->SetActive(false);
        return;
    }
    ShowFace();
}

void ItemParams::ExtendPotionInit(int32_t potionId, int32_t num) {
    id = potionId;
    isExtPotion = true;
    ShowFace();
    SetPotionNum(num);
}

void ItemParams::SetPotionNum(int32_t num) {
    // Kept even without a text object, because UsePortion decides by this count.
    pNum = num;
    if (portionNum) portionNum->SetText(std::to_string(num));
}

void ItemParams::UsePortion() {
    // The cover doubles as the cooldown flag, so a slot without a cover image has no wait between
    // uses.
    if (isLobby || pNum <= 0 || (coolImg && coolImg->IsEnabled())) return;
    ::ItemDataManager* items = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr;
    if (!items) return;
    const int32_t buff = BattleItemBuff(id);
    if (buff == 0) {
        DebugUtil::LogErrorFormat("battle item {0} has no effect to use", id);
        return;
    }
    // The item manager supplies an extra potion's next count, while a chosen item counts down
    // here. pNum is at least 1 at this point, so only the manager can give a negative result.
    const int32_t left = isExtPotion ? items->GetNextBattlePotionNum(id) : pNum - 1;
    if (left < 0) {
        DebugUtil::LogErrorFormat("battle item {0}: no stack to use", id);
        return;
    }
    // Comes after the refusals above, so a refused tap records no use.
    items->AddCountPotion(id, 1);
    SetPotionNum(left);
    RaiseBattleBuff(*items, buff, value);
    // A chosen item with 2 uses drops to 1 and its cover drains; with 1 it drops to 0 and the
    // cover stays full.
    RunCoolTimeDelay(kPotionCoolTime, left > 0);
}

// True only when the mark image exists, which is why DeselectItem can use portionSelect unchecked
// at its end.
bool ItemParams::IsSelected() const { return portionSelect && portionSelect->IsEnabled(); }

void ItemParams::SelectItem() {
    if (IsSelected()) return;
    ::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr;
    if (!data) return;
    // The mark follows the answer: a refusal leaves the slot unmarked, so it can be tried again.
    switch (const int32_t answer = data->AddBattleItem(id)) {
    case kAdded:
        if (portionSelect) portionSelect->SetEnabled(true);
        break;
    case kNoneLeft:
        ShowPopup(MessagePanel::State::BattleItemEmpty);
        break;
    case kChoiceFull:
        ShowPopup(MessagePanel::State::ItemOverSelect);
        break;
    default:
        DebugUtil::LogErrorFormat("battle item {0}: unknown choice answer {1}", id, answer);
        break;
    }
}

void ItemParams::DeselectItem() {
    if (!IsSelected()) return;
    if (::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr) {
        data->RemoveBattleItem(id);
    }
    portionSelect->SetEnabled(false);
}

void ItemParams::RunCoolTimeDelay(float cool, bool isHave) {
    if (!coolImg) return;
    coolImg->SetEnabled(true);
    coolImg->SetFillAmount(1.0f);
    if (isHave) StartRoutine(DrainCoolCover(coolImg, cool));
}
