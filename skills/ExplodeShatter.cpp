/*
 * Plays one of three reactions chosen by rType: blow the child bodies apart, wait and then burst,
 * or burst and pump changeObj. PlayAction is the entry; it works at once or, for Motion, hands
 * over to DestroyAction through a delayed call by name. Explode and Motion end by destroying the
 * owner, while Change leaves it in place. HasWork follows the same branches, so a caller can ask
 * beforehand whether playing would show something.
 */
#include "skills/ExplodeShatter.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Instantiate.h"
#include "stage/BalanceReport.h"

namespace {

// The pump starts at 1.3 times the resting scale and loses 0.8 of its current size per second, so
// it is back at rest after about a third of a second, whatever the resting scale is.
constexpr float kPumpJump = 1.3f;
constexpr float kPumpShrink = 0.8f;

}  // namespace

std::string_view ExplodeShatter::ReactionName(ReactionType type) {
    switch (type) {
        case ReactionType::Explode: return "ShatterExplode";
        case ReactionType::Motion: return "ShatterMotion";
        case ReactionType::Change: return "ShatterChange";
    }
    return "Shatter";
}

bool ExplodeShatter::HasWork() const {
    switch (rType) {
        // Forces alone don't count here: without an explosion, at least one direct child must
        // carry a Rigidbody, the same children RunExplode pushes.
        case ReactionType::Explode:
            if (explosion) return true;
            for (int i = 0; i < Owner()->ChildCount(); ++i) {
                if (Owner()->Child(i)->GetComponent<engine::Rigidbody>()) return true;
            }
            return false;
        case ReactionType::Motion: return explosion || destroyDelay > 0.0f;
        case ReactionType::Change: return explosion || changeObj;
    }
    return false;
}

void ExplodeShatter::PlayAction() {
    switch (rType) {
        case ReactionType::Explode: RunExplode(); break;
        // The name must match the one added in DeclareMethods, because the delayed call is looked
        // up by it.
        case ReactionType::Motion: Invoke("DestroyAction", destroyDelay); break;
        case ReactionType::Change: RunChange(); break;
    }
}

void ExplodeShatter::Burst() {
    if (!explosion) return;
    engine::SceneObject* copy = engine::Instantiate(explosion.Get(), Owner()->Position() + explosionOffset,
                                                    glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (!copy) return;
    if (engine::ParticleSystem* ps = copy->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void ExplodeShatter::RunExplode() {
    Burst();
    const glm::vec3 centre = Owner()->Position();
    int pushed = 0;
    for (int i = 0; i < Owner()->ChildCount(); ++i) {
        engine::Rigidbody* body = Owner()->Child(i)->GetComponent<engine::Rigidbody>();
        if (!body) continue;
        // Each piece draws its own force between minForce and maxForce, so the pieces scatter
        // unevenly from the owner's position.
        body->AddExplosionForce(engine::Random::Range(minForce, maxForce), centre, radius);
        ++pushed;
    }
    if (pushed > 0 || explosion) BalanceReport::ShatterLands(ReactionName(rType), *Owner());
    // destroyDelay is the time the pieces stay in view, as they are children of the owner and go
    // with it.
    engine::Destroy(Owner(), destroyDelay);
}

void ExplodeShatter::DestroyAction() {
    Burst();
    BalanceReport::ShatterLands(ReactionName(rType), *Owner());
    engine::Destroy(Owner());
}

void ExplodeShatter::RunChange() {
    Burst();
    if (explosion || changeObj) BalanceReport::ShatterLands(ReactionName(rType), *Owner());
    if (changeObj) StartRoutine(PumpingObj());
}

engine::Routine ExplodeShatter::PumpingObj() {
    if (!changeObj) co_return;
    const glm::vec3 rest = changeObj->LocalScale();
    changeObj->SetLocalScale(rest * kPumpJump);
    // Checked before the first wait: a flat or mirrored part ends in the first step.
    while (changeObj->LocalScale().x > rest.x) {
        auto frame = engine::NextFrame();
        co_await frame;
        // The part may have been destroyed during the wait, so the reference is tested again
        // before use.
        if (!changeObj) co_return;
        changeObj->SetLocalScale(changeObj->LocalScale() * (1.0f - kPumpShrink * engine::Time::DeltaTime()));
    }
    // The last step usually lands slightly below rest; writing the saved scale back keeps that
    // error out of the part.
    changeObj->SetLocalScale(rest);
}
