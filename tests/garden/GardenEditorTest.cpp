// The editor: building the board, dragging plants on and taking them back, saving the
// layout, unlocking cells and the tutorial garden.
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "tests/garden/GardenFixture.h"

namespace gardentest {
namespace {

using S = MessagePanel::State;

// Exercises the garden editor from an opened board to the saved layout. A typical case owns
// plants, opens the editor on a stored layout, drags a footprint over a cell, plants it with
// SetAddUnitBody and then saves or leaves. The edit lives in the panel's curGrids and editBodys,
// while User().grids holds the stored layout and changes only when a save goes through.
// DefenseBodies and Stored read the two results of a save: what was sent to the server and what
// was kept for the player.
class GardenEditorTest : public GardenFixture {
protected:
    std::vector<std::string> DefenseBodies() {
        std::vector<std::string> bodies;
        for (const auto& r : game.RequestsTo("defense")) bodies.push_back(r.body);
        return bodies;
    }
    // Copied into an ordered map, so comparisons do not depend on the order in which the grids are
    // iterated.
    std::map<int32_t, int64_t> Stored() {
        std::map<int32_t, int64_t> layout;
        User().grids.IterateKeyValue([&](const int32_t& c, const int64_t& p) { layout[c] = p; });
        return layout;
    }
};

// Plant 5001 is stored on two cells, and its steps count up in cell order: 1 at 45, 2 at 55. Being
// size 2, it also covers the cell before each anchor, so 44 and 54 get id 1, the mark of a covered
// cell rather than a plant id.
TEST_F(GardenEditorTest, OpeningBuildsBodiesStepsAndCoveredCellsFromTheStoredLayout) {
    Own(5001, 2002);
    Own(5003, 2001);
    Open({{45, 5001}, {55, 5001}, {66, 5003}});
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->curGrids[45].step, 1);
    EXPECT_EQ(panel->curGrids[55].step, 2);
    EXPECT_EQ(panel->curGrids[44].id, 1);
    EXPECT_EQ(panel->curGrids[54].id, 1);
    EXPECT_EQ(BodiesStanding(), 3);
    EXPECT_FALSE(panel->allBlocks[44]->Owner()->ActiveSelf());
    const PlayerParams* body = panel->editBodys[1]->GetComponent<PlayerParams>();
    EXPECT_EQ(body->index, 5001);
    EXPECT_EQ(body->defStep, 2);
    EXPECT_EQ(body->editStep, 2);
    // The body stands between its two cells and carries no rigid body.
    EXPECT_EQ(panel->editBodys[1]->Position(), glm::vec3(4.5f, 100.0f, 5.0f));
    EXPECT_EQ(panel->editBodys[1]->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(panel->gridInfoT->text, "(25/25)");
}

TEST_F(GardenEditorTest, ADragOverALockedCellShowsTheOverlapColourAndPlantsNothing) {
    Own(5001, 2002);
    Open();
    // Cell 33 is open, the cell before it (32) is locked.
    DragOver(2, 33);
    EXPECT_EQ(panel->actives, (std::vector<int32_t>{33, 32}));
    EXPECT_TRUE(panel->isInvalid);
    EXPECT_EQ(panel->allBlocks[33]->cover->color, panel->allBlocks[33]->overlabColor);
    EXPECT_FALSE(panel->SetAddUnitBody(5001));
    EXPECT_EQ(BodiesStanding(), 0);
    // The reset gives the cells of the last drag their plain cover colour back, so the next drag
    // starts from a clean board.
    panel->ResetActiveBlock();
    EXPECT_EQ(panel->allBlocks[33]->cover->color, panel->allBlocks[33]->coverColor);

    // Covers 35 and 34, both in the open block.
    DragOver(2, 35);
    EXPECT_FALSE(panel->isInvalid);
    EXPECT_EQ(panel->allBlocks[34]->cover->color, panel->allBlocks[34]->canUseColor);
}

// The bag button is not locked, so the drag itself can start. CheckIsInvalid accepts an empty
// footprint, which is why the refusal to plant is checked on its own.
TEST_F(GardenEditorTest, APlantOfSizeNineLightsNoCellAndCannotBePlanted) {
    Own(5001, 2009);
    Open();
    EXPECT_FALSE(ButtonOf(5001)->IsLock());
    DragOver(9, 44);
    EXPECT_TRUE(panel->actives.empty());
    EXPECT_EQ(panel->allBlocks[44]->cover->color, panel->allBlocks[44]->coverColor);
    EXPECT_FALSE(panel->SetAddUnitBody(5001));
}

TEST_F(GardenEditorTest, PlacingRemovingAndPlacingAgainGivesStepTwoAndRestoresTheBag) {
    Own(5001, 2001);
    Open();
    GridEditButton& button = *ButtonOf(5001);
    ASSERT_EQ(button.unitNum, 4);

    DragOver(1, 44);
    ASSERT_TRUE(panel->SetAddUnitBody(5001));
    // Planting a body and counting down the bag button are separate calls; a case that looks at
    // unitNum has to make both.
    button.SetUnitNum(false);
    EXPECT_EQ(panel->curGrids[44].id, 5001);
    EXPECT_EQ(panel->curGrids[44].step, 1);
    EXPECT_EQ(button.unitNum, 3);
    EXPECT_EQ(panel->editBodys.back()->GetComponent<PlayerParams>()->editStep, 1);
    // The element yield follows the edit at once, before anything is saved.
    EXPECT_GT(panel->elPerReady, 0);

    // Removal waits for the popup: the plant leaves the board only after OK, so the test runs
    // frames until the cell is empty. The button's count then returns to 4 without a call from
    // here.
    panel->RemovePlantedUnit(panel->editBodys.back().Get());
    EXPECT_TRUE(driver.IsShown(uitest::kPopup));
    ASSERT_TRUE(driver.Click(uitest::kOk));
    ASSERT_TRUE(host->RunUntil([&] { return panel->curGrids[44].id == 0; }, 120));
    EXPECT_EQ(button.unitNum, 4);
    EXPECT_EQ(panel->elPerReady, 0);
    EXPECT_TRUE(panel->allBlocks[44]->Owner()->ActiveSelf());

    DragOver(1, 45);
    ASSERT_TRUE(panel->SetAddUnitBody(5001));
    button.SetUnitNum(false);
    // The step goes on from the removed placement instead of starting again: the first stood as
    // step 1, so this one is 2 although it stands alone.
    EXPECT_EQ(panel->curGrids[45].step, 2);
    EXPECT_EQ(button.unitNum, 3);
}

TEST_F(GardenEditorTest, AnUnplantableUnitIsRefusedWithItsPopup) {
    Own(5002, 9101);
    Open();
    // Cell 44 is open and free, so the refusal is due to the unit and not to the footprint.
    DragOver(1, 44);
    EXPECT_FALSE(panel->SetAddUnitBody(5002));
    EXPECT_EQ(Popup().curState, S::CanNotPlanting);
}

TEST_F(GardenEditorTest, ASaveSendsTheDifferenceAndStoresTheLayout) {
    Own(5001, 2001);
    Own(5002, 2002);
    Own(5003, 2001);
    // 5003 stays, 5001 moves away from 66, 5002 moves from 56 to 35.
    Open({{44, 5003}, {56, 5002}, {66, 5001}});
    // Both old placements are removed first and the new ones planted in the order 35, 23. The
    // request still lists its slots by rising cell number, with addPlants in step with addSlots.
    panel->SetRemoveUnitBody(5001, 1, 0, 0);
    panel->SetRemoveUnitBody(5002, 1, 0, 0);
    DragOver(2, 35);
    ASSERT_TRUE(panel->SetAddUnitBody(5002));
    DragOver(1, 23);
    ASSERT_TRUE(panel->SetAddUnitBody(5001));
    EXPECT_TRUE(panel->CheckGridChanged());

    panel->SaveEdit();
    ASSERT_TRUE(host->RunUntil([&] { return !game.RequestsTo("defense").empty(); }, 200));
    // Cell 44 is in neither list because its plant did not change, and the covered cell 34 is not
    // sent: only anchors travel and are stored.
    EXPECT_EQ(DefenseBodies(), (std::vector<std::string>{R"({"addSlots":[23,35],"addPlants":[5001,5002],"delSlots":[56,66]})"}));
    EXPECT_EQ(Stored(), (std::map<int32_t, int64_t>{{23, 5001}, {35, 5002}, {44, 5003}}));
    EXPECT_FALSE(panel->CheckGridChanged());
}

// Offline nothing else keeps the layout: a restart reads it back from the player file.
TEST_F(GardenEditorTest, AnOfflineSaveKeepsTheLayoutAcrossARestart) {
    SetOffline(true);
    User().SetNick("farmer#1");
    Own(5001, 2001);
    Own(5002, 2002);
    Open({{44, 5001}});
    DragOver(2, 35);
    ASSERT_TRUE(panel->SetAddUnitBody(5002));
    panel->SaveEdit();
    host->RunFrames(5);
    EXPECT_TRUE(game.RequestsTo("defense").empty());

    // The layout in memory is emptied first, so the one expected below can only come from what
    // InitUserData reads back.
    User().grids.Clear();
    User().InitUserData();
    EXPECT_EQ(User().Nick(), "farmer");
    EXPECT_EQ(Stored(), (std::map<int32_t, int64_t>{{35, 5002}, {44, 5001}}));
}

TEST_F(GardenEditorTest, AnEmptyBoardIsNotSaved) {
    Own(5001, 2001);
    Open({{44, 5001}});
    panel->ClearEdit();
    EXPECT_EQ(BodiesStanding(), 0);
    // The save is refused with a popup before anything is sent, and the stored layout keeps the
    // plant that ClearEdit took off the board.
    panel->SaveEdit();
    EXPECT_EQ(Popup().curState, S::EmptyGridSave);
    host->RunFrames(5);
    EXPECT_TRUE(game.RequestsTo("defense").empty());
    EXPECT_EQ(Stored(), (std::map<int32_t, int64_t>{{44, 5001}}));
}

TEST_F(GardenEditorTest, ASaveWithoutChangesSendsNothingButSettlesTheStores) {
    Own(5001, 2001);
    // Set before the editor opens, so the stores have 100 seconds of growth to settle.
    User().userData->player.productUt = kNow - 100;
    Open({{44, 5001}});
    // With a yield of zero the checks below would compare 0 with 0 and prove nothing.
    ASSERT_GT(panel->elPerSec, 0);
    const int64_t grown = static_cast<int64_t>(panel->elPerSec) * 100;
    panel->SaveEdit();
    host->RunFrames(5);
    EXPECT_TRUE(game.RequestsTo("defense").empty());
    // The growth is elPerSec x 100. It must reach both the panel and the player data, and both
    // clocks move to now, so the same seconds are not counted twice.
    EXPECT_EQ(panel->elementHarvest, grown);
    EXPECT_EQ(panel->harvestUt, kNow);
    EXPECT_EQ(User().userData->player.productUt, kNow);
    EXPECT_EQ(User().userData->player.harvestEl, grown);
}

TEST_F(GardenEditorTest, LeavingWithChangesAsksWhetherToSave) {
    Own(5001, 2001);
    Open();
    DragOver(1, 44);
    ASSERT_TRUE(panel->SetAddUnitBody(5001));
    panel->HideGridPanel();
    EXPECT_EQ(Popup().curState, S::CheckSaveEdit);
    // Cancel drops the edit: the panel closes, the bodies go, and the stored layout stays as empty
    // as it was on opening.
    ASSERT_TRUE(driver.Click(uitest::kCancel));
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(panel->editBodys.empty());
    EXPECT_EQ(User().grids.Count(), 0);
}

TEST_F(GardenEditorTest, AFarmLevelAnswerUnlocksTheNextCellsAndSetsTheGold) {
    User().userData->player.exp = 1000;
    User().userData->player.gold = 5000;
    Open();
    ASSERT_TRUE(panel->allBlocks[13]->isLock);
    // The gold comes from the answer. The 3400 agrees with the garden table: four cells at 400
    // make 1600, taken from 5000.
    game.AnswerOnce("farm-level", testsupport::ScriptedAnswer::Json(R"({"err":0,"gold":3400})"));
    panel->SetUnlockGrids();
    ASSERT_TRUE(host->RunUntil([&] { return User().GetFarm()->lv == 2; }, 200));
    for (int32_t cell : {13, 14, 15, 16}) {
        EXPECT_FALSE(panel->allBlocks[static_cast<size_t>(cell)]->isLock) << cell;
        EXPECT_FALSE(panel->allBlocks[static_cast<size_t>(cell)]->unlockBtn->ActiveSelf()) << cell;
    }
    EXPECT_EQ(User().Gold(), 3400);
    EXPECT_EQ(panel->curGoldT->text, "3400");
    // The 25 cells of the first garden row and the 4 of the second.
    EXPECT_EQ(panel->validGrids.size(), 29u);
}

TEST_F(GardenEditorTest, AnInvalidFarmLevelAnswerLeavesTheCellsLocked) {
    User().userData->player.exp = 1000;
    User().userData->player.gold = 5000;
    Open();
    game.AnswerOnce("farm-level", testsupport::ScriptedAnswer::Json(R"({"err":7})"));
    panel->SetUnlockGrids();
    ASSERT_TRUE(host->RunUntil([&] { return !game.RequestsTo("farm-level").empty(); }, 200));
    // The wait above ends once the request is seen; these frames give the refusal time to arrive
    // before the checks that nothing changed.
    host->RunFrames(10);
    EXPECT_TRUE(panel->allBlocks[13]->isLock);
    EXPECT_EQ(User().GetFarm()->lv, 1);
    EXPECT_EQ(User().Gold(), 5000);
}

// The build goes by rising cell: 44 takes plant 5002, then the size 2 plant at 45 marks 44 as
// covered and replaces its id with 1. Both bodies stand, but 44 is no longer an anchor, so the
// save reports it as deleted.
TEST_F(GardenEditorTest, OverlappingStoredFootprintsKeepWhatTheIndexOrderLeaves) {
    Own(5001, 2002);
    Own(5002, 2001);
    // 5002 at 44 is covered by 5001 at 45; the next save drops it.
    Open({{44, 5002}, {45, 5001}});
    EXPECT_EQ(panel->curGrids[44].id, 1);
    EXPECT_EQ(BodiesStanding(), 2);
    panel->SaveEdit();
    ASSERT_TRUE(host->RunUntil([&] { return !game.RequestsTo("defense").empty(); }, 200));
    EXPECT_EQ(DefenseBodies(), (std::vector<std::string>{R"({"addSlots":[],"addPlants":[],"delSlots":[44]})"}));
}

TEST_F(GardenEditorTest, TheTutorialGardenStandsDownedWithoutBagOrHarvest) {
    Data().isTutoMode = true;
    Data().SetTutoUnits({2001, 2002});
    Own(200100, 2001);
    Own(200200, 2001);
    panel->SetTutoGridPanel();
    EXPECT_TRUE(panel->IsTutoGrid());
    std::vector<int32_t> anchors;
    for (int32_t i = 0; i < 100; ++i) {
        // Ids 0 and 1 mean an empty and a covered cell, so the bound of 10 leaves only cells that
        // hold a plant.
        if (panel->curGrids[static_cast<size_t>(i)].id > 10) anchors.push_back(i);
    }
    EXPECT_EQ(anchors, (std::vector<int32_t>{44, 45, 46, 53, 54, 56}));
    ASSERT_EQ(BodiesStanding(), 6);
    for (const auto& body : panel->editBodys) {
        EXPECT_EQ(body->GetComponent<PlayerParams>()->editStep, 3);
        EXPECT_EQ(body->GetComponent<PlayerParams>()->rank, 1);
    }
    EXPECT_FALSE(panel->plantingBtn->ActiveSelf());
    // Two parents up from the image is the harvest group and one up from the gold text is the
    // totals object, so these checks depend on the nesting made in MakePanel.
    EXPECT_FALSE(panel->harvestImg->Owner()->Parent()->Parent()->ActiveSelf());
    EXPECT_FALSE(panel->curGoldT->Owner()->Parent()->ActiveSelf());
}

TEST_F(GardenEditorTest, ABuildKeepsTheStoredDownedList) {
    Own(5001, 2001);
    // Stored before opening, because the build reads this list to give the body editStep 3.
    // Opening must neither rewrite the list nor leave entries in panel->downs.
    PrefsSave::SaveObjectArrayData(SaveKey::DOWNPLANT, std::vector<DownParam>{{5001, 1}});
    Open({{44, 5001}});
    EXPECT_EQ(panel->editBodys[0]->GetComponent<PlayerParams>()->editStep, 3);
    std::vector<DownParam> stored;
    PrefsSave::LoadObjectArrayData(SaveKey::DOWNPLANT, stored);
    EXPECT_EQ(stored, (std::vector<DownParam>{{5001, 1}}));
    EXPECT_TRUE(panel->downs.empty());
}

}  // namespace
}  // namespace gardentest
