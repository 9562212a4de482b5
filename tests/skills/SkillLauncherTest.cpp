// The launcher's patterns (where and how its actors are made) and the hits it hands
// back to the executor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/Rotation.h"
#include "skills/BulletAction.h"
#include "skills/SkillAction.h"
#include "stage/BalanceReport.h"
#include "tests/skills/ExecutorFixture.h"

namespace skilltest {
namespace {

using T = SkillAction::ActorType;

// Launches real actors from a hand-built effect and inspects them where they stand. Launcher makes
// the effect with its actor template and binds it to the caster, RunEffect or RunTrap starts a
// pattern, and Actors collects what has appeared in the container. The last tests skip the flight
// and call the hit methods directly, to see what reaches the caster's executor.
class SkillLauncherTest : public ExecutorFixture {
protected:
    void SetUp() override {
        ExecutorFixture::SetUp();
        caster = Attacker();
        // A child of the caster, one unit up, so actors that start here are told apart from ones
        // that start at the caster's feet.
        firing = engine::CreateObject("firing", caster.object);
        firing->SetLocalPosition({0, 1, 0});
    }
    // An effect object with an inactive actor template of sphere radius 0.5: a blast in
    // place whose long explosion keeps each actor where the launch put it.
    SkillAction* Launcher(T type, int32_t count, float delay = 0.1f) {
        // The template hangs below the effect, not directly in the container, so Actors, which
        // looks at direct children only, does not count it.
        engine::SceneObject* effect = engine::CreateObject("effect", container);
        engine::SceneObject* actor = engine::CreateObject("actor", effect);
        auto* bullet = actor->AddComponent<BulletAction>();
        bullet->moveType = BulletAction::MoveType::Spawn;
        auto* explosion = engine::CreateObject("explosion", actor)->AddComponent<engine::ParticleSystem>();
        explosion->loop = false;
        explosion->playOnAwake = false;
        // Far longer than any run in these tests, so the actors are still there to be looked at.
        explosion->duration = 100.0f;
        bullet->explosionEff = explosion;
        actor->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        // The template has to be inactive: only the copies made by a launch should act.
        actor->SetActive(false);
        auto* l = effect->AddComponent<SkillAction>();
        l->actorType = type;
        l->actorCount = count;
        l->delayTime = delay;
        l->actorObj = actor;
        // The frame runs once all fields are set and before InitController, so binding meets
        // components that have already started.
        host->RunFrame();
        l->InitController(caster.object, true, 1);
        return l;
    }
    // The actors made so far, in creation order.
    std::vector<BulletAction*> Actors() const {
        std::vector<BulletAction*> out;
        // Children are kept in the order they were added, which lets the tests compare whole
        // sequences of positions, headings and targets.
        for (int i = 0; i < container->ChildCount(); ++i) {
            engine::SceneObject* o = container->Child(i);
            if (auto* b = o->GetComponent<BulletAction>(); b && o->ActiveSelf()) out.push_back(b);
        }
        return out;
    }
    // Compass heading of an actor's facing: 0 along +z, 90 along +x.
    static int Heading(const BulletAction* a) {
        const glm::vec3 f = a->Owner()->Forward();
        // The x part goes first in atan2, which puts 0 on +z and turns clockwise toward +x.
        // Results run from -180 to 180; adding 360 and taking the remainder turns -90 into 270.
        const int h = static_cast<int>(std::lround(std::atan2(f.x, f.z) * 180.0 / M_PI));
        return (h + 360) % 360;
    }

