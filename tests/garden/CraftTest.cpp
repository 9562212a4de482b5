// The craft workshop: the recipe card's count, cost and critical texts, making through
// "craft" and "summon", and the result lines of their answers.
#include "engine/http/HttpRequest.h"
#include "garden/CraftPanel.h"
#include "ui/ClearPanel.h"
#include "ui/TreasureParam.h"
#include "tests/garden/GardenFixture.h"

namespace gardentest {
namespace {

using S = MessagePanel::State;

// Works the craft card by direct calls: a recipe is selected, the count is stepped, and
// MakeProduct sends the order to a scripted game server. SetUp wires a bare card by hand and gives
// the player small known stocks, against which the cost and bag checks are measured. Make wraps
// one order and the wait for its answer, so a case states only the recipe, the count and the JSON.
// The numbers in an answer are new totals, not gains; for stones the result lines follow from the
// difference to what was held before.
class CraftTest : public GardenFixture {
protected:
    void SetUp() override {
        GardenFixture::SetUp();
        engine::SceneObject* o = engine::SceneObject::Create("CraftPanel", canvas);
        workshop = o->AddComponent<CraftPanel>();
        engine::SceneObject* base = engine::SceneObject::Create("cardBase", o);
        engine::SceneObject* c = engine::SceneObject::Create("makeCard", base);
        card = c->AddComponent<CraftCard>();
        card->faceImg = c->AddComponent<engine::Image>();
        card->prodNumT = Label("prodNumT", c);
        card->subjectT = Label("subjectT", c);
        card->criticalT = Label("criticalT", c);
        card->infoT = Label("infoT", c);
        card->sourceAT = Label("sourceAT", engine::SceneObject::Create("sourceA", c));
        card->sourceAT->Owner()->Parent()->AddComponent<engine::Image>();
        card->sourceBT = Label("sourceBT", engine::SceneObject::Create("sourceB", c));
        card->sourceBT->Owner()->Parent()->AddComponent<engine::Image>();
        card->makeBtn = Control("makeBtn", c);
        card->makeBtnT = Label("label", card->makeBtn->Owner());
        card->addBtn = Control("addBtn", c);
        card->minusBtn = Control("minusBtn", c);
        workshop->makeCard = card;
        workshop->curGemT = Label("curGemT", o);
        User().userData->player.element = 100;
        User().userData->player.gem = 50;
        User().userData->player.magicChip = 4;
        User().userData->player.magicStone = 5;
        User().userData->player.bagSize = 10;
        // Shown last, once the card's parts are wired and the stocks are set, because its texts
        // and buttons depend on both.
        workshop->ShowCraftPannel();
    }
    static engine::Text* Label(const char* name, engine::SceneObject* parent) {
        return engine::SceneObject::Create(name, parent)->AddComponent<engine::Text>();
    }
    static engine::Button* Control(const char* name, engine::SceneObject* parent) {
        return engine::SceneObject::Create(name, parent)->AddComponent<engine::Button>();
    }
    // The size check comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the tail. Only the tail is compared, so the wording before the number is free
    // to change.
    static bool EndsWith(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    // The recipe made `count` times, answered with `json`.
    void Make(int recipe, int count, const std::string& path, const std::string& json) {
        workshop->SelectProduct(recipe);
        // SelectProduct leaves the count at one, so the loop adds count - 1 pieces: for an order
        // of three, AddProduct runs twice.
        for (int i = 1; i < count; ++i) card->AddProduct();
        game.AnswerOnce(path, testsupport::ScriptedAnswer::Json(json));
        // Counted before MakeProduct, so that the wait below can tell this order from earlier ones
        // on the same path.
        const size_t sent = game.RequestsTo(path).size();
        card->MakeProduct();
        // This request's own answer, not an earlier case's, on a loaded machine too.
        ASSERT_TRUE(host->RunUntil([&] {
            return game.RequestsTo(path).size() > sent && engine::HttpClient::Shared().InFlight() == 0;
        }, 2000));
        // The extra frames let work that follows the finished request run before the caller checks
        // its results.
        host->RunFrames(5);
    }
    // Keeps only the tagStep of each line, in order: the cases below expect 0 for an ordered piece
    // and 3 for a bonus one.
    static std::vector<int32_t> Tags(const std::vector<StageRewardParams>& lines) {
        std::vector<int32_t> tags;
        for (const auto& l : lines) tags.push_back(l.tagStep);
        return tags;
    }

    CraftPanel* workshop = nullptr;
    CraftCard* card = nullptr;
};

// The critical grows by criVar for each piece after the first: recipe 10003 has criVar 3, so one
// piece gives 3 x 0 = 0% and ten give 3 x 9 = 27%. A piece costs 2 chips, so the 4 chips from
// SetUp cover the first count but not the last.
TEST_F(CraftTest, TheCountStaysBetweenOneAndTenWithItsCriticalAndCost) {
    workshop->SelectProduct(3);
    EXPECT_EQ(card->craftId, 10003);
    EXPECT_EQ(card->makeNum, 1);
    EXPECT_TRUE(EndsWith(card->criticalT->text, " 0%"));
    EXPECT_FALSE(card->minusBtn->IsInteractable());
    EXPECT_TRUE(card->makeBtn->IsInteractable());
    EXPECT_EQ(card->sourceAT->text, "2");
    // Twelve steps from one would reach 13, so the last three must be ignored at the limit of ten.
    // The way down overshoots one by three in the same way.
    for (int i = 0; i < 12; ++i) card->AddProduct();
    EXPECT_EQ(card->makeNum, 10);
    EXPECT_FALSE(card->addBtn->IsInteractable());
    EXPECT_TRUE(EndsWith(card->criticalT->text, " 27%"));
    EXPECT_EQ(card->prodNumT->text, "x10");
    EXPECT_TRUE(EndsWith(card->makeBtnT->text, " x10"));
    // Twenty chips are not held: the cost greys and nothing can be made.
    EXPECT_EQ(card->sourceAT->text, "20");
    EXPECT_FALSE(card->isCan);
    EXPECT_FALSE(card->makeBtn->IsInteractable());
    for (int i = 0; i < 12; ++i) card->RemoveProduct();
    EXPECT_EQ(card->makeNum, 1);
    EXPECT_TRUE(card->addBtn->IsInteractable());
}

TEST_F(CraftTest, ACostItemThatIsNoCountedResourceCanNeverBeMade) {
    card->craftId = 10004;
    card->SetMakeCard();
    EXPECT_FALSE(card->isCan);
    EXPECT_FALSE(card->makeBtn->IsInteractable());
    // Called directly, past the disabled button, so the method itself has to refuse the order.
    card->MakeProduct();
    host->RunFrames(5);
    EXPECT_TRUE(game.RequestsTo("craft").empty());
}

TEST_F(CraftTest, ASummonIntoAFullBagIsRefused) {
    // One plant held and two ordered make 3, over a bag of 2. The cost of 2 x 10 = 20 element is
    // covered by the 100 held, so it cannot be the reason for the refusal.
    User().userData->player.bagSize = 2;
    Own(7001, 2001);
    workshop->SelectProduct(1);
    card->AddProduct();
    card->MakeProduct();
    host->RunFrames(5);
    EXPECT_EQ(Popup().curState, S::NotEnoughPlantBag);
    EXPECT_TRUE(game.RequestsTo("summon").empty());
}

// Five stones held and three ordered make 8, so a total of 8 carries no bonus. A total of 10 is
// two more, which appends two lines tagged 3 after the three tagged 0.
TEST_F(CraftTest, StonesBeyondTheOrderAreBonusLines) {
    const struct {
        int64_t total;
        std::vector<int32_t> tags;
        bool bonus;
    } cases[] = {
        {8, {0, 0, 0}, false},
        {10, {0, 0, 0, 3, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // Each answer overwrites both stocks, so they are set again for every case. The order
        // takes 3 x 2 = 6 of the 40 chips, which matches the 34 in the answer.
        User().userData->player.magicStone = 5;
        User().userData->player.magicChip = 40;
        Make(3, 3, "craft", R"({"err":0,"items":[86,101,43],"nums":[)" + std::to_string(c.total) + R"(,34,7777]})");
        EXPECT_EQ(Tags(card->resultLines), c.tags);
        EXPECT_EQ(card->resultBonus, c.bonus);
        EXPECT_EQ(User().MagicStone(), c.total);
        EXPECT_EQ(User().MagicChip(), 34);
        EXPECT_EQ(User().Gold(), 7777);
        EXPECT_EQ(card->resultLines.front().rewardType, RewardType::CraftStone);
        EXPECT_EQ(card->makeNum, 1);
    }
}

TEST_F(CraftTest, SummonedPlantsBeyondTheOrderAreBonusLines) {
    // The hub's result panel, with its card template.
    engine::SceneObject* result = engine::SceneObject::Create("ClearPanel", canvas);
    auto* panel = result->AddComponent<ClearPanel>();
    panel->packGroup = engine::SceneObject::Create("packGroup", result);
    engine::SceneObject* pack = engine::SceneObject::Create("packs0", panel->packGroup.Get());
    pack->AddComponent<TreasureParam>();
    panel->packs = {pack};
    // Hidden at first, so that the active check below proves that the summon opened it.
    result->SetActive(false);
    hub->clearPanel = panel;
    // One plant is ordered and two come back, so 8002 is the bonus. The plants, ranks and units
    // lists run in parallel: index 1 gives plant 8002, rank 2 and unit 2002.
    Make(1, 1, "summon", R"({"err":0,"items":[74,84],"nums":[90,45],"plants":[8001,8002],"ranks":[1,2],"units":[2001,2002]})");
    EXPECT_EQ(Tags(card->resultLines), (std::vector<int32_t>{0, 3}));
    EXPECT_TRUE(card->resultBonus);
    EXPECT_EQ(card->resultLines[1].rewardId, 2002);
    EXPECT_EQ(User().GetUnitId(8002), 2002);
    EXPECT_EQ(User().GetPlant(8002)->rank, 2);
    EXPECT_EQ(User().Element(), 90);
    EXPECT_EQ(User().Gem(), 45);
    // The two plants on the middle cards of the result panel's first row.
    EXPECT_TRUE(result->ActiveSelf());
    EXPECT_TRUE(panel->packs[2]->ActiveSelf() && panel->packs[3]->ActiveSelf());
    EXPECT_TRUE(panel->packs[3]->GetComponent<TreasureParam>()->isUnit);
}

// Answers that make nothing to show, or lack a list, leave an empty result and never
// open the result panel with nothing in it.
TEST_F(CraftTest, AnAnswerWithNothingToShowGivesAnEmptyResult) {
    // No entry for item 86 means no stone line, yet the chip total in the same answer is still
    // taken over.
    Make(3, 1, "craft", R"({"err":0,"items":[101],"nums":[3]})");
    EXPECT_TRUE(card->resultLines.empty());
    EXPECT_EQ(User().MagicChip(), 3);
    // Without a plants list the element total is not applied either: the player keeps 100 although
    // the answer says 80.
    Make(1, 1, "summon", R"({"err":0,"items":[74],"nums":[80]})");
    EXPECT_TRUE(card->resultLines.empty());
    EXPECT_EQ(User().Element(), 100);
}

}  // namespace
}  // namespace gardentest
