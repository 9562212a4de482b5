#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"
#include "ui/UITypes.h"
#include "tests/ui/NumberPool.h"

namespace {

class FloatingNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        host = std::make_unique<engine::Host>();
        host->SetFrameDelta(0.02f);
        RegisterUITypes();
        pool = uitest::MakeNumberPool(2);
    }
    void TearDown() override {
        ObjectManager::instance = nullptr;
        host.reset();
    }
    NumbersRenderer* Block(size_t i) const { return pool->dBlocks[i]->GetComponent<NumbersRenderer>(); }

    engine::LogCapture capture;
    std::unique_ptr<engine::Host> host;
    ObjectManager* pool = nullptr;
};

TEST_F(FloatingNumbersTest, ThePoolReusesFreeBlocksAndGrowsWhenNoneIsFree) {
    EXPECT_EQ(ObjectManager::instance.Get(), pool);
    ASSERT_EQ(pool->dBlocks.size(), 2u);
    pool->ShowDamagePosition({0, 0, 0}, 10, 11);
    pool->ShowDamagePosition({0, 0, 0}, 20, 11);
    pool->ShowDamagePosition({0, 0, 0}, 30, 11);
    ASSERT_EQ(pool->dBlocks.size(), 3u);
    EXPECT_EQ(Block(2)->value, 30);

    host->RunSeconds(1.1f);  // every number has run out
    for (const auto& b : pool->dBlocks) EXPECT_FALSE(b->ActiveSelf());
    pool->ShowDamagePosition({0, 0, 0}, 40, 11);
    EXPECT_EQ(pool->dBlocks.size(), 3u);
    EXPECT_EQ(Block(0)->value, 40);
}

TEST_F(FloatingNumbersTest, TheStatusPicksTheLook) {
    struct Case {
        int status;
        int value;
        float scale;
        int benefit;
        bool cri;
        glm::vec4 colour;
    };
    const glm::vec4 red{1, 0, 0, 1}, white{1, 1, 1, 1}, yellow{1, 0.92f, 0.016f, 1}, heal{0.3f, 1, 0.1f, 1};
    const Case cases[] = {
        {10, 7, 0.8f, 2, false, red},    {11, 7, 0.8f, 1, false, white},  {21, 7, 1.6f, 2, false, white},
        {30, 7, 2.2f, 2, false, red},    {31, 7, 2.2f, 3, false, white},  {40, 7, 1.0f, 1, true, red},
        {41, 7, 1.0f, 1, true, yellow},  {51, 7, 2.0f, 2, true, yellow},  {61, 7, 2.5f, 3, true, yellow},
        {102, 7, 2.0f, 4, false, heal},  {-10, -1, 1.0f, 2, false, red},  {-11, -1, 1.0f, 2, false, red},  // ones digit -1: the colour of the last number stays
    };
    for (const Case& c : cases) {
        host->RunSeconds(1.1f);
        pool->ShowDamagePosition({2, 0, 2}, 7, c.status);
        NumbersRenderer* n = Block(0);
        EXPECT_EQ(n->value, c.value) << c.status;
        EXPECT_EQ(n->isCri, c.cri) << c.status;
        EXPECT_EQ(n->benefit, c.benefit) << c.status;
        EXPECT_EQ(n->blockC, c.colour) << c.status;
        if (c.status >= 10) EXPECT_FLOAT_EQ(n->scaleVar, c.scale) << c.status;
        n->scaleVar = 1.0f;
        n->benefit = 2;
    }
}

TEST_F(FloatingNumbersTest, ANumberStandsAUnitAboveItsJitteredPoint) {
    engine::ScriptedRandom scripted;
    scripted.PushUnit(0.0f);
    scripted.PushUnit(1.0f);
    engine::Random::SetSource(&scripted);
    pool->ShowDamagePosition({2, 3, 4}, 5, 21);
    engine::Random::SetSource(nullptr);
    NumbersRenderer* n = Block(0);
    EXPECT_NEAR(glm::distance(n->blockPos, glm::vec3(1.9f, 3.0f, 4.1f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(n->Owner()->Position(), glm::vec3(1.9f, 4.0f, 4.1f)), 0.0f, 1e-5f);

    pool->ShowDamagePosition({0, 0, 0}, 5, 77);
    EXPECT_TRUE(capture.Contains("color exception!!!"));
}

}  // namespace
