/*
 * Loads the shipped lobby or battle scene alone, with no zone on top, and checks that its managers
 * are wired and in their starting state. SetUp registers the component types, sets the resource
 * root and hooks the scene manager into the frames; Load then brings a scene in and runs two
 * frames. After that the tests reach everything through the shared manager instances, which the
 * loaded scene provides.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "flow/LoadingSceneManager.h"
#include "flow/TitleManager.h"
#include "stage/CameraControl.h"
#include "stage/GridMainBlock.h"
#include "stage/GridMainControl.h"
#include "tests/stage/StageFixture.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"
#include "ui/UITypes.h"

namespace stagetest {
namespace {

// The shipped lobby and battle scenes, loaded as the client loads them.
class ShippedScenesTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // Types must be registered before a scene names them, since Load fails on a logged unknown
        // component type.
        engine::RegisterEngineTypes();
        RegisterCoreTypes();
        RegisterFlowTypes();
        RegisterTitleTypes();
        RegisterUITypes();
        engine::SceneManager::Reset();
        engine::Resources::SetRoot(std::string(STAGE_SOURCE_DIR) + "/resources");
        // This hook advances the scene manager at each frame start, which is why Load runs frames
        // after asking for a scene.
        host->AddFrameStartHook(&engine::SceneManager::Tick);
    }
    void Load(const char* scene) {
        ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
        host->RunFrames(2);
        EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "Unknown component type")) << capture.Joined();
        ASSERT_TRUE(GameManager::instance);
    }
};

TEST_F(ShippedScenesTest, LobbyWorldManagerEditsAndTheCameraFollowsThePointer) {
    Load("Lobby");
    GameManager& world = *GameManager::instance;
    EXPECT_TRUE(world.CheckLobby());
    ASSERT_TRUE(world.clkm);
    EXPECT_TRUE(world.clkm->isEdit);
    EXPECT_EQ(world.clkm->uType, ClickManager::UseType::Lobby);
    ASSERT_TRUE(world.movingPointer && world.unitContainer && world.effContainer && world.monContainer);
    EXPECT_EQ(world.GetOriginMovingPosition(), glm::vec3(0, 100, 0));
    const CameraControl* follow = engine::Camera::Main()->Owner()->GetComponent<CameraControl>();
    ASSERT_NE(follow, nullptr);
    // Compares object identity: the camera must follow the very pointer object that the world
    // manager moves, not another one at the same place.
    EXPECT_EQ(follow->target.Get(), world.movingPointer.Get());
    EXPECT_TRUE(ItemManager::instance);
}

TEST_F(ShippedScenesTest, BattleSceneHoldsItsClockUntilTheStartIsConfirmed) {
    Load("Main");
    EXPECT_FALSE(GameManager::instance->CheckLobby());
    EXPECT_FALSE(GameManager::instance->clkm->isEdit);
    EXPECT_EQ(GameManager::instance->clkm->uType, ClickManager::UseType::Battle);
    ASSERT_TRUE(UIManager::instance);
    MainUpdate* clock = UIManager::instance->mu.Get();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isScanHold);
    EXPECT_EQ(clock->battleTxt->text, "5:00");
    // Ten seconds pass while the hold is set and the clock must not lose one of them; only the
    // call below starts the countdown.
    host->RunSeconds(10);
    EXPECT_EQ(clock->battleTxt->text, "5:00");
    clock->StartBattleDelayCount();
    // Stops in the middle of a second, so a frame more or less does not change the digit shown.
    host->RunSeconds(1.5f);
    EXPECT_EQ(clock->startDelayCountT->text, "2");
}

TEST_F(ShippedScenesTest, BattleSceneHasItsPoolOfFloatingNumbers) {
    Load("Main");
    ASSERT_TRUE(ObjectManager::instance);
    ObjectManager& numbers = *ObjectManager::instance;
    EXPECT_EQ(numbers.dBlocks.size(), 80u);
    // On a fresh pool the first number shown takes the front entry, so the checks below look there
    // for the value 42.
    numbers.ShowDamagePosition({1, 100, 1}, 42, 11);
    ASSERT_TRUE(numbers.dBlocks.front());
    EXPECT_TRUE(numbers.dBlocks.front()->ActiveSelf());
    EXPECT_EQ(numbers.dBlocks.front()->GetComponent<NumbersRenderer>()->value, 42);
}

TEST_F(ShippedScenesTest, BattleSceneDeployBlocksFollowTheStage) {
    Load("Main");
    GameManager& world = *GameManager::instance;
    ASSERT_TRUE(world.blockManager);
    GridMainControl& blocks = *world.blockManager;
    ASSERT_EQ(blocks.addBlocks.size(), 16u);
    ASSERT_EQ(blocks.outBlocks.size(), 6u);
    // An Adventure stage entered at (100, 20) with one spawner point, the first main one.
    world.SetMainBlockInitialize({{100, 100, 20}, {100, 100, 80}});
    // Blocks 0 to 4 are on and 5 to 15 are off; block 4 is the one at the spawner.
    for (size_t i = 0; i < blocks.addBlocks.size(); ++i) {
        EXPECT_EQ(blocks.addBlocks[i]->Owner()->ActiveSelf(), i <= 4) << i;
    }
    EXPECT_FALSE(blocks.outBlocks[0]->Owner()->ActiveSelf());
    GridMainBlock& spawnerBlock = *blocks.addBlocks[4];
    EXPECT_TRUE(spawnerBlock.Owner()->CompareTag("GridBlock"));
    // The block is already active and tagged while its cover is still fully transparent;
    // ShowSpawnCover changes the alpha from 0 to 0.6.
    EXPECT_FLOAT_EQ(spawnerBlock.cover->color.a, 0.0f);
    world.ShowSpawnCover();
    EXPECT_FLOAT_EQ(spawnerBlock.cover->color.a, 0.6f);
}

}  // namespace
}  // namespace stagetest
