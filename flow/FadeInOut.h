#pragma once
// The screen fader of a scene: darkens the screen before a scene change, starts the
// new scene black, loads its pending zone scene on top and lightens it again. It also
// runs the exits of a battle or lobby visit and the half-dark input lock.
#include <optional>
#include <string>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

struct FadeSetting {
    bool _fadeIn = false;
    bool _fadeOut = false;
    FIELDS(_fadeIn, _fadeOut)
};

class FadeInOut : public engine::Behaviour {
public:
    glm::vec4 _fadeColor{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::Image> _fadeScreen;
    float _fadeInTime = 1.0f;
    float _fadeOutTime = 1.0f;
    float _overTime = 2.0f;
    float _waitTime = 0.0f;
    bool _isLoadScene = false;
    std::string _loadSceneName;
    FadeSetting _fadeSetting;
    bool _isRun = true;
    bool _isWork = false;
    bool isReturnTitle = false;
    std::string nextScene;
    std::string addScene;
    FIELDS(_fadeColor, _fadeScreen, _fadeInTime, _fadeOutTime, _overTime, _waitTime, _isLoadScene,
           _loadSceneName, _fadeSetting)

    // The fader on the object tagged "MainCamera"; null when the scene has none.
    static FadeInOut* OnMainCamera();
    // Back to the title through the scene's fader, or straight to the title scene when
    // the scene has no fader, so that the way back never dead-ends.
    static void ReturnToTitleFromScene();

    void Start() override;

    void ChangeState(int order, std::string next, std::string add);
    void GameOverOut();
    void ReturnToTile();
    void RestartGameStage();
    void GameOverIn();
    void ReturnScene();
    void SetUILock(bool run);

    engine::Routine LoadAdditiveScene();
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    engine::Routine GameOverShadow();
    engine::Routine GameOverFadeOut();
    engine::Routine RestartGameFadeOut();
    engine::Routine WaitWork(std::string name);

    float ScreenAlpha() const;

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("GameOverOut", &FadeInOut::GameOverOut);
        t.Add("ReturnToTile", &FadeInOut::ReturnToTile);
        t.Add("RestartGameStage", &FadeInOut::RestartGameStage);
        t.Add("GameOverIn", &FadeInOut::GameOverIn);
        t.Add("SetUILock", &FadeInOut::SetUILock);
        t.Add("LoadAdditiveScene", &FadeInOut::LoadAdditiveScene);
        t.Add("FadeIn", &FadeInOut::FadeIn);
        t.Add("FadeOut", &FadeInOut::FadeOut);
        t.Add("GameOverShadow", &FadeInOut::GameOverShadow);
        t.Add("GameOverFadeOut", &FadeInOut::GameOverFadeOut);
        t.Add("RestartGameFadeOut", &FadeInOut::RestartGameFadeOut);
        t.Add("WaitWork", &FadeInOut::WaitWork);
    }

private:
    struct SceneChange {
        int order = 0;
        std::string next;
        std::string add;
    };

    void ShowScreen(bool on);
    void EndFadeIn();
    void SetAlpha(float alpha);
    void StartExit(const char* routine);
    engine::Routine DarkenForExit();

    // Set while the scene's own fade-in (with its zone scene's load) runs: a scene change
    // asked for meanwhile (a tap as the lobby lightens) is kept for its end, not lost.
    bool fadingIn = false;
    std::optional<SceneChange> pendingChange;
};
