#pragma once
// The behaviour of every unit on a battle, lobby or garden map: its ten-state machine
// (UnitFSMStates.cpp), the flags and calls that the world manager and the spatial
// queries use (UnitFSM.cpp), and what a unit shows about itself: floating numbers,
// hit effects, range circles, body colours, the condition icon and the selection
// mark (UnitFSMDisplay.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/FiniteStateHandler.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "player/DataManager.h"
#include "skills/ActionIcon.h"
#include "skills/CircleProjection.h"
#include "units/KeptStats.h"
#include "units/RepeatSkillData.h"

class CharacterParams;
class FinderTool;
class GimmickControl;
class SkillHandler;
class UnitAni;
class UnitEffector;
class UnitInfo;
namespace engine {
class CapsuleCollider;
class NavAgent;
}

class UnitFSM : public engine::Behaviour {
public:
    enum class UnitType : int32_t { Player = 0, Companion = 1, Monster = 2 };
    enum class State : int32_t {
        Idle = 0, Move = 1, Knockback = 2, Attack = 3, AttackWait = 4,
        Stun = 5, Freeze = 6, Skill = 7, Dead = 8, NoState = 9, Count = 10,
    };
    // Input i leads to state i wherever the table allows it.
    enum class Input : int32_t {
        StartIdle = 0, StartMove = 1, StartKnockback = 2, StartAttack = 3, StartAttackWait = 4,
        StartStun = 5, StartFREEZE = 6, StartSkill = 7, StartDead = 8, StartNoState = 9,
    };
    enum class MoveType : int32_t { Chase = 0, Jump = 1, Hover = 2, Teleport = 3 };
    enum class ActionType : int32_t { Attacker = 0, Dummy = 1, Shielder = 2, None = 3 };
    enum class UnControlType : int32_t {
        None = 0, Stun = 1, Freeze = 2, Knockback = 3, Avoid = 4, Fusion = 5, FusionPair = 6,
        AvoidCave = 7, Rush = 8, ForceDash = 9,
    };
    enum class UnitSkillType : int32_t {
        Attack = 0, AttackDash = 1, Buff = 2, Ghost = 3, DistanceCheck = 4, Shield = 5,
        RepeatDistance = 6, AttackNova = 7, AttackRange = 8,
    };
    // The current ballistic flight of a jump, hover or knockback.
    struct JumpParam {
        float elapse_time = 0.0f;
        // 0: no flight planned.
        float flightDuration = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        glm::vec3 targetPos{0.0f};
        void Clear() { *this = JumpParam{}; }
    };

    // Hit status codes of a heal and of the no-damage and miss range.
    static constexpr int32_t kHealStatus = 102;
    static constexpr int32_t kNoDamageLow = -19;
    static constexpr int32_t kNoDamageHigh = -10;