    Fighter caster;
    engine::SceneObject* firing = nullptr;
};

TEST_F(SkillLauncherTest, NoActorsMeansNothingInEveryPattern) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    for (T type : {T::SimpleTarget, T::DiffusionTarget, T::MultyStrait, T::ChainTarget, T::MultyDiffusionTarget,
                   T::ArcTarget, T::RollingTarget, T::DiffusionArc, T::LocationPoint, T::SpawnBullet,
                   T::SpawnForwardLine, T::SelfNova, T::SelfLauncher, T::ChainRayTarget, T::MultyRayTarget}) {
        Launcher(type, 0)->RunEffect(t.object, firing, false, DamageData{});
    }
    // Patterns that make their actors after a delay get time to do so; checking at once would pass
    // even if they made some.
    host->RunSeconds(1.0f);
    EXPECT_TRUE(Actors().empty());
}

TEST_F(SkillLauncherTest, TheBattleLogNamesEachLaunchByItsPatternAndTheMotionItsActorsFly) {
    BalanceReport::SetBattleLog(true);
    Fighter t = Unit("Enemy", {0, 0, 10});
    struct Case {
        T type;
        const char* line;
    };
    // A straight volley flies forward whatever its actor names; the blast's own motion otherwise.
    const Case cases[] = {
        {T::MultyStrait, " launch MultyStrait ShootingForward by PlayerUnit at (0.00, 0.00) at EnemyUnit at "},
        {T::SelfNova, " launch SelfNova Spawn by PlayerUnit at (0.00, 0.00) at EnemyUnit at (0.00, 10.00)"},
        {static_cast<T>(106), " launch 106 Spawn by PlayerUnit at "}};
    // The number 106 has no pattern name, so the log has to print the number itself.
    for (const Case& c : cases) {
        capture.Clear();
        Launcher(c.type, 1)->RunEffect(t.object, firing, false, DamageData{});
        EXPECT_TRUE(capture.Contains(c.line)) << capture.Joined();
    }
    capture.Clear();
    SkillAction* trap = Launcher(T::SelfNova, 1);
    trap->ReportBound();
    // A trap is logged as "trap" in place of its pattern, at the point it was given: (2, 0, 3) is
    // written as x and z.
    trap->RunTrap({2, 0, 3}, true, DamageData{}, 1.0f);
    EXPECT_TRUE(capture.Contains(" launcher SelfNova Spawn on PlayerUnit at (0.00, 0.00)")) << capture.Joined();
    EXPECT_TRUE(capture.Contains(" launch trap Spawn by PlayerUnit at (0.00, 0.00) at (2.00, 3.00)")) << capture.Joined();
    // The switch is static and would otherwise stay on for the tests that follow.
    BalanceReport::SetBattleLog(false);
}

TEST_F(SkillLauncherTest, StraightVolleyIsARowCentredOnTheFiringPoint) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    // The row is centred, so actor i of n stands at (i - (n - 1) / 2) x 2: three give -2, 0 and 2,
    // two give -1 and 1, with nobody in the middle.
    struct Case {
        int32_t count;
        std::vector<float> xs;
    };
    // Spacing 4 x 0.5 along the firing point's right (+x).
    for (const Case& c : {Case{3, {-2.0f, 0.0f, 2.0f}}, Case{2, {-1.0f, 1.0f}}}) {
        // The long explosions keep the previous case's actors alive, and they would be counted
        // again here.
        for (BulletAction* a : Actors()) engine::DestroyNow(a->Owner());
        Launcher(T::MultyStrait, c.count)->RunEffect(t.object, firing, false, DamageData{});
        std::vector<float> xs;
        for (BulletAction* a : Actors()) {
            xs.push_back(a->Owner()->Position().x);
            // The template asks for Spawn, yet the volley gives its actors forward flight.
            EXPECT_EQ(a->moveAction, &BulletAction::ShootingForwardInit);
        }
        EXPECT_EQ(xs, c.xs) << c.count;  // all in the frame of the launch
    }
}

TEST_F(SkillLauncherTest, DiffusionFansOutBackwardByTheAngles) {
    // At the height of the firing point, so the line between them is level and a heading describes
    // it fully.
    Fighter t = Unit("Enemy", {0, 1, 10});
    Launcher(T::DiffusionTarget, 8)->RunEffect(t.object, firing, false, DamageData{});
    // Eight actors at a delay of 0.1 are all out within this second.
    host->RunSeconds(1.0f);
    std::vector<int> headings;
    for (BulletAction* a : Actors()) headings.push_back(Heading(a));
    // Back toward the caster is 180; offsets -90, 90, -60, 60, -30, 30, then again.
    EXPECT_EQ(headings, (std::vector<int>{90, 270, 120, 240, 150, 210, 90, 270}));
}

TEST_F(SkillLauncherTest, ForwardLinePointsFollowTheCastersRange) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    struct Case {
        float range;
        std::vector<float> zs;
    };
    // The number of points comes from the range, not from the actor count of 1: a range of 2.3
    // gives points at 0, 1 and 2, since 3 would lie beyond it. A range of 0 gives none, not even
    // the one at 0.
    for (const Case& c : {Case{2.3f, {0.0f, 1.0f, 2.0f}}, Case{0.0f, {}}}) {
        for (BulletAction* a : Actors()) engine::DestroyNow(a->Owner());
        caster.stats->attackRange = c.range;
        firing->SetLocalPosition({0, 0, 0});
        Launcher(T::SpawnForwardLine, 1, 0.0f)->RunEffect(t.object, firing, false, DamageData{});
        host->RunSeconds(1.0f);
        std::vector<float> zs;
        for (BulletAction* a : Actors()) zs.push_back(a->Owner()->Position().z);
        EXPECT_EQ(zs, c.zs) << c.range;
    }
}

TEST_F(SkillLauncherTest, ChainRayWithoutANeighbourFiresOneRay) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    Unit("Enemy", {0, 0, 20});  // beyond the 5 units of the search
    host->RunFrame();
    Launcher(T::ChainRayTarget, 3)->RunEffect(t.object, firing, false, DamageData{});
    host->RunSeconds(1.0f);
    const std::vector<BulletAction*> rays = Actors();
    // Three rays were asked for, but without a next target the chain ends after the first. The
    // check is fatal because the lines below index the list.
    ASSERT_EQ(rays.size(), 1u);
    EXPECT_EQ(rays[0]->target.Get(), t.object);
    EXPECT_EQ(rays[0]->starter.Get(), caster.object);
    EXPECT_TRUE(rays[0]->isFirstRay);
    EXPECT_FLOAT_EQ(rays[0]->duTime, SkillAction::kChainRayTime);
    EXPECT_EQ(rays[0]->Owner()->Position(), firing->Position());
}

