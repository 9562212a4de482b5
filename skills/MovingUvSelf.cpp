/*
 * Animates scenery each frame by shifting the main texture offset of the owner's renderer, or by
 * rotating the owner. Cloud accumulates a scroll and Forest swings along a sine; both pass through
 * tileOffset and ApplyOffset. ScreenEffect does nothing per frame.
 */
#include "skills/MovingUvSelf.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"

namespace {

constexpr float kStrengthScale = 0.01f;
constexpr float kPhaseTurn = 3.0f;
constexpr float kForestScale = 20.0f;

}  // namespace

void MovingUvSelf::Start() {
    switch (useType) {
        case UseType::Cloud:
            tileOffset.x = engine::Random::Range(0.0f, 10.0f);
            ApplyOffset();
            break;
        case UseType::ScreenEffect: Invoke("SetPlayerFSM", 1.0f); break;
        case UseType::Forest: break;
    }
}

void MovingUvSelf::Update() {
    if (useType == UseType::Cloud) {
        ScrollCloud();
    } else if (useType == UseType::Forest) {
        SwayForest();
    }
}

void MovingUvSelf::ApplyOffset() {
    if (auto* renderer = Owner()->GetComponent<engine::Renderer>()) renderer->mainTextureOffset = tileOffset;
}

void MovingUvSelf::ScrollCloud() {
    const float dt = engine::Time::DeltaTime();
    // With depthX at 0.1 the texture moves 0.1 * 0.01 = 0.001 of its width per second.
    tileOffsetX += dt * depthX * kStrengthScale;
    tileOffsetY += dt * depthY * kStrengthScale;
    // The remainder keeps its sign: 1.25 gives 0.25 and -1.25 gives -0.25. On a repeating texture,
    // dropping whole tiles changes nothing visible.
    tileOffset = glm::vec2(std::fmod(tileOffsetX, 1.0f), std::fmod(tileOffsetY, 1.0f));
    ApplyOffset();
}

void MovingUvSelf::SwayForest() {
    // timeTick is the sine's phase and windDir its speed. Beyond 3 a negative speed is drawn and
    // below -3 a positive one, so the phase turns back and each swing has a new pace.
    timeTick += engine::Time::DeltaTime() * windDir;
    if (timeTick > kPhaseTurn) {
        windDir = engine::Random::Range(-4.0f, -1.0f);
    } else if (timeTick < -kPhaseTurn) {
        windDir = engine::Random::Range(1.0f, 4.0f);
    }
    const float a = std::sin(timeTick);
    tileOffsetX = a;
    tileOffsetY = 1.0f;
    tileOffset = glm::vec2(a * depthX * kStrengthScale, a * depthY * kStrengthScale);
    ApplyOffset();
    // The sine also stretches the plane, from 19.9 to 20.1 in width and from 19.94 to 20.06 in
    // height, replacing whatever scale the object had.
    Owner()->SetLocalScale(glm::vec3(kForestScale + 0.1f * a, kForestScale + 0.06f * a, 1.0f));
}

void RotateBackLightPlane::Update() {
    Owner()->Rotate(glm::vec3(0.0f, 0.0f, engine::Time::DeltaTime() * static_cast<float>(_rotSpeed)));
}
