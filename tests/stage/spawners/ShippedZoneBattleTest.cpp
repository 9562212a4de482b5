#include <gtest/gtest.h>

#include <string>

#include "engine/scene/AssetBundle.h"
#include "engine/scene/SceneManager.h"
#include "garden/GardenTypes.h"
#include "stage/GimmickControl.h"
#include "stage/MainUpdate.h"
#include "stage/UnitSpawnerKinds.h"
#include "stage/WaveSpawner.h"
#include "stage/ZoneManager.h"
#include "tests/stage/spawners/SpawnerFixture.h"

namespace spawnertest {
namespace {

// A shipped zone scene loaded on top of the battle world, as a stage move loads it.
class ShippedZoneBattleTest : public SpawnerFixture {
protected:
    std::string ZoneTable() const override { return *engine::Resources::LoadText("tables/zone_table"); }
    // The zone scene brings its own.
    bool WithGround() const override { return false; }
    void SetUp() override {
        SpawnerFixture::SetUp();
        // The shipped plant bodies carry their garden controls.
        RegisterGardenTypes();
        engine::SceneManager::Reset();
        host->AddFrameStartHook(&engine::SceneManager::Tick);
        savedStreaming = engine::AssetBundle::StreamingAssetsPath();
        engine::AssetBundle::SetStreamingAssetsPath(std::string(FARM_SOURCE_DIR_DEFAULT) + "/streaming");
        engine::AssetBundle::LoadFromFileAsync(engine::AssetBundle::StreamingAssetsPath() + "/zones");
        host->RunFrame();
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAll();
        engine::SceneManager::Reset();
        engine::AssetBundle::SetStreamingAssetsPath(savedStreaming);
        SpawnerFixture::TearDown();
    }

    std::string savedStreaming;
};

TEST_F(ShippedZoneBattleTest, TheLastStageOfTheFirstChapterFillsItsFieldAroundItsBoss) {
    GameInstance::ZoneManager()->SetCurrentZoneID(10105);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Zone_101_05", engine::LoadSceneMode::Additive));
    host->RunSeconds(3.0f);
    ASSERT_TRUE(world->curZoneBase);
    EXPECT_NE(world->curZoneBase.Get(), zoneRoot);
    const ZoneParam* row = world->curZoneBase->GetCurZoneParams();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->named, 2011);
    // The boss variant: its named boss stands with its servants, the points are trimmed.
    ASSERT_TRUE(world->GetBossMonster());
    EXPECT_EQ(world->GetBossMonster()->GetComponent<MonsterParams>()->index, 2011);
    EXPECT_FALSE(world->spawners.empty());
    int shown = 0;
    for (const auto& mon : world->monsters) shown += mon && mon->ActiveInHierarchy() ? 1 : 0;
    EXPECT_GT(shown, 10);
    EXPECT_GT(world->allEnemyNum, 1);
}

TEST_F(ShippedZoneBattleTest, AStageWithMimicsHasItsPlacedAndItsJokerGimmicks) {
    engine::SceneObject::Create("UIManager")->AddComponent<UIManager>();  // boxes register with a hub
    random = engine::ScriptedRandom(2);  // a seed whose joker spawner makes its two boxes
    GameInstance::ZoneManager()->SetCurrentZoneID(10103);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Zone_101_03", engine::LoadSceneMode::Additive));
    host->RunSeconds(3.0f);
    // The crate, the money tree and the cage are the variant's boxes; the two that
    // drop are listed with the joker spawner's boxes, each joker with its pack step.
    std::vector<std::string> boxes;
    for (const auto& g : world->boxGimmicks) {
        if (g && !g->isJoker) boxes.push_back(g->Owner()->Name());
    }
    EXPECT_EQ(boxes, (std::vector<std::string>{"Crate", "MoneyTree", "Cage"}));
    int jokers = 0;
    for (GimmickControl* g : engine::FindObjectsOfType<GimmickControl>()) {
        if (!g->isJoker) continue;
        ++jokers;
        EXPECT_GT(g->gStep, 0);
        EXPECT_TRUE(g->gIndex == 91001 || g->gIndex == 91002) << g->gIndex;
    }
    EXPECT_EQ(jokers, 2);
    size_t placed = 0;
    for (const auto& o : world->gimmicks) placed += o && !o->GetComponent<GimmickControl>()->isJoker ? 1 : 0;
    EXPECT_EQ(placed, 2u);
    EXPECT_EQ(world->gimmicks.size(), placed + static_cast<size_t>(jokers));
}

TEST_F(ShippedZoneBattleTest, TheDefenseStagePutsUpItsTowersAndSendsItsTidesOnTheClock) {
    MainUpdate* clock = OpenFirstDefenseStage();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Defense_601_01", engine::LoadSceneMode::Additive));
    // The tide monsters that have come out, counted every ten seconds of the clock.
    std::vector<int> tides;
    int warnings = 0;
    for (int step = 0; step < 10; ++step) {
        for (int f = 0; f < 1000; ++f) {
            host->RunFrame();
            warnings += clock->isWaveWarn ? 1 : 0;
            clock->isWaveWarn = false;
        }
        int out = 0;
        for (const auto& mon : world->monsters) {
            const MonsterControl* unit = Control(mon);
            out += unit && unit->spawnID == -2 && mon->ActiveInHierarchy() ? 1 : 0;
        }
        tides.push_back(out);
    }
    std::vector<WaveSpawner*> waves = engine::FindObjectsOfType<WaveSpawner>(true);
    ASSERT_FALSE(waves.empty());
    EXPECT_EQ(tides[0], 0) << "no tide before the first wave time";
    EXPECT_GT(tides.back(), tides[3]) << "later tides bring more monsters";
    EXPECT_GT(warnings, 0) << "the core spawner warns before a tide";
    // The record's three towers were put up to guard.
    std::vector<TowerSpawner*> towers = engine::FindObjectsOfType<TowerSpawner>();
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers[0]->unitObjects.size(), 3u);
    EXPECT_EQ(world->allTower, 3);
}

}  // namespace
}  // namespace spawnertest
