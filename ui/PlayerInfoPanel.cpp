/*
 * Opens the farm or the avatar page of one shared object and lays out the numbers it holds.
 * Opening goes in a fixed order: LoadOrReset prepares the parts, LoadFarmInformation on
 * DataManager gets the panel to fill, ShowPage switches the page halves, and on the avatar page
 * the Set methods then turn the filled fields into text, skills, stars and equipment. Those fields
 * are shared by both pages, so a layout call made before the fill would show the earlier values.
 */
#include "ui/PlayerInfoPanel.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/LocalizationTextManager.h"
#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Controls.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "screens/EquipPanel.h"
#include "server/LoginManager.h"
#include "ui/InfoPanelParts.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {
// Ranges up to this are shown as "near".
constexpr int32_t kNearRange = 20;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

void PlayerInfoPanel::InitLoad() {
    isLoaded = true;
    LocalizationTextManager::InitPanel(*Owner());
    barUserT = infopanel::BarText(barUser.Get());
    barAvataT = infopanel::BarText(barAvata.Get());
    infopanel::BuildSkillIcons(tips);
    // Measured on the first opening only; ShowEquipRow is handed the same three fields each time
    // it lays out the row.
    infopanel::MeasureEquipRow(equipBtns, {equipGroup, equipOriPos, equipedDist});
}

void PlayerInfoPanel::LoadOrReset() {
    if (!isLoaded) InitLoad();
    else infopanel::HideSkillIcons(tips);
}

void PlayerInfoPanel::ShowPage(PlayerInfoType type) {
    curInfoType = type;
    SetShown(userAdd, type == PlayerInfoType::Farm);
    SetShown(avataAdd, type == PlayerInfoType::Avatar);
    Owner()->SetActive(true);
}

void PlayerInfoPanel::ShowPlayerInfoPanel() {
    LoadOrReset();
    // Set before the fill and not just in ShowPage, so CheckIsFarmInfo already names the right
    // page while the panel is being filled.
    curInfoType = PlayerInfoType::Farm;
    if (DataManager* data = GameInstance::DataManager()) data->LoadFarmInformation(*this, -1);
    ShowPage(PlayerInfoType::Farm);
}

void PlayerInfoPanel::ShowNpcInfoPanel(int32_t nid) {
    // The farm page's faces name every avatar of the table; only an owned one has a page.
    if (!OwnsAvatar(nid)) {
        DebugUtil::LogWarningFormat("PlayerInfoPanel: avatar {0} is not owned; no page to show", nid);
        return;
    }
    LoadOrReset();
    curInfoType = PlayerInfoType::Avatar;
    if (DataManager* data = GameInstance::DataManager()) data->LoadFarmInformation(*this, nid);
    // Undoes a lock left by an earlier request, perhaps for another avatar.
    SetRepresentButton(true);
    ShowPage(PlayerInfoType::Avatar);
    SetSpecInfo();
    SetSkillInfo();
    SetRankStar();
    SetEquipedItems(nullptr);
}

void PlayerInfoPanel::SetSpecInfo() {
    if (ability) ability->SetText(std::to_string(atkPower));
    if (resistance) resistance->SetText(std::to_string(maxHp));
    // The limit itself counts as near: 20 shows the fixed text, 21 is the first range shown as a
    // number.
    if (range) range->SetText(atkRange > kNearRange ? infopanel::Tenths(atkRange, true) : infopanel::Text(1010050));
    if (movement) movement->SetText(moveSpeed == 0 ? infopanel::Text(1010051) : infopanel::Tenths(moveSpeed, true));
    if (atkSpeedT) atkSpeedT->SetText(infopanel::Tenths(atkSpeed, true));
}

void PlayerInfoPanel::SetSkillInfo() { infopanel::ShowSkills(skillDatas, tips, skills.Get()); }

void PlayerInfoPanel::SetRankStar() { infopanel::ShowStars(stars, curRank, curRankCap, darkStar); }

void PlayerInfoPanel::SetEquipedItems(const EquipArrayRef& dds) {
    DataManager* data = GameInstance::DataManager();
    // A given list wins, then the avatar's own entries; without a DataManager an empty array
    // stands in, because the next line dereferences the pointer.
    curEquipDatas = dds ? dds : data ? data->GetUnitEquips(curId, curRank, curRankCap) : std::make_shared<EquipArray>();
    infopanel::ShowEquipRow(equipBtns, {equipGroup, equipOriPos, equipedDist}, curRankCap, *curEquipDatas);
}

void PlayerInfoPanel::ShowEquipPanel() {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->equipPanel) hub->equipPanel->ShowEquipPanel(curEquipDatas, curRank, false);
}

void PlayerInfoPanel::ApplyBar(int32_t exp, bool isMax) {
    infopanel::ShowBar(barAvata.Get(), barAvataT.Get(), GameUtil::GetLevelBarInfo(exp), isMax, "max");
}

void PlayerInfoPanel::ApplyUserBar(int32_t lv, int32_t xp) {
    infopanel::ShowBar(barUser.Get(), barUserT.Get(), GameUtil::GetUserLevelBarInfo(xp), lv >= GameDefine::MAX_USER_LEVEL,
                       "max / max");
}

void PlayerInfoPanel::SetUpgradeButton(int32_t upType) {
    // Value 1 shows the first control, 2 the second, and others, such as 0, hide both; without
    // btnGrowCap neither is touched.
    if (!btnGrowCap) return;
    btnGrowCap->SetActive(upType == 1);
    SetShown(btnRankUp, upType == 2);
}

void PlayerInfoPanel::SetRepresentButton(bool interactable) {
    auto* button = representBtn ? representBtn->GetComponent<engine::Button>() : nullptr;
    if (button) button->SetInteractable(interactable);
}

void PlayerInfoPanel::SetRepresetnButtonLock() {
    // Offline no answer would come to release the lock, so the button stays usable.
    if (!GameInstance::IsOffline()) SetRepresentButton(false);
}

void PlayerInfoPanel::SetMainPlayerChanged() {
    SetShown(representBtn, false);
    // The hidden button is unlocked as well, so that it can be pressed when it is shown again for
    // another avatar.
    SetRepresentButton(true);
    if (representTag) representTag->SetEnabled(true);
}

void PlayerInfoPanel::ResetRepresentButtons() {
    const UserDataManager* user = GameInstance::UserDataManager();
    if (rAvata && user) rAvata->SetButton(user->Face(), false);
    if (changeRepreset) changeRepreset->ClosePanel();
}

void PlayerInfoPanel::ShowChangeNickPanel() {
    UIManager* hub = UIManager::instance.Get();
    if (!hub || !hub->msgPanel) return;
    hub->msgPanel->ShowInputMessagePanel(MessagePanel::InputType::Nick);
    // The lobby has no sign-in listener of its own: a refused "register" must hand the
    // input back, as the prologue's listener does.
    engine::Ref<MessagePanel> popup = hub->msgPanel;
    // Assignment replaces the handler set before. The new one captures the popup rather than this
    // panel, so it does not depend on the panel staying alive.
    LoginManager::onDel = [popup](int32_t type) {
        if (popup && type == LoginManager::FailLogin) popup->SetLoginError();
    };
}
