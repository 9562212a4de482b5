/*
 * Moves a pickup piece through its short life, driven by the frame update. SetPosition starts a
 * run, MoveTo scatters the piece and then draws it to the camera, and on arrival the item goes to
 * ItemManager and the piece is hidden for reuse.
 */
#include "stage/ItemMove.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/SoundManager.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "stage/ItemManager.h"
#include "ui/ItemParams.h"

namespace {

constexpr float kPickUpDistance = 0.7f;

}  // namespace

void ItemMove::Start() {
    // GetIcon hides the piece, so running it again here would undo a drop that has just shown it.
    if (!myParam) GetIcon();
    if (engine::Camera* cam = engine::Camera::Main()) container = cam->Owner();
}

void ItemMove::GetIcon() {
    myParam = Owner()->GetComponent<ItemParams>();
    if (auto* icon = Owner()->GetComponentInChildren<engine::SpriteRenderer>(true); icon && myParam) {
        icon->sprite = myParam->iconImage.Name();
    }
    Owner()->SetActive(false);
}

void ItemMove::SetPosition(glm::vec3 orderPos) {
    Owner()->SetPosition(orderPos);
    const float u = engine::Random::Range(-3.0f, 3.0f);
    const float v = engine::Random::Range(-3.0f, 3.0f);
    rndPos = orderPos + glm::vec3(u, 0.0f, v);
    tHeight = orderPos.y + 1.0f;
    // Scattering lasts until the timer reaches 1, so this random start makes it between 1 and 2.5
    // seconds.
    timer = engine::Random::Range(-1.5f, 0.0f);
}

void ItemMove::MoveTo() {
    const float dt = engine::Time::DeltaTime();
    glm::vec3 pos = Owner()->Position();
    pos.y = tHeight + 0.25f * std::sin(5.0f * timer);
    timer += dt;
    if (timer < 1.0f) {
        Owner()->SetPosition(pos + (rndPos - pos) * std::clamp(dt * speed * 1.5f, 0.0f, 1.0f));
        return;
    }
    const glm::vec3 cam = container ? container->Position() : pos;
    // Without a camera the goal is the piece's own position, so it is collected as soon as
    // scattering ends.
    const glm::vec3 goal = container ? glm::vec3(cam.x, pos.y + 0.5f, cam.z + 3.0f) : pos;
    pos += (goal - pos) * std::clamp(dt * speed, 0.0f, 1.0f);
    Owner()->SetPosition(pos);
    // Grows each frame; the clamp above keeps the piece from overshooting.
    speed += 0.2f;
    if (glm::distance(pos, goal) >= kPickUpDistance) return;
    if (ItemManager* items = ItemManager::instance.Get(); items && myParam) items->GetBattleItem(*myParam);
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayPickUpSound();
    RemoveFromWorld();
}

void ItemMove::RemoveFromWorld() {
    timer = 0.0f;
    speed = 0.5f;
    Owner()->SetActive(false);
}
