// Openers of the garden's questions: the raid report, a downed plant, revenge, taking
// a plant back, the seed house; and the few that show a face with no caller yet.
#include <algorithm>
#include <string>
#include <utility>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "garden/SeedPanel.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"
#include "stage/ZoneManager.h"
#include "ui/DialogManager.h"
#include "ui/InformationPanel.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

// Opens the popup for the garden's events and questions and answers their buttons. All openers but
// ShowDialog start with OpenMessageLayout, then write the notice, face and buttons and, where
// there is a choice, store member functions in confirmAction and cancelAction. A caller's own
// callbacks travel in callbackAction and callbackAction2, next to ConfirmCallbackAction and
// ConfirmCallbackAction2. The seed questions keep their subject in sPanel or curSellGold, which
// the matching Confirm method reads when the player agrees.
constexpr int32_t kRaiderFace = 100;

constexpr int32_t kFightLabel = 1021;
constexpr int32_t kFleeLabel = 1022;

// Without an item manager the face is an empty sprite, so an opener can still show its text.
engine::Sprite UnitIcon(int32_t unitId) {
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    return items ? items->LoadUnitIcon(unitId) : engine::Sprite{};
}

// Gives an empty name when there is no data manager; the notice is then formatted around it.
std::string UnitName(int32_t unitId) {
    const ::DataManager* data = GameInstance::DataManager();
    return data ? data->GetUnitName(unitId) : std::string();
}

}  // namespace

void MessagePanel::ShowRaidedMessagePanel(int32_t num, int32_t gold, int32_t el) {
    OpenMessageLayout();
    ShowSpriteButtons(false, 0);
    SetFace(UnitIcon(kRaiderFace), "");
    SetNotice(DebugUtil::Format(PopupText(1010615), num, gold, el));
}

void MessagePanel::ShowDownedMessagePanel(CallbackAction del) {
    OpenMessageLayout();
    confirmAction = &MessagePanel::ConfirmCallbackAction;
    callbackAction = std::move(del);
    cancelAction = &MessagePanel::HideMessagePanel;
    // Set where no separate cancel choice is offered, here and in the tutorial branch of the
    // revenge question.
    isCloseConfirm = true;
    ShowButtons(false, 0, 0);
    SetNotice(PopupText(1010616));
}

void MessagePanel::ShowRevengeMessagePanel(const RobData& rData, CallbackAction del, CallbackAction2 del2, bool isTuto) {
    OpenMessageLayout();
    confirmAction = &MessagePanel::ConfirmCallbackAction;
    callbackAction = std::move(del);
    ShowControl(nextBtn.Get(), false);
    // The tutorial leaves no way to flee: closeBtn alone is shown, under the fight label, and del2
    // is not stored.
    if (isTuto) {
        isCloseConfirm = true;
        ShowControl(confirmBtn.Get(), false);
        ShowControl(cancleBtn.Get(), false);
        ShowControl(closeBtn.Get(), true);
        SetLabel(closeBtn.Get(), kFightLabel);
    } else {
        // Here cancleBtn is the second answer, not a plain dismissal, so it is bound to the
        // caller's del2 instead of HideMessagePanel.
        cancelAction = &MessagePanel::ConfirmCallbackAction2;
        callbackAction2 = std::move(del2);
        ShowControl(confirmBtn.Get(), true);
        ShowControl(cancleBtn.Get(), true);
        ShowControl(closeBtn.Get(), false);
        SetLabel(confirmBtn.Get(), kFightLabel);
        SetLabel(cancleBtn.Get(), kFleeLabel);
    }
    SetFace(UnitIcon(rData.face), "");
    ShowStars(0);
    const std::string name = CommonUtil::SplitNameTag(rData.nick);
    // Sums in 64 bits: two large takes must not wrap into "took nothing".
    if (static_cast<int64_t>(rData.robEl) + rData.robGold <= 0) {
        // A raid that took nothing has its own text with just the name. With robGold 120 and robEl
        // 30 the other text gets the name, 120 and 30, gold first.
        SetNotice(DebugUtil::Format(PopupText(1010622), name));
    } else {
        SetNotice(DebugUtil::Format(PopupText(1010617), name, rData.robGold, rData.robEl));
    }
}

void MessagePanel::ShowRemovePlantMessagePanel(int32_t unitId, int8_t rank, int32_t lv, CallbackAction del) {
    OpenMessageLayout();
    confirmAction = &MessagePanel::ConfirmCallbackAction;
    callbackAction = std::move(del);
    cancelAction = &MessagePanel::HideMessagePanel;
    ShowSpriteButtons(true, rank);
    // The rank goes to the sprite buttons and the level to the caption: lv 12 reads "Lv.12".
    SetFace(UnitIcon(unitId), "Lv." + std::to_string(lv));
    SetNotice(DebugUtil::Format(PopupText(1010618), UnitName(unitId)));
}

