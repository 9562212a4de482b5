// The pre-battle board on a 10 x 10 battlefield: league points, loot and stars, the
// opponent's garden with footprints and rocks, the tutorial opponent and the answers.
#include <gtest/gtest.h>

#include <limits>

#include <set>
#include <utility>

#include "core/formulas/GameUtil.h"
#include "engine/log/Log.h"
#include "screens/ScanPannel.h"
#include "server/AnswerLimits.h"
#include "stage/ZoneManager.h"
#include "stage/GameManager.h"
#include "stage/GridMainControl.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// One companion row of the table as JSON. The size travels in the weight as 100 plus size, so size
// 4 gives 104; the footprint test expects companion 7004, built that way, to cover four cells.
std::string Companion(int32_t id, int32_t size) {
    return R"({"id":)" + std::to_string(id) + R"(,"weight":)" + std::to_string(100 + size) +
           R"(,"elValue":1,"rankCap":5,"body":"Body","face":)" + std::to_string(id) + "}";
}

// Ten rows of ten. CellPos has the row length 10 written in, so a change here has to be matched
// there and in the cell numbers the tests use.
constexpr int32_t kCells = 100;

// SetUp leaves the board built but not filled. A test first writes the opponent through Enemy(),
// then calls SetScanPannel, which turns those values into pools, texts, monsters and rocks; values
// set after that call are not on the board.
class ScanPannelTest : public ScreensFixture {
protected:
    void SetUp() override {
        // Goes first because MakeBoard needs the hub and canvas that the base fixture makes. Only
        // the companion table is replaced; other paths fall back to the plain UI fixture's tables.
        SetUpWith({{"tables/companion_table", R"({"companions":[)" + Companion(5001, 1) + "," +
                                                  Companion(5201, 1) + "," + Companion(7004, 4) + "]}"}});
        SetOffline(true);
        // The default for the tests here; the adventure tests switch the type before they fill the
        // board.
        Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
        MakeWorld();
        MakeBoard();
    }

    void TearDown() override {
        // The instance is static and would outlast this test's world, so it is cleared before the
        // base fixture takes the scene down.
        GameManager::instance = nullptr;
        ScreensFixture::TearDown();
    }

    // The world manager stays asleep: only its fields and the clear rule are used.
    void MakeWorld() {
        engine::SceneObject* object = engine::SceneObject::Create("World");
        object->SetActive(false);
        world = object->AddComponent<GameManager>();
        world->uType = GameManager::UseType::Main;
        GameManager::instance = world;
        auto* blocks = engine::SceneObject::Create("Blocks", object)->AddComponent<GridMainControl>();
        // The position in allLocs is the cell number a defender names, so the cells have to be
        // added in ascending order.
        for (int32_t i = 0; i < kCells; ++i) {
            engine::SceneObject* cell = engine::SceneObject::Create("cell" + std::to_string(i), object);
            cell->SetPosition(CellPos(i));
            blocks->allLocs.push_back(cell);
        }
        // Four cells beyond the field, at x -1 to -4 and z -1. Their negative coordinates cannot
        // be mistaken for a field cell in RockCells.
        for (int32_t i = 0; i < 4; ++i) {
            engine::SceneObject* cell = engine::SceneObject::Create("out" + std::to_string(i), object);
            cell->SetPosition({-1.0f - static_cast<float>(i), 0.0f, -1.0f});
            blocks->outLocs.push_back(cell);
        }
        world->blockManager = blocks;
        world->monContainer = engine::SceneObject::Create("Monsters", object);
        body = engine::SceneObject::Create("BodyTemplate");
        body->SetActive(false);
    }

