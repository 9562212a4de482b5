#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderState.h"
#include "stage/GridMainBlock.h"
#include "stage/GridMainControl.h"
#include "tests/stage/StageFixture.h"

namespace stagetest {
namespace {

using engine::SceneObject;

const glm::vec4 kCover{0.9f, 0.2f, 0.2f, 1.0f};

// A control at the origin with six added blocks (four fixed ones, then two near the
// spawner points (10, 0) and (20, 0), the last two overlapping) and two outer blocks.
// The control moves to the entrance (0, 100, 0) given first, so local and world agree.
class DeployBlocksTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        MakeControl();
    }
    void MakeControl() {
        if (control) engine::DestroyNow(control->Owner());
        control = SceneObject::Create("GridMainControl")->AddComponent<GridMainControl>();
        const std::vector<glm::vec3> adds = {{-6, 0, -6}, {6, 0, -6}, {-6, 0, 6}, {6, 0, 6},
                                             {10, 0, 0},  {20, 0, 0}, {21, 0, 1}};
        for (const glm::vec3& p : adds) control->addBlocks.emplace_back(MakeBlock("add", p));
        for (const glm::vec3& p : {glm::vec3(-30, 0, 0), glm::vec3(30, 0, 0)}) {
            control->outBlocks.emplace_back(MakeBlock("out", p));
        }
    }
    GridMainBlock* MakeBlock(const std::string& name, const glm::vec3& local) {
        SceneObject* o = SceneObject::Create(name, control->Owner());
        o->SetLocalPosition(local);
        auto* block = o->AddComponent<GridMainBlock>();
        block->cover = SceneObject::Create("cover", o)->AddComponent<engine::SpriteRenderer>();
        block->cover->color = kCover;
        return block;
    }
    void Load(ZonePlayType play, std::vector<glm::vec3> points = {}) {
        Data().SetCurrentPlayType(play);
        points.insert(points.begin(), glm::vec3(0, 100, 0));
        for (glm::vec3& p : points) p.y = 100;
        control->InitBlockManager(points);
    }
    // Which blocks are active, added ones first.
    std::vector<bool> Active() const {
        std::vector<bool> out;
        for (const auto& b : control->addBlocks) out.push_back(b->Owner()->ActiveSelf());
        for (const auto& b : control->outBlocks) out.push_back(b->Owner()->ActiveSelf());
        return out;
    }
    float Alpha(size_t i) const { return control->addBlocks[i]->cover->color.a; }

    GridMainControl* control = nullptr;
};

