/*
 * Chooses which lobby hint comes next and handles the guide arrow. SetNextLobbyStep tries the
 * first sequence, the second talk and the upgrade hint in that order; false means a hint was due
 * and has been handled, true means there is nothing to guide. Hints move the main buttons about,
 * so their places are remembered before the first move and used to put them back. The arrow and
 * its quad are one shared pair that PlaceArrow moves from target to target.
 */
#include "ui/TutoManager.h"

#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "stage/CompanionSpawner.h"
#include "stage/GameManager.h"
#include "ui/CutSceneControl.h"
#include "ui/FractureControl.h"
#include "ui/SimpleBlink.h"
#include "ui/TutoTrigger.h"
#include "ui/UIManager.h"

namespace {

constexpr float kFocusScale = 1.5f;
constexpr float kUnitButtonLift = 1000.0f;

glm::vec3 ScreenCentre() {
    return {static_cast<float>(engine::Device::ScreenWidth() / 2), static_cast<float>(engine::Device::ScreenHeight() / 2),
            0.0f};
}

// An object with a FractureControl is shown and hidden through it; others are just switched on or
// off.
void ShowGuide(engine::SceneObject* object, bool show) {
    if (!object) return;
    if (FractureControl* pulse = object->GetComponent<FractureControl>()) {
        pulse->ShowObject(show);
    } else {
        object->SetActive(show);
    }
}

void Recentre(engine::SceneObject* object) {
    if (FractureControl* pulse = object ? object->GetComponent<FractureControl>() : nullptr) pulse->SetCenter();
}

}  // namespace

void TutoManager::Awake() {
    // The first director to wake keeps the slot; a later one does not replace it.
    if (!instance) instance = this;
}

void TutoManager::Start() {
    if (uType == UseType::Lobby) RememberButtons();
}

// The hub may ask for a step before this director's own first frame: the positions
// are taken once, before any button is moved.
void TutoManager::RememberButtons() {
    if (buttonsTaken) return;
    buttonsTaken = true;
    mainBtnPos.clear();
    // An empty slot still gets an entry, so that mainBtnPos[i] belongs to mainButtons[i].
    for (const auto& button : mainButtons) mainBtnPos.push_back(button ? button->Position() : glm::vec3(0.0f));
}

bool TutoManager::SetNextLobbyStep() {
    if (isTutoOver) return true;
    DataManager* data = GameInstance::DataManager();
    // Missing data also answers true, but isTutoOver stays unset, so a later call checks again.
    if (!data) return true;
    // Holds over several calls: lobbyStep goes from 0 to 4, one step a call, and the fifth step
    // sets NpcGuide1, which ends the sequence.
    if (data->LastClearZone() <= kFirstSequenceZone && !data->GetFirstGuides(FirstCheck::NpcGuide1)) {
        RunFirstSequence();
        ++lobbyStep;
        return false;
    }
    if (data->LastClearZone() == kSecondTalkZone && !data->GetFirstGuides(FirstCheck::NpcGuide2)) {
        // Marked before the talk is started, so the talk is not asked for again even if no player
        // is found.
        data->SetFirstGuides(FirstCheck::NpcGuide2, true);
        ShowCutScene(kSecondTalk);
        return false;
    }
    if (data->IsLastFailed && !data->GetFirstGuides(FirstCheck::FirstUpgrade)) {
        // The failure is used up here, so the next call does not repeat the hint. FirstUpgrade
        // itself is not set in this method.
        data->IsLastFailed = false;
        SetMainButtons(kUnitButton);
        BlinkButton(kUnitButton, true);
        return false;
    }
    isTutoOver = true;
    return true;
}

void TutoManager::RunFirstSequence() {
    switch (lobbyStep) {
        case 0: SetMainButtons(6); BlinkButton(6, true); break;
        case 1: SetMainButtons(3); BlinkButton(3, true); break;
        case 2: SetMainButtons(7); BlinkButton(7, true); break;
        case 3: ShowCutScene(kFirstTalk); break;
        case 4: {
            if (DataManager* data = GameInstance::DataManager()) data->SetFirstGuides(FirstCheck::NpcGuide1, true);
            SetMainButtons(1);
            engine::SceneObject* stage = mainButtons.size() > 1 ? mainButtons[1].Get() : nullptr;
            // Must follow SetMainButtons, which has just centred the button: on a screen 1000 high
            // its y goes from 500 to 400.
            if (stage) stage->SetPosition(stage->Position() - glm::vec3(0.0f, engine::Device::ScreenHeight() / 10.0f, 0.0f));
            break;
        }
        default: break;
    }
}

