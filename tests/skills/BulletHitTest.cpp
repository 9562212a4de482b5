// How a projectile actor's contacts turn into hits, the timed hits of beams, blasts and
// traps, and the stop and end of an actor.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "skills/ExplodeShatter.h"
#include "ui/FractureControl.h"
#include "tests/skills/ActorFixture.h"

namespace skilltest {
namespace {

using M = BulletAction::MoveType;
using T = SkillAction::ActorType;

// Drives projectile actors from launch to removal and checks what they hit and when they end. Bare
// actors come from Actor() and report to the recording launcher, so those tests read `reports`;
// shipped effects run through a unit's own executor, so those tests read the units' health
// instead. The tests move time on by running frames on the host, and an actor can be gone after
// any of them, so a Ref is taken beforehand wherever its end is checked. Loops destroy their units
// and clear `reports` so that one case does not leak into the next.
class BulletHitTest : public ActorFixture {
protected:
    // An attacker firing a shipped effect from 1 unit up as its basic attack, and its
    // target `distance` ahead; the attack is started.
    std::pair<Fighter, Fighter> Attack(const char* effect, float distance, float atkImpact = 0.0f) {
        Fighter a = Attacker(UnitFSM::UnitType::Player, atkImpact);
        engine::SceneObject* firing = engine::CreateObject("firing", a.object);
        firing->SetLocalPosition({0, 1, 0});
        a.skill->bulletTr = firing;
        const engine::SceneObject* original = engine::Templates::Load(std::string("Effect/skill/") + effect);
        // ASSERT_NE returns without a value and so cannot be used in a function that returns one.
        // The check is therefore an EXPECT followed by an explicit test for null.
        EXPECT_NE(original, nullptr);
        // The loaded template is const and shared; the executor is given a fresh instance under
        // the container.
        if (original) a.skill->InitEffector(engine::Instantiate(original, container));
        Fighter t = Unit("Enemy", {0, 0, distance});
        host->RunFrame();
        DamageData dd;
        dd.atkPower = 100;
        a.skill->SetDefaultAttack(t.object, 1.0f, dd);
        return {a, t};
    }
};

// Calls OnTriggerEnter directly and runs no frame, so motion and the physics step play no part and
// each row tests the contact decision alone.
TEST_F(BulletHitTest, ContactRule) {
    struct Case {
        const char* name;
        M move;
        const char* otherTag;
        bool flagBefore, straitGround, piercing, local;
        int32_t hops;
        int entries;
        int units, areas, spawns;
        bool flagAfter;
    };
    // Two rows show what the flag does with two entries. Without piercing the first entry reports
    // a hit and sets isHitObstacle, and the second meets the flag and is ignored, giving 1. With
    // piercing the flag stays clear and both entries report, giving 2.
    const Case cases[] = {
        {"flag already set", M::Shooting, "Enemy", true, true, false, false, 1, 1, 0, 0, 0, true},
        {"ground counts", M::Shooting, "Terrain", false, true, false, false, 1, 1, 0, 0, 1, true},
        {"wall counts", M::Shooting, "Obstacle", false, true, false, false, 1, 1, 0, 0, 1, true},
        {"ground in the grace", M::Shooting, "Terrain", false, false, false, false, 1, 1, 0, 0, 0, false},
        {"jumper with hops left", M::Jumping, "Terrain", false, true, false, false, 1, 1, 0, 0, 0, false},
        {"jumper after its hops", M::Jumping, "Obstacle", false, true, false, false, 0, 1, 0, 0, 1, true},
        {"trap", M::Trap, "Enemy", false, true, false, false, 1, 1, 0, 0, 0, false},
        {"own side", M::Shooting, "Player", false, true, false, false, 1, 1, 0, 0, 0, false},
        {"unit hit", M::Shooting, "Enemy", false, true, false, false, 1, 1, 1, 0, 0, true},
        {"second unit meets the flag", M::Shooting, "Enemy", false, true, false, false, 1, 2, 1, 0, 0, true},
        {"piercing, entered twice", M::Shooting, "Enemy", false, true, true, false, 1, 2, 2, 0, 0, false},
        {"local area hit", M::Howitzer, "Enemy", false, true, false, true, 1, 1, 0, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        BulletAction* a = Actor({.move = c.move});
        // The fields are set after Actor() has run InitActor, so the contact sees exactly the
        // values of the row.
        a->isHitObstacle = c.flagBefore;
        a->isStraitGround = c.straitGround;
        a->isPiercing = c.piercing;
        a->isLocal = c.local;
        a->maxHitNum = c.hops;
        engine::SceneObject* other = Block(c.otherTag, {0, 0, 1}, {1, 1, 1});
        for (int i = 0; i < c.entries; ++i) a->OnTriggerEnter(other->GetComponent<engine::Collider>());
        EXPECT_EQ(Count(Report::Unit), c.units);
        EXPECT_EQ(Count(Report::Area), c.areas);
        EXPECT_EQ(Count(Report::Spawn), c.spawns);
        EXPECT_EQ(a->isHitObstacle, c.flagAfter);
        // A unit hit names the object that was touched, while an area hit or a spawn check names
        // the actor, whose position is where it takes effect.
        for (const Report& r : reports) {
            EXPECT_EQ(r.object, r.kind == Report::Unit ? other : a->Owner());
            EXPECT_TRUE(r.spawnCheck);
        }
        engine::DestroyNow(a->Owner());
        engine::DestroyNow(other);
    }
}

TEST_F(BulletHitTest, BeamsCountTheirHitsInSinglePrecision) {
    struct Case {
        M move;
        float duTime;
        int hits;
    };
    // 0.9 / 0.3 is just under 3 in floats; a beam shorter than one tick has no hit to land.
    for (const Case& c : {Case{M::Beam, 0.6f, 2}, Case{M::Beam, 0.9f, 2}, Case{M::Beam, 0.2f, 0},
                          Case{M::PullUp, 2.0f, 4}, Case{M::PullUp, 0.7f, 1}}) {
        SCOPED_TRACE(c.duTime);
        Fighter caster = Unit("Player", {0, 0, 0});
        Fighter t = Unit("Enemy", {0, 0, 4});
        reports.clear();
        BulletAction* a = Actor({.move = c.move, .body = false}, T::ChainRayTarget);
        a->duTime = c.duTime;
        // Taken before the ray starts: the actor removes itself, after which `a` may no longer be
        // used, while the Ref turns false.
        engine::Ref<engine::SceneObject> o = a->Owner();
        const float start = engine::Time::SinceStart();
        a->RunRayAction(t.object, caster.object, 0, true);
        // The extra half second lets a surplus hit show up in the count and gives the actor time
        // to go.
        host->RunSeconds(c.duTime + 0.5f);
        EXPECT_EQ(Count(Report::Unit), c.hits);
        EXPECT_FALSE(o) << "the ray ends";
        if (c.move == M::PullUp) {
            // The first pull carries the same clock value as the launch, so it lands without
            // waiting for a tick.
            EXPECT_FLOAT_EQ(reports.front().time, start);
        }
        // Actor() sets camDither to 0.25, so this shows that a ray's hits leave the camera still
        // even with a shake configured.
        EXPECT_TRUE(camera->shakes.empty());
        engine::DestroyNow(caster.object);
        engine::DestroyNow(t.object);
    }
}

TEST_F(BulletHitTest, BeamStopsWhenItsTargetDies) {
    Fighter caster = Unit("Player", {0, 0, 0});
    Fighter t = Unit("Enemy", {0, 0, 4});
    // The explosion keeps the actor a while after the line stopped.
    BulletAction* a = Actor({.move = M::Beam, .body = false, .explosion = true}, T::ChainRayTarget);
    engine::SceneObject* bolt = engine::CreateObject("bolt", a->Owner());
    a->bulletObj = bolt;
    auto* line = bolt->AddComponent<engine::LineEffect>();
    a->duTime = 3.0f;
    a->RunRayAction(t.object, caster.object, 0, true);
    EXPECT_TRUE(line->IsPlaying());
    // The line is started for longer than the beam itself: 3.6 s for a duTime of 3.
    EXPECT_FLOAT_EQ(line->Remaining(), 3.6f);
    // 0.4 s lies after the first tick at 0.3 s and before the second at 0.6 s, so exactly one hit
    // has landed when the target dies.
    host->RunSeconds(0.4f);
    t.stats->isDead = true;
    host->RunFrame();
    EXPECT_EQ(Count(Report::Unit), 1);
    EXPECT_FALSE(line->IsPlaying());
}

// The enemy stands inside the volume throughout, yet no unit hit is expected, because a trap
// ignores contacts. Its timed hits are area hits without a spawn check, unlike those made by
// contact.
TEST_F(BulletHitTest, TrapTicksOnlyByTimeAndRemovesItsLauncher) {
    Unit("Enemy", {0, 0, 0});  // inside the trap from the start
    BulletAction* a = Actor({.move = M::Trap, .explosion = true, .radius = 1.2f});
    engine::SceneObject* body = engine::CreateObject("body", a->Owner());
    a->bulletObj = body;
    a->duTime = 3.0f;
    engine::Ref<engine::SceneObject> effect = launcher->Owner();
    a->RunTrapAction(0);
    host->RunSeconds(3.1f);
    // Four steps of about 0.71 s take 2.84 s and fit into the duTime of 3; a fifth would need 3.55
    // s.
    ASSERT_EQ(reports.size(), 4u);
    for (size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].kind, Report::Area);
        EXPECT_FALSE(reports[i].spawnCheck);
        if (i > 0) {
            // The tolerance is smaller than one 0.02 s frame, so a tick that slips by a whole
            // frame fails.
            EXPECT_NEAR(reports[i].time - reports[i - 1].time, 0.71f, 0.015f);
        }
    }
    EXPECT_FALSE(effect);
    // The 0.5 s explosion still holds the actor at 3.1 s, so its body can be read here although
    // the launcher has gone.
    EXPECT_LT(body->LocalScale().x, 0.95f);
}

// A chasing blast hits the unit itself and a plain one hits the area, both inside RunAction. With
// useBomb the area hit comes later, within the next half second.
TEST_F(BulletHitTest, BlastsHitAtOnce) {
    struct Case {
        bool chase;
        bool bomb;
        Report::Kind kind;
        bool atOnce;
    };
    for (const Case& c : {Case{true, false, Report::Unit, true}, Case{false, false, Report::Area, true},
                          Case{false, true, Report::Area, false}}) {
        SCOPED_TRACE(c.chase + 2 * c.bomb);
        Fighter t = Unit("Enemy", {3, 0, 3});
        reports.clear();
        launcher->useChase = c.chase;
        launcher->useBomb = c.bomb;
        if (c.chase) draws.PushInt(30);
        BulletAction* a = Actor({.move = M::Spawn, .body = false, .volume = false}, T::LocationPoint);
        engine::SceneObject* e = engine::CreateObject("flight", a->Owner());
        a->bulletEff = e->AddComponent<engine::ParticleSystem>();
        a->bulletEff->loop = false;
        a->bulletEff->duration = 0.4f;
        a->RunAction(t.object, 0);
        // Read before any frame runs, so a report found here can have come from nowhere but the
        // RunAction call.
        EXPECT_EQ(reports.size(), c.atOnce ? 1u : 0u);
        if (c.chase) {
            // The chasing blast has moved its actor onto the target's position.
            EXPECT_EQ(a->Owner()->Position(), glm::vec3(3, 0, 3));
        }
        host->RunSeconds(0.5f);
        // The count is still one after the flight effect has ended, so a blast that hit at once
        // does not hit a second time.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].kind, c.kind);
        engine::DestroyNow(t.object);
    }
}

TEST_F(BulletHitTest, StopPlaysTheExplosionHidesTheBodyAndEndsAfterIt) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    BulletAction* a = Actor({.move = M::Shooting, .explosion = true});
    engine::SceneObject* flight = engine::CreateObject("flight", a->Owner());
    a->bulletEff = flight->AddComponent<engine::ParticleSystem>();
    engine::SceneObject* body = engine::CreateObject("body", a->Owner());
    a->bulletObj = body;
    engine::Ref<engine::SceneObject> o = a->Owner();
    a->RunAction(t.object, 0);
    ASSERT_TRUE(a->bulletEff->IsPlaying());
    // Setting the flag by hand stands in for a contact. The next frame takes it up, clears it and
    // stops the actor.
    a->isHitObstacle = true;
    host->RunFrame();
    EXPECT_FALSE(a->isHitObstacle);
    EXPECT_TRUE(a->explosionEff->IsPlaying());
    EXPECT_FALSE(a->bulletEff->IsPlaying());
    EXPECT_FALSE(body->ActiveSelf());
    // The actor must outlast its explosion of 0.5 s: it is still there after about 0.4 s and gone
    // after about 0.6 s.
    host->RunSeconds(0.4f);
    EXPECT_TRUE(o);
    host->RunSeconds(0.2f);
    EXPECT_FALSE(o);
}

