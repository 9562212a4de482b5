#pragma once
// The launcher on every skill effect object: it makes the projectile actors of one
// launch in the pattern its template names (SkillActionPatterns.cpp) and turns each hit
// they report back into a call into the caster's executor. It holds only its latest
// launch: running routines and late hits read the fields live, so a newer launch
// redirects what an older one still has to deliver.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/memory/Kept.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "units/DamageData.h"

class SkillDefault;
class BulletAction;

class SkillAction : public engine::Behaviour {
public:
    enum class ActorType : int32_t {
        None = 0,
        SimpleTarget = 101,
        DiffusionTarget = 102,
        MultyStrait = 103,
        ChainTarget = 104,
        MultyDiffusionTarget = 105,
        ArcTarget = 201,
        RollingTarget = 202,
        DiffusionArc = 203,
        LocationPoint = 301,
        SpawnBullet = 302,
        SpawnForwardLine = 303,
        SelfNova = 304,
        SelfLauncher = 305,
        ChainRayTarget = 401,
        MultyRayTarget = 402,
    };

    static constexpr float kChainRayTime = 0.7f;
    static constexpr float kTargetSearch = 5.0f;
    static constexpr float kLinePause = 0.2f;
    static constexpr float kContainerRetry = 0.5f;

    // The pattern's own name ("SimpleTarget"); empty for a value no pattern has.
    static std::string_view ActorTypeName(ActorType type);

    void InitController(engine::SceneObject* caster, bool uType, int32_t eff);
    // The balance log's line for a launcher its caster now carries.
    void ReportBound() const;
    void WaitEffectContainer();
    void RunEffect(engine::SceneObject* obj, engine::SceneObject* tr, bool isDefault, const DamageData& dd);
    void RunTrap(glm::vec3 pos, bool isForEnemy, const DamageData& dd, float duration);

    // Hit delivery. Virtual so that the actor tests can record what their actors report.
    virtual void SendHit(engine::SceneObject* hitUnit, bool spawnCheck);
    virtual void SendHitAt(engine::SceneObject* tr, bool spawnCheck);
    virtual void CheckSpawn(engine::SceneObject* tr);
    void SetImpactCircle(glm::vec3 tPos);
    bool GetIsHowitzer() const { return actorType == ActorType::ArcTarget; }
    const std::string& GetTargetTag() const { return tTag; }
    glm::vec3 GetBulletStartPosition() const;
    engine::SceneObject* GetPlayer() const { return player.Get(); }

    // Launch patterns.
    engine::Routine FireEffect();
    engine::Routine FireLocalPointEffect();
    engine::Routine FireLocalTrapEffect();
    engine::Routine FireLocalForward();
    engine::Routine FireDiffusionTarget();
    engine::Routine FireDiffusionArc();
    engine::Routine FireChainRayEffect();
    engine::Routine FireMultyRayEffect();
    engine::Routine FireMultyDiffusionEffect();
    void FireMultyPosition();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("WaitEffectContainer", &SkillAction::WaitEffectContainer);
    }

    ActorType actorType = ActorType::None;
    int32_t actorTypeNum = 0;
    engine::Ref<engine::SceneObject> target;
    DamageData damageData;
    engine::Ref<engine::SceneObject> player;
    bool isPlayer = false;
    std::string tTag;
    engine::KeptList<engine::Ref<engine::SceneObject>> targets;
    float customLoopDelay = 0.7f;
    float loopTime = 0.0f;
    bool isBuff = false;
    engine::Ref<engine::SceneObject> startTr;
    glm::vec3 localPos{0.0f};
    engine::Ref<engine::SceneObject> effContainer;
    int32_t actorCount = 0;
    int32_t maxChainHit = 1;
    float diffusionRange = 5.0f;
    bool useChainReverse = false;
    bool linearBoomerang = false;
    bool usePiericing = false;
    bool useChase = false;
    bool useBomb = false;
    int32_t checkSpawnBullet = -1;
    int32_t arcAngle = 0;
    std::vector<int32_t> difAngles{-90, 90, -60, 60, -30, 30};
    engine::Ref<engine::SceneObject> actorObj;
    std::vector<engine::Ref<engine::SceneObject>> actorGroup;
    engine::Ref<SkillDefault> mySkillDefault;
    float delayTime = 0.0f;
    bool isDefaultSkill = false;
    FIELDS(actorType, actorTypeNum, customLoopDelay, actorCount, maxChainHit, diffusionRange, useChainReverse,
           linearBoomerang, usePiericing, useChase, arcAngle, difAngles, actorObj, actorGroup, delayTime)

private:
    // Copies the actor template under the effect container and sets it up; null when
    // the template or the container is missing.
    BulletAction* MakeActor(glm::vec3 pos, const glm::quat& rot);
    // Looking back from the target toward the firing point, turned by difAngles[k].
    glm::quat BackwardFan(glm::vec3 startDir, int32_t i) const;
    glm::vec3 TargetBody(const engine::SceneObject* unit) const;
    // The radius of the actor template's sphere volume, 0 without one.
    float ActorRadius() const;
    void SelfDestroyOnHit();
    // The pattern's name, or its number when it has none.
    std::string PatternName() const;
    // The motion the actors of a launch fly (its name, or its number), "none" without an actor.
    std::string MotionName() const;
    // The balance log's line for a launch (of the template's pattern unless one is named).
    void ReportLaunch(std::string_view pattern, const engine::SceneObject* at, glm::vec3 point) const;
    engine::Routine FireRays(bool fromCaster);
};