void TutoManager::SetMainButtons(int32_t target) {
    RememberButtons();
    // Checked before anything is hidden; a bad target would otherwise leave the lobby without
    // buttons.
    if (target < 0 || static_cast<size_t>(target) >= mainButtons.size() || !mainButtons[static_cast<size_t>(target)]) {
        DebugUtil::LogError("TutoManager: the lobby has no main button " + std::to_string(target));
        return;
    }
    for (size_t i = 0; i < mainButtons.size(); ++i) {
        engine::SceneObject* button = mainButtons[i].Get();
        if (!button || static_cast<int32_t>(i) == target) continue;
        button->SetActive(false);
        // Hidden buttons return to their remembered place and size, which also undoes the focus of
        // the previous step.
        button->SetPosition(mainBtnPos[i]);
        button->SetLocalScale(glm::vec3(1.0f));
    }
    engine::SceneObject* focus = mainButtons[static_cast<size_t>(target)].Get();
    focus->SetPosition(ScreenCentre());
    focus->SetActive(true);
    // Buttons 0 and 1 keep their size when in focus.
    if (target >= 2) focus->SetLocalScale(glm::vec3(kFocusScale));
}

void TutoManager::ResetMainButtons(int32_t blinkCheck) {
    RememberButtons();
    for (size_t i = 0; i < mainButtons.size(); ++i) {
        engine::SceneObject* button = mainButtons[i].Get();
        if (!button) continue;
        button->SetActive(true);
        button->SetPosition(mainBtnPos[i]);
        button->SetLocalScale(glm::vec3(1.0f));
    }
    // A negative index restores the buttons and leaves the blinking alone.
    if (blinkCheck >= 0) BlinkButton(blinkCheck, false);
}

void TutoManager::BlinkButton(int32_t index, bool on) {
    if (index < 0 || static_cast<size_t>(index) >= mainButtons.size()) return;
    engine::SceneObject* button = mainButtons[static_cast<size_t>(index)].Get();
    SimpleBlink* blink = button ? button->GetComponentInChildren<SimpleBlink>() : nullptr;
    if (!blink) return;
    if (on) {
        blink->BlinkStart();
    } else {
        blink->StopBlink(false);
    }
}

void TutoManager::ShowCutScene(int32_t talk) {
    UIManager* hub = UIManager::instance.Get();
    CutSceneControl* player = hub ? hub->cutScenePanel.Get() : nullptr;
    if (!player) {
        DebugUtil::LogError("TutoManager: no cut scene player for talk " + std::to_string(talk));
        return;
    }
    player->ShowCutScene(talk);
}

// The target must not be null. On a screen 1200 wide the offset is 200: dir 1 puts the arrow at x
// - 200 turned by 90 degrees, dir 2 at x + 200 turned by -90, and other values at y + 200
// unturned.
void TutoManager::PlaceArrow(engine::SceneObject* target, int32_t dir) {
    const float offset = static_cast<float>(engine::Device::ScreenWidth()) / 6.0f;
    glm::vec3 shift{0.0f, offset, 0.0f};
    float angle = 0.0f;
    if (dir == 1) {
        shift = {-offset, 0.0f, 0.0f};
        angle = 90.0f;
    } else if (dir == 2) {
        shift = {offset, 0.0f, 0.0f};
        angle = -90.0f;
    }
    engine::SceneObject* quad = uiQuad.Get();
    engine::SceneObject* arrow = uiArrow.Get();
    // Until the first placement uiQuad and uiArrow refer to the templates; here they are replaced
    // by copies. The flag keeps later calls from copying the copies.
    if (!isArrowReady) {
        quad = quad ? engine::Instantiate(quad, target) : nullptr;
        arrow = arrow ? engine::Instantiate(arrow, target) : nullptr;
        uiQuad = quad;
        uiArrow = arrow;
        isArrowReady = true;
    }
    if (quad) {
        quad->SetParent(target, true);
        quad->SetPosition(target->Position());
        // The centre is set again after the move, once the new position is in place.
        Recentre(quad);
    }
    if (arrow) {
        arrow->SetParent(target, true);
        arrow->SetPosition(target->Position() + shift);
        arrow->SetEulerAngles({0.0f, 0.0f, angle});
        Recentre(arrow);
    }
}

void TutoManager::SetUIArrow(engine::SceneObject* target, int32_t dir, bool show) {
    // With no target the pair is shown or hidden where it last stood. That needs an earlier
    // placement, as before it the references still point at the templates.
    if (target) {
        PlaceArrow(target, dir);
    } else if (!isArrowReady) {
        DebugUtil::LogError("TutoManager: the guide arrow has no target");
        return;
    }
    ShowGuide(uiQuad.Get(), show);
    ShowGuide(uiArrow.Get(), show);
}

void TutoManager::SetNextStep(int32_t type) {
    const auto step = static_cast<TutoTrigger::TutoType>(type);
    // The other step types do nothing here, not even pause the game.
    if (step != TutoTrigger::TutoType::GuideUnitButton && step != TutoTrigger::TutoType::GuideUseItem) return;
    if (step == TutoTrigger::TutoType::GuideUnitButton) ShowUnitButtons(0);
    if (GameManager* world = GameManager::instance.Get()) world->PauseTime(true);
    ShowGuide(uiQuad.Get(), true);
    ShowGuide(uiArrow.Get(), true);
}

void TutoManager::ShowUnitButtons(int32_t) {
    CompanionSpawner* first = comps.empty() ? nullptr : comps.front().Get();
    // The lift is added to the current position, so each call raises the first spawner by another
    // 1000.
    if (first) first->Owner()->SetPosition(first->Owner()->Position() + glm::vec3(0.0f, kUnitButtonLift, 0.0f));
}
