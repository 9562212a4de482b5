/*
 * Checks the floating numbers from the pool down to single digits. ShowDamagePosition takes a free
 * block, or adds one when all are busy, and passes on the point, the value and a status code. The
 * status sets colour, size and marks; the block's NumbersRenderer then pumps, rises, shrinks and
 * switches its object off, which frees it for reuse. Several tests read block 0 after each call,
 * so they first let 1.1 seconds pass to make sure that it is free again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/platform/Platform.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"
#include "ui/UITypes.h"
#include "tests/ui/NumberPool.h"

namespace {

class FloatingNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps expected messages off the console; the capture member still sees them.
        engine::Log::SetStderr(false);
        host = std::make_unique<engine::Host>();
        host->SetFrameDelta(0.02f);
        engine::RegisterEngineTypes();
        RegisterUITypes();
        pool = uitest::MakeNumberPool(2);
    }
    void TearDown() override {
        // The static instance points into the host's world, so it is cleared before the host goes.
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
    // No frame runs between the three calls, so both blocks are still busy at the third one and
    // the pool has to grow.
    pool->ShowDamagePosition({0, 0, 0}, 10, 11);
    pool->ShowDamagePosition({0, 0, 0}, 20, 11);
    pool->ShowDamagePosition({0, 0, 0}, 30, 11);
    ASSERT_EQ(pool->dBlocks.size(), 3u);
    EXPECT_EQ(Block(2)->value, 30);

    host->RunSeconds(1.1f);  // every number has run out
    for (const auto& b : pool->dBlocks) EXPECT_FALSE(b->ActiveSelf());
    pool->ShowDamagePosition({0, 0, 0}, 40, 11);
    EXPECT_EQ(pool->dBlocks.size(), 3u);
    // The search for a free block starts at the front: with all three free, block 0 is taken
    // again.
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
    // In these rows a status ending in 0 gives red. One ending in 1 gives white, or yellow for a
    // critical hit. The negative ones replace the given 7 by -1, the value of a miss.
    const Case cases[] = {
        {10, 7, 0.8f, 2, false, red},    {11, 7, 0.8f, 1, false, white},  {21, 7, 1.6f, 2, false, white},
        {30, 7, 2.2f, 2, false, red},    {31, 7, 2.2f, 3, false, white},  {40, 7, 1.0f, 1, true, red},
        {41, 7, 1.0f, 1, true, yellow},  {51, 7, 2.0f, 2, true, yellow},  {61, 7, 2.5f, 3, true, yellow},
        {102, 7, 2.0f, 4, false, heal},  {-10, -1, 1.0f, 2, false, red},  {-11, -1, 1.0f, 2, false, white},
    };
    for (const Case& c : cases) {
        // Lets the previous number run out. Otherwise the pool would use another block and block 0
        // would still show the row before.
        host->RunSeconds(1.1f);
        pool->ShowDamagePosition({2, 0, 2}, 7, c.status);
        NumbersRenderer* n = Block(0);
        EXPECT_EQ(n->value, c.value) << c.status;
        EXPECT_EQ(n->isCri, c.cri) << c.status;
        EXPECT_EQ(n->benefit, c.benefit) << c.status;
        EXPECT_EQ(n->blockC, c.colour) << c.status;
        EXPECT_FLOAT_EQ(n->scaleVar, c.scale) << c.status;
        // Puts the field back to 2 so that it does not carry over: the -10 row expects 2 and would
        // otherwise start from the 4 left by status 102.
        n->benefit = 2;
    }
}

TEST_F(FloatingNumbersTest, ANumberStandsAUnitAboveItsJitteredPoint) {
    engine::ScriptedRandom scripted;
    // The two units drive the jitter, x first and then z. They map 0 to -0.1 and 1 to +0.1, so x
    // goes from 2 to 1.9 and z from 4 to 4.1, while y stays at 3.
    scripted.PushUnit(0.0f);
    scripted.PushUnit(1.0f);
    engine::Random::SetSource(&scripted);
    pool->ShowDamagePosition({2, 3, 4}, 5, 21);
    // The source is a local object, so it is detached before it goes out of scope.
    engine::Random::SetSource(nullptr);
    NumbersRenderer* n = Block(0);
    EXPECT_NEAR(glm::distance(n->blockPos, glm::vec3(1.9f, 3.0f, 4.1f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(n->Owner()->Position(), glm::vec3(1.9f, 4.0f, 4.1f)), 0.0f, 1e-5f);

    // A status outside the known ones is reported in the log.
    pool->ShowDamagePosition({0, 0, 0}, 5, 77);
    EXPECT_TRUE(capture.Contains("color exception!!!"));
}

// Per place: the digit shown, or '-' for a hidden place.
std::string Places(const NumbersRenderer& n) {
    std::string shown;
    for (const auto& place : n.numberRenderers) {
        const engine::SpriteRenderer* image = place->image.Get();
        shown += image->IsEnabled() ? image->sprite.substr(1) : "-";
    }
    return shown;
}

TEST_F(FloatingNumbersTest, DigitsMarksAndSizeFollowTheStatusAndTheDigitCount) {
    struct Case {
        int status;
        int dam;
        glm::vec4 colour;
        std::string places;
        int cri;  // 0 hidden, 1 at home, 2 at the even-count anchor
        std::string mark;
        float markX;
        float pump;
    };
    const glm::vec4 red{1, 0, 0, 1}, white{1, 1, 1, 1}, yellow{1, 0.92f, 0.016f, 1}, heal{0.3f, 1, 0.1f, 1};
    // The five places are filled around the middle one, and an even count leans right: 12 gives
    // --12-. Six digits do not fit, so 100000 shows none. The up, down and heal marks move left by
    // 0.14 x ((digits + 1) / 2) in whole numbers: 0.28 for 250, 0.42 for 12345.
    const Case cases[] = {
        {31, 250, white, "-250-", 0, "up", -0.28f, 2.2f},
        {60, 7, red, "--7--", 1, "up", -0.14f, 2.5f},
        {41, 12, yellow, "--12-", 2, "down", -0.14f, 1.0f},
        {102, 35, heal, "--35-", 0, "heal", -0.14f, 2.0f},
        {-10, 9, red, "-----", 0, "miss", 0.0f, 1.0f},
        {21, 100000, white, "-----", 0, "", 0.0f, 1.6f},
        {21, 0, white, "--0--", 0, "", 0.0f, 1.6f},
        {11, 12345, white, "12345", 0, "down", -0.42f, 0.8f},
        {51, 1234, yellow, "-1234", 2, "", 0.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + std::to_string(c.dam));
        host->RunSeconds(1.1f);
        pool->ShowDamagePosition({0, 0, 0}, c.dam, c.status);
        NumbersRenderer& n = *Block(0);
        EXPECT_EQ(Places(n), c.places);
        for (const auto& place : n.numberRenderers) EXPECT_EQ(place->image->color, c.colour);
        EXPECT_EQ(n.criBack->IsEnabled(), c.cri != 0);
        // The backing moves with the digit count, as an even number has no middle digit: x is 0.02
        // for odd counts and 0.05 for even ones.
        if (c.cri) EXPECT_FLOAT_EQ(n.criBack->Owner()->LocalPosition().x, c.cri == 1 ? 0.02f : 0.05f);
        for (engine::SpriteRenderer* mark : {n.up.Get(), n.down.Get(), n.heal.Get(), n.missBlock.Get()}) {
            const bool shown = mark->sprite == c.mark;
            EXPECT_EQ(mark->IsEnabled(), shown) << mark->sprite;
            if (!shown) continue;
            EXPECT_EQ(mark->color, c.colour);
            EXPECT_NEAR(mark->Owner()->LocalPosition().x, c.markX, 1e-6f);
        }
        EXPECT_FALSE(n.expBlock->IsEnabled());
        EXPECT_FALSE(n.combo->IsEnabled());
        host->RunFrames(3);  // two still frames, then the pump
        EXPECT_FLOAT_EQ(n.Owner()->LocalScale().x, c.pump);
    }
}

TEST_F(FloatingNumbersTest, ANumberShrinksAwayAtHalfItsBaseSize) {
    pool->ShowDamagePosition({0, 0, 0}, 5, 11);
    NumbersRenderer& n = *Block(0);
    const float start = n.Owner()->Position().y;
    host->RunFrames(19);  // pump on the third frame, then 16 frames of shrinking
    EXPECT_TRUE(n.Owner()->ActiveSelf());
    // The number rises one unit per second from its first frame on, also while its size stands
    // still: 19 x 0.02 = 0.38.
    EXPECT_NEAR(n.Owner()->Position().y - start, 19 * 0.02f, 1e-4f);
    host->RunFrames(1);
    EXPECT_FALSE(n.Owner()->ActiveSelf());
    // Index 2 is the middle place, where a single digit stands. Its image is switched off too, not
    // just the object, so the next use starts with no digit showing.
    EXPECT_FALSE(n.numberRenderers[2]->image->IsEnabled());
}

TEST_F(FloatingNumbersTest, AFullPoolGrowsByABlockPreparedLikeTheFirst) {
    // Clears the instance left by the pool from SetUp, so that the larger pool can take its place.
    ObjectManager::instance = nullptr;
    pool = uitest::MakeNumberPool(80);
    // All 81 calls fall within one frame: 80 use up the pool and the last one needs a new block.
    for (int i = 0; i < 81; ++i) pool->ShowDamagePosition({0, 0, 0}, 5, 41);
    ASSERT_EQ(pool->dBlocks.size(), 81u);
    NumbersRenderer& last = *Block(80);
    EXPECT_EQ(Places(last), "--5--");
    EXPECT_TRUE(last.criBack->IsEnabled());
    // The added block must know the home position of its critical backing, 0.02, or later numbers
    // would place it wrongly.
    EXPECT_FLOAT_EQ(last.backOriginPos.x, 0.02f);
    EXPECT_FALSE(last.missBlock->IsEnabled());
    EXPECT_FALSE(last.expBlock->IsEnabled());
}

}  // namespace
