#pragma once
// The "Loading" scene: every scene change but the prologue's two entries passes
// through it. The class-wide entry names the next scene and opens "Loading"; the
// component in that scene loads the next one with its activation held and lets it
// activate only once the bar is full, so even an instant load shows a full bar.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"

class LoadingSceneManager : public engine::Behaviour {
public:
    static constexpr const char* SceneName = "Loading";

    static inline std::string nextScene;
    static inline std::string addNextScene;

    // Back to a scene without a zone (the title); the zone manager's scene stays.
    static void LoadScene(std::string scene);
    // A scene with its zone scene, which the zone manager keeps for the next fader.
    static void LoadScene(std::string scene, std::string addScene);
    // "Lobby" on the player's farm; a player without a valid farm is given one first.
    static void LoadLobbyBase();

    engine::Ref<engine::Slider> progressBar;
    FIELDS(progressBar)

    void Start() override;
    // The load of `nextScene` with the bar; ends when it allows the activation.
    engine::Routine LoadScene();
    // The same load; no flow starts it.
    engine::Routine LoadSceneAdd();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("LoadScene", static_cast<engine::Routine (LoadingSceneManager::*)()>(&LoadingSceneManager::LoadScene));
        t.Add("LoadSceneAdd", &LoadingSceneManager::LoadSceneAdd);
    }

    // The bar's value even when the scene has no bar.
    float BarValue() const { return bar; }

private:
    engine::Routine LoadNext();
    void SetBar(float value);

    float bar = 0.0f;
};

void RegisterFlowTypes();
