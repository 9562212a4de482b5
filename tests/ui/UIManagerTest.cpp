// The hub: which hub is the scene's, the canvas factor, the home block, the garden
// editor's wait for the zone, and the raid start with its scan.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "garden/GridEditPanel.h"
#include "stage/GameManager.h"
#include "stage/ZoneManager.h"
#include "ui/SimpleBlink.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using S = MessagePanel::State;

class UIManagerTest : public UiFixture {
protected:
    void TearDown() override {
        // The fixture's own teardown names only UIManager::instance, so this static is cleared
        // here, before the host and its objects go, to keep a GameManager made in one test out of
        // the next.
        GameManager::instance = nullptr;
        UiFixture::TearDown();
    }
};

// Two hubs wake in one scene and the earlier one keeps the instance. The instance then reads as
// empty once that scene is unloaded, which lets the hub of the next scene take it.
TEST_F(UIManagerTest, FirstHubOfASceneIsTheInstanceUntilItsSceneGoes) {
    engine::World& world = *engine::World::Current();
    engine::Scene* first = world.CreateScene("Lobby");
    world.SetActiveScene(first);
    // The scene gets a canvas of its own, made after the scene became active. The fixture's canvas
    // was made in SetUp, before this scene existed, so a hub under it would not go away with the
    // scene.
    engine::SceneObject* lobbyCanvas = engine::SceneObject::Create("Canvas");
    UIManager* one = MakeHub(UIManager::UseType::Lobby, lobbyCanvas);
    UIManager* two = MakeHub(UIManager::UseType::Lobby, lobbyCanvas);
    EXPECT_EQ(UIManager::instance.Get(), one);
    EXPECT_NE(one, two);

    engine::Scene* second = world.CreateScene("Main");
    world.SetActiveScene(second);
    world.UnloadScene(first);
    EXPECT_FALSE(UIManager::instance);
    // The returned pointer is used here rather than the fixture's hub field, because MakeHub fills
    // that field only once and it still points at the first lobby hub, which has been unloaded.
    UIManager* battle = MakeHub(UIManager::UseType::Main, engine::SceneObject::Create("Canvas"));
    EXPECT_EQ(UIManager::instance.Get(), battle);
    EXPECT_FALSE(battle->GetShowResult());
}

// The factor is the inverse of the canvas scale: 1 / 0.5 gives 2. Screen size and scale are set
// before the hub is made, and no frame runs before the values are read.
TEST_F(UIManagerTest, CanvasFactorAndUnitFlyPointComeFromTheScreen) {
    // The height is deliberately no multiple of 5: a floating-point division would give 384.4 and
    // fail the check below.
    engine::Device::SetScreenSize(1080, 1922);
    canvas->SetLocalScale({0.5f, 0.5f, 1.0f});
    UIManager* made = MakeHub(UIManager::UseType::Main);
    EXPECT_FLOAT_EQ(made->GetCanvasScaleFactor(), 2.0f);
    // Integer division: 1922 / 5 is 384.
    EXPECT_FLOAT_EQ(made->spawnUnitPos.y, -384.0f);
}

// Each hide adds twice the screen width to x, even when the block is already away: 300 + 2 * 1000
// = 2300, then 4300. A show goes back to the starting 300 directly, however many hides came before
// it.
TEST_F(UIManagerTest, HomeBlockSlidesAwayTwoScreensEachTimeAndComesBackInOneStep) {
    engine::Device::SetScreenSize(1000, 1800);
    engine::SceneObject* home = engine::SceneObject::Create("homeInfo", canvas);
    home->SetPosition({300.0f, 1500.0f, 0.0f});
    engine::SceneObject* shortcuts = engine::SceneObject::Create("shortCutGroup", canvas);
    // Starts inactive so that the final check can only pass if showing the panels switches the
    // group on; the hides must leave it off.
    shortcuts->SetActive(false);
    MakeHub(UIManager::UseType::Lobby, nullptr, [&](UIManager& h) {
        h.homeInfo = home;
        h.shortCutGroup = shortcuts;
    });
    hub->ToggleAllStaticPanel(false);
    EXPECT_FLOAT_EQ(home->Position().x, 2300.0f);
    hub->ToggleAllStaticPanel(false);
    EXPECT_FLOAT_EQ(home->Position().x, 4300.0f);
    EXPECT_FALSE(shortcuts->ActiveSelf());
    hub->ToggleAllStaticPanel(true);
    EXPECT_FLOAT_EQ(home->Position().x, 300.0f);
    EXPECT_TRUE(shortcuts->ActiveSelf());
}

