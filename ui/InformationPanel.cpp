/*
 * Opens the unit panel and runs its hold lock. ShowInfoPanel prepares the layout once, lets the
 * data manager write the unit's numbers into the panel's fields, and then draws each block from
 * those fields. The lock flips at once offline; online it flips when the server's answer has been
 * read, and Update then counts the rest time before the button works again. The seed house context
 * is cleared on each opening and decides where a flip is recorded.
 */
#include "ui/InformationPanel.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/NumberText.h"
#include "core/content/LocalizationTextManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "engine/ui/Controls.h"
#include "garden/SeedSelectButton.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/EquipPanel.h"
#include "server/GardenPackets.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "ui/InfoPanelParts.h"
#include "ui/UIManager.h"

namespace {
// Unit ids above this are source cards; at or below the harvest limit, avatars.
constexpr int32_t kLastFighterId = 9100;
constexpr int32_t kLastAvatarLikeId = 1000;
// Ranges up to this are shown as "near".
constexpr int32_t kNearRange = 20;
// Seconds the lock button stays off after an online flip.
constexpr float kLockRest = 1.0f;
}  // namespace

void InformationPanel::InitLoad() {
    // The steps below read the untouched layout, so they run once: a second pass would measure an
    // equipment row that ShowEquipRow had already shifted.
    isLoaded = true;
    LocalizationTextManager::InitPanel(*Owner());
    // The layout's sprite stands for a unit that is not held; it is saved before SetHoldText
    // replaces it.
    if (lockImg) lockSpr = lockImg->sprite;
    barUnitT = infopanel::BarText(barUnit.Get());
    infopanel::BuildSkillIcons(tips);
    infopanel::MeasureEquipRow(equipBtns, {equipGroup, equipOriPos, equipedDist});
}

void InformationPanel::ResetPanel() { infopanel::HideSkillIcons(tips); }

void InformationPanel::ShowInfoPanel(int64_t plantId, bool avatar) {
    // Both ways leave the skill icons hidden, which ShowSkills relies on when the new unit has
    // fewer skills than the last.
    if (!isLoaded) InitLoad();
    else ResetPanel();
    // Cleared on every opening, so the seed house has to set its step and button after this call.
    curSeedStep = -1;
    curSeedBtn = nullptr;
    curId = plantId;
    if (subjectionT) subjectionT->SetText(infopanel::Text(1010251));
    isAvatar = avatar;
    // The filler comes before the Set calls, which read the unit id, rank, cap and skills it
    // writes.
    if (DataManager* data = GameInstance::DataManager()) data->LoadUnitInformation(plantId, *this, avatar);
    SetSpecInfo();
    SetSkillInfo();
    SetEquipedItems(nullptr);
    SetLockInteractable(!isAvatar);
    // A rest left over from the previous unit must end here, or Update would switch the lock
    // button back on for an avatar.
    isWait = false;
    waitTimer = 0.0f;
    SetStarRank();
    Owner()->SetActive(true);
}

void InformationPanel::SetSpecInfo() {
    const bool source = unitId > kLastFighterId;
    if (defaultSpecObj) defaultSpecObj->SetActive(!source);
    if (sourceObj) sourceObj->SetActive(source);
    // A source card shows its own block, and the stat texts keep their old values out of sight.
    if (source) return;
    if (ability) ability->SetText(std::to_string(atkPower));
    if (resistance) resistance->SetText(std::to_string(maxHp));
    if (range) {
        // A range of 35 reads "3.5"; from 20 down a word replaces the number, with a separate word
        // for 0.
        if (atkRange > kNearRange) range->SetText(infopanel::Tenths(atkRange, false));
        else range->SetText(infopanel::Text(atkRange == 0 ? 1010052 : 1010050));
    }
    if (movement) movement->SetText(moveSpeed == 0 ? infopanel::Text(1010051) : infopanel::Tenths(moveSpeed, false));
    if (atkSpeedT) atkSpeedT->SetText(infopanel::Tenths(atkSpeed, false));
    SetHarvestInfo();
}

void InformationPanel::SetHarvestInfo() {
    // The block to hide is two levels above the gold text.
    engine::SceneObject* block = goldT && goldT->Owner()->Parent() ? goldT->Owner()->Parent()->Parent() : nullptr;
    if (unitId <= kLastAvatarLikeId) {
        if (block) block->SetActive(false);
        return;
    }
    const auto [elementValue, goldValue] = GameUtil::CalHarvestValues(unitId);
    const UserDataManager* user = GameInstance::UserDataManager();
    // The bonus steps are whole percents, so two decimals hold them exactly.
    const float bonus = static_cast<float>(user ? user->GetHarvestAmpValue() : 0) * 0.01f;
    // The values are kept in hundredths: 1500 with a 20% bonus gives 1.2 * 15, shown as "18.0".
    // Without user data the bonus is 0.
    if (elementT) elementT->SetText(numbertext::Fixed((1.0f + bonus) * static_cast<float>(elementValue) / 100.0f, 1));
    if (goldT) goldT->SetText(numbertext::Fixed((1.0f + bonus) * static_cast<float>(goldValue) / 100.0f, 1));
    if (count) count->SetText(std::to_string(battleCount));
    if (block) block->SetActive(true);
}

