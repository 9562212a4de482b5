/*
 * Flies an icon to a target point in two legs: first a slowing drift towards a random spot near
 * where it spawned, then an accelerating run to the point. Update idles while the moving flag is
 * off, and InitSeedMove sets it along with the path. On arrival the icon pumps the target's
 * UIDeco, plays the pick-up sound and destroys its own object.
 */
#include "ui/PotSeedItem.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/SoundManager.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Graphics.h"
#include "ui/UIMotions.h"

namespace {

constexpr float kArrival = 0.7f;
constexpr float kSpawnDamping = 0.92f;
constexpr float kSpeedGain = 0.3f;

}  // namespace

void PotSeedItem::InitSeedMove(const engine::Sprite& face, engine::SceneObject* targetObject, const glm::vec3& point,
                               float range) {
    target = targetObject;
    targetPos = point;
    if (engine::Image* image = Owner()->GetComponent<engine::Image>()) {
        image->sprite = face;
        image->SetEnabled(true);
    }
    // With range 2 the spot lies 100 to 120 units up and up to 20 to either side.
    const float up = 100.0f + engine::Random::Range(0.0f, 10.0f * range);
    const float side = engine::Random::Range(-10.0f * range, 10.0f * range);
    rndPos = Owner()->Position() + Owner()->Up() * up + Owner()->Right() * side;
    spawnSpeed = 3.0f * speed;
    // The first leg lasts until the timer falls to 1, so a start value of 1.6 gives about 0.6
    // seconds of drift.
    timer = engine::Random::Range(1.0f, 2.0f);
    moving = true;
}

void PotSeedItem::Update() {
    if (!moving) return;
    const float dt = engine::Time::DeltaTime();
    timer -= dt;
    const glm::vec3 at = Owner()->Position();
    if (timer > 1.0f) {
        Owner()->SetPosition(glm::mix(at, rndPos, std::clamp(dt * spawnSpeed, 0.0f, 1.0f)));
        spawnSpeed *= kSpawnDamping;
        return;
    }
    Owner()->SetPosition(glm::mix(at, targetPos, std::clamp(dt * speed, 0.0f, 1.0f)));
    // Each step covers a fraction of the remaining distance, so the growing speed keeps the
    // approach from trailing off near the point.
    speed += kSpeedGain;
    if (glm::distance(Owner()->Position(), targetPos) >= kArrival) return;
    moving = false;
    if (target) {
        if (UIDeco* deco = target->GetComponent<UIDeco>()) deco->StartPumping();
    }
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayPickUpSound();
    engine::Destroy(Owner());
}

PotSeedItem* PotSeedItem::MakeIcon(engine::SceneObject* templ, engine::SceneObject* layer, const glm::vec3& point) {
    if (!templ) return nullptr;
    engine::SceneObject* icon = engine::Instantiate(templ, point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), layer);
    if (!icon) return nullptr;
    icon->SetActive(true);
    PotSeedItem* item = icon->GetComponent<PotSeedItem>();
    return item ? item : icon->AddComponent<PotSeedItem>();
}
