#pragma once
// The tutorial's speech tip: a panel with a line and the speaking character's face,
// placed at one of three spots and pumped in when shown. The pump steps by the frame
// time taken when the tip is shown, so it also runs while game time is paused.
#include <array>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class TutorialTip : public engine::Behaviour {
public:
    enum class TipType : int32_t { None = 0, FindFootStep = 1, StartTutoRush = 2 };

    static constexpr int32_t kFindFootStepText = 1043001;
    static constexpr int32_t kStartTutoRushText = 1043002;
    // The step used when the tip is shown with game time paused.
    static constexpr float kPausedTick = 0.02f;

    float delayTime = 1.0f;
    float tick = 0.0f;
    bool isRun = false;
    engine::Ref<engine::Text> comment;
    glm::vec2 ogSize{0.0f};
    engine::Ref<engine::Image> face;
    std::array<glm::vec3, 3> tipPos{};
    bool isLoaded = false;
    FIELDS(delayTime, comment, face)

    void Update() override;

    void ShowTutorialTip(TipType type, int32_t posStep, int32_t faceId);
    void HideTutorialTip();

    float RemainDelay() const { return remain; }

private:
    void InitLoad();
    void StartPump();

    float remain = 0.0f;
};