    void MakeBoard() {
        engine::SceneObject* object = Object("ScanPannel", canvas);
        board = object->AddComponent<ScanPannel>();
        hub->scanManager = board;
        board->elNumT = TextAt("elNumT", object);
        board->goldNumT = TextAt("goldNumT", object);
        board->elBar = Object("elBar", object);
        board->goldBar = Object("goldBar", object);
        board->enemyLvT = TextAt("enemyLvT", object);
        board->addPointT = TextAt("addPointT", object);
        board->minusPointT = TextAt("minusPointT", object);
        engine::SceneObject* feeGroup = Object("feeGroup", object);
        board->adventurePayT = TextAt("adventurePayT", Object("fee", feeGroup));
        // The text gets a parent of its own because the board hides the whole stamina group, which
        // the adventure test reads through Parent().
        board->staminaT = TextAt("staminaT", Object("stamina", object));
        board->rescanBtn = ButtonAt("rescanBtn", object, [] {});
        board->tipBtn = ButtonAt("tipBtn", object, [] {});
        // A single inactive template, so whichever rock the board picks, it is this one.
        engine::SceneObject* rock = engine::SceneObject::Create("RockTemplate");
        rock->SetActive(false);
        board->rocks = {rock};
        rockContainer = engine::SceneObject::Create("Rocks");
        board->rockContainer = rockContainer;
    }

    // Row by row along x: cell 45 lies at x 5, z 4. The integer division drops the remainder
    // before the conversion to float.
    static glm::vec3 CellPos(int32_t i) { return {static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)}; }

    ScanEnemyInfo& Enemy() { return Data().GetScanEnemyData(); }

    // The cells that hold a rock, as x and z pairs. Two rocks on one cell merge in the set, so the
    // footprint test also checks the number of children.
    std::set<std::pair<int, int>> RockCells() const {
        std::set<std::pair<int, int>> cells;
        for (int i = 0; i < rockContainer->ChildCount(); ++i) {
            const engine::SceneObject* rock = rockContainer->Child(i);
            cells.insert({static_cast<int>(rock->Position().x), static_cast<int>(rock->Position().z)});
        }
        return cells;
    }

    GameManager* world = nullptr;
    ScanPannel* board = nullptr;
    engine::SceneObject* body = nullptr;
    engine::SceneObject* rockContainer = nullptr;
};

// Here d is the opponent's score minus the player's 1000. One board is filled again for each case,
// so points and texts left from the case before must be overwritten.
TEST_F(ScanPannelTest, LeaguePointsFollowTheScoreDifference) {
    struct Case {
        int32_t d;
        int32_t win, lose;
        std::string add, minus;
    };
    // The gain steps from 10 to 11 between 44 and 45, where the loss is still 10. At -450 the gain
    // has reached 0 and stays there at -500, while the loss goes on from 19 to 20. A gain of zero
    // prints as +00, a loss of zero as 00 without a sign.
    const Case cases[] = {
        {0, 10, -10, "(+10 / ", "-10)"}, {44, 10, -10, "(+10 / ", "-10)"},  {45, 11, -10, "(+11 / ", "-10)"},
        {-44, 10, -10, "(+10 / ", "-10)"}, {-450, 0, -19, "(+00 / ", "-19)"}, {-500, 0, -20, "(+00 / ", "-20)"},
        {500, 21, 0, "(+21 / ", "00)"},
    };
    User().SetBattlePoint(1000);
    for (const Case& c : cases) {
        Enemy().score = 1000 + c.d;
        board->SetScanPannel();
        EXPECT_EQ(board->WinPoint(), c.win) << c.d;
        EXPECT_EQ(board->LosePoint(), c.lose) << c.d;
        EXPECT_EQ(board->addPointT->text, c.add) << c.d;
        EXPECT_EQ(board->minusPointT->text, c.minus) << c.d;
    }
}