TEST_F(BulletHitTest, StopShattersABodyWithAShatteredCopy) {
    engine::SceneObject* shards = engine::CreateObject("shards");
    // Placed far from the body, so a copy found at (1, 2, 3) must have been put there by the
    // shatter and cannot be this original.
    shards->SetPosition({50, 0, 50});
    auto* reaction = shards->AddComponent<ExplodeShatter>();
    reaction->rType = ExplodeShatter::ReactionType::Motion;
    // Long enough that the copy is still present when it is counted.
    reaction->destroyDelay = 10.0f;
    struct Case {
        bool withCopy;
        bool shatters;
    };
    // Without a copy to make the body only hides.
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.withCopy);
        Fighter t = Unit("Enemy", {0, 0, 10});
        engine::SceneObject* o = engine::CreateObject("actor", container);
        engine::SceneObject* body = engine::CreateObject("body", o);
        body->SetPosition({1, 2, 3});
        auto* fracture = body->AddComponent<FractureControl>();
        if (c.withCopy) fracture->fracturedObject = shards;
        auto* a = o->AddComponent<BulletAction>();
        a->bulletObj = body;
        // InitActor settles isFractureMesh, so the body and its FractureControl must be in place
        // first. Actor() would call it too early, which is why this actor is put together by hand.
        a->InitActor(launcher, T::SimpleTarget, true);
        EXPECT_EQ(a->isFractureMesh, c.shatters);
        engine::Ref<engine::SceneObject> kept = body;
        a->DeleteBullet();
        host->RunFrame();
        const std::vector<ExplodeShatter*> copies = engine::FindObjectsOfType<ExplodeShatter>();
        // The original shards are counted too, so 2 means one copy was made and 1 means none.
        ASSERT_EQ(copies.size(), c.shatters ? 2u : 1u);
        if (c.shatters) {
            EXPECT_EQ(copies.back()->Owner()->Position(), glm::vec3(1, 2, 3));
            // A shattered body is destroyed, whereas one without a copy stays and is merely
            // switched off.
            EXPECT_FALSE(kept);
            // The copy would otherwise live on for its delay and spoil the count of the next case.
            engine::DestroyNow(copies.back()->Owner());
        } else {
            EXPECT_FALSE(kept->ActiveSelf());
        }
        engine::DestroyNow(o);
        engine::DestroyNow(t.object);
    }
}

