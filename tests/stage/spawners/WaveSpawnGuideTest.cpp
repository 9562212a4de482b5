/*
 * Checks the tide progress guide: a bar that grows over the whole run of tides and marks spaced
 * along it. The set-up builds the guide's parts by hand on an inactive object, and one test then
 * starts the guide, runs it past its end and hides it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "stage/WaveSpawnGuide.h"
#include "tests/stage/spawners/SpawnerFixture.h"

namespace spawnertest {
namespace {

class WaveSpawnGuideTest : public SpawnerFixture {
protected:
    void SetUp() override {
        SpawnerFixture::SetUp();
        // Long frames keep the test short: 60 seconds take 240 frames.
        host->SetFrameDelta(0.25f);
        GameInstance::ItemDataManager()->LoadItemData();
        engine::SceneObject* o = engine::SceneObject::Create("WaveSpawnGuide");
        o->SetActive(false);
        guide = o->AddComponent<WaveSpawnGuide>();
        guide->frontBar = engine::SceneObject::Create("frontBar", o)->AddComponent<engine::Image>();
        guide->bossFace = engine::SceneObject::Create("bossFace", o)->AddComponent<engine::Image>();
        marks = engine::SceneObject::Create("marks", o);
        // The height of 400 over four tides gives the step of 100 between marks.
        marks->AddComponent<engine::RectTransform>()->size = {50.0f, 400.0f};
        guide->baseTideSpot = engine::SceneObject::Create("baseTideSpot", marks);
    }
    std::vector<float> MarkHeights() const {
        std::vector<float> out;
        for (int i = 0; i < marks->ChildCount(); ++i) out.push_back(marks->Child(i)->LocalPosition().y);
        return out;
    }
    float BarRate() const { return guide->frontBar->Owner()->LocalScale().y; }

    WaveSpawnGuide* guide = nullptr;
    engine::SceneObject* marks = nullptr;
};

TEST_F(WaveSpawnGuideTest, TheBarFillsOverEveryTideAfterTheCountdownWithAMarkPerTide) {
    guide->SetWaveGuide(30, 4, 2011);
    EXPECT_TRUE(guide->Owner()->ActiveSelf());
    EXPECT_EQ(guide->endTime, 120);
    EXPECT_FLOAT_EQ(BarRate(), 0.0f);
    EXPECT_EQ(guide->bossFace->sprite.Name(), "2011");
    // One step is the marks' height over the tides: the mark moves up one, copies stand at two and three.
    EXPECT_EQ(MarkHeights(), (std::vector<float>{100.0f, 200.0f, 300.0f}));
    // Three seconds of countdown pass before the bar moves.
    host->RunSeconds(3.0f);
    EXPECT_FLOAT_EQ(BarRate(), 0.0f);
    host->RunSeconds(60.0f);
    // 60 of 120 seconds is half; the tolerance is one second's share of the bar.
    EXPECT_NEAR(BarRate(), 0.5f, 1.0f / 120.0f + 1e-4f);
    // 133 seconds in total, past the end at 3 + 120.
    host->RunSeconds(70.0f);
    EXPECT_FALSE(guide->isRun);
    guide->HideWaveGuide();
    EXPECT_FALSE(guide->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace spawnertest