    UnitFSM();
    ~UnitFSM() override;
    UnitFSM(const UnitFSM&) = delete;
    UnitFSM& operator=(const UnitFSM&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    // A unit destroyed outside its death path (a scene change, a spell) leaves no
    // entry behind in the registries that listed it.
    void OnDestroy() override { LeaveRegistries(); }

    // Binds the unit's parts once its stats are known; before its first frame.
    virtual void LoadStatus();
    // Resets the unit's parameters and puts it back into play, also the first time.
    virtual void AddToWorldAgain() { ResetParams(false); }
    // The base part of every hit frame; the subclasses strike after it.
    virtual void AttackCalculate();
    virtual void SkillCalculate(int id) { (void)id; }
    // The skill record of a slot id, or null for an id without one.
    const RepeatSkillData* RepeatRecord(int id) const {
        return id >= 0 && static_cast<size_t>(id) < repeatDatas.size() ? &repeatDatas[static_cast<size_t>(id)] : nullptr;
    }
    virtual void AttackEnemy(engine::SceneObject* enemy, bool help) { (void)enemy, (void)help; }
    virtual void DropItem() {}
    virtual void CheckCore() {}
    virtual void RemoveMe() {}

    // A request along the transition table; refused (with a warning) when the
    // current state does not accept the input. Forced states go through stateHandler.
    void ChangeState(Input input);
    void ChangeStateMove() { ChangeState(Input::StartMove); }
    bool CheckStateDead() const;
    // Virtual so that the stage's tests can stand in a unit of a given state.
    virtual bool CheckStateMove() const;
    virtual bool CheckStateAttack() const;
    // 0 idle, 1 move, 2 attack, 3 attack wait, 4 dead, 5 flinch, 6 skill; 7 freezes.
    void ChangeAnimation(int aniNumber);
    bool GetisUnControl() const { return isUnControl; }
    bool GetisRushControl() const;
    // Starts or ends a forced state; the condition engine drives it.
    void SetUncontrol(bool run, UnControlType type);
    // Acts out the current forced state: at its start, at every Idle entry while it
    // lasts (each leg of a forced move starts there) and by the Idle update.
    void SetUncontrolAction();
    void RunRevive();
    // Hides or shows the unit for a teleport dash; a hidden unit counts as dead.
    void SetDisappear(bool show);
    void SetCompleteTeleportDash();
    void CancleDash();
    // Forced moves of a hit: away from a point within a range, or toward a point.
    void SetKnockBack(glm::vec3 impactPoint, float range);
    void SetPullUp(glm::vec3 point);
    void SetKeepPosition(glm::vec3 position) { keepPos = position; }
    // The agent follows moveSpeed after every change of the move-speed buffs.
    void ResetAgentSpeed();

    // Skill slots (UnitFSMSkills.cpp): one record and one repeat component per slot.
    void SetUnitSkill(SkillHandler& sh, UnitSkillType kind, bool useBuffParam);
    void WaitUnitSkillReset();
    void RunAttackRepeatSkill(int id);
    bool CheckCanBuffSkill(int id, const RepeatSkillData& r);
    // A skill the player launched from the battle bar; false when it cannot act now.
    bool CheckCanAvataSkill(int id, UnitSkillType kind, const RepeatSkillData& r);
    void RunBuffRepeatSkill(int id);
    void SetRunSkill(int id, bool dash);
    engine::Routine SkillWait();
    void StopAllRepeatSkill();
    void RestartAllRepeatSkill();
    void ResetAllRepeatSkill();
    void StopGetDistanceFromTarget();
    void GetDistanceCurrentEnemy();
    void GetDistanceCurrentTarget();
    float GetDashDistance();
    void SetSearchType(int8_t type, float power);
    void SetStrongType(int8_t type, float power);
    virtual void RunGhostSkill();
    // Target search: the sight test of the current target (0: attack distance) and one
    // search round, true when it engaged. The search part fills them in.
    virtual bool CheckAttackSight(float range);
    virtual bool CheckAround(bool moveAttack);
    // Starts the move toward curTargetPos; movement fills it in.
    void SetMoveAction();

    static void DeclareMethods(engine::MethodTable& t);

    // Set-ups the stats' one-off skills give the forced moves and the revival
    // (UnitFSMLife.cpp).
    void SetCaveAvoidParam(int step);
    void SetRushParam(int count, int type);
    // The seeker's side of a fusion.
    void SetFusionParam(float range, float duration, int step);
    // The avatar's dash is a forced move that strengthens its next hit more.
    void SetDash(bool avatarDash);
    void SetRevieParam(int step);

    // Death, removal and return.
    // The stats' death event runs CallDeadEvent; once per unit, however often it loads.
    void BindDeadEvent();
    void CallDeadEvent();
    engine::Routine RemoveMeFromWorld();
    // For the scenes: waits deadDelay, then deactivates the unit's object.
    engine::Routine ClearWorld();
    void ResetParams(bool revive);
    void AddToWorldRevive() { ResetParams(true); }
    void DelayCollider();
    void SpawnDestruct();
    void ShowDeadEffect();
    // Absorbed: removed at once at its death; a fusion partner dies on the spot.
    void SetForceDead();
    void SetIsBoid() { isBoid = true; }
    void SetShowUnit();

    // Forced moves (UnitFSMForced.cpp): knockbacks and pulls flown as arcs, the
    // fusion partner, the teleport dash and the ghost form.
    void CalKnockPosition(glm::vec3 impactPoint, float range);
    void KnockbackToPosition(float dt);
    engine::SceneObject* GetFusionTarget() const;
    // The partner's side of a fusion.
    void SetFusionParam(float range, float duration, engine::SceneObject* receiver);
    void SetTeleportDash(float range);
    // The ghost form at entry and from its skill slot; a hit frame, a hit taken and
    // death end it.
    virtual void SetGhost();
    virtual void StopGhost();

    // True when the type equals the set type of the unit's stats.
    bool CheckMatchType(int8_t type) const;
    // Locks the unit; with `clear` a monster is killed silently.
    virtual void StopUnit(bool clear);
    // Target search and sight (UnitFSMSearch.cpp).
    void SetTargetTag(const std::string& tag);
    engine::SceneObject* SearchSetType(float radius);
    // The forms with a given unit never switch the target.
    bool CheckAttackSight(float range, engine::SceneObject* unit);
    bool CheckAttackSight(engine::SceneObject* unit);
    bool CheckStrait(const glm::vec3& point);
    bool CheckRushSight(engine::SceneObject* unit);
    bool IsVaildEnemy(engine::SceneObject* unit) const;
    void CurrentEnemyDead();
    // An ally saw `enemy`: an idle attacker joins in.
    virtual void GetAllyAlert(engine::SceneObject* enemy);
    // Without an enemy, walks to a reachable point between range and range + 2 of pos.
    virtual void MoveToTargetAttack(const glm::vec3& pos, float range);

    // Movement and flights (UnitFSMMove.cpp, UnitFSMFlight.cpp).
    void MoveTo(const glm::vec3& point);
    void MoveToAgent();

    void StopAgent();
    void StopMoving() { StopAgent(); }
    void ResetAgent();
    void MovePatrol();
    glm::vec3 GetPatrolPosition();
    void CalJumpPosition(float minRadius);
    void CalHoverPosition(float minRadius);
    void JumpToPosition();
    void HoverToPosition();
    // Crowd separation; true when the check ran.
    bool CheckOverLap(bool isLast);
    void CheckHuddleArea();
    void InstantlyTurn(const glm::vec3& point);
    void ShowFootStepEffect(bool show);

    // Attack timing and the reaction to a hit (UnitFSMAttack.cpp).
    void CallHitEvent();
    engine::Routine ShowHitColor();
    void SetToughRate(int32_t rate) { toughRate = rate; }
    void SetRevengeRate(int32_t rate) { revengeRate = rate; }

    // Engagement.
    void CurrentEnemyDisappear();
    void CheckCurTargetAgressive();
    // The engaged unit is told who attacks it.
    virtual void AttackReaction(engine::SceneObject* attacker);
    // Lobby, garden and visitors (UnitFSMLobby.cpp).
    // Forgets the gimmick or visitor the unit is busy with and hides its marker.
    void CancleGimmick();
    void CurrentGimmickReacted();
    void EditActionGimmick();
    // Where another unit stands to talk to this one.
    glm::vec3 GetActionPos(const engine::SceneObject* tr) const;
    void MoveToGimmick(GimmickControl* gimmick);
    void MoveToNpc(UnitFSM* npc);
    // The visitor's selection mark and dialogue.
    void ShowMarker(bool show);
    virtual void RunNpcAction(engine::SceneObject* visitor);
    void SetTeleportForClose(bool visitorEnd);
    void SetPlayerSpeedHelper(int type);
    void SetPlayerFinder(FinderTool* finder);
    void ResetPlayerFinder();
    bool CheckHaveFinder() const;
    void SetCurNpcStep(int32_t step) { curNpcStep = step; }

    // Display.
    void ShowDamage(int damage, int hitStatus);
    void ShowHitEffect(int hitStatus);
    void ReportCoreDamage(int damage);
    void SetIsCore();
    // The next entry into the world jumps in from `pos` (a spawner's jump-in).
    void SetKnockStartPosition(const glm::vec3& pos, float range) {
        knockStartPos = pos;
        knockStartRange = range;
    }
    void SetBaseRangeCircle(float attackRange, float blindRange);
    void SetLateCircle(CircleProjection::DrawType type, float radius);
    void SetImpactCircle(CircleProjection::DrawType type, float radius, glm::vec3 point);
    void InitBodyMaterials();
    void SetBodyColors();
    void SetConditionColor(glm::vec4 colour, bool run);
    void SetConditionIcon(ActionIcon::ActionList kind, bool once);
    void SetReactionBuff(DataManager::BuffsTag tag);
    void SetSelection(bool show);
    void InitGUI();
    void ShowTeleportEffect();
    // A garden body by its edit step: 1 just placed, 2 standing, 3 downed with its
    // revive button; any other step shows nothing.
    void SetEditUnit();
    // A downed garden defender stands up and leaves the editor's downed list.
    void SetDownBodyResurrection();
    void ShowGetItemEffect();
    engine::SceneObject* GetBulletTransform() const;
    void SetNightLight();

    // Made when the component is created, with its states and transitions; held inside
    // the unit, so a frame's state update reads no object of its own.
    FiniteStateHandler states{static_cast<uint32_t>(State::Count), ""};
    FiniteStateHandler* const stateHandler = &states;

private:
    // One state of the machine. What a state runs is the same for every unit, so an
    // action holds its unit and its row of one shared table, and lives in the unit.
    class StateAction final : public FiniteStateActionBase {
    public:
        struct Row {
            void (UnitFSM::*enter)();
            void (UnitFSM::*exit)();
            void (UnitFSM::*update)(float);
        };
        void OnEnter() override;
        void OnExit() override;
        void OnUpdate(float deltaSeconds) override;

        UnitFSM* unit = nullptr;
        const Row* row = nullptr;
    };
    std::array<StateAction, static_cast<size_t>(State::Count)> stateActions;

public:
    UnitType uType = UnitType::Player;
    MoveType moveType = MoveType::Chase;
    ActionType aType = ActionType::Attacker;
    // Last animation number set, the flinch (5) excepted.
    int32_t currentAni = 0;
    // Tag of the unit's enemies.
    std::string tTag;
    glm::vec3 curTargetPos{0.0f};
    // Offset of floating numbers above the unit.
    glm::vec3 dmgPosOffset{0.0f};
    engine::Ref<engine::SceneObject> curEnemy;
    bool curEnemyAgressive = false;
    // Monsters: the object they head for or guard.
    engine::Ref<engine::SceneObject> originCore;
    // Seconds since the last hit frame; 10 makes the first attack free.
    float attackTimer = 10.0f;
    float sightDistance = 0.0f;
    float attackDistance = 0.0f;
    float blindDistance = 0.0f;
    // 0 is an immobile unit.
    float moveSpeed = 0.0f;
    float attackDelay = 0.0f;
    bool isCompleteAttack = true;
    float completeTimer = 0.0f;
    // The unit is stopped: it takes no decisions.
    bool isLock = false;
    bool isCore = false;
    bool isSpawnerCore = false;
    JumpParam jParam;
    engine::Ref<CharacterParams> myParam;
    engine::Ref<UnitAni> myAni;
    engine::Ref<engine::NavAgent> agent;
    int32_t huddleMask = 0;
    float checkAroundDelay = 1.0f;
    engine::Ref<engine::Light> nightLight;
    engine::Ref<CircleProjection> rangeCircle;
    engine::Ref<CircleProjection> blindCircle;
    // The body renderers' own material state, one per skinned body renderer.
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> bodyMats;
    engine::Ref<engine::ParticleSystem> dustEffect;
    UnControlType curUnconType = UnControlType::None;
    // The forced state a knockback interrupted, resumed at landing while it runs.
    UnControlType knockbackUnconType = UnControlType::None;
    bool isUnControl = false;
    glm::vec4 bodyColor{0.0f};
    // Shatter template spawned in place of an ordinary death.
    engine::Ref<engine::SceneObject> destructObj;
    // Not to be targeted while set.
    bool isGhost = false;
    // A decoy unit.
    bool isDummy = false;
    bool isLobby = false;
    // The wandering point a visitor walks to.
    int32_t curNpcStep = 0;
    // The lobby's screen-edge pointer that follows the unit.
    engine::Ref<FinderTool> lobbyFinder;
    bool isUserAvata = false;
    float npcWaitTimer = 0.0f;
    engine::Ref<UnitEffector> uEffect;
    // Guard position of a monster or of an enemy player's unit.
    glm::vec3 keepPos{0.0f};
    // The battle is a raid on an opponent's garden.
    bool isGarden = false;
    // Percent: a hit flinches the unit only when a roll 0..99 exceeds it.
    int32_t toughRate = 25;
    // Length of the flinch before the animation returns.
    float hitDelay = 0.25f;
    // The set type this unit hits harder, and by how much more.
    int8_t strongType = 0;
    float strongPower = 0.0f;
    // One record per skill slot; a slot's id is its position here. Never shortened:
    // the slots made again at a re-entry point at their own, newly appended records.
    std::vector<RepeatSkillData> repeatDatas;
    // The search skill's kind and power.
    int8_t searchType = 0;
    float searchPower = 0.0f;
    // Percent: a hit advances the attack timer instead.
    int32_t revengeRate = 0;
    // The unit turns ghost at every entry into the world.
    bool ghostStart = false;
    bool isDash = false;
    // Forced-move parameters.
    glm::vec3 avoidPos{0.0f};
    int32_t avoidStep = 0;
    int32_t rushCount = 0;
    bool isBackStep = false;
    float fusionRange = 0.0f;
    float fusionDuration = 0.0f;
    int32_t fusionSkillStep = 0;
    glm::vec3 curFusionPos{0.0f};
    engine::Ref<engine::SceneObject> curFusionTarget;
    // Lies dead until the revive timer ends; the slot that revives it.
    bool isReviveLock = false;
    int32_t reviveSkillStep = 0;
    bool isForceDeadLock = false;
    bool lockMove = false;
    // A flock member: destroyed rather than kept at its removal.
    bool isBoid = false;
    float deadDelay = 2.0f;
    engine::Ref<engine::SceneObject> deadEff;
    // Every entry flies out of this point once it is set.
    glm::vec3 knockStartPos{0.0f};
    float knockStartRange = 0.0f;
    int deadListener = 0;
    // The gimmick or visitor the unit is busy with.
    engine::Ref<engine::SceneObject> curGmic;
    bool isReadyChase = false;
    // A monster that patrols even without moving speed.
    bool isViolent = false;
    // A servant monster patrols around its originCore.
    bool isServant = false;
    // Marker particles stopped when a spawner core goes down.
    engine::Ref<engine::ParticleSystem> targetEffect;
    // Distance at which the avatar reaches its gimmick, and its action point there.
    float interDistance = 1.0f;
    glm::vec3 gmicPos{0.0f};
    // Layers the line of sight sees.
    uint32_t layerMask = 0xffffffffu;
    float idleWaitTimer = 2.0f;
    float moveAgentTimer = 0.0f;
    float checkAroundTimer = 0.0f;
    // The search skill's boost is applied.
    bool isSearchSelected = false;
    // The current move is a patrol: arrival counts within 0.5 instead of 0.1.
    bool isPatrol = false;
    glm::vec3 rndPatrolPoint{0.0f};

    // Re-aim wait of jump and hover flights.
    float moveWaitTimer = 3.0f;
    float curHoverGravity = 0.0f;
    float overlapTimer = 0.0f;
    // The unit stands in water.
    bool isHuddle = false;
    float huddleTimer = 0.0f;
    FIELDS(uType, moveType, aType, sightDistance, attackDistance, blindDistance, moveSpeed, attackDelay, myAni,
           nightLight, destructObj, deadEff, isUserAvata, uEffect, targetEffect)

protected:
    // The world manager's lists; the subclasses add their spawner's.
    virtual void LeaveRegistries();
    // The core or tower hit points of the unit's own kind take the report.
    virtual void ReportCoreHp(int damage) { (void)damage; }
    // The hit reaction follows the stats' hit event; once per unit.
    void ListenToHits(CharacterParams& stats);

private:
    void IdleEnter();
    template <int Ani>
    void EnterWithAnimation() { ChangeAnimation(Ani); }
    void MoveEnter();
    void AttackEnter();
    void BindCircles();
    void UpdateIdle(float dt);
    void UpdateMove(float dt);
    void UpdateKnockback(float dt);
    bool CanBeKnocked() const;
    void StartFlight(glm::vec3 from, float range);
    void UpdateAttack(float dt);
    void UpdateAttackWait(float dt);
    // The legs of the forced moves (UnitFSMForced.cpp).
    void FusionSeek();
    // The fusion seeker stands within a unit of its live partner's body.
    bool FusionPartnerReached() const;
    void FusionPairMove();
    void AvoidCaveMove();
    void RushMove();
    void RushLegStart();
    // MoveTo a reachable point up to `reach` behind the unit.
    void StepBack(float reach);
    bool Near(glm::vec3 point) const;
    void PlanFlight();
    void CheckAroundTimer();
    // The Idle update's branch for a unit under a forced state.
    void IdleUncontrolled();
    void IdlePlayerSide(float dt);
    void IdleMonster(float dt);
    // The Idle goal of a moving player-side unit; false when it patrolled instead.
    bool IdleGoToGoal();
    void ChaseSteps(float dt);
    bool ChaseNonAvatar();
    bool ChaseAvatar();
    void ApplySearchBoost(int8_t type);
    void ResetSearchBoost();
    // The first collider on the line of sight toward `point`; null when nothing is hit.
    engine::SceneObject* SightHit(const glm::vec3& point) const;
    bool AgentReady() const;
    // One frame of the planned arc; false once it has landed.
    bool FlyArc(float gravity);
    void Land(bool hover);
    void PlanJump(float d, float gravity, float angle);
    void IdleLobby(float dt);
    // A visitor's patrol: another of the lobby's wandering points.
    void WanderToNextPoint();
    void StartBusyWith(engine::SceneObject* target, glm::vec3 actionPoint);
    void ShowTeleportWithSound();
    void MakeOneShotCircle(CircleProjection::DrawType type, float radius, glm::vec3 at);
    UnitInfo* Info() const;

    bool listensToHits = false;
    // The stats of the unit IsVaildEnemy asks about, the engaged enemy nearly always.
    mutable KeptStats enemyStats;
    // The unit's body, asked for by the periodic water and crowd checks.
    KeptPart<engine::CapsuleCollider> ownCapsule;
};
