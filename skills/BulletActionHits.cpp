// How a projectile actor's contacts become hits, the life limit of the homing shot, the
// camera shake and the stop and end routines every motion finishes with.
#include <glm/geometric.hpp>

#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "skills/BulletAction.h"
#include "stage/BalanceReport.h"
#include "stage/CameraControl.h"
#include "ui/FractureControl.h"

namespace {

constexpr float kTrapShrink = 0.95f;
constexpr std::string_view kReturnCut = "Boomerang";

bool IsGround(const engine::SceneObject* o) { return o->CompareTag("Obstacle") || o->CompareTag("Terrain"); }

}  // namespace

// A contact does not end the actor here. It raises isHitObstacle, which the running motion reads
// at its next step, and while the flag is up further contacts are ignored, so a shot that does not
// pierce reports one contact at a time.
void BulletAction::OnTriggerEnter(engine::Collider* other) {
    if (isHitObstacle || !other) return;
    engine::SceneObject* o = other->Owner();
    if (IsGround(o)) {
        // A hopper passes over walls and ground until its last hop is done.
        if (!isStraitGround || (moveType == MoveType::Jumping && maxHitNum > 0)) return;
        isHitObstacle = true;
        if (myOrder) myOrder->CheckSpawn(Owner());
        return;
    }
    // A trap deals its damage on a timer in TrapTicks, so units entering it are not reported here.
    if (moveType == MoveType::Trap || !myOrder || !o->CompareTag(myOrder->GetTargetTag())) return;
    if (isLocal) {
        ReportAreaHit();
    } else {
        ReportUnitHit(o);
    }
    // A piercing shot leaves the flag down and goes on to report the next unit it enters.
    if (!isPiercing) isHitObstacle = true;
}

// Works during the one physics step after a boomerang turns. Units it is inside at that moment
// have had their enter event already, so the stay event reports them for the way back.
void BulletAction::OnTriggerStay(engine::Collider* other) {
    if (!cutOnTurn || isHitObstacle || !other || !myOrder) return;
    engine::SceneObject* o = other->Owner();
    if (o->CompareTag(myOrder->GetTargetTag())) ReportUnitHit(o);
}

void BulletAction::ReportUnitHit(engine::SceneObject* unit, bool spawnCheck) {
    if (!myOrder || !unit) return;
    // The cuts of a boomerang on its way back are marked as such in the battle log.
    const BalanceReport::SkillHit back(isReturning ? kReturnCut : std::string_view());
    myOrder->SendHit(unit, spawnCheck);
}

void BulletAction::ReportAreaHit(bool spawnCheck) {
    if (myOrder) myOrder->SendHitAt(Owner(), spawnCheck);
}

// Running out of time looks like a contact to FollowTarget. The timer is not reset between chain
// links, so the 5 seconds cover the whole chain.
void BulletAction::CheckLife() {
    if (lifeTimer < kLifeLimit) {
        lifeTimer += StepTime();
    } else {
        isHitObstacle = true;
    }
}

// On false the actor has been stopped and the caller must return at once. On true the target is
// replaced and the actor turned, but the caller still has to lower the hit flag.
bool BulletAction::ChainLink() {
    CameraHitAction();
    const std::string tag = myOrder ? myOrder->GetTargetTag() : std::string();
    engine::SceneObject* next = GameUtil::SelectNextSkillTarget(Owner(), tag, kChainSearch, target.Get());
    if (!next) {
        StopAction();
        return false;
    }
    target = next;
    // The reverse option only flips the heading; the homing turns then bring the shot round to the
    // new target.
    if (myOrder && myOrder->useChainReverse) {
        Face(-Owner()->Forward());
    } else {
        Face(TargetBody() - Owner()->Position());
    }
    return true;
}

void BulletAction::CameraHitAction() {
    engine::Camera* cam = engine::Camera::Main();
    CameraControl* follow = cam ? cam->Owner()->GetComponent<CameraControl>() : nullptr;
    if (follow) follow->ShakeCamera(-camDither, camDither);
}

// Hides or shatters the body now, while the object itself lives until FollowEnd destroys it.
// Motion routines return right after this call, so that nothing moves the actor while its effect
// plays.
void BulletAction::StopAction() {
    isHitObstacle = false;
    PlayExplosionEffect();
    DeleteBullet();
    StartRoutine(FollowEnd());
}

void BulletAction::PlayExplosionEffect() {
    if (!explosionEff) return;
    explosionEff->Play();
    if (engine::AudioSource* sound = explosionEff->Owner()->GetComponent<engine::AudioSource>()) sound->Play();
}

void BulletAction::DeleteBullet() {
    if (bulletEff) bulletEff->Stop();
    if (!bulletObj) return;
    FractureControl* fracture = isFractureMesh ? bulletObj->GetComponent<FractureControl>() : nullptr;
    if (fracture && fracture->fracturedObject) {
        // The shattered copy takes the body's place; the body itself is destroyed.
        fracture->SpawnFracturedObject();
    } else {
        bulletObj->SetActive(false);
    }
}

engine::Routine BulletAction::FollowEnd() { return EndWhenDone(false); }

engine::Routine BulletAction::TrapEnd() { return EndWhenDone(true); }

// The actor must outlast its explosion effect, which would otherwise be cut off. With no effect
// there is nothing to wait for and it is destroyed at once.
engine::Routine BulletAction::EndWhenDone(bool shrink) {
    if (!explosionEff) {
        DebugUtil::Log("Bullet Explosion Effect Null");
        engine::Destroy(Owner());
        co_return;
    }
    PlayExplosionEffect();
    engine::SceneObject* body = bulletObj ? bulletObj.Get() : (bulletEff ? bulletEff->Owner() : nullptr);
    // Held as a Ref because the body can be destroyed during the waits below.
    const engine::Ref<engine::SceneObject> shrinking = shrink ? body : nullptr;
    while (explosionEff && explosionEff->IsPlaying()) {
        // The factor compounds per frame: after 14 frames the body is at about half its size.
        if (shrinking) shrinking->SetLocalScale(shrinking->LocalScale() * kTrapShrink);
        co_await engine::NextFrame();
    }
    engine::Destroy(Owner());
}
