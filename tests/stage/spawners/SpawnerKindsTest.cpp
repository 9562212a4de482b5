/*
 * Checks how the kinds of monster spawner turn a zone row, a zone's mimic list or a load call into
 * monster ids, counts and a pool. The input has to be in place before the spawner's first frame,
 * because that is when the pool is made. Having a monster in the pool and showing it are separate
 * steps, so tests check the pool's size and, through Shown, which of its monsters are out. Draws
 * come from the fixture's scripted source, or from a recording one where the asked range itself is
 * under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "skills/SpawnServant.h"
#include "stage/PointSpawner.h"
#include "stage/SpawnerKinds.h"
#include "stage/ZoneManager.h"
#include "tests/stage/spawners/SpawnerFixture.h"

namespace spawnertest {
namespace {

using Ids = std::vector<int32_t>;

// Always draws the top of the range, and notes each range asked for.
class TopRandom : public engine::RandomSource {
public:
    int NextInt(int lo, int hi) override {
        ranges.push_back({lo, hi});
        // The upper bound is exclusive, so the top of a range (0, 3) is 2.
        return hi - 1;
    }
    float NextUnit() override { return 0.5f; }
    // Kept in call order, so a test can tell which draw came first.
    std::vector<std::pair<int, int>> ranges;
};

class SpawnerKindsTest : public SpawnerFixture {
protected:
    std::string ZoneTable() const override {
        // The rows share one cap and differ in their mimics: a monster alone, a monster with a
        // box, boxes alone. Ids such as 2010 end up as monsters, 91001 and 91002 as boxes.
        return R"({"zones":[
          {"id":10101,"type":4,"mimics":[2010],"mimicCap":203},
          {"id":10102,"type":4,"mimics":[2010,91001],"mimicCap":203},
          {"id":10103,"type":4,"mimics":[91001,91002],"mimicCap":203}]})";
    }
};

// What a kind takes from the zone's row, and the pool it makes of it.
TEST_F(SpawnerKindsTest, LoadTypesReadTheirIdsAndCountsFromTheZone) {
    // The spawner is given as a function because it must be made after its row is filled. A base
    // of 0 means that the kind has no base monster.
    struct Case {
        std::string name;
        std::function<void(ZoneParam&)> row;
        std::function<Spawner&()> make;
        Ids ids;
        size_t pool;
        int32_t base;
    };
    // Make adds the component at once but the set-up waits for the next frame, so a load type set
    // here is still in time.
    auto point = [this](PointSpawner::LoadType type) -> Spawner& {
        PointSpawner& sp = Make<PointSpawner>();
        sp.loadType = type;
        return sp;
    };
    const Case cases[] = {
        // 7 over a guard of size 3, plus the guard: 3.
        {"point main A", [](ZoneParam& z) { z.numAmp = 7, z.mainA = 2011, z.mainBase = 2002; },
         [&]() -> Spawner& { return point(PointSpawner::LoadType::MainA); }, {2011}, 3, 2002},
        {"point sub B", [](ZoneParam& z) { z.numAmp = 7, z.subB = 2001, z.subBase = 2008; },
         [&]() -> Spawner& { return point(PointSpawner::LoadType::SubB); }, {2001}, 8, 2008},
        {"point main A of none", [](ZoneParam& z) { z.numAmp = 7, z.mainBase = 2002; },
         [&]() -> Spawner& { return point(PointSpawner::LoadType::MainA); }, {}, 0, 2002},
        {"point sub null", [](ZoneParam& z) { z.numAmp = 7, z.subA = 2001, z.subBase = 2008; },
         [&]() -> Spawner& { return point(PointSpawner::LoadType::SubNull); }, {}, 0, 2008},
        {"named with three servants", [](ZoneParam& z) { z.named = 2011, z.servant = 20013; },
         [&]() -> Spawner& { return Make<NamedSpawner>(); }, {2001}, 3, 2011},
        {"named alone", [](ZoneParam& z) { z.named = 2012, z.servant = 20010; },
         [&]() -> Spawner& { return Make<NamedSpawner>(); }, {}, 0, 2012},
        {"rush C", [](ZoneParam& z) { z.mainA = 2001, z.subB = 2004, z.mainB = 2009; },
         [&]() -> Spawner& {
             // Main B is set in the row but must not appear among the ids: this type takes main A
             // and sub B.
             auto& sp = Make<RushSpawner>();
             sp.loadType = RushSpawner::LoadType::RushC;
             return sp;
         },
         {2001, 2004}, 5, 0},
        {"rush C without main A", [](ZoneParam& z) { z.subB = 2004; },
         [&]() -> Spawner& {
             // Without main A the spawner stays empty, although sub B is set.
             auto& sp = Make<RushSpawner>();
             sp.loadType = RushSpawner::LoadType::RushC;
             return sp;
         },
         {}, 0, 0},
        {"spot", [](ZoneParam& z) { z.mainBase = 2002, z.subBase = 2008, z.length = 2; },
         [&]() -> Spawner& {
             // Both base ids are used, and the pool of 2 matches the row's length.
             auto& sp = Make<SpotSpawner>();
             sp.loadType = SpotSpawner::LoadType::Main;
             return sp;
         },
         {2002, 2008}, 2, 0},
        {"area sub", [](ZoneParam& z) { z.subA = 2005, z.subB = 2006, z.numAmp = 4; },
         [&]() -> Spawner& {
             // Here the pool of 4 matches numAmp and is shared by the two sub ids.
             auto& sp = Make<AreaSpawner>();
             sp.loadType = AreaSpawner::LoadType::Sub;
             return sp;
         },
         {2005, 2006}, 4, 0},
        {"fixed trap B", [](ZoneParam& z) { z.trapB = 2003, z.length = 4; },
         [&]() -> Spawner& {
             auto& sp = Make<FixedSpawner>();
             sp.loadType = FixedSpawner::LoadType::TrapB;
             // The pool follows these two child points, not the row's length of 4.
             for (int i = 0; i < 2; ++i) engine::SceneObject::Create("point", sp.Owner());
             return sp;
         },
         {2003}, 2, 0},
    };
    for (const Case& c : cases) {
        *zone = ZoneParam{};
        // The row was just reset to defaults, so a field that this case does not set cannot keep
        // the value of the case before.
        c.row(*zone);
        Spawner& sp = c.make();
        host->RunFrame();
        EXPECT_EQ(sp.monsterIndexs, c.ids) << c.name;
        EXPECT_EQ(sp.monsters.size(), c.pool) << c.name;
        EXPECT_EQ(sp.spawnNumber, static_cast<int32_t>(c.pool)) << c.name;
        // Guard spawners hold their base id in nIndex, the other kinds in baseIndex.
        const int32_t base = sp.spawnType == Spawner::SpawnType::Guard ? sp.nIndex : sp.baseIndex;
        EXPECT_EQ(base, c.base) << c.name;
        // The base monster is expected even when the pool is empty, as for main A of none: pool 0,
        // base 2002.
        if (c.base > 0) {
            ASSERT_TRUE(sp.baseObject) << c.name;
            EXPECT_EQ(sp.baseObject->GetComponent<MonsterParams>()->index, c.base) << c.name;
        }
        // The spawner is removed and a frame run before the next case resets the row, so no two
        // cases are at work together.
        engine::Destroy(sp.Owner());
        host->RunFrame();
    }
}

TEST_F(SpawnerKindsTest, FixedKeepsTheZonesShareOfItsPointsCountingItself) {
    struct Case {
        int32_t rate;
        int children;
        int kept;
    };
    // The rate counts in tenths, over the children plus the spawner itself, rounded down: (5 + 1)
    // * 5 / 10 = 3, and (5 + 1) * 2 / 10 = 1. A rate of 10 over 4 children gives 5, held to the 4
    // there are. A rate of 1 over 5 gives 0.
    for (const Case c : {Case{5, 5, 3}, Case{10, 4, 4}, Case{2, 5, 1}, Case{1, 5, 0}}) {
        FixedSpawner& sp = Make<FixedSpawner>();
        sp.monsterIndexs = {2003};
        for (int i = 0; i < c.children; ++i) engine::SceneObject::Create("point", sp.Owner());
        sp.SetLocationNums(c.rate);
        // Read before any frame runs: the points are switched off by the call itself.
        std::vector<bool> active;
        for (int i = 0; i < c.children; ++i) active.push_back(sp.Owner()->Child(i)->ActiveSelf());
        std::vector<bool> expected(static_cast<size_t>(c.children), false);
        // The points kept are the first ones in child order, not a random choice.
        std::fill(expected.begin(), expected.begin() + c.kept, true);
        EXPECT_EQ(active, expected) << c.rate << " " << c.children;
        // The pool is made in this frame from the points left active, so a share of 0 gives an
        // empty pool.
        host->RunFrame();
        EXPECT_EQ(sp.spawnNumber, c.kept) << c.rate << " " << c.children;
        EXPECT_EQ(sp.monsters.size(), static_cast<size_t>(c.kept));
        engine::Destroy(sp.Owner());
        host->RunFrame();
    }
}

TEST_F(SpawnerKindsTest, JokerDrawsItsMimicsAndBoxesFromTheCap) {
    TopRandom top;
    engine::Random::SetSource(&top);
    struct Case {
        int32_t zid;
        Ids monsters;
        Ids gimmicks;
        int32_t mimicNum;
        int32_t gimmickNum;
    };
    // The top draws give 2 mimics and 3 boxes. Zone 10103 lists no monster, so its mimic count is
    // 0 whatever the cap allows.
    for (const Case& c : {Case{10102, {2010}, {91001}, 2, 3}, Case{10103, {}, {91001, 91002}, 0, 3}}) {
        GameInstance::ZoneManager()->SetCurrentZoneID(c.zid);
        JokerSpawner& sp = Make<JokerSpawner>();
        sp.loadType = JokerSpawner::LoadType::Main;
        // Emptied for each case, so that index 0 is the first draw of the InitType call below.
        top.ranges.clear();
        // Called directly instead of through a frame, so that only its own draws are recorded.
        sp.InitType();
        EXPECT_EQ(sp.monsterIndexs, c.monsters) << c.zid;
        EXPECT_EQ(sp.gimmickIndexs, c.gimmicks) << c.zid;
        EXPECT_EQ(sp.jokerMonNum, c.mimicNum) << c.zid;
        EXPECT_EQ(sp.gimmickNum, c.gimmickNum) << c.zid;
        EXPECT_EQ(sp.GetGimmickLocations().size(), static_cast<size_t>(c.gimmickNum));
        EXPECT_EQ(sp.GetJokerLocations().size(), static_cast<size_t>(c.mimicNum));
        ASSERT_FALSE(top.ranges.empty());
        // 203: 0 to 2 mimics, 0 to 3 boxes.
        const std::pair<int, int> boxes{0, 4};
        // The mimics are drawn before the boxes. With no monster listed that first draw is
        // skipped, and the box range moves from index 1 to index 0.
        EXPECT_EQ(top.ranges[c.monsters.empty() ? 0 : 1], boxes) << c.zid;
        if (!c.monsters.empty()) EXPECT_EQ(top.ranges[0], (std::pair<int, int>{0, 3}));
        engine::Destroy(sp.Owner());
    }
    // The recording source is a local of this test, so the fixture's own is put back before it
    // goes out of scope.
    engine::Random::SetSource(&random);
}

TEST_F(SpawnerKindsTest, JokerMimicsAreCoresReleasedOnceAtTheirPoints) {
    // Queued before the frame that draws, as the answer for the number of mimics. Zone 10101 lists
    // no box, so the pool is just these two.
    random.PushInt(2);
    GameInstance::ZoneManager()->SetCurrentZoneID(10101);
    JokerSpawner& sp = Make<JokerSpawner>();
    sp.loadType = JokerSpawner::LoadType::Main;
    host->RunSeconds(0.5f);
    ASSERT_EQ(sp.monsters.size(), 2u);
    for (size_t s = 0; s < 2; ++s) {
        MonsterControl* mimic = Control(sp.monsters[s]);
        EXPECT_EQ(mimic->spawnType, Spawner::SpawnType::Mimic);
        EXPECT_TRUE(mimic->isCore);
        EXPECT_TRUE(sp.monsters[s]->ActiveSelf());
        // Monsters and points share their index: mimic s stands on point s.
        EXPECT_EQ(sp.monsters[s]->Position(), sp.fixPos[s]);
    }
    EXPECT_EQ(world->allCoreNum, 2);
    EXPECT_TRUE(sp.isLocked);
}

TEST_F(SpawnerKindsTest, SkillSpawnersTakeTheirPoolFromTheLoadCall) {
    SimpleSpawner& cave = Make<SimpleSpawner>();
    // The cave load takes its decoration from the caller, while the plain load below takes the
    // monster's own.
    cave.LoadCaveSpawner(2004, 2, 1.5f, "spawn_smoke");
    EXPECT_EQ(cave.decoS, "spawn_smoke");
    SimpleSpawner& plain = Make<SimpleSpawner>();
    plain.LoadSimpleSpawner(2002, 1, 1.5f);
    // The monster's own spawn decoration: the mud golem has none.
    EXPECT_EQ(plain.decoS, "");
    SimpleSpawner& split = Make<SimpleSpawner>();
    split.LoadDecompositionSpawner(2001, 4, 0.5f, 5.0f);
    EXPECT_EQ(split.decoS, "");
    // One start point for each of the four monsters. They lie 1 unit from the spawner; the 5.0 of
    // the call is kept apart as the jump distance.
    EXPECT_EQ(split.jumpStartPos.size(), 4u);
    EXPECT_FLOAT_EQ(split.jumpStartDist, 5.0f);
    for (const glm::vec3& p : split.jumpStartPos) EXPECT_NEAR(glm::length(p - split.Owner()->Position()), 1.0f, 1e-4f);
    ServantSpawner& servants = Make<ServantSpawner>();
    servants.SetServantInit(2005, 1, 3, 10, 2, 4.0f);
    EXPECT_EQ(servants.monsterIndexs, Ids{2005});
    EXPECT_EQ(servants.spawnNumber, 3);
    EXPECT_FLOAT_EQ(servants.simpleRadius, 4.0f);
    // A summon before the set-up releases nothing.
    servants.SpawnMonster();
    EXPECT_TRUE(servants.monsters.empty());
    // This first frame makes the pools, one monster for plain and three for servants.
    host->RunFrame();
    EXPECT_EQ(plain.monsters.size(), 1u);
    ASSERT_EQ(servants.monsters.size(), 3u);
    // Time alone must not release a servant; it takes a call.
    host->RunSeconds(2.0f);
    EXPECT_EQ(Shown(servants), (std::vector<bool>{false, false, false}));
    // One servant comes out per call here, and it stands within 1 unit of the spawner although the
    // radius is 4.
    servants.SpawnMonster();
    EXPECT_EQ(Shown(servants), (std::vector<bool>{true, false, false}));
    EXPECT_LE(glm::length(servants.monsters[0]->Position() - servants.Owner()->Position()), 1.0f + 1e-4f);
}

// The summon that makes a monster summoner's servant spawner releases a servant, as
// every later summon does; the spawner's own first frame makes no second pool.
TEST_F(SpawnerKindsTest, AMonsterSummonersFirstCallReleasesAServant) {
    engine::SceneObject* summoner = engine::SceneObject::Create("Summoner");
    summoner->SetPosition({3.0f, 100.0f, 0.0f});
    auto* summons = summoner->AddComponent<SpawnServant>();
    summons->Init(2001, 3, 1, 1, 1.5f, true, false);
    host->RunFrame();
    // The call has to make the spawner, fill its pool of three and release one servant, all before
    // another frame runs.
    summons->RunSpawn(2, 1);
    ServantSpawner* servants = summons->spawner ? summons->spawner->GetComponent<ServantSpawner>() : nullptr;
    ASSERT_NE(servants, nullptr);
    ASSERT_EQ(servants->monsters.size(), 3u);
    EXPECT_EQ(Shown(*servants), (std::vector<bool>{true, false, false}));
    // Remembered to compare after the next frame: the same object in first place shows that the
    // pool was not built again.
    const engine::SceneObject* first = servants->monsters[0].Get();
    EXPECT_LE(glm::length(first->Position() - summoner->Position()), 1.0f + 1e-4f);
    host->RunFrame();
    ASSERT_EQ(servants->monsters.size(), 3u);
    EXPECT_EQ(servants->monsters[0].Get(), first);
    // The second call shows the next hidden servant and leaves the first one out.
    summons->RunSpawn(2, 1);
    EXPECT_EQ(Shown(*servants), (std::vector<bool>{true, true, false}));
}

}  // namespace
}  // namespace spawnertest
