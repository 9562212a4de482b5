/*
 * Drives several kinds of spawner through simulated frames and checks when their pooled monsters
 * appear, whether they come back after a kill and what becomes of the spawner itself. A recorder
 * looks at the pool after each frame and keeps the times at which a slot turns from hidden to
 * shown; the tests compare these with the expected waits. Spawner fields are set before the first
 * frame runs, and the recorder counts only the frames it runs itself, so it has to drive the
 * spawner from that first frame on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Templates.h"
#include "stage/PointSpawner.h"
#include "stage/SpawnerKinds.h"
#include "tests/stage/spawners/SpawnerFixture.h"

namespace spawnertest {
namespace {

// Runs frame by frame and notes when each pool slot comes into the field, in seconds
// from the spawner's set-up frame.
class ReleaseRecorder {
public:
    ReleaseRecorder(engine::Host& host, Spawner& spawner) : host(host), spawner(spawner) {}
    void Run(float seconds) {
        // Adding a half rounds to the nearest frame; plain truncation would lose a frame when the
        // division lands just under a whole number.
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            host.RunFrame();
            // The first frame is stamped 0, and the count carries on over later Run calls, so all
            // times share one scale.
            const float t = static_cast<float>(frame++) * kFrame;
            // The size is read anew each frame because the pool is still empty until the spawner
            // has filled it.
            for (size_t s = 0; s < spawner.monsters.size(); ++s) {
                const bool shown = spawner.monsters[s] && spawner.monsters[s]->ActiveSelf();
                // Only the change from hidden to shown counts. A slot seen for the first time
                // reads as hidden, since the map creates a false entry, and an empty reference
                // counts as hidden too.
                if (shown && !was[s]) releases[s].push_back(t);
                was[s] = shown;
            }
        }
    }
    // The stamp the next frame will get: after 60 frames this is 60 * kFrame, while the last one
    // recorded was 59 * kFrame.
    float Now() const { return static_cast<float>(frame) * kFrame; }

    // A slot that never came out gets no entry from Run, so reading it with at() throws, while []
    // adds an empty list.
    std::map<size_t, std::vector<float>> releases;

private:
    engine::Host& host;
    Spawner& spawner;
    std::map<size_t, bool> was;
    int frame = 0;
};

// A timer runs out during a frame and the release comes at the next one: each wait
// ends up to two frames late.
constexpr float kSlack = 2.0f * kFrame + 1e-4f;

// Release times a wait of `first` and then `step` apart, each up to two frames late.
void ExpectSteps(const std::map<size_t, std::vector<float>>& releases, size_t n, float first, float step) {
    // Each gap is measured from the previous actual release, so lateness does not pile up: if slot
    // 0 comes at 1.02, slot 1 is due from 1.12. Slots must come out in index order. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    float at = 0.0f;
    for (size_t s = 0; s < n; ++s) {
        ASSERT_EQ(releases.at(s).size(), 1u) << s;
        const float gap = releases.at(s)[0] - at;
        EXPECT_GE(gap, (s == 0 ? first : step) - 1e-4f) << s;
        EXPECT_LE(gap, (s == 0 ? first : step) + kSlack) << s;
        at = releases.at(s)[0];
    }
}

class SpawnerReleaseTest : public SpawnerFixture {
protected:
    PointSpawner& Point() {
        // A zone of size 4 with one guard of size 1: a pool of five.
        zone->numAmp = 4;
        // No frame has run when this returns, so a test can still change the fields, as the one
        // without a base does with coreIndex.
        PointSpawner& sp = Make<PointSpawner>();
        sp.monsterIndexs = {2001};
        sp.coreIndex = 2002;
        return sp;
    }
};

TEST_F(SpawnerReleaseTest, PointGuardsComeOutOneTenthApartAfterASecondAndReturnOnTheirOwnCool) {
    PointSpawner& sp = Point();
    ReleaseRecorder rec(*host, sp);
    rec.Run(2.0f);
    ASSERT_EQ(sp.monsters.size(), 5u);
    // Slot 0 is due at 1.0 s and slot 4 near 1.4 s, so the two seconds hold the whole round.
    ExpectSteps(rec.releases, 5, 1.0f, 0.1f);
    // The base stands at the spawner as a core of the stage.
    ASSERT_TRUE(sp.baseObject);
    EXPECT_TRUE(sp.baseObject->ActiveSelf());
    EXPECT_TRUE(Control(sp.baseObject)->isCore);
    EXPECT_EQ(world->allCoreNum, 1);
    EXPECT_TRUE(sp.isPointSpawnerReady);

    const float cool = sp.delays[2];
    ASSERT_GT(cool, 0.0f);
    const float died = rec.Now();
    Kill(sp.monsters[2].Get());
    // Kill hides the guard at once; no frame is needed in between.
    EXPECT_FALSE(sp.monsters[2]->ActiveSelf());
    rec.Run(cool + 0.5f);
    ASSERT_EQ(rec.releases[2].size(), 2u);
    // The cool runs from the kill, and one more frame passes before the release.
    EXPECT_NEAR(rec.releases[2][1] - died, cool + kFrame, kSlack);

    // Two at once: the second waits for the first one's cool again.
    const float both = rec.Now();
    Kill(sp.monsters[0].Get());
    Kill(sp.monsters[4].Get());
    rec.Run(2.0f * sp.delays[0] + 0.5f);
    ASSERT_EQ(rec.releases[0].size(), 2u);
    ASSERT_EQ(rec.releases[4].size(), 2u);
    EXPECT_NEAR(rec.releases[0][1] - both, sp.delays[0] + kFrame, kSlack);
    // Two waits follow each other here, so the lateness allowed is doubled. With a cool of 3 s,
    // slot 0 would return near 3 s and slot 4 near 6 s.
    EXPECT_NEAR(rec.releases[4][1] - both, 2.0f * sp.delays[0] + 2.0f * kFrame, 2.0f * kSlack);
}

// A point of guards with no base (core id 0) releases them and is no core of the stage.
TEST_F(SpawnerReleaseTest, APointWithoutABaseReleasesItsGuardsAndAddsNoCore) {
    // Capturing starts before the spawner is made, so errors logged during its set-up are counted
    // as well.
    engine::LogCapture log;
    PointSpawner& sp = Point();
    sp.coreIndex = 0;
    ReleaseRecorder rec(*host, sp);
    rec.Run(2.0f);
    ASSERT_EQ(sp.monsters.size(), 5u);
    ExpectSteps(rec.releases, 5, 1.0f, 0.1f);
    EXPECT_FALSE(sp.baseObject);
    EXPECT_EQ(world->allCoreNum, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined();
}

TEST_F(SpawnerReleaseTest, ThePointsBaseDownLocksItAndTheSpawnerGoesOnceItsGuardsAreBack) {
    PointSpawner& sp = Point();
    ReleaseRecorder rec(*host, sp);
    rec.Run(2.0f);
    engine::Ref<engine::SceneObject> self(sp.Owner());
    Kill(sp.baseObject.Get());
    EXPECT_TRUE(sp.isLocked);
    EXPECT_TRUE(sp.isDestroy);
    EXPECT_FALSE(sp.baseObject->ActiveSelf());
    // Copied because the spawner, and its own list with it, is gone by the end of the test.
    std::vector<engine::Ref<engine::SceneObject>> guards(sp.monsters.begin(), sp.monsters.end());
    for (size_t s = 0; s < 4; ++s) Kill(guards[s].Get());
    // Longer than one cool, so an unlocked spawner would have brought a guard back by now.
    rec.Run(sp.delays[0] + 0.5f);
    for (size_t s = 0; s < 4; ++s) EXPECT_EQ(rec.releases[s].size(), 1u) << s;
    // One living guard is enough to keep the spawner in place.
    ASSERT_TRUE(self);
    Kill(guards[4].Get());
    // This frame goes through the host and not the recorder, which would read the spawner's pool
    // after the spawner is destroyed.
    host->RunFrame();
    EXPECT_FALSE(self);
    for (const auto& guard : guards) EXPECT_TRUE(guard) << "the hidden pool stays";
}

TEST_F(SpawnerReleaseTest, TheFirstHitOnTheBaseTurnsTheLivingGuardsViolent) {
    PointSpawner& sp = Point();
    ReleaseRecorder rec(*host, sp);
    rec.Run(2.0f);
    // Cleared first, so that a true value afterwards can only come from CheckBaseAttack.
    for (const auto& guard : sp.monsters) Control(guard)->isViolent = false;
    // The flag is set directly, without Kill, to show that the dead guard is passed over by
    // isDead.
    sp.monsters[0]->GetComponent<MonsterParams>()->isDead = true;
    sp.CheckBaseAttack();
    EXPECT_FALSE(Control(sp.monsters[0])->isViolent);
    for (size_t s = 1; s < 5; ++s) EXPECT_TRUE(Control(sp.monsters[s])->isViolent) << s;
}

TEST_F(SpawnerReleaseTest, NamedBossStandsAtOnceAndItsServantsComeOnce) {
    zone->named = 2011;
    // The last digit is the number of servants: 20013 fills a pool of three. The boss is the base
    // object and takes no slot.
    zone->servant = 20013;
    NamedSpawner& sp = Make<NamedSpawner>();
    ReleaseRecorder rec(*host, sp);
    rec.Run(2.0f);
    ASSERT_TRUE(sp.baseObject);
    EXPECT_EQ(world->GetBossMonster(), sp.baseObject.Get());
    EXPECT_FLOAT_EQ(sp.baseObject->LocalScale().x, 1.75f);
    EXPECT_EQ(Control(sp.baseObject)->spawnType, Spawner::SpawnType::Boss);
    ASSERT_EQ(sp.monsters.size(), 3u);
    ExpectSteps(rec.releases, 3, 1.0f, 0.1f);
    EXPECT_TRUE(sp.isLocked);
    Kill(sp.monsters[1].Get());
    rec.Run(5.0f);
    EXPECT_EQ(rec.releases[1].size(), 1u);
}

TEST_F(SpawnerReleaseTest, FixedPutsOneMonsterOnEachActivePointOnce) {
    FixedSpawner& sp = Make<FixedSpawner>();
    sp.monsterIndexs = {2003};
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* point = engine::SceneObject::Create("point", sp.Owner());
        point->SetPosition({5.0f * static_cast<float>(i), 100.0f, 3.0f});
    }
    // With the point at x = 5 off, the points at 0 and 10 remain, and the pool closes the gap:
    // slot 1 belongs to the third point.
    sp.Owner()->Child(1)->SetActive(false);
    ReleaseRecorder rec(*host, sp);
    rec.Run(1.0f);
    ASSERT_EQ(sp.monsters.size(), 2u);
    EXPECT_EQ(sp.monsters[0]->Position(), glm::vec3(0.0f, 100.0f, 3.0f));
    EXPECT_EQ(sp.monsters[1]->Position(), glm::vec3(10.0f, 100.0f, 3.0f));
    EXPECT_TRUE(sp.isLocked);
    Kill(sp.monsters[0].Get());
    rec.Run(3.0f);
    EXPECT_EQ(rec.releases[0].size(), 1u);
    // The killed monster is not queued for a return.
    EXPECT_TRUE(sp.reSpawnID.empty());
}

TEST_F(SpawnerReleaseTest, RushWaitsForAPlayerUnitThenEmptiesItselfAtItsPlace) {
    RushSpawner& sp = Make<RushSpawner>({0.0f, 100.0f, 0.0f});
    sp.monsterIndexs = {2001};
    sp.spawnNumber = 3;
    sp.areaRadius = 5.0f;
    engine::Ref<engine::SceneObject> self(sp.Owner());
    ReleaseRecorder rec(*host, sp);
    rec.Run(3.0f);
    EXPECT_TRUE(rec.releases.empty() || rec.releases[0].empty());
    // An enemy-side unit nearby does not wake it.
    engine::SceneObject* enemy = engine::SceneObject::Create("enemy");
    enemy->SetTag("Enemy");
    enemy->SetPosition({1.0f, 100.0f, 0.0f});
    // The enemy has the same collider as the player below and stands nearer, 1 against 3 within a
    // radius of 5, so only the tag tells them apart.
    enemy->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    rec.Run(1.0f);
    EXPECT_FALSE(sp.isRushOn);
    engine::SceneObject* player = engine::SceneObject::Create("player");
    player->SetTag("Player");
    player->SetPosition({3.0f, 100.0f, 0.0f});
    player->AddComponent<engine::SphereCollider>()->radius = 0.5f;
    rec.Run(1.0f);
    EXPECT_TRUE(sp.isRushOn);
    for (size_t s = 0; s < 3; ++s) {
        ASSERT_EQ(rec.releases[s].size(), 1u) << s;
        EXPECT_EQ(sp.monsters[s]->Position(), glm::vec3(0.0f, 100.0f, 0.0f));
    }
    // Once its pool is out, the spawner is switched off but not yet destroyed; that waits for the
    // last kill.
    EXPECT_FALSE(sp.Owner()->ActiveSelf());
    std::vector<engine::Ref<engine::SceneObject>> pool(sp.monsters.begin(), sp.monsters.end());
    for (auto& mon : pool) Kill(mon.Get());
    host->RunFrame();
    EXPECT_FALSE(self);
    // Here the pool is destroyed along with the spawner, whereas a point spawner leaves its guards
    // behind.
    for (const auto& mon : pool) EXPECT_FALSE(mon);
}

TEST_F(SpawnerReleaseTest, SimpleWaitsForItsDecorationThenReleasesOnePerFrame) {
    SimpleSpawner& sp = Make<SimpleSpawner>();
    sp.LoadCaveSpawner(2001, 3, 1.5f, "");
    EXPECT_EQ(sp.decoS, "AvoidCave");
    host->RunFrame();
    EXPECT_TRUE(sp.isDecoLock);
    EXPECT_TRUE(sp.monsters.empty());
    host->RunSeconds(0.5f);
    EXPECT_TRUE(sp.monsters.empty());
    host->RunUntil([&] { return !sp.isDecoLock; }, 200);
    ASSERT_EQ(sp.monsters.size(), 3u);
    std::vector<int> out;
    for (int f = 0; f < 4; ++f) {
        host->RunFrame();
        const std::vector<bool> shown = Shown(sp);
        out.push_back(static_cast<int>(std::count(shown.begin(), shown.end(), true)));
    }
    // One more monster per frame, then no change once all three are out.
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_TRUE(sp.isLocked);
}

TEST_F(SpawnerReleaseTest, ASpawnerWithoutIdsMakesNoPoolAndNeverRunsItsTimer) {
    AreaSpawner& sp = Make<AreaSpawner>();
    host->RunSeconds(1.5f);
    EXPECT_EQ(sp.spawnNumber, 0);
    EXPECT_TRUE(sp.monsters.empty());
    // The timer still holds its full second after 1.5 s of frames, so it was never counted down.
    EXPECT_FLOAT_EQ(sp.waitTimer, 1.0f);
    EXPECT_EQ(world->spawners.size(), 1u);
}

}  // namespace
}  // namespace spawnertest