TEST_F(SkillLauncherTest, SelfNovaStaysWhereTheTargetStoodAtLaunch) {
    Fighter t = Unit("Enemy", {4, 0, 4});
    Launcher(T::SelfNova, 2, 0.2f)->RunEffect(t.object, firing, false, DamageData{});
    // The second actor is still waiting for its delay when the target moves, so it must use the
    // spot stored at launch.
    t.object->SetPosition({9, 0, 9});
    host->RunSeconds(1.0f);
    const std::vector<BulletAction*> actors = Actors();
    ASSERT_EQ(actors.size(), 2u);
    for (const BulletAction* a : actors) {
        EXPECT_EQ(a->Owner()->Position(), glm::vec3(4, 0, 4));
        EXPECT_EQ(a->targetPos, glm::vec3(4, 0, 4));
    }
}

TEST_F(SkillLauncherTest, ANewerLaunchRedirectsTheRestOfARunningOne) {
    Fighter first = Unit("Enemy", {0, 0, 10});
    Fighter second = Unit("Enemy", {5, 0, 10});
    SkillAction* l = Launcher(T::SimpleTarget, 3, 0.5f);
    l->RunEffect(first.object, firing, false, DamageData{});
    host->RunSeconds(0.1f);
    // Comes 0.1 s in, before the first launch's second actor is due at 0.5 s. A running launch
    // takes its target from the launcher for each actor, so its last two follow the new one.
    l->RunEffect(second.object, firing, false, DamageData{});
    host->RunSeconds(2.0f);
    std::vector<engine::SceneObject*> aims;
    for (BulletAction* a : Actors()) aims.push_back(a->target.Get());
    // first launch: first, then second twice; the second launch: second three times.
    EXPECT_EQ(aims, (std::vector<engine::SceneObject*>{first.object, second.object, second.object, second.object,
                                                       second.object, second.object}));
}

TEST_F(SkillLauncherTest, HitsCarryTheLaunchCountTimesTheChainHits) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    SkillAction* l = Launcher(T::ChainTarget, 3);
    l->maxChainHit = 2;
    DamageData dd;
    dd.atkPower = 60;
    dd.buffStep = -1;
    l->RunEffect(t.object, firing, false, dd);
    // Set by hand, since the unit's hit frame, which would pass the power to the executor, is not
    // played here.
    caster.skill->atkPower = 60;
    l->SendHit(t.object, true);
    // Three actors with two chain hits each make 6 possible hits, and the power is split over that
    // number.
    EXPECT_EQ(caster.skill->actorCount, 6);
    host->RunSeconds(1.0f);
    EXPECT_EQ(Lost(t), 10);  // 60 / 6 / 2 = 5 a blow, two blows
}

TEST_F(SkillLauncherTest, BombCasterDiesWithItsOwnHit) {
    // Has to be set before Launcher is called: useBomb is already expected to be true when it
    // returns.
    caster.stats->isNoSkillBomb = true;
    Fighter t = Unit("Enemy", {0, 0, 10});
    SkillAction* l = Launcher(T::SimpleTarget, 1);
    EXPECT_TRUE(l->useBomb);
    l->RunEffect(t.object, firing, false, DamageData{});
    l->SendHit(t.object, true);
    EXPECT_TRUE(caster.stats->isDead);
    l->SendHit(t.object, true);  // nothing more to take
    EXPECT_TRUE(caster.stats->isDead);
}

TEST_F(SkillLauncherTest, SpawnCheckReadsTheCasterOnceAndTrapsNeverAsk) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    SkillAction* l = Launcher(T::SimpleTarget, 1);
    // The false marks a trap's hit. It must leave checkSpawnBullet at -1, the value for not asked
    // yet.
    l->SendHitAt(t.object, false);
    EXPECT_EQ(l->checkSpawnBullet, -1);
    caster.skill->SetUseSpawnBullet();
    // The caster's flag is set by now, so the first real check turns the -1 into 1.
    l->CheckSpawn(t.object);
    EXPECT_EQ(l->checkSpawnBullet, 1);
}

TEST_F(SkillLauncherTest, LauncherWithoutExecutorSwallowsHits) {
    Fighter t = Unit("Enemy", {0, 0, 10});
    SkillAction* l = Launcher(T::SimpleTarget, 1);
    // Both fields are overwritten after the launcher is bound, so that binding cannot fill them
    // again. With useBomb on, the hit would kill the caster if it went on without an executor.
    l->mySkillDefault = nullptr;
    l->useBomb = true;
    l->SendHit(t.object, true);
    host->RunSeconds(1.0f);
    EXPECT_FALSE(caster.stats->isDead);
    EXPECT_EQ(Lost(t), 0);
}

}  // namespace
}  // namespace skilltest
