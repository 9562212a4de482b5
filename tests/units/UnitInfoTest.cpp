/*
 * Checks how a unit's overhead display adapts to its size, its nick and the parts it has. The
 * tests build a unit with the parts fixture, call SetHeadUpInfo or one of the Show methods, and
 * then read positions, scales and active flags from the scene objects.
 */
#include "tests/units/UnitPartsFixture.h"

namespace unittest {
namespace {

class UnitInfoTest : public UnitPartsFixture {};

// The unit stands at height 100, so the lift is measured as a difference from positions taken
// before the call. With 2.0 as the last argument, head and action icon both rise by 2.2; the marks
// grow in x and y while z stays 1.
TEST_F(UnitInfoTest, LaysTheDisplayOutForTheCapsule) {
    TestUnit u = MakeUnit({3.0f, 100.0f, -2.0f});
    engine::SceneObject* head = u.info->nameT->Owner()->Parent();
    const glm::vec3 headBefore = head->Position();
    const glm::vec3 iconBefore = u.info->actionIcon->Owner()->Position();
    // Switched on first, so that finding it inactive afterwards shows the call hid it.
    u.info->selectMark->SetActive(true);

    u.info->SetHeadUpInfo("", 0.5f, 2.0f);

    // World heights near 100 keep about five decimals in single precision.
    EXPECT_NEAR(head->Position().y - headBefore.y, 2.2f, 1e-4f);
    EXPECT_NEAR(u.info->actionIcon->Owner()->Position().y - iconBefore.y, 2.2f, 1e-4f);
    EXPECT_FLOAT_EQ(head->Position().x, headBefore.x);
    EXPECT_EQ(u.info->selectMark->LocalScale(), glm::vec3(1.75f, 1.75f, 1.0f));
    EXPECT_FALSE(u.info->selectMark->ActiveSelf());
    EXPECT_FLOAT_EQ(u.info->bossMark->LocalScale().x, 2.1f);
    EXPECT_FLOAT_EQ(u.info->bossMark->LocalScale().y, 2.1f);
    EXPECT_FLOAT_EQ(u.info->bossMark->LocalScale().z, 1.0f);
    EXPECT_FALSE(u.info->castBar->Owner()->ActiveSelf());
    // No nick: the bar shows, the label hides.
    EXPECT_TRUE(u.info->hpFront->Owner()->Parent()->ActiveSelf());
    EXPECT_FALSE(u.info->nameT->Owner()->ActiveSelf());
}

// The name is cut at the '#', and a nick without one is shown whole. The bar is hidden through the
// parent of hpFront, which takes the whole bar with it.
TEST_F(UnitInfoTest, ANickShowsItsNameInsteadOfTheBar) {
    struct Case {
        const char* nick;
        const char* shown;
    };
    for (const Case& c : {Case{"Rosa#1234", "Rosa"}, Case{"Plain", "Plain"}}) {
        TestUnit u = MakeUnit();
        u.info->SetHeadUpInfo(c.nick, 0.5f, 2.0f);
        EXPECT_EQ(u.info->nameT->text, c.shown) << c.nick;
        EXPECT_TRUE(u.info->nameT->Owner()->ActiveSelf()) << c.nick;
        EXPECT_FALSE(u.info->hpFront->Owner()->Parent()->ActiveSelf()) << c.nick;
    }
}

// Calls made with these parts null must return without logging an error.
TEST_F(UnitInfoTest, OptionalPartsMayBeMissing) {
    TestUnit u = MakeUnit();
    u.info->castBar = nullptr;
    u.info->bossMark = nullptr;
    u.info->circleProjection = nullptr;
    u.info->actionIcon = nullptr;
    u.info->SetHeadUpInfo("", 0.4f, 1.0f);
    u.info->ShowBossMark(true);
    u.info->ShowCircleProjection(true);
    u.info->ShowActionIcon(ActionIcon::ActionList::Chase, true);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

// Switches off before on, so both directions are seen whatever state the unit was built in.
TEST_F(UnitInfoTest, SwitchesBossMarkAndCircleHolder) {
    TestUnit u = MakeUnit();
    u.info->ShowBossMark(false);
    u.info->ShowCircleProjection(false);
    EXPECT_FALSE(u.info->bossMark->ActiveSelf());
    EXPECT_FALSE(u.info->circleProjection->ActiveSelf());
    u.info->ShowBossMark(true);
    u.info->ShowCircleProjection(true);
    EXPECT_TRUE(u.info->bossMark->ActiveSelf());
    EXPECT_TRUE(u.info->circleProjection->ActiveSelf());
}

// Fear shows the picture even with false as second argument; None disables the sprite renderer
// itself, so the check reads IsEnabled and not the object's active flag.
TEST_F(UnitInfoTest, ActionIconNoneStopsTheIcon) {
    TestUnit u = MakeUnit();
    host->RunFrame();
    engine::SpriteRenderer* picture = u.info->actionIcon->action.Get();
    u.info->ShowActionIcon(ActionIcon::ActionList::Fear, false);
    EXPECT_TRUE(picture->IsEnabled());
    u.info->ShowActionIcon(ActionIcon::ActionList::None, false);
    EXPECT_FALSE(picture->IsEnabled());
}

}  // namespace
}  // namespace unittest