// With no explosion to wait for, StopAction logs the lack of one and the actor is gone after the
// next frame.
TEST_F(BulletHitTest, ActorWithoutExplosionIsRemovedAtOnce) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    BulletAction* a = Actor({.move = M::Shooting});
    engine::Ref<engine::SceneObject> o = a->Owner();
    a->RunAction(t.object, 0);
    a->StopAction();
    EXPECT_TRUE(capture.Contains("Bullet Explosion Effect Null"));
    host->RunFrame();
    EXPECT_FALSE(o);
}

// Launched through RunAction alone, a forward shot is removed within one frame and reports
// nothing, not even a spawn check.
TEST_F(BulletHitTest, ForwardShotOutsideAVolleyEndsAtOnce) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    BulletAction* a = Actor({.move = M::ShootingForward});
    engine::Ref<engine::SceneObject> o = a->Owner();
    a->RunAction(t.object, 0);
    host->RunFrame();
    EXPECT_FALSE(o);
    EXPECT_TRUE(reports.empty());
}

TEST_F(BulletHitTest, ShippedEffectsReachTheirTargetThroughTheExecutor) {
    // A homing shot, a straight volley, an arc and a chain ray, each as a basic attack.
    for (const char* name : {"mon_0", "skill_cactus", "skill_mushroom", "skill_dark"}) {
        SCOPED_TRACE(name);
        auto [a, t] = Attack(name, 6, 2.0f);
        // Long enough for all four kinds of flight to cover the 6 units; the check asks for some
        // damage and not an amount, as the effects differ.
        host->RunSeconds(4.0f);
        EXPECT_GT(Lost(t), 0);
        engine::DestroyNow(a.object);
        engine::DestroyNow(t.object);
    }
}

