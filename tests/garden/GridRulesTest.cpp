// Footprints, validity, body positions, cell states and bag buttons.
#include <vector>

#include "player/DataManager.h"
#include "tests/garden/GardenFixture.h"

namespace gardentest {
namespace {

using Cells = std::vector<int32_t>;

// Checks the rules underneath the editor one at a time: which cells a size covers, when a
// footprint is refused, where a body stands, and how cells and bag buttons show their state.
// Footprint and position cases call the static functions with plain values, while the others open
// the panel and set or read its fields directly. Most run as tables of cases, with a trace that
// names the failing row.
class GridRulesTest : public GardenFixture {};

// Each size up to 8 adds one cell to the one before. From the anchor the steps are 0, -1, -10,
// -11, +1, -9, +10, +9, so 55 at size 3 gives 55, 54, 45. Callers may rely on the anchor being
// first.
TEST_F(GridRulesTest, FootprintsWrapRowsAndStopAtSizeEight) {
    const struct {
        int32_t size;
        int32_t anchor;
        Cells cells;
    } cases[] = {
        {1, 55, {55}},
        {2, 55, {55, 54}},
        {3, 55, {55, 54, 45}},
        {4, 55, {55, 54, 45, 44}},
        {5, 55, {55, 54, 45, 44, 56}},
        {6, 55, {55, 54, 45, 44, 56, 46}},
        {7, 55, {55, 54, 45, 44, 56, 46, 65}},
        {8, 55, {55, 54, 45, 44, 56, 46, 65, 64}},
        // The first cell of a row reaches back to the last cell of the row before.
        {2, 20, {20, 19}},
        {9, 55, {}},
        {0, 55, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " at " << c.anchor);
        Cells list;
        GridEditPanel::GetFilledGridList(c.size, c.anchor, list);
        EXPECT_EQ(list, c.cells);

        // The board marks the covered cells and leaves the anchor.
        std::vector<GridParam> board(100);
        // Any id other than 0 and 1 would do; it shows that marking leaves the anchor as it was.
        board[static_cast<size_t>(c.anchor)].id = 77;
        DataManager::GetFilledGridArray(c.size, c.anchor, board);
        Cells marked;
        for (int32_t i = 0; i < 100; ++i) {
            if (board[static_cast<size_t>(i)].id == 1) marked.push_back(i);
        }
        // Drops the anchor, which is not marked. The size check keeps begin() + 1 from running
        // past the end of an empty list. Sorting is needed because the marks are gathered by
        // rising cell.
        Cells covered(c.cells.size() > 1 ? c.cells.begin() + 1 : c.cells.end(), c.cells.end());
        std::sort(covered.begin(), covered.end());
        EXPECT_EQ(marked, covered);
        EXPECT_EQ(board[static_cast<size_t>(c.anchor)].id, 77);
    }
}

TEST_F(GridRulesTest, AFootprintOffTheBoardMarksOnlyTheCellsOnIt) {
    std::vector<GridParam> board(100);
    // Size 4 at cell 5 reaches 5, 4, -5 and -6. Only 4 is marked; the two negative cells must be
    // skipped and not written.
    DataManager::GetFilledGridArray(4, 5, board);
    EXPECT_EQ(board[4].id, 1);
    for (const GridParam& g : board) EXPECT_TRUE(g.id == 0 || g.id == 1);
}

TEST_F(GridRulesTest, AFootprintIsRefusedOffTheBoardOnLockedOrTakenCells) {
    Open();
    // Two taken cells, set by hand: 44 holds a plant id and 45 the covered mark 1. The actives are
    // also set directly, so the check runs without a drag.
    panel->curGrids[44].id = 3001;
    panel->curGrids[45].id = 1;
    const struct {
        const char* why;
        Cells actives;
        bool invalid;
    } cases[] = {
        {"open cells", {35, 34, 25, 24}, false},
        {"an empty footprint", {}, false},
        {"below the board", {3, -1}, true},
        {"beyond the board", {100}, true},
        {"a locked cell", {33, 13}, true},
        {"an anchor", {44}, true},
        {"a covered cell", {46, 45}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        panel->actives = c.actives;
        EXPECT_EQ(panel->CheckIsInvalid(), c.invalid);
    }
}

// The offset depends on the size alone: size 2 covers the anchor and the cell before it, so x 2
// becomes 1.5. Sizes 9 and 0 have no footprint and keep the point. The halves are exact in a
// float, so plain equality is enough.
TEST_F(GridRulesTest, BodiesStandBetweenTheCellsTheyCover) {
    const glm::vec3 p{2.0f, 100.0f, 3.0f};
    const struct {
        int32_t size;
        glm::vec3 offset;
    } cases[] = {{1, {0, 0, 0}},      {2, {-0.5f, 0, 0}},    {3, {-0.5f, 0, 0}}, {4, {-0.5f, 0, 0.5f}},
                 {5, {-0.5f, 0, 0.5f}}, {6, {0, 0, 0.5f}}, {7, {0, 0, 0.5f}},   {8, {-0.5f, 0, 0}},
                 {9, {0, 0, 0}},      {0, {0, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(GridEditPanel::GetPlantPosition(c.size, p), p + c.offset);
    }
}

TEST_F(GridRulesTest, CellStatesFollowTheFarmLevelAndAnUnpaidCellIgnoresUse) {
    // The player's level allows the next garden row while the farm is still at level 1. Cell 13 is
    // therefore shown locked with its unlock button, whereas cell 0, which is in no garden row,
    // stays hidden.
    User().userData->player.exp = 1000;
    ASSERT_GE(User().UserLevel(), 2);
    Open();
    GridEditBlock& open = *panel->allBlocks[44];
    GridEditBlock& unpaid = *panel->allBlocks[13];
    GridEditBlock& outside = *panel->allBlocks[0];
    EXPECT_FALSE(open.isLock);
    EXPECT_TRUE(open.Owner()->ActiveSelf());
    EXPECT_TRUE(unpaid.isLock);
    EXPECT_TRUE(unpaid.Owner()->ActiveSelf());
    EXPECT_TRUE(unpaid.unlockBtn->ActiveSelf());
    EXPECT_EQ(unpaid.cover->color, glm::vec4(glm::vec3(unpaid.overlabColor), 0.2f));
    EXPECT_TRUE(outside.isLock);
    EXPECT_FALSE(outside.Owner()->ActiveSelf());

    // A locked cell ignores the call and stays visible; an open one takes the mark and hides.
    unpaid.SetBlockUsed(true);
    EXPECT_FALSE(unpaid.isUsed);
    EXPECT_TRUE(unpaid.Owner()->ActiveSelf());
    open.SetBlockUsed(true);
    EXPECT_TRUE(open.isUsed);
    EXPECT_FALSE(open.Owner()->ActiveSelf());
}

TEST_F(GridRulesTest, BagButtonsCountPlacementsAndRefuseWhatCannotBePlanted) {
    Own(5001, 2008, 3);
    Own(5002, 9101, 2);
    Own(5003, 2001, 1);
    Open({{44, 5003}});
    // The bag has a fixed number of buttons, filled from the front: the three plants take indices
    // 0 to 2, so index 3 is the first empty one.
    ASSERT_EQ(panel->allButtons.size(), 150u);
    // A unit capacity of 4 still lets a size-8 plant stand once.
    GridEditButton& big = *ButtonOf(5001);
    EXPECT_EQ(big.cap, 1);
    EXPECT_EQ(big.capT->text, "1");
    EXPECT_FALSE(big.IsLock());
    EXPECT_TRUE(big.stars[2]->Owner()->ActiveSelf());
    EXPECT_FALSE(big.stars[3]->Owner()->ActiveSelf());
    GridEditButton& seed = *ButtonOf(5002);
    // Rank 2 reads as level 20, and a unit that cannot be planted shows N in place of a count.
    EXPECT_EQ(seed.lvT->text, "Lv.20");
    EXPECT_EQ(seed.capT->text, "N");
    EXPECT_TRUE(seed.IsLock());
    // One of four placements is on the board.
    GridEditButton& small = *ButtonOf(5003);
    EXPECT_EQ(small.unitNum, 3);
    EXPECT_EQ(small.capT->text, "3");
    // The rest of the bag is empty, and a copy sits a button width (x 1.1) to the right.
    EXPECT_TRUE(panel->allButtons[3]->IsLock());
    EXPECT_FLOAT_EQ(panel->allButtons[1]->Owner()->Position().x, 100.0f + 110.0f);
    EXPECT_FLOAT_EQ(panel->allButtons[5]->Owner()->Position().y, 500.0f - 110.0f);
    // Index 5 starts a new row, so a row holds five. Index 15 starts a new page of three rows,
    // 1080 to the right, which equals the screen width set by the fixture.
    EXPECT_FLOAT_EQ(panel->allButtons[15]->Owner()->Position().x, 100.0f + 1080.0f);
}

// Needs no garden, so it runs without the fixture.
TEST(GridParamTest, AFreshCellHasRankOne) { EXPECT_EQ(GridParam{}.rank, 1); }

}  // namespace
}  // namespace gardentest
