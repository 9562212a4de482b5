#pragma once
// A projectile actor made by a launcher, one object per actor of a launch: the set-up
// it takes from its launcher and the launch entries. How it then flies and hits
// (reporting back through SkillAction::SendHit) is the motion code's.
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"
#include "skills/SkillAction.h"

class BulletAction : public engine::Behaviour {
public:
    enum class MoveType : int32_t {
        None = 0, Shooting = 10, SelfStrait = 11, Skyfall = 20, Howitzer = 30, Rolling = 40, Spawn = 50,
        Jumping = 60, ShootingForward = 70, Boomerang = 80, Beam = 90, PullUp = 91, Trap = 100,
    };

    void InitActor(SkillAction* order, SkillAction::ActorType type, bool useType);
    void RunAction(engine::SceneObject* obj, int32_t actNum);
    void RunLocalAction(glm::vec3 pos, int32_t actNum);
    void RunTrapAction(int32_t actNum);
    void RunRayAction(engine::SceneObject* tObj, engine::SceneObject* sObj, int32_t actNum, bool first);
    void ShowBullet();

    MoveType moveType = MoveType::None;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> starter;
    bool isFirstRay = false;
    glm::vec3 targetPos{0.0f};
    engine::Ref<SkillAction> myOrder;
    SkillAction::ActorType actorType = SkillAction::ActorType::None;
    bool fire = false;
    float duTime = 0.6f;
    engine::Ref<engine::ParticleSystem> bulletEff;
    engine::Ref<engine::SceneObject> bulletObj;
    int32_t followAngle = 45;
    int32_t actorNum = 0;
    int32_t maxHitNum = 1;
    bool isLocal = false;
    bool isPlayer = false;
    bool isPiercing = false;
    FIELDS(moveType, duTime, bulletEff, bulletObj, followAngle)
};