TEST_F(BulletHitTest, ShippedBoomerangCutsItsTargetOnTheWayOutAndOnTheWayBack) {
    // It turns about 3.9 units out: beyond a near target, or inside one at the end of the
    // plant's reach, whose body it never leaves before it starts back.
    for (float distance : {1.5f, 3.7f}) {
        SCOPED_TRACE(distance);
        auto [a, t] = Attack("skill_boomerang", distance);
        // Still on its way out (it turns after 1.75 s).
        host->RunSeconds(1.6f);
        const int out = Lost(t);
        EXPECT_GT(out, 0);
        host->RunSeconds(5.0f);
        // Exactly double the first loss means one more equal cut on the way back. A target that is
        // cut again while the blade stays inside it would lose more.
        EXPECT_EQ(Lost(t), 2 * out);
        engine::DestroyNow(a.object);
        engine::DestroyNow(t.object);
    }
}

TEST_F(BulletHitTest, ShippedHopperRunsThroughEachHopAndStandsBetween) {
    auto [a, t] = Attack("skill_hopper", 2);
    const engine::Animation* body = nullptr;
    bool ran = false, stood = false;
    // The limit is 600 frames of 0.02 s, or 12 s; the loop ends early once both animations have
    // been seen.
    for (int frame = 0; frame < 600 && !(ran && stood); ++frame) {
        host->RunFrame();
        for (int i = 0; i < container->ChildCount() && !body; ++i) {
            const BulletAction* actor = container->Child(i)->GetComponent<BulletAction>();
            // The executor makes the actor itself, so the test searches the container each frame
            // until it finds one that has been fired and has a body.
            if (actor && actor->fire && actor->bulletObj) body = actor->bulletObj->GetComponent<engine::Animation>();
        }
        if (!body) continue;
        ran = ran || body->IsPlaying("run");
        // Standing counts only after a run has been seen, so an idle pose before the first hop
        // does not pass for the pause between hops.
        stood = stood || (ran && body->IsPlaying("idle"));
    }
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(stood);
    engine::DestroyNow(a.object);
    engine::DestroyNow(t.object);
}

