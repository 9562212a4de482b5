/*
 * Plays a short pulse on an interface image and, separately, a particle effect. The first pulse
 * records the object's scale and the image's colour, and a per-frame routine then works from
 * those. The isPump flag keeps two routines from driving the same object.
 */
#include "ui/ClickEffect.h"

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"

namespace {

constexpr float kJump = 1.4f;
constexpr float kFade = 3.0f;

}  // namespace

void ClickEffect::RunPumping() {
    if (!isLoaded) {
        isLoaded = true;
        originImg = Owner()->GetComponent<engine::Image>();
        if (originImg) pumpC = originImg->color;
        originScale = Owner()->LocalScale();
    }
    // An object hidden in the hierarchy starts no pulse and leaves isPump clear.
    if (isPump || !Owner()->ActiveInHierarchy()) return;
    isPump = true;
    StartRoutine(Pump());
}

engine::Routine ClickEffect::Pump() {
    Owner()->SetLocalScale(originScale * kJump);
    glm::vec4 colour(pumpC.r, pumpC.g, pumpC.b, 1.0f);
    if (originImg) originImg->color = colour;
    // The scale decays by a share of itself: at speed 1/3 it falls from 1.4 to 1 in about a
    // second, when alpha is near 0.05.
    while (Owner()->LocalScale().x > originScale.x) {
        const float dt = engine::Time::DeltaTime();
        Owner()->SetLocalScale(Owner()->LocalScale() * (1.0f - dt * speed));
        colour.a *= 1.0f - kFade * dt;
        if (originImg) originImg->color = colour;
        co_await engine::NextFrame();
    }
    // Back to the object's own size, so many pumps in a row never shrink it.
    Owner()->SetLocalScale(originScale);
    isPump = false;
}

void WaitParticle::Start() { ps = Owner()->GetComponent<engine::ParticleSystem>(); }

void WaitParticle::ShowClick() {
    if (ps) ps->Play();
}
