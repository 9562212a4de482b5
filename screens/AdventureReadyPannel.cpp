/*
 * Drives the dialog shown before an Adventure stage. ShowPannel works out the fee and fills the
 * labels; from there the player starts the stage through the portal or sweeps it. The sweep runs
 * from StartAutoComplete through the confirming popup to RunAutoComplete, whose request is
 * answered in Server_OnAdventurePass. ticketGold links these steps: it is set on showing, quoted
 * in the popup and checked before sending, so the dialog must have been shown first.
 */
#include "screens/AdventureReadyPannel.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "core/content/LocalizationTextManager.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "player/TokenType.h"
#include "player/UserDataManager.h"
#include "server/BattlePackets.h"
#include "server/NetUtil.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "screens/ListRows.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "stage/PortalTrigger.h"
#include "stage/ZoneManager.h"
#include "ui/ClearPanel.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kSubjectText = 1010511;

MessagePanel* Popup() {
    // Null covers both a missing hub and a hub without a popup, so callers have one pointer to
    // test.
    UIManager* hub = UIManager::instance.Get();
    return hub ? hub->msgPanel.Get() : nullptr;
}

bool BagHasRoom() {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    // One free place is enough for a start or a sweep. Missing user data counts as a full bag and
    // brings up the same popup.
    if (user && user->CheckUnitBagEmpty(1)) return true;
    if (MessagePanel* popup = Popup()) popup->ShowMessagePanel(MessagePanel::State::NotEnoughPlantBag);
    return false;
}

int32_t SelectedStage() {
    const ::ZoneManager* zones = GameInstance::ZoneManager();
    return zones ? zones->CurrentSelectStage() : 0;
}

// The result screen's sweep mode applies the rewards and lists them.
void ShowSweepResult(const WWWPacketAdventurePassRes& res) {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->clearPanel) {
        hub->clearPanel->Server_ShowBattlePassPanel(res);
        return;
    }
    DebugUtil::LogWarning("AdventureReadyPannel: no result panel to show the sweep on");
}

}  // namespace

void AdventureReadyPannel::Init() {
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
}

void AdventureReadyPannel::ShowPannel() {
    if (!isLoaded) Init();
    // Set before anything can open the sweep popup, which quotes this amount.
    ticketGold = GameUtil::CalAdventurePay(0);
    UpdateSourceInfo();
    const ::ZoneManager* zones = GameInstance::ZoneManager();
    const LocalizationTextContents* texts = ContentsManager::Texts;
    if (subjectT && texts) {
        const std::string chapter = ZoneManager::LoadChapterName(zones ? zones->GetCurStageChapter() : 0);
        // The loaded text is a format that takes the chapter name; without a zone manager the name
        // of chapter 0 is used.
        subjectT->SetText(DebugUtil::Format(texts->LoadSingleText(kSubjectText), chapter));
    }
    // Decided when the dialog is shown, so RunAutoComplete tests the stars again.
    if (autoClearBtn) autoClearBtn->SetInteractable(CheckIsCanAutoClear());
    Owner()->SetActive(true);
}

void AdventureReadyPannel::HidePannel() {
    // The stage scroll is restarted as the dialog closes, so that the list can be moved again.
    if (ClickManager* input = listrows::SceneInput()) input->RestartStageScroll(static_cast<int>(ClickManager::CheckType::Scroll));
    Owner()->SetActive(false);
}

void AdventureReadyPannel::StartBattlePlay() {
    if (!BagHasRoom()) return;
    const ::DataManager* data = GameInstance::DataManager();
    // Any other play type ends here without a message.
    if (!data || data->CurrentPlayType() != ZonePlayType::Adventure) return;
    PortalTrigger* portal = GameManager::instance ? GameManager::instance->portal.Get() : nullptr;
    if (!portal) {
        DebugUtil::LogError("AdventureReadyPannel: the scene has no portal to start the stage");
        return;
    }
    portal->SetStage(SelectedStage());
}

void AdventureReadyPannel::StartAutoComplete() {
    MessagePanel* popup = Popup();
    // The sweep needs the player's consent, so without a popup nothing is started.
    if (!popup) return;
    // The callback runs when the player confirms, by which time the panel may be gone; the
    // reference is tested there for that reason.
    engine::Ref<AdventureReadyPannel> self(this);
    popup->ShowDelegateMessagePanel(MessagePanel::State::StartAutoComplete, ticketGold, [self] {
        if (self) self->RunAutoComplete();
    }, true);
}

void AdventureReadyPannel::RunAutoComplete() {
    // Checked after the confirmation, not before, because the bag and the totals can change while
    // the popup is open.
    if (!BagHasRoom()) return;
    ::DataManager* data = GameInstance::DataManager();
    if (!data || !data->CheckUserToken(TokenType::GOLD, ticketGold, true)) return;
    // The one stone tested here is the one Server_OnAdventurePass takes off.
    if (!data->CheckUserToken(TokenType::TIME_STONE, 1, true)) return;
    if (!CheckIsCanAutoClear()) {
        // The button is not interactable below 3 stars, so arriving here means that state and the
        // stars disagree, hence the assert.
        DebugUtil::Assert(false, DebugUtil::Format("adventure-pass: stage {0} has fewer than 3 stars", SelectedStage()));
        return;
    }
    // Offline the answer is refused, so a request would only spend the server's stones.
    if (GameInstance::IsOffline()) {
        DebugUtil::LogWarning("adventure-pass: the sweep needs the game server; nothing sent offline");
        return;
    }
    engine::Ref<AdventureReadyPannel> self(this);
    WWWPacketRequester::AdventurePass(SelectedStage(), [self](const std::string& text) {
        if (self) self->Server_OnAdventurePass(text);
    });
}

void AdventureReadyPannel::Server_OnAdventurePass(const std::string& text) {
    const std::optional<WWWPacketAdventurePassRes> answer = ReadOnlineAnswer<WWWPacketAdventurePassRes>(text, false);
    // Without a usable answer no total is touched, so no stone is taken off.
    if (!answer) return;
    const WWWPacketAdventurePassRes& res = *answer;
    ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user || !user->userData) return;
    // -1 marks an answer without a gold total; 0 is a real total and is stored.
    if (res.gold != -1) user->SetGold(res.gold);
    // The answer carries no time-stone total.
    user->SetTimeStone(user->TimeStone() - 1);
    // A stamina of 0 or less leaves the stored value alone. Otherwise the time is reset both in
    // the record and in the time manager, to keep the two in step.
    if (res.stamina > 0) {
        user->SetStamina(res.stamina);
        user->SetStaminaUt(0);
        if (::TimeManager* time = GameInstance::TimeManager()) time->InitStaminaParam(0);
    }
    UIManager* hub = UIManager::instance.Get();
    // The totals have to be stored before this, as the refresh is meant to show the new ones.
    if (hub) hub->UpdateResourceItem();
    ShowSweepResult(res);
    if (SoundManager::instance) SoundManager::instance->PlayLevelUpSound();
    UpdateSourceInfo();
}

void AdventureReadyPannel::UpdateSourceInfo() {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    // Without user data the labels keep their last text.
    if (!user) return;
    if (goldT) goldT->SetText(std::to_string(user->Gold()));
    if (timeStoneT) timeStoneT->SetText(std::to_string(user->TimeStone()));
}

bool AdventureReadyPannel::CheckIsCanAutoClear() const {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    // The same threshold as UserDataManager::IsClearedZone: 3 or more.
    return user && user->GetZoneClearStarNum(SelectedStage()) > 2;
}