// The bottom bar hides during the call itself, but the editor has to wait for two things: a
// GameManager must exist and its isSetPointer must be true. Each stage runs 30 frames with one
// condition still unmet, to show that waiting alone does not open the editor.
TEST_F(UIManagerTest, GardenEditorOpensOnTheFrameTheZoneHasItsPointer) {
    engine::SceneObject* editorObject = engine::SceneObject::Create("GridEditPanel", canvas);
    editorObject->SetActive(false);
    auto* editor = editorObject->AddComponent<GridEditPanel>();
    engine::SceneObject* bottom = engine::SceneObject::Create("lobbyBottom", canvas);
    MakeHub(UIManager::UseType::Lobby, nullptr, [&](UIManager& h) {
        h.gridPanel = editor;
        h.lobbyBottom = bottom;
    });
    hub->ShowEditGridPanel();
    EXPECT_FALSE(bottom->ActiveSelf());
    Frames(30);
    EXPECT_FALSE(editor->IsOpen());
    auto* world = engine::SceneObject::Create("GameManager")->AddComponent<GameManager>();
    Frames(30);
    EXPECT_FALSE(editor->IsOpen());
    // The wait looks at the flag again on each frame, so one frame is enough after it turns true.
    world->isSetPointer = true;
    Frames(1);
    EXPECT_TRUE(editor->IsOpen());
    EXPECT_FALSE(editor->IsTutoGrid());
    EXPECT_TRUE(editorObject->ActiveSelf());
}

// CheckNewPost sets the blink from whether the posts list is empty. With one post it runs; with
// none it stops, and the button stays active at full alpha rather than being hidden.
TEST_F(UIManagerTest, PostButtonBlinksWhileMailWaits) {
    engine::SceneObject* post = engine::SceneObject::Create("postBtn", canvas);
    auto* image = post->AddComponent<engine::Image>();
    auto* blink = post->AddComponent<SimpleBlink>();
    blink->bType = SimpleBlink::BlinkType::Image;
    MakeHub(UIManager::UseType::Lobby, nullptr, [&](UIManager& h) { h.postBtn = post; });
    User().userData->posts.push_back(PostData{});
    hub->CheckNewPost();
    EXPECT_TRUE(blink->isRun);
    User().userData->posts.clear();
    hub->CheckNewPost();
    EXPECT_FALSE(blink->isRun);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(post->ActiveSelf());
}

// Shared start for the raid tests: a woken lobby hub and a player with 1000 gold. Stamina is left
// to each test, since it decides whether a raid may start.
class RaidStartTest : public UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        MakeHub(UIManager::UseType::Lobby);
        Frames(1);
        User().userData->player.staminaUt = kNow;
        User().userData->player.gold = 1000;
        // The raid is fought on the player's own farm.
        User().userData->farms.push_back({901, 1});
        // Must match a zone the fixture's tables know: 901 is the id in its zone table, with the
        // scene Farm_901.
        User().userData->player.farm = 901;
    }
};

// Checks both sides of the stamina limit. With 1 the refusal opens and nothing is sent; with 2 the
// scan request goes out and no popup shows.
TEST_F(RaidStartTest, TwoStaminaStartTheScanAndOneOpensTheRefusal) {
    User().userData->player.stamina = 1;
    hub->StartPlotStorm();
    EXPECT_TRUE(driver.IsShown(kPopup));
    // The placeholders stay in the text because this message is shown without arguments.
    EXPECT_EQ(Shown(kBase + "notice"), "#1010604 {0}|{1}|{2}|{3}");
    // A few frames give a request time to reach the loopback server, so that the empty list means
    // none was sent.
    host->RunFrames(5);
    EXPECT_TRUE(game.RequestsTo("scan").empty());

    // The refusal is closed first; otherwise the later check that no popup is shown would still
    // see this one.
    Popup().ShowMessagePanel(S::Close);
    User().userData->player.stamina = 2;
    hub->StartPlotStorm();
    // The request crosses a real loopback connection, so its arrival frame is not fixed. The
    // ASSERT also guards the [0] below against an empty list.
    ASSERT_TRUE(host->RunUntil([&] { return !game.RequestsTo("scan").empty(); }, 200));
    EXPECT_FALSE(driver.IsShown(kPopup));
    EXPECT_NE(game.RequestsTo("scan")[0].body.find("\"uid\":0"), std::string::npos) << game.RequestsTo("scan")[0].body;
}

