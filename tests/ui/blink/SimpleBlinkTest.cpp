/*
 * Checks how a blink drives the alpha of the text beside it, frame by frame on a private host.
 * BlinkStart sets the wave going, and each frame then advances the timer whose sine becomes the
 * alpha.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/GameInstance.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Graphics.h"
#include "ui/SimpleBlink.h"

namespace {

// A text with a blink on a host at 1/100 s frames, before any frame time was measured.
class SimpleBlinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        GameInstance::ResetForNewRun();
        host = std::make_unique<engine::Host>();
        host->SetFrameDelta(0.01f);
        engine::AttachEngine(*host);
        engine::SceneObject* object = engine::SceneObject::Create("Message");
        text = object->AddComponent<engine::Text>();
        text->color = {0.2f, 0.4f, 0.6f, 0.5f};
        blink = object->AddComponent<SimpleBlink>();
        host->RunFrame();
    }
    void TearDown() override {
        // The time scale is static and would stay at 0 for later tests after the paused one.
        engine::Time::SetTimeScale(1.0f);
        host.reset();
        GameInstance::ResetForNewRun();
    }

    std::unique_ptr<engine::Host> host;
    engine::Text* text = nullptr;
    SimpleBlink* blink = nullptr;
};

TEST_F(SimpleBlinkTest, AHalfTransparentTextBlinksFromNothingToOpaque) {
    EXPECT_FALSE(blink->isRun);
    blink->BlinkStart();
    float highest = 0.0f;
    float lowest = 1.0f;
    // At 0.05 radians a frame, 126 frames cover 6.3, just over one full turn of 6.283. The nearest
    // step to the peak is 1.55, whose sine is 0.9998, and the negative half of the wave shows as
    // exactly 0.
    for (int frame = 0; frame < 126; ++frame) {
        host->RunFrame();
        highest = std::max(highest, text->color.a);
        lowest = std::min(lowest, text->color.a);
    }
    EXPECT_GT(highest, 0.999f);
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_FLOAT_EQ(text->color.r, 0.2f);
    // A second start while running does not restart the wave.
    const float phase = blink->timer;
    blink->BlinkStart();
    EXPECT_EQ(blink->timer, phase);
}

TEST_F(SimpleBlinkTest, APausedGameStillBlinksAtTheFallbackTick) {
    blink->BlinkStart();
    // With the scale at 0 the scaled frame time is 0 too, so the timer can only move by a tick
    // that does not depend on it.
    engine::Time::SetTimeScale(0.0f);
    host->RunFrames(10);
    // Ten steps of 0.01 s at five radians a second.
    EXPECT_NEAR(blink->timer, 0.5f, 1e-5f);
    EXPECT_NEAR(text->color.a, std::sin(0.5f), 1e-5f);
}

}  // namespace