void InformationPanel::SetSkillInfo() { infopanel::ShowSkills(skillDatas, tips, skills.Get()); }

void InformationPanel::SetStarRank() { infopanel::ShowStars(ratings, curRankUp, curRankCap, darkStar); }

void InformationPanel::SetEquipedItems(const EquipArrayRef& dds) {
    // Kept because ShowEquipPanel hands the same entries to the editor. If there is still no
    // array, the empty one below hides all the buttons.
    curEquipDatas = dds ? dds : GetTestEquipedDatas();
    infopanel::ShowEquipRow(equipBtns, {equipGroup, equipOriPos, equipedDist}, curRankCap,
                            curEquipDatas ? *curEquipDatas : EquipArray{});
}

// Equipment lives on the device: each unit keeps its own slots for the run, so what the
// editor moved is still there when the panel opens again.
EquipArrayRef InformationPanel::GetTestEquipedDatas() const {
    DataManager* data = GameInstance::DataManager();
    return data ? data->GetUnitEquips(curId, curRankUp, curRankCap) : std::make_shared<EquipArray>();
}

void InformationPanel::ApplyBar(int32_t xp, bool isMax) {
    infopanel::ShowBar(barUnit.Get(), barUnitT.Get(), GameUtil::GetLevelBarInfo(xp), isMax, "MAX");
}

void InformationPanel::SetHold(bool hold) {
    isHold = hold;
    SetHoldText();
}

void InformationPanel::SetHoldText() {
    if (lockTag) lockTag->SetActive(isHold);
    // A held unit shows unLockSpr, any other the sprite saved by InitLoad.
    if (lockImg) lockImg->sprite = isHold ? unLockSpr : lockSpr;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->unitPanel) hub->unitPanel->ResetHoldTags(curId, isHold);
}

void InformationPanel::SetLockInteractable(bool on) {
    auto* button = lockImg ? lockImg->Owner()->GetComponent<engine::Button>() : nullptr;
    if (button) button->SetInteractable(on);
}

void InformationPanel::FlipHold() {
    isHold = !isHold;
    SetHoldText();
    // Opened from the seed house, the flip only updates the mark on the seed's button; otherwise
    // the data manager is told of it.
    if (curSeedBtn) {
        if (curSeedBtn->holdImg) curSeedBtn->holdImg->SetEnabled(isHold);
    } else if (DataManager* data = GameInstance::DataManager()) {
        data->SetHoldAction(curId);
    }
}

void InformationPanel::HoldUnit() {
    if (GameInstance::IsOffline()) {
        FlipHold();
        return;
    }
    // The request carries the wanted state, 0 to release and 1 to hold, while isHold itself waits
    // for the answer.
    WWWPacketRequester::UnitHold(curId, isHold ? 0 : 1, engine::WhileAlive(this, &InformationPanel::Server_OnUnitHold));
}

void InformationPanel::Server_OnUnitHold(const std::string& text) {
    const std::optional<WWWPacketUnitHoldRes> answer = ReadOnlineAnswer<WWWPacketUnitHoldRes>(text, false);
    // Without a readable answer the lock and its button stay as they were.
    if (!answer) return;
    const WWWPacketUnitHoldRes& res = *answer;
    FlipHold();
    SetLockInteractable(false);
    isWait = true;
    waitTimer = 0.0f;
}

void InformationPanel::Update() {
    if (!isWait) return;
    waitTimer += engine::Time::DeltaTime();
    if (waitTimer <= kLockRest) return;
    SetLockInteractable(true);
    isWait = false;
}

void InformationPanel::HideInfoPanel() {
    // closeLock also holds the panel open against UIResetPanel and a finished seed sale.
    if (!closeLock) Owner()->SetActive(false);
}

void InformationPanel::EndSeedSell(int32_t sellGold) {
    DataManager* data = GameInstance::DataManager();
    // The panel stays open when the sale is refused.
    if (data && data->SellSeed(curSeedStep, sellGold)) HideInfoPanel();
}

void InformationPanel::ShowEquipPanel() {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->equipPanel) hub->equipPanel->ShowEquipPanel(curEquipDatas, curRankUp, true);
}
