/*
 * Handles the tappable markers of the garden: downed defenders, cell unlocking, raiders'
 * footprints and the gift box. An Init method gives the button its type and data, and a tap then
 * branches on that type, in most cases to a popup whose answer runs the matching action. Those
 * actions go on to the grid editor, the server or the tutorial zone. Popup and server callbacks
 * hold a Ref to the button and test it, because the button may be gone by the time the answer
 * comes.
 */
#include "garden/MeshButton.h"

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "engine/object/SceneObject.h"
#include "garden/GridEditPanel.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/TokenType.h"
#include "player/UserDataManager.h"
#include "server/GardenPackets.h"
#include "server/NetUtil.h"
#include "server/OnlineAnswer.h"
#include "screens/ChangeCard.h"
#include "server/WWWPacketRequester.h"
#include "stage/GameManager.h"
#include "stage/ZoneManager.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "units/UnitFSM.h"

namespace {

constexpr int32_t kGiftUnit = 3308;
constexpr int32_t kTutoRaidGarden = 906;

UIManager* Hub() { return UIManager::instance.Get(); }

GridEditPanel* Editor() {
    UIManager* hub = Hub();
    return hub ? hub->gridPanel.Get() : nullptr;
}

bool TutoMode() {
    const DataManager* data = GameInstance::DataManager();
    return data && data->isTutoMode;
}

}  // namespace

void MeshButton::InitButton() {
    // Revenge spots are reused and initialised again, so the scale is read only the first time; a
    // later read could pick up a changed scale as the base.
    if (isLoaded) return;
    isLoaded = true;
    baseScale = Owner()->LocalScale();
    buttonIcon = Owner()->GetComponent<engine::SpriteRenderer>();
}

void MeshButton::InitDownButton(UnitFSM* main) {
    InitButton();
    mainBody = main;
    type = ButtonType::Down;
    Owner()->SetActive(true);
}

// Frees the button for another defender. InitDownButton has to run again before a tap can do
// anything, because RunPlantDownMenu returns without a body.
void MeshButton::SetEmptyDownButton() {
    InitButton();
    mainBody = nullptr;
    Owner()->SetActive(false);
}

// Hides a button that has no body and leaves one that InitDownButton has filled untouched.
void MeshButton::CheckUnUsedDownButton() {
    InitButton();
    if (!mainBody) Owner()->SetActive(false);
}

void MeshButton::InitUnlockGridButton() {
    InitButton();
    type = ButtonType::UnlockGrid;
    UserDataManager* user = GameInstance::UserDataManager();
    // The price is fixed here, and both the popup and the later gold check use this value. It is 0
    // when there is no user data.
    unlockPay = user ? Rounding::SaturateToInt(user->GetCurrentUnlockGridPay()) : 0;
    Owner()->SetActive(true);
}

// Keeps its own copy of the raid, so rebuilding the editor's list does not touch it. The loot is
// summed in 64 bits so that two large amounts cannot overflow: 55 and 2400 give 2455 and the
// colour revengeC, while 0 and 0 give defC.
void MeshButton::InitRevengeButton(const RobData& rd) {
    InitButton();
    rData = rd;
    type = ButtonType::Revenge;
    // Red where loot was taken, blue where the raid was fought off.
    if (footMark) footMark->color = static_cast<int64_t>(rd.robEl) + rd.robGold != 0 ? revengeC : defC;
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (buttonIcon && items) buttonIcon->sprite = items->LoadUnitIcon(rd.face).Name();
}

void MeshButton::InitGiftBox() {
    InitButton();
    type = ButtonType::GiftBox;
}

void MeshButton::OnMouseUpAsButton() {
    // A tap that lands on the interface must not also reach the marker behind it.
    if (GameUtil::CheckOverUiObject()) return;
    MessagePanel* popup = UIManager::ScenePopup();
    engine::Ref<MeshButton> self(this);
    switch (type) {
        case ButtonType::Down: RunPlantDownMenu(); break;
        case ButtonType::UnlockGrid:
            if (popup) popup->ShowDelegateMessagePanel(MessagePanel::State::BuyUnlockGrid, unlockPay, [self] {
                if (self) self->RunUnlockGrid();
            }, true);
            break;
        case ButtonType::Revenge:
            if (TutoMode()) {
                RunTutoRevengeMenu();
            } else {
                RunPlantRevengeMenu();
            }
            break;
        case ButtonType::GiftBox:
            if (popup) popup->ShowDelegateMessagePanel(MessagePanel::State::GetGiftBox, 0, [self] {
                if (self) self->RunGiftUnitMenu();
            }, false);
            break;
        case ButtonType::None: break;
    }
}

void MeshButton::MovePointerTo(const glm::vec3& position) const {
    if (GameManager* world = GameManager::instance.Get()) world->SetMovingPointer(position);
}

// For footprints and the gift box the parent is the object that gets moved, hidden or destroyed;
// the button is only a part of it.
engine::SceneObject* MeshButton::Holder() const { return Owner()->Parent(); }

void MeshButton::RunPlantDownMenu() {
    if (!mainBody) return;
    MovePointerTo(mainBody->Owner()->Position());
    engine::Ref<MeshButton> self(this);
    if (MessagePanel* popup = UIManager::ScenePopup()) popup->ShowDownedMessagePanel([self] {
        if (self) self->ResetDown();
    });
}

