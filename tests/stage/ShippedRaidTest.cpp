#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "flow/LoadingSceneManager.h"
#include "flow/TitleManager.h"
#include "skills/SkillTypes.h"
#include "stage/GridMainControl.h"
#include "tests/stage/StageFixture.h"
#include "ui/UITypes.h"
#include "units/PlayerParams.h"
#include "units/UnitTypes.h"

namespace stagetest {
namespace {

// A raid as the client plays it: the shipped battle scene with the raided farm's zone
// scene on top, on the shipped tables.
class ShippedRaidTest : public StageFixture {
protected:
    std::optional<std::string> Table(std::string_view path) override {
        return engine::Resources::LoadText(std::string(path));
    }
    void SetUp() override {
        engine::Resources::SetRoot(std::string(STAGE_SOURCE_DIR) + "/resources");
        StageFixture::SetUp();
        engine::RegisterEngineTypes();
        RegisterFlowTypes();
        RegisterTitleTypes();
        RegisterUITypes();
        RegisterUnitTypes();
        RegisterSkillTypes();
        engine::SceneManager::Reset();
        host->SetFrameDelta(1.0f / 60.0f);
        host->AddFrameStartHook(&engine::SceneManager::Tick);
        savedStreaming = engine::AssetBundle::StreamingAssetsPath();
        engine::AssetBundle::SetStreamingAssetsPath(std::string(STAGE_SOURCE_DIR) + "/streaming");
        engine::AssetBundle::LoadFromFileAsync(engine::AssetBundle::StreamingAssetsPath() + "/zones");
        SetOffline(true);
        Data().InitSpecParams();
        Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAll();
        engine::SceneManager::Reset();
        engine::AssetBundle::SetStreamingAssetsPath(savedStreaming);
        StageFixture::TearDown();
    }

    void Defend(int32_t unit, uint8_t cell) {
        DefenseUnit d;
        d.id = unit;
        d.rank = 1;
        d.slot = cell;
        Data().GetScanEnemyData().units.push_back(d);
    }

    // Defender bodies under the monster container, by unit id and place.
    std::vector<const engine::SceneObject*> Defenders() const {
        std::vector<const engine::SceneObject*> found;
        const engine::SceneObject* container = GameManager::instance->monContainer.Get();
        for (const PlayerParams* p : container->GetComponentsInChildren<PlayerParams>()) found.push_back(p->Owner());
        return found;
    }

    std::string savedStreaming;
};

TEST_F(ShippedRaidTest, TheScannedGardenStandsOnTheFarmsCellsWithRocksAround) {
    Defend(1101, 44);
    Defend(1102, 0);
    Defend(1101, 99);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
    host->RunFrames(2);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Farm_901", engine::LoadSceneMode::Additive));
    host->RunFrames(3);
    ASSERT_TRUE(GameManager::instance && GameManager::instance->blockManager);
    const GridMainControl& cells = *GameManager::instance->blockManager;
    ASSERT_EQ(cells.allLocs.size(), 100u);
    // The raid variant's entrance puts the battlefield's garden where the farm's lies.
    const glm::vec3 cell44 = cells.allLocs[44]->Position();
    EXPECT_NEAR(cell44.x, -0.5f, 1e-4f);
    EXPECT_NEAR(cell44.z, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(cell44.y, 100.0f);
    const std::vector<const engine::SceneObject*> defenders = Defenders();
    ASSERT_EQ(defenders.size(), 3u) << capture.Joined();
    for (const engine::SceneObject* d : defenders) {
        EXPECT_TRUE(d->CompareTag("Enemy")) << d->Name();
        EXPECT_GT(d->Position().x, -6.0f);
        EXPECT_LT(d->Position().x, 6.0f);
    }
    EXPECT_EQ(GameManager::instance->allEnemyNum, 3);
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "")) << capture.Joined();
}

}  // namespace
}  // namespace stagetest