// Answers are handed straight to Server_OnScan, without a request. Each grid entry places one
// unit: idx picks from the units list and slot is its position. So idx 1 with slot 12 picks the
// second unit, 1203, giving {1203, 12}. The result follows the order of the grids, not of the
// units.
TEST_F(RaidStartTest, ScanAnswersFillTheOpponentAndMoveToTheRaid) {
    struct Case {
        const char* name;
        std::string answer;
        int64_t gold;
        std::vector<std::pair<int32_t, int>> units;  // unit id, slot
    };
    // Left open on purpose: each case appends its own gold and grids and the closing brace.
    const std::string head = R"({"err":0,"exp":900,"face":1201,"farm":3,"league":2,"lootEl":40,"lootGold":700,)"
                             R"("nick":"Foe#77","score":1250,"uid":4242,"avatars":[{"id":101,"exp":5,"rank":2,"buff":"01"}],)"
                             R"("units":[{"id":1001,"exp":10,"rank":1,"buff":""},{"id":1203,"exp":20,"rank":3,"buff":"52"}],)";
    // Gold -1 means no change, so the player keeps 1000. Units without a grid entry are left out,
    // a unit named twice appears twice, and an idx outside the list is skipped while the entries
    // after it still count.
    const std::vector<Case> cases = {
        {"gold unchanged", head + R"("gold":-1,"grids":[{"idx":1,"slot":12},{"idx":0,"slot":30}]})", 1000,
         {{1203, 12}, {1001, 30}}},
        {"gold after the price", head + R"("gold":500,"grids":[{"idx":0,"slot":5}]})", 500, {{1001, 5}}},
        {"no grids: no defenders", head + R"("gold":-1,"grids":[]})", 1000, {}},
        {"one unit twice", head + R"("gold":-1,"grids":[{"idx":1,"slot":1},{"idx":1,"slot":2}]})", 1000,
         {{1203, 1}, {1203, 2}}},
        {"index beyond the units", head + R"("gold":-1,"grids":[{"idx":7,"slot":1},{"idx":0,"slot":2}]})", 1000,
         {{1001, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gold, play type and opponent are reset for each case, because the case before has
        // changed all three.
        User().userData->player.gold = 1000;
        Data().SetCurrentPlayType(ZonePlayType::None);
        Data().GetScanEnemyData() = ScanEnemyInfo{};
        hub->Server_OnScan(c.answer);
        const ScanEnemyInfo& foe = Data().GetScanEnemyData();
        EXPECT_EQ(User().Gold(), c.gold);
        EXPECT_EQ(foe.uid, 4242);
        EXPECT_EQ(foe.nick, "Foe#77");
        EXPECT_EQ(foe.score, 1250);
        EXPECT_EQ(foe.lootGold, 700);
        EXPECT_EQ(foe.farm, 3);
        // The size is asserted before the loop, which indexes both lists by the same i.
        ASSERT_EQ(foe.units.size(), c.units.size());
        for (size_t i = 0; i < c.units.size(); ++i) {
            EXPECT_EQ(foe.units[i].id, c.units[i].first);
            EXPECT_EQ(foe.units[i].slot, c.units[i].second);
        }
        ASSERT_EQ(foe.avatars.size(), 1u);
        // The answer gives avatars no slot, so the field reads 0.
        EXPECT_EQ(foe.avatars[0].slot, 0);
        EXPECT_EQ(foe.avatars[0].buff, "01");
        EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::PlotStorm);
    }
}

// The answer carries a gold and a uid that differ from the current ones, 5 against 1000 and 4242
// against 9, so taking over either despite the error would show.
TEST_F(RaidStartTest, AnErrorAnswerOpensReturnTitleAndChangesNothing) {
    Data().GetScanEnemyData().uid = 9;
    hub->Server_OnScan(R"({"err":7,"gold":5,"uid":4242,"grids":[]})");
    EXPECT_TRUE(driver.IsShown(kPopup));
    EXPECT_EQ(Popup().curState, S::ReturnTitle);
    EXPECT_EQ(User().Gold(), 1000);
    EXPECT_EQ(Data().GetScanEnemyData().uid, 9);
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::None);
}

// Offline, StartPlotStorm moves to the raid within the call, with no answer to wait for. Calling
// Server_Scan directly while offline must not send anything either.
TEST_F(RaidStartTest, OfflineRaidsStartWithoutAScan) {
    SetOffline(true);
    User().userData->player.stamina = 5;
    hub->StartPlotStorm();
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::PlotStorm);
    hub->Server_Scan(0);
    host->RunFrames(5);
    EXPECT_TRUE(game.RequestsTo("scan").empty());
}

TEST_F(RaidStartTest, RescansAskForTheirOwnOpponentOnlyInARaid) {
    // The lucky box's ad in an Adventure stage pays out as a rescan: no move to a raid.
    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    hub->RunRescan(true);
    host->RunFrames(5);
    EXPECT_TRUE(game.RequestsTo("scan").empty());
    EXPECT_EQ(Data().CurrentPlayType(), ZonePlayType::Adventure);

    Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    hub->RunRescan(false);
    hub->RunRescan(true);
    // Waits for both requests, one from each value of the RunRescan flag.
    ASSERT_TRUE(host->RunUntil([&] { return game.RequestsTo("scan").size() == 2; }, 200));
    // Both are in flight at once: the server may see them in either order.
    std::vector<std::string> bodies;
    for (const auto& request : game.RequestsTo("scan")) bodies.push_back(request.body);
    // Sorted as text, the body with -1 comes before the one with -2, which makes the comparison
    // independent of arrival order.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{R"({"uid":-1})", R"({"uid":-2})"}));
}

}  // namespace
}  // namespace uitest