TEST_F(DeployBlocksTest, BlocksInForceByPlayType) {
    struct Case {
        ZonePlayType play;
        std::vector<glm::vec3> points;
        std::vector<bool> active;
    };
    const std::vector<Case> cases = {
        // Point (20.5, 0.5) lies within 2.5 of both overlapping blocks: the first one wins.
        {ZonePlayType::Adventure, {{10, 0, 0}, {20.5f, 0, 0.5f}}, {1, 1, 1, 1, 1, 1, 0, 0, 0}},
        // The upper bound is open: 12.5 is out of the block at 10.
        {ZonePlayType::Adventure, {{12.5f, 0, 0}, {7.5f, 0, 2.4f}}, {1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {ZonePlayType::PlotStorm, {{10, 0, 0}}, {1, 1, 1, 1, 0, 0, 0, 1, 1}},
        {ZonePlayType::None, {{10, 0, 0}}, {1, 1, 1, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        MakeControl();
        Load(c.play, c.points);
        EXPECT_EQ(Active(), c.active) << static_cast<int>(c.play);
        EXPECT_EQ(control->Owner()->Position(), glm::vec3(0, 100, 0));
        // Every block in force starts with an invisible cover of its scene colour.
        EXPECT_EQ(control->addBlocks[0]->ogColor, kCover);
        EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
    }
}

TEST_F(DeployBlocksTest, BlocksAreChosenOnce) {
    Load(ZonePlayType::Adventure, {{10, 0, 0}});
    Load(ZonePlayType::Adventure, {{20, 0, 0}});
    EXPECT_EQ(Active(), (std::vector<bool>{1, 1, 1, 1, 1, 0, 0, 0, 0}));
}

TEST_F(DeployBlocksTest, DragHoldsCoversAndReleaseFadesThem) {
    Load(ZonePlayType::PlotStorm);
    control->SetCoverToggle(true);
    host->RunFrames(3);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    EXPECT_FLOAT_EQ(control->outBlocks[1]->cover->color.a, 1.0f);
    // The same value again changes nothing: the covers stay held.
    control->SetCoverToggle(true);
    host->RunFrames(1);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    control->SetCoverToggle(false);
    host->RunFrames(2);  // 0.25 s a frame, one unit of alpha a second
    EXPECT_FLOAT_EQ(Alpha(0), 0.5f);
    EXPECT_FLOAT_EQ(control->outBlocks[0]->cover->color.a, 0.5f);
    host->RunFrames(3);
    EXPECT_FLOAT_EQ(Alpha(0), 0.0f);
    EXPECT_FALSE(control->addBlocks[0]->isRun);
    EXPECT_EQ(control->addBlocks[0]->cover->color, glm::vec4(0.9f, 0.2f, 0.2f, 0.0f));
}

TEST_F(DeployBlocksTest, ToggleOnAFullCoverStartsItsFade) {
    Load(ZonePlayType::None);
    GridMainBlock& block = *control->addBlocks[0];
    block.SetCoverToggle(true);
    EXPECT_FALSE(block.isRun);
    block.SetCoverToggle(true);
    EXPECT_TRUE(block.isRun);
    host->RunFrames(1);
    EXPECT_FLOAT_EQ(Alpha(0), 0.75f);
    // A fade already running goes on from full colour.
    block.SetCoverToggle(true);
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    host->RunFrames(1);
    EXPECT_FLOAT_EQ(Alpha(0), 0.75f);
}

TEST_F(DeployBlocksTest, RefusedDropAndPressFlashEveryBlockInForce) {
    Load(ZonePlayType::Adventure, {{10, 0, 0}});
    control->SetCoverVisible();
    EXPECT_FLOAT_EQ(Alpha(4), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(5), 1.0f);  // not in force: untouched scene colour
    host->RunFrames(1);
    EXPECT_FLOAT_EQ(Alpha(4), 0.75f);
    host->RunFrames(4);
    EXPECT_FLOAT_EQ(Alpha(4), 0.0f);
    control->addBlocks[2]->OnMouseDown();
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(4), 1.0f);
}

TEST_F(DeployBlocksTest, HolderRemoval) {
    Load(ZonePlayType::None);
    GridMainBlock& block = *control->addBlocks[0];  // at (-6, 100, -6)
    SceneObject* near = SceneObject::Create("near");
    near->SetPosition({-6, 100, -4});
    SceneObject* far = SceneObject::Create("far");
    far->SetPosition({-6, 100, 0});
    block.AddHolders(near);
    block.AddHolders(far);  // 6 away: not a holder
    ASSERT_EQ(block.holders.size(), 1u);
    block.AddHolders(near);
    // Another holder stays: the cover flashes.
    block.SetButtonRemove(near);
    EXPECT_TRUE(block.Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(0), 1.0f);
    block.SetButtonRemove(near);
    EXPECT_FALSE(block.Owner()->ActiveSelf());

    // Without holders: a unit behind the block flashes it, one beyond it removes it.
    GridMainBlock& other = *control->addBlocks[1];  // at (6, 100, -6)
    SceneObject* behind = SceneObject::Create("behind");
    behind->SetPosition({6, 100, -10});
    other.SetButtonRemove(behind);
    EXPECT_TRUE(other.Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(1), 1.0f);
    other.SetButtonRemove(far);
    EXPECT_FALSE(other.Owner()->ActiveSelf());
}

}  // namespace
}  // namespace stagetest
