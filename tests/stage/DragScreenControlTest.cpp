/*
 * Checks that a paged panel's dragged group, page dots and page buttons agree on the current page.
 * A set-up call hands the group and its limits to the input manager; from then on touches move the
 * group, and its position decides which page is marked and reported through the callback. Pages
 * lie 1080 apart, so page n rests at x = 540 - 1080n. MakePanel has to come first in a test,
 * because it also makes the manager whose input object and data the checks read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/UiHost.h"
#include "stage/DragScreenControl.h"
#include "tests/stage/InputFixture.h"

namespace stagetest {
namespace {

using engine::SceneObject;
using Mode = DragScreenControl::UseType;

const glm::vec4 kLit{1, 0.8f, 0, 1};
const glm::vec4 kDim{0.5f, 0.5f, 0.5f, 1};

// A panel with its dragged group, a row of page dots and the two page buttons, in a
// scene whose input manager sees no world (no camera), so every touch reaches the UI.
class DragScreenControlTest : public InputFixture {
protected:
    DragScreenControl& MakePanel(bool withDots) {
        engine::RegisterUiTypes();  // the dots are copies of the first, image and all
        MakeWorld(GameManager::UseType::Lobby);
        SceneObject* panel = SceneObject::Create("BagPanel");
        group = SceneObject::Create("group", panel);
        group->SetPosition({540, 960, 0});
        control = panel->AddComponent<DragScreenControl>();
        control->targetGroup = group;
        control->activeColor = kLit;
        if (withDots) {
            SceneObject* row = SceneObject::Create("dots", panel);
            row->SetPosition({540, 200, 0});
            SceneObject* dot = SceneObject::Create("dot", row);
            dot->AddComponent<engine::Image>()->color = kDim;
            control->dragPoint = dot;
        }
        control->backBtn = SceneObject::Create("back", panel)->AddComponent<engine::Button>();
        control->nextBtn = SceneObject::Create("next", panel)->AddComponent<engine::Button>();
        // One frame lets the new components start before a test calls a set-up method on them.
        host->RunFrame();
        return *control;
    }
    // The callback carries no argument, so the page is read from the shared deck index at the
    // moment of the call. The list therefore shows the order and the number of calls.
    void RecordPages() {
        control->GetPointCallback([this] { pages.push_back(Data().curDeckIdx); });
    }
    // The dot that is lit, -1 when none or more than one.
    int LitDot() const {
        int lit = -1;
        for (size_t i = 0; i < control->points.size(); ++i) {
            const auto* image = control->points[i]->GetComponent<engine::Image>();
            if (!image || image->color != kLit) continue;
            // A second lit dot spoils the answer, so a test that expects a page also proves that
            // the previous dot went dark.
            if (lit >= 0) return -1;
            lit = static_cast<int>(i);
        }
        return lit;
    }

    SceneObject* group = nullptr;
    DragScreenControl* control = nullptr;
    std::vector<int> pages;
};

TEST_F(DragScreenControlTest, ThreePagesSwipeFrom540ToMinus1620WithOneCallbackPerPage) {
    DragScreenControl& panel = MakePanel(true);
    panel.SetSnapLobbyTarget(Mode::SnapSwipe, 3, 108, 0);
    RecordPages();
    ClickManager& input = *gm->clkm;
    EXPECT_EQ(input.cType, ClickManager::CheckType::SnapSwipe);
    EXPECT_EQ(input.dragTarget.Get(), group);
    // The last of three pages rests at 540 - 2 * 1080 = -1620. The margin of 108 widens both ends
    // to the hard limits 648 and -1728.
    EXPECT_FLOAT_EQ(input.leftSwipePos.x, 540.0f);
    EXPECT_FLOAT_EQ(input.rightSwipePos.x, -1620.0f);
    EXPECT_FLOAT_EQ(input.leftLimit, 648.0f);
    EXPECT_FLOAT_EQ(input.rightLimit, -1728.0f);
    EXPECT_EQ(panel.GetScanStep(), 0);

    Down({540, 500});
    EXPECT_EQ(input.curHoldType, ClickManager::HoldType::UI);
    // The finger travels 2440 to the left. A free group would end at 540 - 2440 = -1900, which is
    // past the hard limit.
    for (float x = 500; x >= -1900; x -= 100) MoveTo({x, 500});
    EXPECT_TRUE(input.CheckIsScreenDrag());
    // Held beyond the last page, the group stops at the hard limit.
    EXPECT_FLOAT_EQ(group->Position().x, -1728.0f);
    // The finger is still down here, so pages are reported during the drag. The same list after
    // settling shows that the release adds no call.
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(LitDot(), 2);

    Up();
    EXPECT_FALSE(input.CheckIsScreenDrag());
    EXPECT_EQ(input.curHoldType, ClickManager::HoldType::None);
    // A sixth of the remaining gap closes each frame, so 120 frames bring the overshoot of 108 far
    // below the tolerance.
    host->RunFrames(120);
    EXPECT_NEAR(group->Position().x, -1620.0f, 0.01f);
    EXPECT_FLOAT_EQ(group->Position().y, 960.0f);
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
}

TEST_F(DragScreenControlTest, APageReleasedAtMinusSevenTenthsOfTheWidthSettlesOnPageOne) {
    DragScreenControl& panel = MakePanel(true);
    panel.SetSnapLobbyTarget(Mode::SnapSwipe, 3, 108, 0);
    RecordPages();
    // Page 1 at -540 is 216 away and page 2 at -1620 is 864 away, so page 1 wins. The first frame
    // covers 216 / 6 = 36 and reaches -720.
    group->SetPosition({-756, 960, 0});
    host->RunFrame();
    // A sixth of the way each frame at 60 frames per second.
    EXPECT_NEAR(group->Position().x, -756.0f + (-540.0f + 756.0f) / 6.0f, 1e-3f);
    // The page is reported on the first frame, long before the group arrives, and not again on
    // arrival.
    EXPECT_EQ(pages, std::vector<int>{1});
    host->RunFrames(120);
    EXPECT_NEAR(group->Position().x, -540.0f, 0.01f);
    EXPECT_EQ(pages, std::vector<int>{1});
    EXPECT_EQ(LitDot(), 1);
}

TEST_F(DragScreenControlTest, TheDotsAreLaidOutOnceAndCentredOnTheFirstPlace) {
    DragScreenControl& panel = MakePanel(true);
    panel.SetSnapLobbyTarget(Mode::SnapSwipe, 3, 108, 2);
    // Nine dots are made whatever the page count, and only as many as there are pages are shown.
    ASSERT_EQ(panel.points.size(), 9u);
    EXPECT_FLOAT_EQ(panel.bStep, 60.0f);
    // The row shifts left by half its length to stay centred on 540. Three dots 60 apart span 120,
    // giving 480; five span 240, giving 420, counted from the first place again and not from 480.
    EXPECT_EQ(panel.points[0]->Parent()->Position(), glm::vec3(480, 200, 0));
    for (size_t i = 0; i < panel.points.size(); ++i) {
        EXPECT_EQ(panel.points[i]->ActiveSelf(), i < 3) << i;
        EXPECT_FLOAT_EQ(panel.points[i]->Position().x - panel.points[0]->Position().x, 60.0f * i);
    }
    EXPECT_EQ(panel.points[0]->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(panel.points[1]->LocalScale(), glm::vec3(0.6f));
    // The bag opened on its last page.
    EXPECT_FLOAT_EQ(group->Position().x, 540.0f - 2160.0f);

    // A second set-up with another page count reuses the dots.
    SceneObject* firstCopy = panel.points[1].Get();
    panel.SetSnapLobbyTarget(Mode::SnapSwipe, 5, 108, 0);
    EXPECT_EQ(panel.points[1].Get(), firstCopy);
    EXPECT_EQ(panel.points[4]->ActiveSelf(), true);
    EXPECT_EQ(panel.points[0]->Parent()->Position(), glm::vec3(420, 200, 0));
    EXPECT_EQ(group->Position(), glm::vec3(540, 960, 0));
    // The fifth page rests at 540 - 4 * 1080 = -3780, which is the same number.
    EXPECT_FLOAT_EQ(gm->clkm->rightSwipePos.x, 1620.0f - 5400.0f);
}

TEST_F(DragScreenControlTest, MarkingAPage) {
    DragScreenControl& panel = MakePanel(true);
    panel.SetPageTarget(Mode::Page, 3);
    RecordPages();
    // A deck index that differs from the marked page shows that SetDragPoint compares with the
    // panel's own mark, or the next call would be recorded.
    Data().curDeckIdx = 2;
    panel.SetDragPoint(0);  // already marked
    EXPECT_TRUE(pages.empty());
    panel.SetDragPoint(1);
    panel.SetDragPoint(1);
    EXPECT_EQ(pages, std::vector<int>{1});
    // Pulled right of the first page: the first dot is lit and the deck index is 0.
    panel.SetDragPoint(-1);
    EXPECT_EQ(panel.GetScanStep(), -1);
    EXPECT_EQ(LitDot(), 0);
    EXPECT_EQ(pages, (std::vector<int>{1, 0}));
    // Out of the dots' range: nothing is lit, nothing breaks.
    panel.SetDragPoint(12);
    // Only the low end is clamped: -1 was stored as 0, but 12 goes to the deck index as it is.
    EXPECT_EQ(pages, (std::vector<int>{1, 0, 12}));
}

TEST_F(DragScreenControlTest, ButtonPagingWithAndWithoutDots) {
    for (const bool dots : {true, false}) {
        SCOPED_TRACE(dots);
        DragScreenControl& panel = MakePanel(dots);
        panel.SetPageTarget(Mode::Page, 3);
        RecordPages();
        EXPECT_FALSE(panel.backBtn->interactable);
        EXPECT_TRUE(panel.nextBtn->interactable);
        panel.SetPageNext();
        panel.SetPageNext();
        EXPECT_EQ(pages, (std::vector<int>{1, 2}));
        // Two steps forward from the first page end on the last of three, so the next button goes
        // dead while the back button works.
        EXPECT_FLOAT_EQ(group->Position().x, 540.0f - 2160.0f);
        EXPECT_TRUE(panel.backBtn->interactable);
        EXPECT_FALSE(panel.nextBtn->interactable);
        panel.SetPageBack();
        EXPECT_EQ(pages, (std::vector<int>{1, 2, 1}));
        EXPECT_TRUE(panel.backBtn->interactable);
        EXPECT_TRUE(panel.nextBtn->interactable);
        EXPECT_EQ(panel.points.empty(), !dots);

        // One page, on a control whose page 0 is marked: both shown, neither pressable.
        panel.ShowPageButtons(false);
        // The group stood on page 1 at -540 and the buttons were just hidden, so this set-up has
        // to bring back both.
        panel.SetPageTarget(Mode::Page, 1);
        EXPECT_FLOAT_EQ(group->Position().x, 540.0f);
        EXPECT_TRUE(panel.backBtn->Owner()->ActiveSelf());
        EXPECT_TRUE(panel.nextBtn->Owner()->ActiveSelf());
        EXPECT_FALSE(panel.backBtn->interactable);
        EXPECT_FALSE(panel.nextBtn->interactable);
        // The first living manager keeps the instance place, so it has to go before the next round
        // makes its own.
        engine::DestroyNow(gm->Owner());
        engine::DestroyNow(panel.Owner());
        pages.clear();
    }
}

TEST_F(DragScreenControlTest, AScrollListReleasedAboveItsTopJumpsBackAtOnce) {
    DragScreenControl& panel = MakePanel(false);
    panel.SetDragLobbyTarget(Mode::Scroll, -600, 0, 0);
    ClickManager& input = *gm->clkm;
    ASSERT_EQ(input.cType, ClickManager::CheckType::Scroll);
    // The list may rest anywhere from 960 to 960 + 600 = 1560. The hard limits lie 192 beyond each
    // end.
    EXPECT_FLOAT_EQ(input.topSwipePos.y, 1560.0f);
    EXPECT_FLOAT_EQ(input.bottomSwipePos.y, 960.0f);
    EXPECT_FLOAT_EQ(input.topLimit, 1752.0f);
    EXPECT_FLOAT_EQ(input.bottomLimit, 768.0f);
    Down({540, 500});
    // A finger path of 1100 would carry the group to 2060, so it is stopped at the hard limit.
    for (float y = 600; y <= 1600; y += 100) MoveTo({540, y});
    EXPECT_FLOAT_EQ(group->Position().y, 1752.0f);
    Up();
    // No easing here, unlike a page swipe: the group is back at its end place as soon as the
    // release is handled.
    EXPECT_FLOAT_EQ(group->Position().y, 1560.0f);

    panel.StopDragScreen();
    EXPECT_EQ(input.cType, ClickManager::CheckType::Main);
    EXPECT_EQ(group->Position(), glm::vec3(540, 960, 0));
}

TEST_F(DragScreenControlTest, APageSwipeSetUpBeforeTheInputManagerWaitsForIt) {
    DragScreenControl& panel = MakePanel(false);
    ClickManager* input = gm->clkm.Get();
    // The input manager itself stays alive and only the handle to it is emptied, so the set-up has
    // nobody to pass its limits to. It must keep waiting over several frames and finish within one
    // frame of the handle's return.
    gm->clkm = nullptr;
    panel.SetSnapTarget(Mode::SnapSwipe, 2, 108);
    host->RunFrames(3);
    EXPECT_EQ(input->cType, ClickManager::CheckType::Main);
    gm->clkm = input;
    host->RunFrame();
    EXPECT_EQ(input->cType, ClickManager::CheckType::SnapSwipe);
    EXPECT_EQ(input->snapDotControl.Get(), &panel);
    EXPECT_FLOAT_EQ(input->rightSwipePos.x, -540.0f);
}

}  // namespace
}  // namespace stagetest
