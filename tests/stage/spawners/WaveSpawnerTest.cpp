/*
 * Runs wave spawners against the stage clock of a defense stage and checks when tides, warnings
 * and elites come for each load type. A run steps the frames, picks out newly added monsters by
 * their spawn id and type, and returns a log of times that the tests group into tides. Tides fall
 * on 3 seconds plus a multiple of 30, with a little lateness allowed for each tide before. The
 * last test runs no waves and instead checks which spawners are kept for a given number of towers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/SubZoneInit.h"
#include "stage/WaveSpawner.h"
#include "stage/ZoneManager.h"
#include "tests/stage/spawners/SpawnerFixture.h"

namespace spawnertest {
namespace {

using LoadType = WaveSpawner::LoadType;

// What a wave spawner did, frame by frame: when each tide monster came, when the
// clock warned, and which elites came.
struct WaveLog {
    std::vector<float> tides;
    std::vector<float> warnings;
    std::vector<float> elites;
    std::vector<int32_t> eliteIds;
};

class WaveSpawnerTest : public SpawnerFixture {
protected:
    std::string ZoneTable() const override {
        // Tide values hold a monster id and, in the last digit, how many come: 20053 is 2005 three
        // times and 20062 is 2006 twice. The second zone has no sub monsters, which one test
        // relies on.
        return R"({"zones":[{"id":60101,"type":5,"mainA":2006,"mainB":2009,"subA":2002,"subB":2005,
          "trapA":2007,"trapB":2003,"cannonA":20043,"cannonB":20053,"servant":20062,"named":0,"mainBase":20112},
          {"id":60102,"type":5,"mainA":2006,"mainB":2009,"cannonA":20013,"named":2011}]})";
    }
    void SetUp() override {
        SpawnerFixture::SetUp();
        clock = OpenFirstDefenseStage();
    }
    // The type and the tides to skip are set before any frame runs, so the spawner's set-up sees
    // them.
    WaveSpawner& Wave(LoadType type, int32_t skip = 0) {
        WaveSpawner& sp = Make<WaveSpawner>({0.0f, 100.0f, 0.0f});
        sp.loadType = type;
        sp.waitCount = skip;
        return sp;
    }
    // Runs `seconds` from the spawner's set-up frame on.
    WaveLog Run(float seconds) {
        // Time starts from 0 in each call, so a test calls this once, right after making its
        // spawner.
        WaveLog log;
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        // Index of the first monster not yet looked at. Each one is logged once, in the frame it
        // was added, which holds as long as the list only grows at its end.
        size_t seen = 0;
        for (int f = 0; f < frames; ++f) {
            host->RunFrame();
            const float t = static_cast<float>(f) * kFrame;
            if (clock->isWaveWarn) log.warnings.push_back(t);
            // Lowered by hand so that each raise gives one entry; a spawner that raised it again
            // every frame would show up as extra warnings.
            clock->isWaveWarn = false;
            const auto& all = world->monsters;
            for (; seen < all.size(); ++seen) {
                const MonsterControl* mon = all[seen] ? all[seen]->GetComponent<MonsterControl>() : nullptr;
                if (!mon) continue;
                // Tide monsters carry the spawn id -2; pool monsters and elites have others.
                if (mon->spawnID == -2) log.tides.push_back(t);
                if (mon->spawnType == Spawner::SpawnType::Elite) {
                    log.elites.push_back(t);
                    log.eliteIds.push_back(mon->spawnID);
                }
            }
        }
        return log;
    }
    // The first frame of each run of tide monsters, and how many each brought.
    static std::vector<std::pair<float, int>> Tides(const std::vector<float>& times) {
        std::vector<std::pair<float, int>> out;
        for (float t : times) {
            // Measured from the first monster of the group: arrivals within a second of 33.0 join
            // it, and one at 63.0 opens the next.
            if (out.empty() || t - out.back().first > 1.0f) {
                out.push_back({t, 0});
            }
            ++out.back().second;
        }
        return out;
    }
    // Each tide's frames hold the clock: a tide is up to three frames later than the one before.
    static float Late(size_t tide) { return 3.0f * kFrame * static_cast<float>(tide + 1); }
    static void ExpectTides(const WaveLog& log, const std::vector<float>& at, int each) {
        const auto tides = Tides(log.tides);
        // Stops here on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(tides.size(), at.size());
        for (size_t i = 0; i < at.size(); ++i) {
            EXPECT_NEAR(tides[i].first, at[i], Late(i)) << i;
            EXPECT_EQ(tides[i].second, each) << i;
        }
    }

    MainUpdate* clock = nullptr;
};

TEST_F(WaveSpawnerTest, TidesComeOnTheClockWithAnEliteAfterEverySecondTide) {
    // Sub A: pool subA and subB, tides of 2005 x 3, the elite 2011 after every second tide.
    WaveSpawner& sp = Wave(LoadType::WaveSub_A);
    const WaveLog log = Run(130.0f);
    EXPECT_EQ(sp.monsterIndexs, (std::vector<int32_t>{2002, 2005}));
    EXPECT_EQ(sp.tideIndex, 2005);
    EXPECT_EQ(sp.tideLength, 4);
    // The first tide comes at 3 + 30 seconds and the fourth at 3 + 120, inside the run of 130.
    ExpectTides(log, {33.0f, 63.0f, 93.0f, 123.0f}, 3);
    // Each tide comes over three frames.
    EXPECT_NEAR(log.tides[2] - log.tides[0], 2.0f * kFrame, 1e-4f);
    // Only the second tide brings an elite; the fourth and last brings none.
    ASSERT_EQ(log.elites.size(), 1u);
    EXPECT_NEAR(log.elites[0], 63.0f, Late(1));
    EXPECT_EQ(log.eliteIds, (std::vector<int32_t>{-1}));
    EXPECT_TRUE(log.warnings.empty()) << "a sub spawner never warns";
    EXPECT_TRUE(sp.isLocked);
    EXPECT_FALSE(sp.isWave);
    // After its last tide the spawner is locked and its object switched off.
    EXPECT_FALSE(sp.Owner()->ActiveSelf());
    // The pool came out once the wave opened, with no drops of its own.
    EXPECT_EQ(sp.monsters.size(), 10u);
    for (const auto& mon : sp.monsters) EXPECT_EQ(mon->GetComponent<MonsterParams>()->dropStep, 0);
}

TEST_F(WaveSpawnerTest, TheCoreSpawnerWarnsOnceBeforeEachTideAndItsEliteComesAfterTheLast) {
    // The zone is switched before the spawner is made, so its set-up reads the row with the boss.
    GameInstance::ZoneManager()->SetCurrentZoneID(60102);
    WaveSpawner& sp = Wave(LoadType::WaveCore);
    const WaveLog log = Run(130.0f);
    ExpectTides(log, {33.0f, 63.0f, 93.0f, 123.0f}, 3);
    ASSERT_EQ(log.warnings.size(), 4u);
    // Each warning comes four seconds before its tide: 29 for 33, 59 for 63 and so on.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(log.warnings[i], 29.0f + 30.0f * static_cast<float>(i), Late(i));
    ASSERT_EQ(log.elites.size(), 1u);
    EXPECT_NEAR(log.elites[0], 123.0f, Late(3));
    // The core's elite has the id -3, not the -1 of a sub spawner, and is also the stage's boss.
    EXPECT_EQ(log.eliteIds, (std::vector<int32_t>{-3}));
    EXPECT_EQ(world->GetBossMonster()->GetComponent<MonsterParams>()->index, 2011);
    // Unlike the pool monsters of a sub spawner, the boss gets the spawner's own drop step.
    EXPECT_EQ(world->GetBossMonster()->GetComponent<MonsterParams>()->dropStep, sp.baseDropStep);
}

TEST_F(WaveSpawnerTest, SkippedTidesPushTheFirstOneBackAndAreNotRun) {
    WaveSpawner& sp = Wave(LoadType::Wave_Add, 1);
    const WaveLog log = Run(130.0f);
    EXPECT_EQ(sp.tideIndex, 2006);
    // Skipping one tide moves the start from 33 to 63 and leaves three of the four.
    ExpectTides(log, {63.0f, 93.0f, 123.0f}, 2);
    EXPECT_TRUE(log.elites.empty());
}

TEST_F(WaveSpawnerTest, ASubSpawnerWithoutItsMonsterSwitchesOffButStaysRegistered) {
    GameInstance::ZoneManager()->SetCurrentZoneID(60102);
    WaveSpawner& sp = Wave(LoadType::WaveSub_A);
    const WaveLog log = Run(40.0f);
    // The zone row has no subA, so there is nothing to spawn and no tide follows.
    EXPECT_FALSE(sp.Owner()->ActiveSelf());
    EXPECT_TRUE(sp.monsters.empty());
    EXPECT_TRUE(log.tides.empty());
    ASSERT_EQ(world->spawners.size(), 1u);
    EXPECT_EQ(world->spawners[0].Get(), &sp);
}

TEST_F(WaveSpawnerTest, TrimmingKeepsSubAndAddedSpawnersByTheTowers) {
    GameInstance::ZoneManager()->curDefDatas[0].towerNum = 4;
    engine::SceneObject* group = engine::SceneObject::Create("Spawners");
    // The group is off while it is filled, so no spawner starts before its type is set and the
    // trimming is done.
    group->SetActive(false);
    std::vector<engine::Ref<WaveSpawner>> subs;
    std::vector<engine::Ref<WaveSpawner>> added;
    for (int i = 0; i < 3; ++i) {
        subs.emplace_back(&Make<WaveSpawner>({0, 100, 0}, group));
        // The types alternate B, A, B; both count as sub spawners in the trimming.
        subs.back()->loadType = i % 2 ? LoadType::WaveSub_A : LoadType::WaveSub_B;
        added.emplace_back(&Make<WaveSpawner>({0, 100, 0}, group));
        added.back()->loadType = LoadType::Wave_Add;
    }
    Make<WaveSpawner>({0, 100, 0}, group).loadType = LoadType::WaveCore;
    engine::SceneObject* variant = engine::SceneObject::Create("Variant");
    variant->SetActive(false);
    SubZoneInit* sub = variant->AddComponent<SubZoneInit>();
    sub->spawnerGroup = group;
    sub->SetWaveSpawners();
    // The references are read after a frame, when the removed spawners are gone and their entries
    // turn empty.
    host->RunFrame();
    auto alive = [](const std::vector<engine::Ref<WaveSpawner>>& list) {
        int n = 0;
        for (const auto& sp : list) n += sp ? 1 : 0;
        return n;
    };
    // Four towers: one sub spawner, two added ones that skip fewer than half the tides.
    EXPECT_EQ(alive(subs), 1);
    EXPECT_EQ(alive(added), 2);
    for (const auto& sp : added) {
        // Half of four tides is two, so a kept spawner may skip none or one.
        if (sp) EXPECT_LT(sp->GetWaitCount(), 2);
    }
    // One sub, two added and the core. The true argument includes inactive objects, without which
    // the switched-off group would yield nothing.
    EXPECT_EQ(group->GetComponentsInChildren<WaveSpawner>(true).size(), 4u);
}

}  // namespace
}  // namespace spawnertest
