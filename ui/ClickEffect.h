#pragma once
// One-shot effects of the interface: an image that jumps to 1.4 times its size and
// shrinks back while fading out, and a particle effect a control plays.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class ClickEffect : public engine::Behaviour {
public:
    bool isPump = false;
    float speed = 1.0f / 3.0f;
    engine::Ref<engine::Image> originImg;
    glm::vec4 pumpC{1.0f};
    bool isLoaded = false;
    FIELDS(speed)

    // Ignored while a pump runs.
    void RunPumping();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("RunPumping", &ClickEffect::RunPumping); }

private:
    engine::Routine Pump();
    // The object's own scale: every pump starts from it, not from where the last one fell.
    glm::vec3 originScale{1.0f};
};

class WaitParticle : public engine::Behaviour {
public:
    engine::Ref<engine::ParticleSystem> ps;

    void Start() override;
    void ShowClick();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("ShowClick", &WaitParticle::ShowClick); }
};
