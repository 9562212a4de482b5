#include "engine/render/RenderState.h"
#include "skills/CircleProjection.h"
#include "tests/skills/SkillsFixture.h"

namespace skilltest {
namespace {

using DrawType = CircleProjection::DrawType;

class CircleProjectionTest : public SkillsFixture {
protected:
    CircleProjection* MakeCircle(engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = engine::CreateObject("circle", parent);
        o->SetLocalPosition({0.0f, 0.1f, 0.0f});
        o->AddComponent<engine::DecalProjector>();
        auto* c = o->AddComponent<CircleProjection>();
        c->mtlBase = "base";
        c->mtlBlind = "blind";
        c->mtlAntiMeze = "antiMeze";
        c->mtlImpact = "impact";
        c->mtlAntiBuff = "antiBuff";
        c->mtlBuffSpeed = "buffSpeed";
        c->mtlRangeHeal = "rangeHeal";
        c->mtlCursePower = "cursePower";
        return c;
    }
};

TEST_F(CircleProjectionTest, EachDrawTypeHasItsMaterial) {
    CircleProjection* c = MakeCircle();
    const std::pair<int, const char*> cases[] = {
        {0, "base"},      {1, "base"},      {2, "blind"},     {3, "antiMeze"},   {4, "impact"},
        {5, "antiBuff"},  {6, "buffSpeed"}, {7, "rangeHeal"}, {8, "cursePower"}, {9, "base"}, {-1, "base"},
    };
    c->Init();
    for (const auto& [type, material] : cases) {
        c->SetMaterial(static_cast<DrawType>(type));
        EXPECT_EQ(c->circle->material, material) << type;
    }
}

TEST_F(CircleProjectionTest, AKeptCircleShowsRisesToSixAndHides) {
    CircleProjection* c = MakeCircle();
    host->RunFrame();
    c->RunFadeOutCircle(DrawType::RangeAttack, 4.0f);
    EXPECT_TRUE(c->Owner()->ActiveSelf());
    EXPECT_EQ(c->circle->size, glm::vec2(8.0f));
    EXPECT_EQ(c->circle->material, "base");

    host->RunSeconds(5.0f);
    EXPECT_TRUE(c->Owner()->ActiveSelf());
    EXPECT_GT(c->Owner()->LocalPosition().y, 5.0f);
    host->RunSeconds(1.0f);
    EXPECT_FALSE(c->Owner()->ActiveSelf());

    // Shown again from its resting place.
    c->RunFadeOutCircle(DrawType::RangeBlind, 2.0f);
    EXPECT_LT(c->Owner()->LocalPosition().y, 0.2f);  // back at rest, then the first step of the rise
    EXPECT_EQ(c->circle->material, "blind");
}

TEST_F(CircleProjectionTest, ARadiusOfZeroHidesAtOnceAndEndsTheRise) {
    CircleProjection* c = MakeCircle();
    host->RunFrame();
    c->RunFadeOutCircle(DrawType::RangeAttack, 4.0f);
    host->RunSeconds(1.0f);
    c->RunFadeOutCircle(DrawType::RangeAttack, 0.0f);
    EXPECT_FALSE(c->Owner()->ActiveSelf());
    const float y = c->Owner()->LocalPosition().y;
    host->RunSeconds(1.0f);
    EXPECT_EQ(c->Owner()->LocalPosition().y, y);
}

TEST_F(CircleProjectionTest, ACircleUnderAnInactiveParentIsHidden) {
    engine::SceneObject* holder = engine::CreateObject("holder");
    CircleProjection* c = MakeCircle(holder);
    host->RunFrame();
    holder->SetActive(false);
    c->RunFadeOutCircle(DrawType::RangeAttack, 4.0f);
    EXPECT_FALSE(c->Owner()->ActiveSelf());
}

TEST_F(CircleProjectionTest, AOneShotCircleRemovesItsCopy) {
    for (float radius : {3.0f, 0.0f}) {
        engine::SceneObject* copy = engine::CreateObject("copy");
        CircleProjection* c = MakeCircle(copy);
        engine::Ref<engine::SceneObject> alive = copy;
        host->RunFrame();
        c->RunInstanceCircle(DrawType::RangeHeal, radius);
        EXPECT_EQ(c->circle->material, "rangeHeal");
        host->RunFrame();
        EXPECT_EQ(static_cast<bool>(alive), radius > 0.0f) << radius;
        host->RunSeconds(6.0f);
        EXPECT_FALSE(alive) << radius;
    }
}

TEST_F(CircleProjectionTest, ASecondStartDoublesTheRisingSpeed) {
    CircleProjection* c = MakeCircle();
    host->RunFrame();
    c->RunFadeOutCircle(DrawType::RangeAttack, 4.0f);
    host->RunSeconds(1.0f);
    c->RunFadeOutCircle(DrawType::RangeAttack, 4.0f);
    host->RunSeconds(2.5f);
    EXPECT_GT(c->Owner()->LocalPosition().y, 4.5f);  // one routine alone would be near 2.6
    EXPECT_TRUE(c->Owner()->ActiveSelf());
    host->RunSeconds(0.5f);
    EXPECT_FALSE(c->Owner()->ActiveSelf());
}

TEST_F(CircleProjectionTest, BobbingClimbsByTheFrameRate) {
    struct Case {
        float delta;
        int frames;
        float climb;
    };
    // The swing's offset is added every frame: about 0.39 s of it at 60 and 30 frames a second.
    for (const Case& k : {Case{1.0f / 60.0f, 23, 4.498f}, Case{1.0f / 30.0f, 12, 2.226f}}) {
        host->SetFrameDelta(k.delta);
        CircleProjection* c = MakeCircle();
        host->RunFrame();
        c->RunFadeOutDuration(DrawType::BuffSpeed, 3.0f, 2.0f);
        host->RunFrames(k.frames - 1);  // the start ran the first step
        EXPECT_NEAR(c->Owner()->LocalPosition().y - 0.1f, k.climb, 0.01f) << k.delta;
        EXPECT_EQ(c->circle->material, "buffSpeed");
    }
}

TEST_F(CircleProjectionTest, ABobbingCircleKeepsItsFirstSizeThenRisesAndHides) {
    CircleProjection* c = MakeCircle();
    host->RunFrame();
    c->RunFadeOutDuration(DrawType::RangeHeal, 2.0f, 0.5f);
    host->RunSeconds(1.0f);
    c->RunFadeOutDuration(DrawType::RangeHeal, 5.0f, 0.5f);
    EXPECT_EQ(c->circle->size, glm::vec2(4.0f));
    EXPECT_TRUE(c->Owner()->ActiveSelf());
    host->RunSeconds(8.0f);
    EXPECT_FALSE(c->Owner()->ActiveSelf());

    // A first call without a radius hides the circle.
    CircleProjection* none = MakeCircle();
    host->RunFrame();
    none->RunFadeOutDuration(DrawType::RangeHeal, 0.0f, 0.5f);
    EXPECT_FALSE(none->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace skilltest
