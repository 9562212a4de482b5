/*
 * Turns the unit's capsule into one size factor and a few local points, then moves and scales the
 * wired effects to them. The fitted effects double as aim points: body, knee and head are read
 * back from hit, ringBuff and blind, so they match the capsule only after InitLoad.
 */
#include "units/UnitEffector.h"

#include "core/DebugUtil.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "units/CharacterParams.h"

namespace {

constexpr glm::vec3 kBulletBase{0.0f, 0.7f, 0.0f};

}  // namespace

// The point is in the holder's local space; a null scale leaves the effect's own scale alone.
void UnitEffector::Fit(engine::ParticleSystem* effect, glm::vec3 point, const glm::vec3* scale) {
    if (!effect) return;
    effect->Owner()->SetPosition(Owner()->TransformPoint(point));
    if (scale) effect->Owner()->SetLocalScale(*scale);
}

// With h = 2 and r = 0.5 the body point is at height 1.4, the head at 2.2, the foot at 0.5, and
// the ahead point is the body point moved 0.5 forward.
void UnitEffector::FitPoints(float h, float r) {
    const glm::vec3 body{0.0f, 0.7f * h, 0.0f};
    const glm::vec3 head{0.0f, 1.1f * h, 0.0f};
    const glm::vec3 foot{0.0f, 0.25f * h, 0.0f};
    const glm::vec3 ahead = body + glm::vec3(0.0f, 0.0f, r);
    const glm::vec3 critical = effScale * 1.3f;
    const glm::vec3 burst = effScale * 1.2f;
    const glm::vec3 wide = effScale * 1.5f;

    Fit(hit.Get(), body, &effScale);
    if (hit) Fit(criHit.Get(), body, &critical);
    for (const Effect* e : {&teleport, &getItem, &heal}) Fit(e->Get(), body, nullptr);
    for (const Effect* e : {&shield, &aroundEff, &ice, &poison, &smashEff, &spinEff}) Fit(e->Get(), body, &effScale);
    Fit(ccBurst.Get(), body, &burst);
    for (const Effect* e : {&stun, &curse, &blind, &slow, &downSight}) Fit(e->Get(), head, &effScale);
    for (const Effect* e : {&ringBuff, &ringCurse}) Fit(e->Get(), foot, &effScale);
    for (const Effect* e : {&despell, &buffTarget}) Fit(e->Get(), foot, &wide);
    for (const Effect* e : {&straitEff, &pointEff}) Fit(e->Get(), ahead, &effScale);
    if (selfBuffController) selfBuffController->Owner()->SetPosition(Owner()->TransformPoint(head));
}

void UnitEffector::InitLoad() {
    // Set before the capsule check, so a unit without a capsule is not tried again and keeps
    // effScale 1 and scaleFactor 0.
    isLoaded = true;
    engine::SceneObject* unit = Owner()->Parent();
    auto* capsule = unit ? unit->GetComponent<engine::CapsuleCollider>() : nullptr;
    if (!capsule) return;
    const float h = capsule->height;
    const float r = capsule->radius;
    // Height 2 and radius 0.5 give 0.2 + 2.5 * 0.5 = 1.45.
    scaleFactor = 0.2f + (h + r) * 0.5f;
    effScale = glm::vec3(scaleFactor);

    // An immobile unit keeps the launch point its template gives it.
    auto* stats = unit->GetComponent<CharacterParams>();
    if (stats && stats->moveSpeed > 0.0f && bulletTr) {
        bulletTr->SetLocalPosition(kBulletBase + bulletTr->Forward() * r);
    }
    FitPoints(h, r);
}

glm::vec3 UnitEffector::PointOf(const Effect& effect) const {
    return effect ? effect->Owner()->Position() : Owner()->Position();
}

glm::vec3 UnitEffector::GetBodyPosition() const { return PointOf(hit); }
glm::vec3 UnitEffector::GetKneePosition() const { return PointOf(ringBuff); }
glm::vec3 UnitEffector::GetHeadPosition() const { return PointOf(blind); }
// Gives 0 when hit is not wired, as both heights are then the holder's.
float UnitEffector::GetBodyHeight() const { return GetBodyPosition().y - Owner()->Position().y; }

void UnitEffector::LogOnce(int kind, const char* what, int value) {
    // One bit for each kind, so a later refusal of the same kind stays silent even with another
    // value; kinds must stay below 32.
    const uint32_t bit = 1u << kind;
    if (loggedKinds & bit) return;
    loggedKinds |= bit;
    DebugUtil::LogWarningFormat("{0} {1} has no effect on {2}", what, value, Owner()->Name());
}
