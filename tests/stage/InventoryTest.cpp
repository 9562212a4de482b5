/*
 * Checks how a finished battle is settled with the server and how the lobby deck panel is laid out
 * and left. SetClearResult starts the exchange, Settle runs frames until no request is in flight,
 * and the tests then compare the bodies the loopback server received with the player's totals and
 * the shown result. Answers carry new totals, not gains, so earned gold is the difference from
 * what the player had. The deck tests build on the same fixture and add a card template, a start
 * button and a message panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/http/HttpRequest.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "screens/DeckEditPannel.h"
#include "screens/PlantControl.h"
#include "screens/ScanPannel.h"
#include "server/HttpManager.h"
#include "stage/DragScreenControl.h"
#include "stage/Inventory.h"
#include "tests/stage/OwnSpawnFixture.h"
#include "tests/support/GameServer.h"
#include "ui/MessagePanel.h"

namespace stagetest {
namespace {

using engine::SceneObject;
using testsupport::ScriptedAnswer;

// The deck panel of a battle scene online against the loopback game server; the
// player starts from the shipped start data (1000 gold, 100 element, 100 gems).
class InventoryTest : public OwnSpawnFixture {
protected:
    void SetUp() override {
        OwnSpawnFixture::SetUp();
        // Gives the shared client a short wait at the start of each frame, so answers from the
        // loopback server can arrive while frames run quickly.
        host->AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
        engine::HttpClient::Shared().PollEachFrame(*host);
        ASSERT_TRUE(HttpManager::SetEntryAddress(game.EntryAddress()));
        ASSERT_TRUE(HttpManager::SetURL(game.BaseAddress()));
        // Goes online last, once both addresses point at the loopback server.
        SetOffline(false);
        SceneObject* o = SceneObject::Create("Inventory", hub->Owner());
        panel = o->AddComponent<Inventory>();
        hub->inven = panel;
        hub->scanManager = SceneObject::Create("ScanPannel", hub->Owner())->AddComponent<ScanPannel>();
    }
    void TearDown() override {
        // The manager's state is static and would otherwise carry over into the next test.
        HttpManager::ResetForNewRun();
        OwnSpawnFixture::TearDown();
    }
    // The first two frames let a request get going; without them the in-flight count could be 0
    // before anything was sent. The last two let the answer be applied.
    void Settle() {
        host->RunFrames(2);
        host->RunUntil([] { return engine::HttpClient::Shared().InFlight() == 0; }, 20000);
        host->RunFrames(2);
    }
    // Returns the live record by reference, so a test can fill it or reset it by assignment.
    EarnItem& Earn() { return GameInstance::ItemDataManager()->EarnRewards(); }
    std::vector<std::string> Bodies(std::string_view path) const {
        std::vector<std::string> out;
        for (const auto& r : game.RequestsTo(path)) out.push_back(r.body);
        return out;
    }

    testsupport::LoopbackGameServer game;
    Inventory* panel = nullptr;
};

TEST_F(InventoryTest, AWonStageSendsItsEarningsAndTheAnswerWritesTheNewTotals) {
    Data().SetCurrentPlayType(ZonePlayType::Adventure);
    EarnItem& earn = Earn();
    earn.mChip = 3;
    earn.element = 4;
    earn.exp = 5;
    earn.gem = 2;
    earn.tStone = 1;
    game.Answer("adventure-clear", ScriptedAnswer::Json(
        R"({"err":0,"avatar":2,"chip":50,"el":0,"exp":1200,"gem":0,"gold":5000,"mStone":7,)"
        R"("plants":[{"id":9001,"unit":1102,"rank":2}],"stamina":25,"tStone":0})"));
    // Read before the result is settled, as the same star count is expected in the request body.
    const int star = gm->GetClearStar();
    panel->SetClearResult(true);
    Settle();

    // The body holds what the battle earned, with no gold field, and mStone is 0 because the test
    // set none.
    EXPECT_EQ(Bodies("adventure-clear"), std::vector<std::string>{
        R"({"chip":3,"el":4,"exp":5,"gem":2,"mStone":0,"star":)" + std::to_string(star) + R"(,"tStone":1})"});
    EXPECT_EQ(hub->clearResult, std::optional<bool>(true));
    // 5000 in the answer minus the 1000 at the start.
    EXPECT_EQ(earn.gold, 4000);
    EXPECT_EQ(User().Gold(), 5000);
    EXPECT_EQ(earn.exp, 1200);
    EXPECT_EQ(User().Exp(), 1200);
    EXPECT_EQ(earn.mChip, 50);
    // 0 or less leaves a total alone: no element earned, the battle's gems and stones kept.
    EXPECT_EQ(earn.element, 0);
    EXPECT_EQ(User().Element(), 100);
    EXPECT_EQ(earn.gem, 2);
    EXPECT_EQ(User().Gem(), 100);
    EXPECT_EQ(earn.tStone, 1);
    EXPECT_EQ(User().MagicStone(), 7);
    EXPECT_EQ(earn.avatar, 2);
    // The earnings list the unit id 1102, while the player's own plant is looked up by its id
    // 9001.
    EXPECT_EQ(earn.plants, std::vector<int32_t>{1102});
    ASSERT_NE(User().GetPlant(9001), nullptr);
    EXPECT_EQ(User().GetPlant(9001)->unitId, 1102);
}

TEST_F(InventoryTest, WhatIsSentAndShownFollowsThePlayTypeAndOutcome) {
    // An empty answer means that none is scripted, and the two body lists are then empty too. A
    // shown value of nullopt means that clearResult stays unset.
    struct Case {
        const char* name;
        ZonePlayType type;
        bool tuto;
        bool win;
        std::string answer;
        std::vector<std::string> adventure;
        std::vector<std::string> battle;
        std::optional<bool> shown;
        int32_t earnedGold;
        int64_t gold;
    };
    // In a raid the server's win field decides, not the argument: the second case passes true and
    // shows a loss, the third passes false and shows a win. The tutorial raid sends nothing and
    // takes the loot of 300 gold directly as earnings, leaving the player's own gold at 1000.
    const std::vector<Case> cases = {
        {"lost stage", ZonePlayType::Adventure, false, false, "", {}, {}, false, 0, 1000},
        {"raid, totals unchanged", ZonePlayType::PlotStorm, false, true,
         R"({"err":0,"el":-1,"gold":-1,"score":-1,"win":0})", {}, {R"({"el":40,"gold":300})"}, false, 0, 1000},
        {"raid won", ZonePlayType::PlotStorm, false, false, R"({"err":0,"el":150,"gold":1500,"score":77,"win":1})",
         {}, {R"({"el":40,"gold":300})"}, true, 500, 1500},
        {"tutorial raid", ZonePlayType::PlotStorm, true, false, "", {}, {}, true, 300, 1000},
        {"error answer", ZonePlayType::PlotStorm, false, true, R"({"err":5})", {}, {R"({"el":40,"gold":300})"},
         std::nullopt, 0, 1000},
        {"no play type", ZonePlayType::None, false, true, "", {}, {}, std::nullopt, 0, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().SetCurrentPlayType(c.type);
        Data().isTutoMode = c.tuto;
        // The cases share one scene, so earnings, gold and shown result are put back before each.
        Earn() = EarnItem{};
        User().SetGold(1000);
        hub->clearResult.reset();
        hub->scanManager->goldLoot = 300;
        hub->scanManager->elementLoot = 40;
        if (!c.answer.empty()) game.AnswerOnce(c.type == ZonePlayType::Adventure ? "adventure-clear" : "battle-clear",
                                               ScriptedAnswer::Json(c.answer));
        // Drops the requests of earlier cases, so the bodies below belong to this one.
        game.ClearRequests();
        panel->SetClearResult(c.win);
        Settle();
        EXPECT_EQ(Bodies("adventure-clear"), c.adventure);
        EXPECT_EQ(Bodies("battle-clear"), c.battle);
        EXPECT_EQ(hub->clearResult, c.shown);
        EXPECT_EQ(Earn().gold, c.earnedGold);
        EXPECT_EQ(User().Gold(), c.gold);
        if (c.tuto) {
            EXPECT_EQ(Earn().element, 40);
            EXPECT_EQ(Earn().plants, std::vector<int32_t>{1301});
        }
    }
    // Comes from the raid that was won; the cases after it bring no score and leave it standing.
    EXPECT_EQ(User().BattlePoint(), 77);
}

TEST_F(InventoryTest, TheResultSettlesOncePerBattle) {
    Data().SetCurrentPlayType(ZonePlayType::PlotStorm);
    hub->ShowResult();
    // Called while the first request is still unanswered, so the repeat has to be held back
    // without waiting for the answer.
    hub->ShowResult();
    Settle();
    EXPECT_EQ(game.RequestsTo("battle-clear").size(), 1u);
    EXPECT_TRUE(hub->clearResult.has_value());
}

// A lobby deck panel on a 1080-wide screen with a 200-wide card template.
class DeckPanelTest : public InventoryTest {
protected:
    void SetUp() override {
        InventoryTest::SetUp();
        panel->useType = Inventory::UseType::Lobby;
        panel->Owner()->AddComponent<DragScreenControl>();
        SceneObject* base = SceneObject::Create("baseUnit", panel->Owner());
        // The height of 300 becomes the top row's height in the layout, and the 200-wide size is
        // what the card scale is worked out from.
        base->SetPosition({0, 300, 0});
        base->AddComponent<engine::RectTransform>()->size = {200, 200};
        base->AddComponent<SlotParam>();
        Slot* slot = base->AddComponent<Slot>();
        slot->uType = Slot::UseType::Lobby;
        slot->coolImg = SceneObject::Create("coolImg", base)->AddComponent<engine::Image>();
        base->AddComponent<CompanionSpawner>();
        panel->baseUnit = base;
        SceneObject* start = SceneObject::Create("readyBtn", panel->Owner());
        start->AddComponent<engine::Image>()->color = {0.9f, 0.6f, 0.2f, 1.0f};
        // The label is a child of the button image, so the grey colour is later checked on the
        // label's parent.
        panel->readyBtnT = SceneObject::Create("label", start)->AddComponent<engine::Text>();
        popup = SceneObject::Create("MessagePanel", hub->Owner())->AddComponent<MessagePanel>();
        hub->msgPanel = popup;
    }
    MessagePanel* popup = nullptr;
};

TEST_F(DeckPanelTest, PagesLieOneScreenApartWithTheAvatarsAboveThePlants) {
    panel->ShowControlPannel();
    ASSERT_EQ(panel->unitButtons.size(), 30u);
    // 216 is a fifth of the 1080-wide screen, so cards lie 203.04 apart. The third column sits at
    // the middle, 540, which puts the first at 540 - 406.08 = 133.92.
    const float d = 0.94f * 216.0f;
    const float x0 = 540.0f - 2.0f * d;
    struct Cell {
        size_t button;
        glm::vec3 at;
    };
    // A page holds ten buttons, five avatars over five plants. Button 7 is the first page's lower
    // row, third column; 13 is the second page's upper row, fourth column; 29 is the last cell of
    // the third page.
    for (const Cell c : {Cell{0, {x0, 300, 0}}, Cell{7, {x0 + 2 * d, 300 - d, 0}}, Cell{13, {x0 + 1080 + 3 * d, 300, 0}},
                         Cell{29, {x0 + 2160 + 4 * d, 300 - d, 0}}}) {
        const glm::vec3 at = panel->unitButtons[c.button]->Position();
        EXPECT_NEAR(at.x, c.at.x, 1e-3f) << c.button;
        EXPECT_NEAR(at.y, c.at.y, 1e-3f) << c.button;
    }
    // 203.04 / 200 * 0.94 is about 0.954, which leaves a small gap between neighbouring cards.
    EXPECT_NEAR(panel->baseUnit->LocalScale().x, (d / 200.0f) * 0.94f, 1e-5f);
    // One avatar in the start data: the other avatar places of each page are hidden.
    EXPECT_TRUE(panel->unitButtons[0]->ActiveSelf());
    EXPECT_FALSE(panel->unitButtons[1]->ActiveSelf());
    EXPECT_EQ(panel->curDecks.size(), 3u);
    EXPECT_EQ(panel->readyBtnT->text, "Battle Start");
}

TEST_F(DeckPanelTest, AnEmptyDeckGreysTheStartButtonAndAsksForUnits) {
    // Done before the panel is shown, since showing it fills the deck from the player's avatars.
    User().userData->avatars.clear();
    panel->ShowControlPannel();
    EXPECT_TRUE(panel->CheckUnitEmpty());
    EXPECT_EQ(panel->readyBtnT->text, "Select units");
    EXPECT_EQ(panel->readyBtnT->Owner()->Parent()->GetComponent<engine::Image>()->color,
              glm::vec4(0.4f, 0.4f, 0.4f, 1.0f));
    // With no units chosen the start call opens the message instead.
    panel->StartBattlePlay();
    EXPECT_EQ(popup->curState, MessagePanel::State::SelectUnits);
}

TEST_F(DeckPanelTest, TheDeckAndStageButtonsLeaveThePanel) {
    auto* bag = SceneObject::Create("PlantControl", hub->Owner())->AddComponent<PlantControl>();
    hub->plantPanel = bag;
    hub->deckEditPannel = SceneObject::Create("DeckEditPannel", hub->Owner())->AddComponent<DeckEditPannel>();
    // The flag and the bag's visibility start opposite to what is expected, so both checks prove a
    // change.
    hub->deckEditPannel->isFromBag = true;
    bag->Owner()->SetActive(false);
    panel->ShowControlPannel();
    panel->ShowEditDeckPanel();
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
    EXPECT_FALSE(hub->deckEditPannel->isFromBag);
    EXPECT_TRUE(bag->Owner()->ActiveSelf());

    // Back to the stage map only from an Adventure stage's preparation.
    for (const auto& [play, leaves] : {std::pair{ZonePlayType::PlotStorm, false}, std::pair{ZonePlayType::Adventure, true}}) {
        Data().SetCurrentPlayType(play);
        // Shown again in each round, because the panel was hidden by the deck button above and has
        // to be active for the check to mean anything.
        panel->ShowControlPannel();
        panel->ReturnSelectStage();
        EXPECT_EQ(panel->Owner()->ActiveSelf(), !leaves) << static_cast<int>(play);
    }
}

}  // namespace
}  // namespace stagetest