TEST_F(BulletHitTest, ShippedBuffEffectsLandTheirBuffNotDamage) {
    // Both report where their actor lands; the hit goes to the buff entry, which heals the
    // hurt ally in range and leaves the enemy beside it untouched.
    for (const char* name : {"skill_heal", "buff_aura"}) {
        SCOPED_TRACE(name);
        Fighter a = Attacker(UnitFSM::UnitType::Player);
        a.stats->forcePower = 100;
        const engine::SceneObject* original = engine::Templates::Load(std::string("Effect/skill/") + name);
        ASSERT_NE(original, nullptr);
        const int32_t effect = a.skill->InitSkillAEffector(engine::Instantiate(original, container), 0);
        Fighter ally = Unit("Player", {1, 0, 0});
        ally.stats->curHp = 500;
        Fighter enemy = Unit("Enemy", {1, 0, 1});
        // The enemy starts at the same 500 as the ally, so both damage and a misdirected heal
        // would show. It stands 1 unit from the ally with a range of 3, which leaves the side as
        // what separates them.
        enemy.stats->curHp = 500;
        host->RunFrame();
        AddBuffParam e;
        e.type = SkillType::RangeHeal;
        e.buffSubId = 1;
        e.healPower = 40;
        e.buffRange = 3.0f;
        a.skill->SetAddBuffParam(e);
        DamageData dd;
        // Read after SetAddBuffParam, so the damage data points at the buff entry just set.
        dd.buffStep = a.skill->GetCurrentBuffIndex();
        a.skill->SetBuffTarget(dd, effect);
        host->RunSeconds(2.0f);
        // The heal power of 40, with the caster's force power at 100, restores 40: 500 becomes
        // 540.
        EXPECT_EQ(ally.stats->curHp, 540);
        EXPECT_EQ(enemy.stats->curHp, 500);
        engine::DestroyNow(a.object);
        engine::DestroyNow(ally.object);
        engine::DestroyNow(enemy.object);
    }
}

TEST_F(BulletHitTest, EffectObjectsGoWithTheirUnitButStayWhileItIsPooled) {
    Fighter a = Attacker(UnitFSM::UnitType::Player);
    const engine::SceneObject* shot = engine::Templates::Load("Effect/skill/mon_0");
    const engine::SceneObject* heal = engine::Templates::Load("Effect/skill/skill_heal");
    ASSERT_TRUE(shot && heal);
    const int before = container->ChildCount();
    a.skill->InitEffector(engine::Instantiate(shot, container));
    a.skill->InitSkillAEffector(engine::Instantiate(heal, container), 0);
    // A unit loaded again replaces its basic-attack effect.
    a.skill->InitEffector(engine::Instantiate(shot, container));
    host->RunFrame();
    // Three effects were instantiated but two remain, because the second basic attack effect took
    // the place of the first.
    EXPECT_EQ(container->ChildCount(), before + 2);
    // Switching the unit off is what pooling does to it; its effects must stay so that it can be
    // used again.
    a.object->SetActive(false);
    host->RunFrame();
    EXPECT_EQ(container->ChildCount(), before + 2);
    // Destroy takes effect through the frames that follow, unlike DestroyNow, so two frames pass
    // before the container must be back to its starting count.
    engine::Destroy(a.object);
    host->RunFrame();
    host->RunFrame();
    EXPECT_EQ(container->ChildCount(), before);
}

}  // namespace
}  // namespace skilltest