// ApplyRushPool adds to the loot while the pools keep their full size, so shares are measured
// against the starting 100 and 5000. The better share decides the stars: 100 % gives three, 80 %
// two, 79 % one.
TEST_F(ScanPannelTest, TheRaidIsWonWhenTheSecondPoolEmptiesAndStarsTakeTheBestShare) {
    Enemy().lootEl = 100;
    Enemy().lootGold = 5000;
    board->SetScanPannel();
    EXPECT_EQ(board->goldNumT->text, "5000");
    board->ApplyRushPool(100, 0);
    EXPECT_EQ(board->elNumT->text, "0");
    EXPECT_FALSE(world->CheckIsClearStage());
    board->ApplyRushPool(0, 3950);
    EXPECT_EQ(board->GetClearStarRush(), 3);  // element 100 %, gold 79 %
    // 3950 and 1049 make 4999 of 5000: one gold left is enough to keep the stage from being
    // cleared.
    board->ApplyRushPool(0, 1049);
    EXPECT_EQ(board->goldNumT->text, "1");
    EXPECT_FALSE(world->CheckIsClearStage());
    board->ApplyRushPool(0, 1);
    EXPECT_TRUE(world->CheckIsClearStage());
    EXPECT_EQ(board->elementLoot, 100);
    EXPECT_EQ(board->goldLoot, 5000);

    struct Stars {
        int32_t el, gold;
        int8_t stars;
    };
    // 2499 of 5000 is just under half and earns no star. The loot is set directly here, so each
    // case stands apart from the raid above.
    for (const Stars& c : {Stars{0, 3950, 1}, Stars{79, 0, 1}, Stars{80, 0, 2}, Stars{0, 2499, 0}, Stars{0, 0, 0}}) {
        board->elementLoot = c.el;
        board->goldLoot = c.gold;
        EXPECT_EQ(board->GetClearStarRush(), c.stars) << c.el << " " << c.gold;
    }
    board->elementPool = 0;
    board->elementLoot = 100;
    board->goldLoot = 0;
    EXPECT_EQ(board->GetClearStarRush(), 0);  // an empty pool counts as nothing looted

    // Past 21.4 M looted a 32-bit percent product would wrap negative; a looted-out
    // pool near the top of the range still counts whole, and adding to it saturates.
    board->goldPool = 30000000;
    // 30,000,000 times 100 is 3,000,000,000, above the 32-bit limit of 2,147,483,647.
    board->goldLoot = 30000000;
    EXPECT_EQ(board->GetClearStarRush(), 3);
    board->ApplyRushPool(0, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(board->goldLoot, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(board->GetClearStarRush(), 3);
}

// Elements: half the cap is 50, more than the pool of 10, so the bar shows 10 / 50 = 0.2. Gold:
// half the cap is 2000, less than the pool of 5000, so the pool itself is the span and the bar is
// full.
TEST_F(ScanPannelTest, BarsSpanTheLargerOfThePoolAndHalfTheHarvestCap) {
    Enemy().exp = 0;  // level 1: caps 100 and 4000
    Enemy().lootEl = 10;
    Enemy().lootGold = 5000;
    board->SetScanPannel();
    EXPECT_EQ(board->lootCaps, (std::array<int32_t, 2>{50, 5000}));
    EXPECT_FLOAT_EQ(board->elBar->LocalScale().x, 0.2f);
    EXPECT_FLOAT_EQ(board->goldBar->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(board->goldBar->LocalScale().y, 1.0f);
}

TEST_F(ScanPannelTest, AFootprintKeepsRocksOffItsCellsAndBadCellsAreSkipped) {
    Data().AddEditUnit(7004, body);
    // The last value is the cell. 120 lies past the last cell, 99, and 9999 is not in the
    // companion table, so only the first defender can be placed.
    Enemy().units = {DefenseUnit{7004, 0, 1, "", 45}, DefenseUnit{7004, 0, 1, "", 120},
                     DefenseUnit{9999, 0, 1, "", 12}};
    engine::LogCapture capture;
    board->SetScanPannel();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cell 120")) << capture.Joined();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "unknown defender 9999")) << capture.Joined();
    const auto rocks = RockCells();
    // A two by two block: the named cell 45, its neighbour 44, and the cells 35 and 34 one row
    // lower.
    for (int32_t covered : {45, 44, 35, 34}) {
        EXPECT_FALSE(rocks.count({covered % 10, covered / 10})) << covered;
    }
    EXPECT_TRUE(rocks.count({2, 1}));  // the unknown defender's cell is left empty
    // 96 uncovered field cells and the 4 outside cells get one rock each.
    EXPECT_EQ(rockContainer->ChildCount(), kCells - 4 + 4);
    ASSERT_EQ(world->monContainer->ChildCount(), 1);
    EXPECT_EQ(world->monContainer->Child(0)->Position(), CellPos(45) + glm::vec3(-0.5f, 0.0f, 0.5f));
    EXPECT_EQ(world->allEnemyNum, 1);
}

// The test gives the opponent no units and no loot, so the six monsters, the pool and the caps
// come from the tutorial's own setup.
TEST_F(ScanPannelTest, TheTutorialOpponentStartsTheRaidAtOnce) {
    Data().isTutoMode = true;
    Data().AddEditUnit(5001, body);
    Data().AddEditUnit(5201, body);
    Enemy().avatars = {DefenseUnit{101, 0, 1, "", 0}};
    board->SetScanPannel();
    EXPECT_EQ(world->monContainer->ChildCount(), 6);
    EXPECT_EQ(world->allEnemyNum, 6);
    EXPECT_EQ(board->lootCaps, (std::array<int32_t, 2>{100, 10000}));
    EXPECT_EQ(board->goldPool, 5000);
    EXPECT_EQ(board->enemyLvT->text, "Lv." + std::to_string(GameUtil::CalUserLevel(2000)) + " ");
    EXPECT_FALSE(board->Owner()->ActiveSelf());  // scan mode 1 hides the board
    EXPECT_FALSE(board->tipBtn->Owner()->ActiveSelf());
}

TEST_F(ScanPannelTest, AnAdventureAnswerWithoutGoldLeavesTheBoardUp) {
    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    board->SetScanPannel();
    EXPECT_FALSE(board->rescanBtn->Owner()->ActiveSelf());
    EXPECT_FALSE(board->staminaT->Owner()->Parent()->ActiveSelf());
    SetOffline(false);
    // The error code is 0, yet the negative gold keeps the battle from starting. The second answer
    // hides the board and leaves Gold() at 700, without the 30 of dropGold added.
    board->Server_OnAdventure(R"({"err":0,"gold":-1})");
    EXPECT_TRUE(board->Owner()->ActiveSelf());
    board->Server_OnAdventure(R"({"err":0,"gold":700,"dropGold":30})");
    EXPECT_EQ(User().Gold(), 700);
    EXPECT_FALSE(board->Owner()->ActiveSelf());
}

// Two billion gem boxes: the stage drops as many as a stage can hand out, and the
// battle starts with the fee the server took.
TEST_F(ScanPannelTest, AnAdventureAnswerPastTheDropBoxBoundStartsWithTheBoundsBoxes) {
    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    board->SetScanPannel();
    SetOffline(false);
    engine::LogCapture capture;
    // Each count fits in 32 bits, but their sum of four billion does not. The excess is cut with a
    // warning and does not reject the answer.
    board->Server_OnAdventure(R"({"err":0,"gold":650,"dropGem":2000000000,"dropTStone":2000000000})");
    EXPECT_EQ(User().Gold(), 650);
    EXPECT_FALSE(board->Owner()->ActiveSelf());
    // An ASSERT, since the next line dereferences the manager.
    ASSERT_NE(GameInstance::ZoneManager(), nullptr);
    EXPECT_EQ(GameInstance::ZoneManager()->dropBoxs.size(), static_cast<size_t>(kMaxDropBoxes));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "WWWPacketAdventureRes cut: drop boxes"));
}

TEST_F(ScanPannelTest, TheOpponentHintIsShownOnce) {
    board->SetScanPannel();
    // Without this check the last expectation would also pass for a button that had never been
    // shown.
    ASSERT_TRUE(board->tipBtn->Owner()->ActiveSelf());
    board->EnemyInfoTip();
    EXPECT_TRUE(Data().GetFirstGuides(FirstCheck::EnemyInfo));
    EXPECT_FALSE(board->tipBtn->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace screentest
