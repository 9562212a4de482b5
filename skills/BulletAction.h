#pragma once
// A projectile actor made by a launcher, one object per actor of a launch. After the
// set-up and one launch entry it flies by itself in the motion kind of its template
// (BulletActionMotions.cpp per physics step, BulletActionArcs.cpp per frame), reports
// every hit to its launcher and ends itself (BulletActionHits.cpp).
#include <cstdint>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "skills/SkillAction.h"

namespace engine {
class Collider;
}

class BulletAction : public engine::Behaviour {
public:
    enum class MoveType : int32_t {
        None = 0, Shooting = 10, SelfStrait = 11, Skyfall = 20, Howitzer = 30, Rolling = 40, Spawn = 50,
        Jumping = 60, ShootingForward = 70, Boomerang = 80, Beam = 90, PullUp = 91, Trap = 100,
    };
    // The motion's own name ("Boomerang"); empty for a value no motion has.
    static std::string_view MoveTypeName(MoveType type);
    // The motion set-up picked at set-up and run by every launch entry.
    using MoveAction = void (BulletAction::*)();

    static constexpr float kLifeLimit = 5.0f;
    static constexpr float kGroundGrace = 2.0f;
    static constexpr float kReaim = 0.1f;
    static constexpr float kChainSearch = 5.0f;
    static constexpr float kBeamTick = 0.3f;
    static constexpr float kPullTick = 0.5f;
    static constexpr float kTrapTick = 0.7f;
    static constexpr float kHopPause = 1.2f;

    void InitActor(SkillAction* order, SkillAction::ActorType type, bool useType);
    void SetMoveType();
    void RunAction(engine::SceneObject* obj, int32_t actNum);
    void RunLocalAction(glm::vec3 pos, int32_t actNum);
    void RunTrapAction(int32_t actNum);
    void RunRayAction(engine::SceneObject* tObj, engine::SceneObject* sObj, int32_t actNum, bool first);
    void ShowBullet();
    glm::vec3 GetStartDir() const;
    glm::vec3 GetStartDirPos() const;
    glm::vec3 GetSelfStraitDir() const;

    // Hits and end.
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void CheckLife();
    void CameraHitAction();
    void StopAction();
    void PlayExplosionEffect();
    void DeleteBullet();
    engine::Routine FollowEnd();
    engine::Routine TrapEnd();

    // Motion set-ups.
    void RunSimpleInit();
    void ShootingChaseInit();
    void ShootingStraitInit();
    void ShootingSelfStraitInit();
    void ShootingForwardInit();
    void ShootingStraitBoomerangInit();
    void FallInit();
    void ArcInit();
    void RollingChaseInit();
    void RollingFrontInit();
    void JumpingChaseInit();
    void SpawnTargetInit();
    void SpawnLocalInit();
    void RunLightningInit();
    void RunPullUpInit();
    void SpawnTrapInit();

    MoveAction moveAction = nullptr;
    bool isFractureMesh = false;
    MoveType moveType = MoveType::None;
    float camDither = 0.0f;
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::SceneObject> starter;
    bool isFirstRay = false;
    glm::vec3 targetPos{0.0f};
    engine::Ref<SkillAction> myOrder;
    SkillAction::ActorType actorType = SkillAction::ActorType::None;
    int32_t rotSpeed = 30;
    float rotWeight = 0.0f;
    float moveSpeed = 3.0f;
    float nearRange = 0.2f;
    float limitRange = 20.0f;
    float lifeTimer = 0.0f;
    bool fire = false;
    engine::NextFixedStep fixDelay;
    float duTime = 0.6f;
    engine::Ref<engine::ParticleSystem> bulletEff;
    engine::Ref<engine::SceneObject> bulletObj;
    engine::Ref<engine::ParticleSystem> explosionEff;
    float gravity = 9.8f;
    int32_t followAngle = 45;
    int32_t actorNum = 0;
    int32_t maxHitNum = 1;
    bool isHitObstacle = false;
    bool isLocal = false;
    bool isPlayer = false;
    bool isPinPoint = false;
    bool isPiercing = false;
    float rollingDist = 0.0f;
    bool isStraitGround = true;
    // A boomerang on its way back; at the step it turns, the units it is inside are cut again.
    bool isReturning = false;
    bool cutOnTurn = false;
    FIELDS(moveType, camDither, rotSpeed, rotWeight, moveSpeed, nearRange, limitRange, duTime, bulletEff, bulletObj,
           explosionEff, gravity, followAngle, maxHitNum, isLocal, isPiercing, isStraitGround)

private:
    // Launch speeds of one arc; all zero when the angle or distance leaves no flight.
    struct ArcPlan {
        float vx = 0.0f, vy = 0.0f, time = 0.0f;
    };
    static ArcPlan PlanArc(float d, float angle, float g);
    // The launch angle eased toward steep for short throws and toward flat for long ones.
    static float EasedAngle(float angle, float d);

    void CheckBullet();
    void RunMoveAction();
    float StepTime() const;
    void MoveForward(float s);
    void Face(glm::vec3 d);
    void TurnToward(glm::vec3 d, float f);
    glm::vec3 BodyOf(const engine::SceneObject* unit) const;
    glm::vec3 TargetBody() const;
    glm::vec3 ArcLanding() const;
    void ReportUnitHit(engine::SceneObject* unit, bool spawnCheck = true);
    void ReportAreaHit(bool spawnCheck = true);
    bool ChainLink();
    void PlayBody();
    bool BodyPlaying() const;
    engine::LineEffect* Line() const;
    void StopLine();

    engine::Routine RunSimple();
    engine::Routine FollowTarget();
    engine::Routine StraitPos();
    engine::Routine Boomerang();
    engine::Routine FollowPos();
    engine::Routine SpawnTarget();
    engine::Routine SpawnLocal();
    engine::Routine SpawnBomb();
    engine::Routine RayHits(float tick, bool pull);
    engine::Routine TrapTicks();
    engine::Routine ArcFlight(ArcPlan plan);
    engine::Routine LaunchArc();
    engine::Routine RollingFront();
    engine::Routine JumpingArc();
    engine::Routine EndWhenDone(bool shrink);

    // Whether the latest ArcFlight landed without meeting the hit flag.
    bool arcClear = false;
};
