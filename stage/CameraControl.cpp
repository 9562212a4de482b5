/*
 * Places a camera at an offset from its target, then eases it along behind that target.
 * InitFollowCamera picks height and depth for the kind of scene and starts PlaceOnTarget, which
 * waits for a target, puts the camera in place and turns it to the target. SetFollowCamera then
 * changes the position alone, so the viewing angle stays. SetStageCamera supplies the line that
 * GetCameraPosition pulls toward while isFreeCam is off.
 */
#include "stage/CameraControl.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "core/GameInstance.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

struct HeightCase {
    float factor;
    float distScale;
};

// The camera's height factor and depth scale for the scene's kind (and, in battle, the stage type).
HeightCase HeightFor(GameManager::UseType use) {
    if (use == GameManager::UseType::Test) return {1.2f, 1.0f};
    if (use == GameManager::UseType::Lobby) return {0.9f, 0.5f};
    const ::DataManager* data = GameInstance::DataManager();
    const ZonePlayType stage = data ? data->CurrentPlayType() : ZonePlayType::None;
    if (stage == ZonePlayType::Adventure) return {1.2f, 1.1f};
    if (stage == ZonePlayType::PlotStorm) return {1.1f, 0.9f};
    return {1.1f, 1.1f};
}

}  // namespace

void CameraControl::InitFollowCamera(engine::SceneObject* tr) {
    if (tr) target = tr;
    const GameManager::UseType use = GameManager::instance ? GameManager::instance->uType : GameManager::UseType::Main;
    const HeightCase c = HeightFor(use);
    if (use == GameManager::UseType::Test) target = fixTr;
    // Multiplied in place: every call raises or lowers the camera again.
    height *= c.factor;
    // The offset is subtracted from the aim, so a negative y lifts the camera. In the lobby, with
    // the default 45 and 45, the first call gives (0, -40.5, 22.5): 40.5 above the aim and 22.5
    // lower on z.
    offset.y = -height;
    offset.z = c.distScale * dist;
    StartRoutine(PlaceOnTarget());
}

engine::Routine CameraControl::PlaceOnTarget() {
    while (!target) co_await engine::NextFrame();
    const glm::vec3 aim = target->Position();
    Owner()->SetPosition(aim - offset);
    Owner()->LookAt(aim);
    // The follow rests half a unit higher than this first placement.
    offset.y = -0.5f - height;
    if (GameManager::instance) GameManager::instance->SetItemDropPosition();
}

void CameraControl::SetFollowCamera() {
    if (!target) return;
    const glm::vec3 aim = isFreeCam ? target->Position() : GetCameraPosition();
    const glm::vec3 pos = Owner()->Position();
    // Clamped so that a long frame lands on the goal and does not pass it; at 60 frames a second
    // and speed 2, one step covers a thirtieth of the gap.
    const float t = Clamp01(engine::Time::DeltaTime() * cameraSpeed);
    Owner()->SetPosition(pos + (aim - offset - pos) * t);
}

glm::vec3 CameraControl::GetCameraPosition() const {
    const glm::vec3 t = target ? target->Position() : glm::vec3(0.0f);
    const glm::vec3 e = entranceTr ? entranceTr->Position() : glm::vec3(0.0f);
    const glm::vec3 p = FindNearestPointOnLine(e, endPosition, t);
    return t + (p - t) * Clamp01(wideAmp);
}

glm::vec3 CameraControl::FindNearestPointOnLine(const glm::vec3& origin, const glm::vec3& end,
                                                const glm::vec3& point) {
    const glm::vec3 span = end - origin;
    // A line of no length has one point.
    if (glm::dot(span, span) == 0.0f) return origin;
    const glm::vec3 d = glm::normalize(span);
    // The projection is not cut off at either end, so two points one unit apart, as SetStageCamera
    // leaves them, stand for the whole line.
    return origin + d * glm::dot(point - origin, d);
}

void CameraControl::SetStageCamera(float amp, engine::SceneObject* entTr, bool) {
    entranceTr = entTr;
    wideAmp = amp;
    const glm::vec3 e = entTr ? entTr->Position() : glm::vec3(0.0f);
    endPosition = e + glm::vec3(0.0f, 0.0f, 1.0f);
}

void CameraControl::ShakeCamera(float amount, float duration) { StartRoutine(Shake(amount, duration)); }

engine::Routine CameraControl::Shake(float amount, float duration) {
    // Nothing is put back: the follow pulls the camera home.
    for (float timer = 0.0f; timer <= duration; timer += engine::Time::DeltaTime()) {
        Owner()->SetLocalPosition(Owner()->LocalPosition() + engine::Random::InsideUnitSphere() * amount);
        co_await engine::NextFrame();
    }
}
