#include "skills/BulletAction.h"

#include "units/UnitEffector.h"
#include "units/UnitFSM.h"

namespace {

glm::vec3 BodyOf(const engine::SceneObject* unit) {
    const UnitFSM* fsm = unit->GetComponent<UnitFSM>();
    const UnitEffector* body = fsm ? fsm->uEffect.Get() : nullptr;
    return body ? body->GetBodyPosition() : unit->Position();
}

}  // namespace

void BulletAction::InitActor(SkillAction* order, SkillAction::ActorType type, bool useType) {
    using T = SkillAction::ActorType;
    myOrder = order;
    actorType = type;
    isPlayer = useType;
    followAngle = order->arcAngle;
    switch (type) {
    case T::SimpleTarget:
    case T::SelfLauncher:
    case T::MultyStrait:
        isPiercing = order->usePiericing;
        break;
    case T::ChainTarget:
    case T::ChainRayTarget:
        maxHitNum = order->maxChainHit;
        break;
    case T::ArcTarget:
    case T::DiffusionArc:
        isLocal = !order->useChase;
        break;
    case T::RollingTarget:
        isPiercing = order->usePiericing;
        maxHitNum = order->maxChainHit;
        break;
    default:
        break;
    }
    if (type == T::MultyStrait) moveType = MoveType::ShootingForward;
}

void BulletAction::ShowBullet() {
    if (bulletEff) bulletEff->Play();
    if (bulletObj) bulletObj->SetActive(true);
}

void BulletAction::RunAction(engine::SceneObject* obj, int32_t actNum) {
    target = obj;
    if (obj) targetPos = BodyOf(obj);
    fire = true;
    actorNum = actNum;
    ShowBullet();
}

void BulletAction::RunLocalAction(glm::vec3 pos, int32_t actNum) {
    targetPos = pos;
    fire = true;
    actorNum = actNum;
    ShowBullet();
}

void BulletAction::RunTrapAction(int32_t actNum) {
    actorNum = actNum;
    fire = true;
    ShowBullet();
}

void BulletAction::RunRayAction(engine::SceneObject* tObj, engine::SceneObject* sObj, int32_t actNum, bool first) {
    starter = sObj;
    target = tObj;
    isFirstRay = first;
    fire = true;
    actorNum = actNum;
    ShowBullet();
}