void MessagePanel::ShowSeedPanelNotice(SeedPanel* panel, int32_t type, int32_t element) {
    OpenMessageLayout();
    // Kept for the Confirm method, which runs after this call has returned.
    sPanel = panel;
    ConfirmAction confirm = nullptr;
    switch (type) {
    case 0:
        SetNotice(PopupText(1010821));
        confirm = &MessagePanel::ConfirmChangeSeed;
        break;
    case 1:
        SetNotice(PopupText(1010822));
        confirm = &MessagePanel::ConfirmUpgradeSeed;
        break;
    case 2:
        // The item id is element + 90, so 3 gives 93, but element 10 gives 96 and not 100.
        SetNotice(DebugUtil::Format(PopupText(1010823), ItemNameText(element == 10 ? 96 : element + 90)));
        confirm = &MessagePanel::ConfirmOpenSeed;
        break;
    // Differs from type 1 in its text alone; both end in RunUpgradeSeed.
    case 3:
        SetNotice(PopupText(1010824));
        confirm = &MessagePanel::ConfirmUpgradeSeed;
        break;
    default: return;
    }
    ShowButtons(true, 0, 0);
    confirmAction = confirm;
    cancelAction = &MessagePanel::HideMessagePanel;
}

// Hides the popup before the panel runs: if the run opened this popup again, hiding it afterwards
// would close the new message. An empty sPanel means the popup just closes. The two methods below
// keep the same order.
void MessagePanel::ConfirmChangeSeed() {
    Owner()->SetActive(false);
    if (SeedPanel* panel = sPanel.Get()) panel->RunChangeSeed();
}

void MessagePanel::ConfirmUpgradeSeed() {
    Owner()->SetActive(false);
    if (SeedPanel* panel = sPanel.Get()) panel->RunUpgradeSeed();
}

void MessagePanel::ConfirmOpenSeed() {
    Owner()->SetActive(false);
    if (SeedPanel* panel = sPanel.Get()) panel->RunOpenSeed();
}

void MessagePanel::ShowSellSeedCheck(int32_t g) {
    OpenMessageLayout();
    // The amount in the question is the one ConfirmSellSeed hands on, so both must come from the
    // same g.
    curSellGold = g;
    SetNotice(DebugUtil::Format(PopupText(1010771), g));
    ShowButtons(true, 0, 0);
    confirmAction = &MessagePanel::ConfirmSellSeed;
    cancelAction = &MessagePanel::HideMessagePanel;
}

void MessagePanel::ConfirmSellSeed() {
    Owner()->SetActive(false);
    UIManager* hub = UIManager::instance.Get();
    // Without a hub or an info panel the popup has closed and no sale is passed on.
    if (hub && hub->infoPanel) hub->infoPanel->EndSeedSell(curSellGold);
}

void MessagePanel::ShowSpriteMessagePanel(State stt, int32_t tid, std::string_view sprSt) {
    OpenMessageLayout();
    curState = stt;
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    // An empty sprSt picks the icon by item id and captions it with the item's name in brackets.
    // Otherwise sprSt itself selects the icon, tid goes unused and the caption is empty.
    if (sprSt.empty()) {
        SetFace(items ? items->LoadItemIcon(tid) : engine::Sprite{}, "(" + ItemNameText(tid) + ")");
    } else {
        SetFace(items ? items->LoadItemIcon(sprSt) : engine::Sprite{}, "");
    }
}

void MessagePanel::ShowWantedMissionMessagePanel(int32_t txtId, int32_t zoneId) {
    OpenMessageLayout();
    // A zone id holds the chapter in its hundreds and the stage in the last two digits: 1204 loads
    // the name of chapter 12 and adds "(4)".
    const std::string chapter = ZoneManager::LoadChapterName(zoneId / 100);
    SetNotice(DebugUtil::Format(PopupText(txtId), chapter + "(" + std::to_string(zoneId % 100) + ")"));
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* row = zones ? zones->GetContent(zoneId) : nullptr;
    // At least 1 is passed, even when the zone has no row or its coverRank is 0.
    ShowSpriteButtons(false, std::max<int32_t>(row ? row->coverRank : 0, 1));
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    SetFace(items && row ? items->LoadGoalIcon(row->named) : engine::Sprite{}, "");
}

void MessagePanel::ShowDialog(int32_t did, std::string_view nick, bool isMaxAvatar) {
    // The rank-up control belongs to a talk without a visitor: any nick hides it, even with
    // isMaxAvatar set.
    const bool rankUp = isMaxAvatar && nick.empty();
    if (changeDialog) {
        changeDialog->Owner()->SetActive(rankUp);
        if (rankUp) SetLabel(changeDialog.Get(), 1010578);
    }
    curNpc = did;
    // With a visitor, confirm closes the popup and cancel leads to the visitor's information.
    // Without one, both actions stay as they were.
    if (!nick.empty()) {
        curVisitorNick = std::string(nick);
        confirmAction = &MessagePanel::HideMessagePanel;
        cancelAction = &MessagePanel::ShowVisitorInfomation;
    }
    if (const ::DialogManager* dialogs = GameInstance::DialogManager()) {
        // The loader receives this panel, so curNpc and the visitor's nick are set before the
        // call, and the layout opens after it.
        dialogs->LoadDialogCommentFromCSV(did, *this, std::string(nick), isMaxAvatar);
    }
    OpenLayout(dialogBase.Get());
}
