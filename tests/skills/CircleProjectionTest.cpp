/*
 * Starts ground circles in each of their ways and steps the frames to see which material, size,
 * height and visibility result. A kept circle rises from its resting place and hides itself, a
 * bobbing one swings before it rises, and a one-shot circle hides or removes the copy that holds
 * it. ShowOneShotCircle then brings hidden copies back into use. A circle has to be set up before
 * it is started, so the tests run a frame first, or call Init where only the materials matter.
 */
#include "engine/render/RenderState.h"
#include "skills/CircleProjection.h"
#include "skills/CircleShots.h"
#include "tests/skills/SkillsFixture.h"

namespace skilltest {
namespace {

using DrawType = CircleProjection::DrawType;

class CircleProjectionTest : public SkillsFixture {
protected:
    // Builds a circle resting at a local height of 0.1, the height the climbs below are measured
    // from. The projector goes on before the CircleProjection, whose size and material the tests
    // read through its circle member.
    CircleProjection* MakeCircle(engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = engine::CreateObject("circle", parent);
        o->SetLocalPosition({0.0f, 0.1f, 0.0f});
        o->AddComponent<engine::DecalProjector>();
        auto* c = o->AddComponent<CircleProjection>();
        // Each material gets a name of its own, so a wrong choice shows up as a wrong string.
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
    // Types 0 and 1 share the base material, and the values 9 and -1 outside the named ones must
    // fall back to it as well.
    const std::pair<int, const char*> cases[] = {
        {0, "base"},      {1, "base"},      {2, "blind"},     {3, "antiMeze"},   {4, "impact"},
        {5, "antiBuff"},  {6, "buffSpeed"}, {7, "rangeHeal"}, {8, "cursePower"}, {9, "base"}, {-1, "base"},
    };
    // No frame runs in this test, so the setup is called by hand.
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
    // The size is a diameter, so a radius of 4 gives 8 on both sides.
    EXPECT_EQ(c->circle->size, glm::vec2(8.0f));
    EXPECT_EQ(c->circle->material, "base");

    // The circle climbs about one unit a second. After five seconds it is above 5 and still shown,
    // and one second later it has passed six and is hidden.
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
    // A radius of zero is a request to hide, even in the middle of a rise.
    c->RunFadeOutCircle(DrawType::RangeAttack, 0.0f);
    EXPECT_FALSE(c->Owner()->ActiveSelf());
    const float y = c->Owner()->LocalPosition().y;
    host->RunSeconds(1.0f);
    // An unchanged height one second later shows that the rise was ended and does not go on
    // unseen.
    EXPECT_EQ(c->Owner()->LocalPosition().y, y);
}

TEST_F(CircleProjectionTest, ACircleUnderAnInactiveParentIsHidden) {
    engine::SceneObject* holder = engine::CreateObject("holder");
    CircleProjection* c = MakeCircle(holder);
    host->RunFrame();
    holder->SetActive(false);
    c->RunFadeOutCircle(DrawType::RangeAttack, 4.0f);
    // ActiveSelf is the circle's own flag and not its parent's. The circle has to switch itself
    // off, or it would appear as soon as the holder is active again.
    EXPECT_FALSE(c->Owner()->ActiveSelf());
}

TEST_F(CircleProjectionTest, AOneShotCircleHidesItsCopyOrRemovesItWithoutARadius) {
    for (float radius : {3.0f, 0.0f}) {
        engine::SceneObject* copy = engine::CreateObject("copy");
        // The circle is a child of the copy, as in a real one-shot effect, and it is the parent
        // that gets hidden or removed.
        CircleProjection* c = MakeCircle(copy);
        engine::Ref<engine::SceneObject> alive = copy;
        host->RunFrame();
        c->RunInstanceCircle(DrawType::RangeHeal, radius);
        EXPECT_EQ(c->circle->material, "rangeHeal");
        host->RunFrame();
        // Without a radius there is nothing to show, so the copy is gone after one frame. With one
        // it lives on, and even after the rise it is only hidden, ready to be used again.
        EXPECT_EQ(static_cast<bool>(alive), radius > 0.0f) << radius;
        host->RunSeconds(6.0f);
        EXPECT_EQ(static_cast<bool>(alive), radius > 0.0f) << radius;
        if (alive) EXPECT_FALSE(alive->ActiveSelf());
    }
}

TEST_F(CircleProjectionTest, AHiddenOneShotCopyIsShownAgainWhereItLooksTheSame) {
    engine::SceneObject* container = engine::CreateObject("effects");
    engine::SceneObject* original = engine::CreateObject("shot");
    MakeCircle(original);
    original->SetActive(false);
    // Has the same name as the first original and differs only in its heal material, so a reuse
    // that went by name would hand out the wrong copy.
    engine::SceneObject* other = engine::CreateObject("shot");
    MakeCircle(other)->mtlRangeHeal = "otherHeal";
    other->SetActive(false);
    host->RunFrame();

    const glm::quat turn(1.0f, 0.0f, 0.0f, 0.0f);
    engine::SceneObject* first = ShowOneShotCircle(original, {1.0f, 0.0f, 2.0f}, turn, container);
    // The inactive original is only a template. What is shown is a copy, and it has to be switched
    // on.
    ASSERT_NE(first, original);
    EXPECT_TRUE(first->ActiveSelf());
    first->Child(0)->GetComponent<CircleProjection>()->RunInstanceCircle(DrawType::RangeHeal, 3.0f);
    // Seven seconds is longer than the rise to six, so the copy has hidden itself and is free for
    // reuse.
    host->RunSeconds(7.0f);
    ASSERT_FALSE(first->ActiveSelf());

    // Another look gets a copy of its own; the same look the kept one, moved, though a
    // copy of the other look was kept after it.
    engine::SceneObject* second = ShowOneShotCircle(other, {0.0f, 0.0f, 0.0f}, turn, container);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->Child(0)->GetComponent<CircleProjection>()->mtlRangeHeal, "otherHeal");
    second->Child(0)->GetComponent<CircleProjection>()->RunInstanceCircle(DrawType::RangeHeal, 3.0f);
    host->RunSeconds(7.0f);
    ASSERT_FALSE(second->ActiveSelf());
    engine::SceneObject* third = ShowOneShotCircle(original, {4.0f, 0.0f, 5.0f}, turn, container);
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->ActiveSelf());
    EXPECT_EQ(third->Position(), glm::vec3(4.0f, 0.0f, 5.0f));
    CircleProjection* circle = third->Child(0)->GetComponent<CircleProjection>();
    // Another type and radius on the reused copy show that nothing of its first run is left: the
    // size is twice the new radius, and the material follows the new type.
    circle->RunInstanceCircle(DrawType::RangeImpact, 2.0f);
    EXPECT_EQ(circle->circle->size, glm::vec2(4.0f));
    EXPECT_EQ(circle->circle->material, "impact");
    EXPECT_LT(circle->Owner()->LocalPosition().y, 0.2f);  // risen from its resting place again
    // The second copy is still hidden, so the other look gets that one back and not a third copy.
    EXPECT_EQ(ShowOneShotCircle(other, {0.0f, 0.0f, 0.0f}, turn, container), second);
}

// A second start puts the circle back at rest but leaves the first rise running, so both lift it
// at about two units a second. After 2.5 s it is near 5.1, and half a second later it has passed
// six and is hidden.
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
        // Each rate gets a fresh circle, so the climb starts from the resting height again.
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
    // The second call asks for a radius of 5, but the size remains twice the first radius of 2.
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
