/*
 * Connects one scene's panels to the run's state and handles the hub's start-up, its small
 * refreshes and the way back to the farm or title. Awake stores layout values that later calls
 * depend on, such as the canvas factor and the home block's position; Start then branches by role
 * into lobby or battle. Tutorial mode cuts the lobby start short and goes straight to the garden
 * editor, which opens from a routine once the zone is ready. Panels and managers are checked for
 * null before use, so a scene may leave them out.
 */
#include "ui/UIManager.h"

#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/TimeManager.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "flow/FadeInOut.h"
#include "garden/GridEditPanel.h"
#include "garden/MeshButton.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "screens/EquipPanel.h"
#include "screens/RoulettePanel.h"
#include "screens/ShopPanel.h"
#include "stage/GameManager.h"
#include "stage/Inventory.h"
#include "stage/LobbyAvatar.h"
#include "screens/ChangeCard.h"
#include "ui/InformationPanel.h"
#include "ui/OptionPanel.h"
#include "ui/SimpleBlink.h"
#include "ui/Slot.h"
#include "ui/TutoManager.h"
#include "units/CharacterParams.h"
#include "units/UnitFSM.h"

namespace {

void SetShown(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

// A hub waking or starting reads the run's state but never makes the application
// root: scenes built without one (tests, tools) stay without one.
GameInstance* Root() { return GameInstance::Existing(); }
::DataManager* Data() { return Root() ? Root()->dataManager.get() : nullptr; }
::UserDataManager* User() { return Root() ? Root()->userDataManager.get() : nullptr; }
::TimeManager* Time() { return Root() ? Root()->timeManager.Get() : nullptr; }

// The speaker of the tutorial raid's tips.
constexpr int32_t kTutoFace = 101;

// Without a data manager the run counts as not being a tutorial.
bool IsTutoMode() {
    const ::DataManager* data = Data();
    return data && data->isTutoMode;
}

bool IsDebugMode() {
    const ::DataManager* data = Data();
    return data && data->IsDebugMode();
}

// The canvas the hub sits on or under; its horizontal scale turns screen sizes into
// canvas units. A canvas without a scale counts as 1, never as a division by zero.
float CanvasScaleFactor(const engine::SceneObject* object) {
    const engine::Canvas* canvas = object->GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    // The inverse of the canvas scale: a canvas scaled by 2 gives 0.5, so 100 screen pixels become
    // 50 canvas units.
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

}  // namespace

void UIManager::Awake() {
    // A hub left over from an unloaded scene reads null, so the new scene's takes over;
    // a second hub in the same scene leaves the first in place.
    if (!instance) instance = this;
    canvasScaleFactor = CanvasScaleFactor(Owner());
    if (uType == UseType::Lobby) {
        AwakeLobby();
    } else {
        const ::DataManager* data = Data();
        // A PlotStorm battle starts with the raid block and its return button, any other play type
        // with the plain battle block.
        SetBattleScanMode(data && data->CurrentPlayType() == ZonePlayType::PlotStorm ? 2 : 0);
    }
    // A fifth of the screen height below zero, divided as whole numbers: a height of 1080 gives y
    // -216.
    spawnUnitPos = glm::vec3(0.0f, static_cast<float>(-(engine::Device::ScreenHeight() / 5)), 0.0f);
}

void UIManager::AwakeLobby() {
    // ToggleAllStaticPanel moves the block away and puts it back here, so this has to be taken
    // before the first move.
    if (homeInfo) homeInfoPos = homeInfo->Position();
    if (playerBattlePoint) {
        if (engine::SceneObject* parent = playerBattlePoint->Owner()->Parent()) {
            // The rank icon has no scene field of its own; it is the image on the parent of the
            // battle point text.
            battleRankIcon = parent->GetComponent<engine::Image>();
        }
    }
    if (playerExpBar) {
        if (engine::SceneObject* parent = playerExpBar->Owner()->Parent()) {
            // Takes the first direct child of the bar's parent that carries a text, so the order
            // of those children in the scene matters.
            for (int i = 0; i < parent->ChildCount(); ++i) {
                if (engine::Text* text = parent->Child(i)->GetComponent<engine::Text>()) {
                    playerExpBarT = text;
                    break;
                }
            }
        }
    }
    if (::TimeManager* time = Time()) time->StartLobbyCheck();
}

void UIManager::Start() {
    if (uType == UseType::Lobby) {
        StartLobby();
    } else {
        StartBattle();
    }
    // Set in both roles, and set to hidden outside debug mode, whatever state the scene saved.
    SetShown(debugConsole.Get(), IsDebugMode());
}

void UIManager::StartLobby() {
    if (bagButton) bagOriPos = bagButton->Position();
    // Tutorial mode returns before the gift, harvest, post, stamina and shop pass steps, so none
    // of them runs here. The edit group is placed before the editor is asked to open.
    if (IsTutoMode()) {
        ShowTutorialTip(TutorialTip::TipType::FindFootStep, 0, kTutoFace);
        if (gridPanel) gridPanel->SetEditGroupPosition(canvasScaleFactor);
        ShowEditGridPanel();
        return;
    }
    // Without a director in the scene the lobby tutorial counts as over.
    TutoManager* director = TutoManager::instance.Get();
    // The call does more than ask: while the lobby tutorial is still running it also shows the
    // next step, so call it once per start.
    const bool tutoOver = !director || director->SetNextLobbyStep();
    ::DataManager* data = Data();
    ::UserDataManager* user = User();
    // The calendar waits until the lobby tutorial is over, so it does not open on top of a step.
    if (tutoOver && data && giftPanel && data->CheckUnusedGift()) giftPanel->ShowCalendarPanel(true);
    if (harvestTag) {
        const bool ready = data && user && user->userData && data->GetTimeNowUt() >= user->userData->player.harvestUt;
        // Ready once the game clock reaches the stored harvest time, equality included; with
        // missing data the tag is hidden.
        harvestTag->SetActive(tutoOver && ready);
    }
    CheckNewPost();
    SetShown(adBtn.Get(), false);
    if (::TimeManager* time = Time(); time && user && user->userData) {
        time->InitStaminaParam(user->StaminaUt());
    }
    if (optionPanel) optionPanel->CheckAcountLink();
    if (shopPass) shopPass->SetShopPass();
    if (gridPanel) gridPanel->SetEditGroupPosition(canvasScaleFactor);
}

void UIManager::StartBattle() {
    SetShown(debugMenu.Get(), IsDebugMode());
    // Without an item manager both amplifiers keep their current values, 0 on a fresh hub.
    if (const ::ItemDataManager* items = Root() ? Root()->itemDataManager.get() : nullptr) {
        ampGold = items->battleGoldAmp;
        ampExp = items->battleExpAmp;
    }
    if (IsTutoMode()) ShowTutorialTip(TutorialTip::TipType::StartTutoRush, 0, kTutoFace);
    if (inven) inven->ShowControlPannel();
}

void UIManager::ShowTutorialTip(TutorialTip::TipType type, int32_t posStep, int32_t faceId) {
    TutorialTip* tip = tutoTip.Get();
    if (!tip) return;
    // None is handled here because the tip itself would show its panel even for that type.
    if (type == TutorialTip::TipType::None) {
        tip->HideTutorialTip();
    } else {
        tip->ShowTutorialTip(type, posStep, faceId);
    }
}

void UIManager::ShowEditGridPanel() {
    // The bottom bar goes at once, while the editor may open some frames later.
    SetShown(lobbyBottom.Get(), false);
    StartRoutine(WaitZoneSetUp());
}

engine::Routine UIManager::WaitZoneSetUp() {
    // No time-out: the zone scene's set-up always ends by setting the pointer.
    for (;;) {
        // Looked up again every frame, since the world may not exist yet when the wait begins.
        GameManager* world = GameManager::instance.Get();
        if (world && world->isSetPointer) break;
        co_await engine::NextFrame();
    }
    // Checked after the wait, so a panel that went away in the meantime is not used.
    if (!gridPanel) co_return;
    if (IsTutoMode()) {
        gridPanel->SetTutoGridPanel();
    } else {
        gridPanel->SetGridPanel();
    }
}

void UIManager::InitSoundSlider() {
    // Set without notifying, so that filling in the stored volume does not fire the slider's
    // change handler.
    if (effectV) effectV->SetValueWithoutNotify(SoundManager::sndEffVolume());
    if (bgmV) bgmV->SetValueWithoutNotify(SoundManager::sndBGMVolume());
    if (ambientV) ambientV->SetValueWithoutNotify(SoundManager::sndAmbVolume());
}

void UIManager::SetSoundVolumn(int type) {
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound) return;
    // The type picks the slider: 1 effects, 2 music, 3 ambient. Any other number changes nothing.
    if (type == 1 && effectV) sound->SetEffectVolume(effectV->value);
    if (type == 2 && bgmV) sound->SetBGMVolume(bgmV->value);
    if (type == 3 && ambientV) sound->SetAmbientVolume(ambientV->value);
}

void UIManager::SetEffectVolumn(engine::Slider* slider) {
    SoundManager* sound = SoundManager::instance.Get();
    if (sound && slider) sound->SetEffectVolume(slider->value);
}

void UIManager::ShowMainButtons(bool show) { SetShown(shortCutGroup.Get(), show); }

void UIManager::ToggleAllStaticPanel(bool show) {
    if (!homeInfo) return;
    // Showing also brings back the shortcut buttons and closes the garden sub-menu; hiding leaves
    // both as they are.
    if (show) {
        homeInfo->SetPosition(homeInfoPos);
        ShowMainButtons(true);
        if (subMenu) subMenu->Owner()->SetActive(false);
        return;
    }
    glm::vec3 moved = homeInfo->Position();
    // The block is moved aside and stays active: on a 1920 wide screen it goes 3840 to the right.
    // Hiding twice moves it further, but showing still restores it, because the stored position is
    // absolute.
    moved.x += 2.0f * static_cast<float>(engine::Device::ScreenWidth());
    homeInfo->SetPosition(moved);
}

void UIManager::ShowShopPanel(int select) {
    if (!shopPanel) return;
    // The selected page is set up before the object is activated.
    if (ShopPanel* shop = shopPanel->GetComponent<ShopPanel>()) shop->InitShop(select);
    shopPanel->SetActive(true);
}

void UIManager::HideShopPanel() { SetShown(shopPanel.Get(), false); }

void UIManager::CheckNewSeedBag(bool show) { SetShown(newSeed.Get(), show); }

void UIManager::ResetNewSeedTag() {
    // ResetNewTag does the reset and its result decides whether the mark shows, so the two cannot
    // be split.
    if (PlantControl* plants = plantPanel.Get()) CheckNewSeedBag(plants->ResetNewTag());
}

void UIManager::SyncSelectFilled(Slot* slot) { selectSlot = slot; }

void UIManager::ShowChangeResult(int32_t seed, int8_t rank, std::string_view buff, bool isNew) {
    ChangeCard* card = changeResult ? changeResult->GetComponentInChildren<ChangeCard>(true) : nullptr;
    if (!card) return;
    // Rank, seed and buff are written before SetCard is called, and the object is shown last.
    card->changeRank = rank;
    card->changeSeed = seed;
    card->changeBuff = std::string(buff);
    card->SetCard(isNew);
    changeResult->SetActive(true);
}

void UIManager::CheckNewPost() {
    SimpleBlink* blink = postBtn ? postBtn->GetComponent<SimpleBlink>() : nullptr;
    const ::UserDataManager* user = User();
    if (!blink || !user || !user->userData) return;
    if (user->PostCount() > 0) {
        blink->BlinkStart();
    } else {
        // With no mail the blink is stopped explicitly, so a repeated call also clears a blink
        // started earlier.
        blink->StopBlink(false);
    }
}

void UIManager::ResetEditGridMode() {
    // In tutorial mode unit editing is left as it is.
    if (!IsTutoMode() && gridPanel) gridPanel->SetUnitEdit(true);
}

void UIManager::CheckEditUnit() {
    if (subMenu && subMenu->Owner()->ActiveInHierarchy()) subMenu->HideStructInfo(false);
}

void UIManager::SelectPlantedUnit(engine::SceneObject* unit) {
    if (!gridPanel || !unit) return;
    const auto* params = unit->GetComponent<CharacterParams>();
    // The avatar and the visitors stand in the lobby, not in the garden: the player's
    // avatar goes to talk to the one tapped (to itself: it speaks at once).
    if (params && params->editStep == 0) {
        if (UnitFSM* avatar = GetLobbyAvatar()) avatar->MoveToNpc(unit->GetComponent<UnitFSM>());
        return;
    }
    if (params && params->editStep == 3) {
        // The button is searched for below the unit; if there is none the tap ends without any
        // action.
        if (MeshButton* revive = unit->GetComponentInChildren<MeshButton>(true)) revive->RunPlantDownMenu();
        return;
    }
    gridPanel->RemovePlantedUnit(unit);
}

engine::SceneObject* UIManager::GetFinderBase(int step) const {
    // Callers pass fixed indices; one outside the list gives no layer.
    if (step < 0 || static_cast<size_t>(step) >= finders.size()) return nullptr;
    return finders[static_cast<size_t>(step)].Get();
}

void UIManager::ReturnTitle() { FadeInOut::ReturnToTitleFromScene(); }

// The battle's outcome is ignored: won or lost, the logout time is stamped and the play type
// cleared before the fade starts.
void UIManager::ReturnFarm(bool) {
    if (::UserDataManager* user = GameInstance::UserDataManager(); user && user->userData) user->SetLastLogoutNow();
    if (::DataManager* data = GameInstance::DataManager()) data->SetCurrentPlayType(ZonePlayType::None);
    if (FadeInOut* fader = FadeInOut::OnMainCamera()) fader->GameOverOut();
}
