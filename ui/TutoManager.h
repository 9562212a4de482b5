#pragma once
// The lobby tutorial's director: while the player is new it presents the lobby's main
// buttons one at a time, plays the dialogue cut scenes and singles out the unit button
// after a lost battle; it also owns the guide arrow and its highlight frame, and the
// battle guide steps. The first director to wake in a scene becomes `instance`.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"

#include "stage/CompanionSpawner.h"

class TutoManager : public engine::Behaviour {
public:
    enum class UseType : int32_t { Main = 0, Lobby = 1 };

    static inline engine::Ref<TutoManager> instance;

    // Last cleared zone ids: the first lobby sequence runs up to the first, the second
    // cut scene plays after the second.
    static constexpr int32_t kFirstSequenceZone = 9999;
    static constexpr int32_t kSecondTalkZone = 10116;
    static constexpr int32_t kFirstTalk = 101;
    static constexpr int32_t kSecondTalk = 102;
    static constexpr int32_t kUnitButton = 4;

    UseType uType = UseType::Main;
    int32_t curStep = 0;
    int32_t lobbyTutoStep = 0;
    bool isLobbyReady = false;
    bool isArrowReady = false;
    // Templates until the first use, then the copies in use.
    engine::Ref<engine::SceneObject> uiArrow;
    engine::Ref<engine::SceneObject> uiQuad;
    std::vector<engine::Ref<CompanionSpawner>> comps;
    std::vector<engine::Ref<engine::SceneObject>> mainButtons;
    std::vector<glm::vec3> mainBtnPos;
    int32_t lobbyStep = 0;
    bool isTutoOver = false;
    FIELDS(uType, uiArrow, uiQuad, comps, mainButtons)

    void Awake() override;
    void Start() override;

    // True once the lobby tutorial is over; otherwise shows its next step.
    bool SetNextLobbyStep();
    void ResetMainButtons(int32_t blinkCheck);
    void SetUIArrow(engine::SceneObject* target, int32_t dir, bool show);
    void SetNextStep(int32_t type);
    void ShowUnitButtons(int32_t step);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SetNextStep", &TutoManager::SetNextStep);
        t.Add("ResetMainButtons", &TutoManager::ResetMainButtons);
        t.Add("ShowUnitButtons", &TutoManager::ShowUnitButtons);
    }

private:
    void RememberButtons();
    void RunFirstSequence();
    void SetMainButtons(int32_t target);
    void BlinkButton(int32_t index, bool on);
    void ShowCutScene(int32_t talk);
    void PlaceArrow(engine::SceneObject* target, int32_t dir);

    bool buttonsTaken = false;
};