// The body is checked again because it may have vanished while the popup was open. The button is
// hidden in either case.
void MeshButton::ResetDown() {
    if (UnitFSM* body = mainBody.Get()) body->SetDownBodyResurrection();
    Owner()->SetActive(false);
}

void MeshButton::RunUnlockGrid() {
    DataManager* data = GameInstance::DataManager();
    // Gold is checked when the player confirms, not when the popup opens, so the amount held at
    // that moment counts.
    if (!data || !data->CheckUserToken(TokenType::GOLD, unlockPay, true)) return;
    if (GridEditPanel* editor = Editor()) editor->SetUnlockGrids();
}

void MeshButton::RunPlantRevengeMenu() {
    if (!rData) return;
    if (engine::SceneObject* spot = Holder()) MovePointerTo(spot->Position());
    engine::Ref<MeshButton> self(this);
    if (MessagePanel* popup = UIManager::ScenePopup()) {
        popup->ShowRevengeMessagePanel(*rData, [self] { if (self) self->RunRevenge(); },
                                       [self] { if (self) self->StopRevenge(); }, false);
    }
    // The argument is the `hide` flag, so the plant bag gives way to the question.
    if (GridEditPanel* editor = Editor()) editor->SetUnitEdit(true);
}

void MeshButton::RunRevenge() {
    if (!rData) return;
    // The place identifies the raider, as it does in RemoveRevengedSpot, and it is recorded before
    // the scan request goes out.
    if (DataManager* data = GameInstance::DataManager()) data->SetCurrentRevenge(glm::vec3(rData->footPos));
    if (UIManager* hub = Hub()) hub->Server_Scan(rData->uid);
}

void MeshButton::StopRevenge() {
    if (!rData) return;
    // Removes the stored record first, using the same footPos, and then hides the spot. The spot
    // is not destroyed, so PlaceRevengeSpot can use it for another raider.
    if (GridEditPanel* editor = Editor()) editor->RemoveRevengedSpot(glm::vec3(rData->footPos));
    if (engine::SceneObject* spot = Holder()) {
        spot->SetPosition(glm::vec3(0.0f));
        spot->SetActive(false);
    }
}

// Differs from the normal menu in passing no handler for declining, so the scripted raider is not
// removed from here.
void MeshButton::RunTutoRevengeMenu() {
    if (!rData) return;
    if (engine::SceneObject* spot = Holder()) MovePointerTo(spot->Position());
    // The "tap the footprints" tip gives way to the revenge question.
    if (UIManager* hub = UIManager::instance.Get()) hub->ShowTutorialTip(TutorialTip::TipType::None, 0, 0);
    engine::Ref<MeshButton> self(this);
    if (MessagePanel* popup = UIManager::ScenePopup()) {
        popup->ShowRevengeMessagePanel(*rData, [self] { if (self) self->TutoRevenge(); }, nullptr, true);
    }
}

void MeshButton::TutoRevenge() {
    if (ZoneManager* zones = GameInstance::ZoneManager()) zones->MoveToPlotStorm(kTutoRaidGarden);
}

void MeshButton::RunGiftUnitMenu() {
    const UserDataManager* user = GameInstance::UserDataManager();
    // Checked again at the confirmation: sendPacket blocks a second request from this button, and
    // a midnightUt other than 0 means the gift was already received.
    if (sendPacket || !user || !user->userData || user->userData->player.midnightUt != 0) return;
    engine::Ref<MeshButton> self(this);
    WWWPacketRequester::FirstGift([self](const std::string& text) {
        if (self) self->Server_OnFirstGift(text);
    });
    sendPacket = true;
}

void MeshButton::Server_OnFirstGift(const std::string& text) {
    const std::optional<WWWPacketFirstGiftRes> answer = ReadOnlineAnswer<WWWPacketFirstGiftRes>(text, false);
    // Without a readable answer nothing changes, and midnightUt stays 0.
    if (!answer) return;
    const WWWPacketFirstGiftRes& res = *answer;
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user || !user->userData) return;
    // Marks the gift as received, so ResetGiftBox makes no further box. The plant is added before
    // SetUnitButtonForFirst, which resets the bag's buttons.
    user->userData->player.midnightUt = CommonUtil::NowUt();
    user->SaveUserData();
    user->AddNewPlant(res.plant, kGiftUnit, 1);
    ShowGiftCard();
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayLevelUpSound();
    if (GridEditPanel* editor = Editor()) editor->SetUnitButtonForFirst();
    // Comes last because the box is the parent of this button.
    if (engine::SceneObject* box = Holder()) engine::Destroy(box);
}

void MeshButton::ShowGiftCard() {
    UIManager* hub = Hub();
    engine::SceneObject* holder = hub ? hub->changeResult.Get() : nullptr;
    // Inactive children are included because the holder is switched on only after the card has
    // been filled.
    ChangeCard* card = holder ? holder->GetComponentInChildren<ChangeCard>(true) : nullptr;
    if (!card) return;
    card->SetCraftUnitCard(kGiftUnit, true);
    holder->SetActive(true);
}

void MeshButton::CloseButton() {
    isWaitingClose = true;
    StartRoutine(WaitClose());
}

engine::Routine MeshButton::WaitClose() {
    // Waiting one frame keeps the object active for the rest of the current one.
    co_await engine::NextFrame();
    Owner()->SetActive(false);
}
