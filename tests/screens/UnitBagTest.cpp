// The unit bag: paged grids of plants (overflow included) and avatars, the use tags and
// the refusals of a source in the upgrade use, resource cards in the deck use, the
// grid buttons' numbers, the battle-card fillers, the buff texts and the skill list.
#include <array>
#include <string>
#include <vector>

#include "core/formulas/GameUtil.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "screens/PlantControl.h"
#include "screens/UnitPanel.h"
#include "screens/UnitUpgradePannel.h"
#include "stage/DragScreenControl.h"
#include "tests/ui/InfoPanelFixture.h"
#include "ui/Slot.h"

namespace infotest {
namespace {

// Builds a unit grid by hand around one template button and checks what the grid makes of the
// player's plants, avatars, decks and planted units. A test fills the player data, shows the grid
// in one of its uses and finds buttons by plant id or by what is visible. After a change to the
// data the grid has to be reset or shown again before its buttons are read. Some tests go past the
// grid to the functions that fill battle cards, buff texts and skill lists.
class UnitBagTest : public InfoPanelFixture {
protected:
    // Goes offline before the grid is made, so the tests work on the local player data. The plant
    // grid is registered in hub, which is how other panels reach it.
    void SetUp() override {
        InfoPanelFixture::SetUp();
        SetOffline(true);
        grid = MakeGrid("UnitPanel", UnitPanel::UseType::Plant);
        hub->unitPanel = grid;
    }

    // A grid whose bag frame leaves one row of 216 (a 1080 screen over 5 columns) per
    // page in the bag and two rows in the work modes.
    UnitPanel* MakeGrid(const std::string& name, UnitPanel::UseType use) {
        engine::SceneObject* object = Object(name, hub->Owner());
        auto* made = object->AddComponent<UnitPanel>();
        made->uType = use;
        // Three pure colours, one per use tag, so that a test can tell from the colour alone which
        // index was used.
        made->useC = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
        // Kept in the order the grids are made: entry 0 is the plant grid from SetUp and entry 1
        // the avatar grid of the test that adds one.
        drags.push_back(object->AddComponent<DragScreenControl>());
        engine::SceneObject* container = Object("unitContainer", object);
        // The heights of the container and of the bag frame decide how many rows fit on a page.
        // The page counts expected in the tests depend on both.
        container->SetPosition({0.0f, 500.0f, 0.0f});
        made->unitContainer = container;
        engine::SceneObject* bag = Object("bagTr", object);
        bag->SetPosition({0.0f, 300.0f, 0.0f});
        made->bagTr = bag;
        engine::SceneObject* row = Object("baseUnit", container);
        auto* button = row->AddComponent<BattleUnitButton>();
        // Taps are made on the button itself: a listener added in code is not carried to copies.
        button->face = ButtonAt("face", row, [] {})->Owner()->GetComponent<engine::Image>();
        button->lockImg = ImageAt("lockImg", row);
        button->levT = TextAt("levT", row);
        // Both party texts hang under one tag object, so hiding the tag removes them together.
        engine::SceneObject* tag = Object("tag", row);
        button->partyLvT = TextAt("partyLvT", tag);
        button->partyT = TextAt("partyT", tag);
        button->lockMark = Object("lockMark", row);
        for (int k = 0; k < 5; ++k) button->stars.push_back(ImageAt("stars" + std::to_string(k), row));
        // The sprite names matter: the star test reads them back to tell a reached star from an
        // unreached one.
        button->stars[0]->sprite = engine::Sprite("Icons/ui", "star", 10.0f, 10.0f);
        button->starEmpty = engine::Sprite("Icons/ui", "starEmpty", 10.0f, 10.0f);
        button->newTag = Object("newTag", row);
        button->frame = ImageAt("frame", row)->Owner();
        // Serves as the template that the grid copies for its buttons.
        made->baseUnit = button;
        object->SetActive(false);
        return made;
    }

    // The grid keeps buttons it no longer needs and switches them off, so the size of allUnits is
    // not the number on screen.
    std::vector<BattleUnitButton*> Shown(const UnitPanel& panel) const {
        std::vector<BattleUnitButton*> shown;
        for (const auto& button : panel.allUnits) {
            if (button->Owner()->ActiveSelf()) shown.push_back(button.Get());
        }
        return shown;
    }
    // Looks through hidden buttons too and returns the first match, or null. Empty places carry
    // the id 0, so an id of 0 finds one of those and not a plant.
    BattleUnitButton* ButtonOf(const UnitPanel& panel, int64_t id) const {
        for (const auto& button : panel.allUnits) {
            if (button->plantId == id) return button.Get();
        }
        return nullptr;
    }
    // The button component sits on the face image, not on the object that carries the
    // BattleUnitButton.
    bool Tappable(const BattleUnitButton& button) const {
        return button.face->Owner()->GetComponent<engine::Button>()->IsInteractable();
    }

    UnitPanel* grid = nullptr;
    std::vector<DragScreenControl*> drags;
};

// Seven plants in a bag of five: the two over the capacity are still shown. With one row of five
// to a page, seven buttons need two pages, while curBagSize stays at the capacity of 5.
TEST_F(UnitBagTest, OverflowPlantsAreAllShownAndCountedInPages) {
    User().SetUnitBagSize(5);
    for (int64_t id = 501; id <= 507; ++id) Plant(id, 1101, 1);
    grid->ShowUnitPanel(UnitPanel::PannelType::Bag);
    EXPECT_EQ(grid->bagColumn, 1);
    EXPECT_EQ(grid->columnNum, 2);
    ASSERT_EQ(Shown(*grid).size(), 7u);
    EXPECT_EQ(grid->curBagSize, 5);
    EXPECT_EQ(drags[0]->pointNum, 2);
    // Pages stand a screen apart: the sixth plant opens the second page.
    const glm::vec3 first = grid->allUnits[0]->Owner()->LocalPosition();
    EXPECT_FLOAT_EQ(grid->allUnits[5]->Owner()->LocalPosition().x, first.x + 1080.0f);
    // The fifth plant is still on the first page, four cells of 216 to the right of the first, at
    // an offset of 864.
    EXPECT_FLOAT_EQ(grid->allUnits[4]->Owner()->LocalPosition().x, first.x + 4.0f * 216.0f);

    // Fewer plants than the capacity: the empty places up to it show, the overflow ones not.
    User().RemovePlant(506);
    // With three of the seven gone, four plants remain in a bag of five, so the fifth button is an
    // empty place.
    User().RemovePlant(507);
    User().RemovePlant(505);
    grid->ResetUnitPanel();
    const std::vector<BattleUnitButton*> shown = Shown(*grid);
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[4]->plantId, 0);
    // A step of −1 marks a place without a plant, apart from the steps of real ones.
    EXPECT_EQ(shown[4]->useStep, -1);
    EXPECT_EQ(drags[0]->pointNum, 1);

    // A larger capacity adds empty places without any new plant: four plants and four empty places
    // make eight.
    User().SetUnitBagSize(8);
    grid->ResetUnitPanel();
    EXPECT_EQ(Shown(*grid).size(), 8u);
    EXPECT_EQ(grid->curBagSize, 8);
}

// Avatars use pages of two rows, ten to a page, so twenty fill two pages. The grid stops there,
// and the twenty-first gets no button although the player owns it.
TEST_F(UnitBagTest, TwentyAvatarsGiveTwoPagesAndAFurtherOneIsNotShown) {
    UnitPanel* avatars = MakeGrid("AvatarPanel", UnitPanel::UseType::Avata);
    for (int32_t id = 1; id <= 20; ++id) User().AddAvatar(id);
    avatars->ShowAvataPanel();
    EXPECT_EQ(avatars->allUnits.size(), 20u);
    EXPECT_EQ(Shown(*avatars).size(), 20u);
    EXPECT_EQ(drags[1]->pointNum, 2);
    User().AddAvatar(21);
    avatars->ResetAvataPanel();
    EXPECT_EQ(Shown(*avatars).size(), 20u);
    // The avatar id is held in the same plantId field as a plant's id, so the same lookup works
    // for both.
    EXPECT_EQ(ButtonOf(*avatars, 21), nullptr);
    // An avatar always carries the CH tag with its level inside it.
    const BattleUnitButton& button = *avatars->allUnits[0];
    EXPECT_EQ(button.partyT->text, "CH");
    EXPECT_EQ(button.partyLvT->text, "Lv.1");
    // The level is already inside the tag, so the usual level text is left blank instead of
    // showing it twice.
    EXPECT_EQ(button.levT->text, "");
}

// The rows overlap so that the order of the checks shows. Plant 503 is held and in a deck and is
// refused for the hold; plant 501 is in a deck and planted and is refused for the deck. The order
// is hold, deck, planted, and only then the level-up check, which 504 reaches.
TEST_F(UnitBagTest, UseTagsAndTheRefusalsOfASourceInTheirOrder) {
    engine::SceneObject* upgradeObject = Object("UnitUpgradePannel", hub->Owner());
    hub->unitUpgradePannel = upgradeObject->AddComponent<UnitUpgradePannel>();
    // An id that belongs to none of the plants below, so no source is also the plant being
    // upgraded.
    hub->unitUpgradePannel->curPlant = 900;
    User().SetUnitBagSize(10);
    Plant(501, 1101, 1);
    Plant(502, 1101, 1);
    Plant(503, 1101, 1)->hold = true;
    Plant(504, 1101, 1);
    Plant(505, 1101, 1);
    User().deckSets = {DeckSet{0, {501, 503, 0, 0, 0}}};
    // Plant 501 is both in the deck and on the field, and still shows AT: the deck tag wins over
    // the planted one.
    User().grids.Add(12, 501);
    User().grids.Add(13, 502);
    grid->ShowUnitPanel(UnitPanel::PannelType::Upgrade);
    struct Case {
        int64_t id;
        std::string tag;
        MessagePanel::State refusal;
    };
    const Case cases[] = {
        {501, "AT", MessagePanel::State::InvalidDeckUnit},
        {502, "DF", MessagePanel::State::InvalidPlantedUnit},
        {503, "AT", MessagePanel::State::InvalidHoldUnit},
        {504, "", MessagePanel::State::InvalidLevelUp},
    };
    for (const Case& c : cases) {
        BattleUnitButton* button = ButtonOf(*grid, c.id);
        ASSERT_NE(button, nullptr) << c.id;
        // A hidden tag may still hold text, so it counts as empty unless the tag object is active.
        EXPECT_EQ(button->partyT->Owner()->Parent()->ActiveSelf() ? button->partyT->text : "", c.tag) << c.id;
        // Resets the popup before each tap; otherwise a refusal left from the row before could
        // pass for this one.
        Popup().ShowMessagePanel(MessagePanel::State::Close);
        // Refused plants stay tappable: the reason comes from the popup after the tap, not from a
        // dead button.
        ASSERT_TRUE(Tappable(*button)) << c.id;
        // Called directly because the face button of this template has an empty listener.
        button->SelectUnit();
        EXPECT_EQ(Popup().curState, c.refusal) << c.id;
        EXPECT_FALSE(button->isSelected) << c.id;
    }
    EXPECT_EQ(ButtonOf(*grid, 505)->levT->text, "Lv.1");
    EXPECT_EQ(grid->GetUseColor(0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(ButtonOf(*grid, 501)->partyT->color, glm::vec4(1, 0, 0, 1));
}

// Unit 9150 is a resource card. The same plant is blocked in the deck use and free again in the
// bag, so whether it can be tapped must be worked out anew each time the grid is shown.
TEST_F(UnitBagTest, AResourceCardCannotBeTappedInTheDeckUse) {
    User().SetUnitBagSize(5);
    Plant(501, 1101, 1);
    Plant(502, 9150, 2);
    grid->ShowUnitPanel(UnitPanel::PannelType::Deck);
    EXPECT_TRUE(Tappable(*ButtonOf(*grid, 501)));
    EXPECT_FALSE(Tappable(*ButtonOf(*grid, 502)));
    grid->ShowUnitPanel(UnitPanel::PannelType::Bag);
    EXPECT_TRUE(Tappable(*ButtonOf(*grid, 502)));
}

TEST_F(UnitBagTest, GridButtonsCarryLevelFeedValueStarsAndMarks) {
    User().SetUnitBagSize(5);
    // The large experience value is there to be ignored: a resource card takes its level and feed
    // value from its rank, here 30 and 3000 for rank 3.
    Plant(501, 9150, 3, 123456);
    // The experience is chosen to land on level 7, so the level shown and the feed value below
    // must both come from the same conversion.
    Plant(502, 1101, 2, ExpOfLevel(7))->hold = true;
    grid->ShowUnitPanel(UnitPanel::PannelType::Bag);
    const BattleUnitButton& card = *ButtonOf(*grid, 501);
    EXPECT_EQ(card.level, 30);
    EXPECT_EQ(card.cardExp, 3000);
    EXPECT_FALSE(card.lockImg->IsEnabled());
    const BattleUnitButton& plant = *ButtonOf(*grid, 502);
    EXPECT_EQ(plant.level, 7);
    EXPECT_EQ(plant.cardExp, GameUtil::CalCardExp(2, 7));
    EXPECT_EQ(plant.cardEl, 1);
    EXPECT_TRUE(plant.lockImg->IsEnabled());
    EXPECT_TRUE(plant.newTag->ActiveSelf());
    // Rank cap 3 at rank 2: two reached stars, one unreached, the rest hidden.
    std::vector<std::string> stars;
    // A disabled star is written as a dash, so its leftover sprite cannot be mistaken for a
    // visible one.
    for (const auto& star : plant.stars) stars.push_back(star->IsEnabled() ? star->sprite.Name() : "-");
    EXPECT_EQ(stars, (std::vector<std::string>{"star", "star", "starEmpty", "-", "-"}));

    // The information panel's hold change and its new-mark clearing reach the grid.
    InformationPanel* info = MakeInfoPanel();
    info->ShowInfoPanel(502, false);
    EXPECT_FALSE(plant.newTag->ActiveSelf());
    // The plant began held, so this call releases it. The reference taken above stays valid
    // because the grid updates the existing button and does not replace it.
    info->HoldUnit();
    EXPECT_FALSE(plant.lockImg->IsEnabled());
}

TEST_F(UnitBagTest, TheCoverFadesFromFourFifthsByTheFrameTime) {
    auto* button = Object("button", hub->Owner())->AddComponent<BattleUnitButton>();
    button->coverEff = ImageAt("cover", button->Owner());
    button->coverEff->color = {0.2f, 0.3f, 0.4f, 1.0f};
    button->InitLoad();
    host->SetFrameDelta(0.25f);
    // The routine runs up to its first wait as soon as it is started, so the alpha is already 0.8
    // before any frame has passed.
    const engine::RoutineId fade = button->StartRoutine(button->FadeCover());
    EXPECT_FLOAT_EQ(button->coverEff->color.a, 0.8f);
    Frames(3);
    // Repeated subtraction leaves a small rounding error, so this is compared with a tolerance.
    EXPECT_NEAR(button->coverEff->color.a, 0.05f, 1e-5f);
    EXPECT_TRUE(button->IsRoutineRunning(fade));
    Frames(1);
    EXPECT_LE(button->coverEff->color.a, 0.0f);
    // Only the alpha may change; the cover keeps its tint.
    EXPECT_FLOAT_EQ(button->coverEff->color.r, 0.2f);
    EXPECT_FALSE(button->IsRoutineRunning(fade));
}

// A battle card takes its fixed values from the tables and its experience and rank from the
// player's plant. A slot marked isTest keeps the experience and rank set on it beforehand.
TEST_F(UnitBagTest, BattleCardsOfPlantsAndAvatars) {
    auto* object = Object("slot", hub->Owner());
    SlotParam& sp = *object->AddComponent<SlotParam>();
    Plant(501, 1101, 2, 777);
    Data().LoadButtonInfoFromCSV(sp, 501);
    EXPECT_EQ(sp.name, "unit1101");
    EXPECT_FLOAT_EQ(sp.coolTime, 3.0f);
    EXPECT_EQ(sp.groupNum, 4);
    EXPECT_EQ(sp.rankCap, 3);
    EXPECT_EQ(sp.exp, 777);
    EXPECT_EQ(sp.rank, 2);
    EXPECT_EQ(sp.element, 1);
    SlotParam& test = *object->AddComponent<SlotParam>();
    test.isTest = true;
    test.exp = 5;
    test.rank = 4;
    Data().LoadButtonInfoFromCSV(test, 501);
    EXPECT_EQ(test.exp, 5);
    EXPECT_EQ(test.rank, 4);

    struct Case {
        int32_t avatar;
        float cool;
    };
    for (const Case& c : {Case{102, 0.1f}, Case{103, 2.5f}}) {
        SlotParam& slot = *object->AddComponent<SlotParam>();
        Data().LoadAvataButtonInfoFromCSV(slot, c.avatar);
        EXPECT_FLOAT_EQ(slot.coolTime, c.cool) << c.avatar;
        EXPECT_EQ(slot.groupNum, 1) << c.avatar;
    }
}

// Each pair is a kind and a value. Kind d becomes the id 9001 + 10d, so "0312" splits into 03 and
// 12 and gives 9001 with 3 and 9011 with 2. The work array has its own index per kind: 0 goes to
// 1, 1 to 9, 2 to 3 and 5 to 5. Kind 3 has no place there, so "35" decodes but leaves the array at
// zero.
TEST_F(UnitBagTest, BuffTextsDecodeOnlyPairsOfDigits) {
    struct Case {
        std::string buff;
        std::vector<int32_t> decoded;
        std::array<int32_t, 10> work;
        bool logged;
    };
    const Case cases[] = {
        {"0312", {9001, 3, 9011, 2}, {0, 3, 0, 0, 0, 0, 0, 0, 0, 2}, false},
        {"35", {9031, 5}, {}, false},
        {"", {}, {}, false},
        {"031", {}, {}, true},
        {"0x", {}, {}, true},
        {"2951", {9021, 9, 9051, 1}, {0, 0, 0, 9, 0, 1, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so an error logged by one text is not counted for the next.
        // Only an odd length or a non-digit logs; an empty text is valid and simply has no buffs.
        engine::LogCapture capture;
        EXPECT_EQ(Data().LoadBuffData(c.buff), c.decoded) << c.buff;
        // Starts at zero because the expected arrays include the entries that no buff touches.
        std::array<int32_t, 10> work{};
        Data().LoadBuffInfo(c.buff, work);
        EXPECT_EQ(work, c.work) << c.buff;
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error, "not pairs of digits"), c.logged) << c.buff;
    }
}

// Of the buffs only the last pair carries the true flag, which marks the newest one. The unit's
// own entries follow after all buffs, and an empty buff text leaves just those.
TEST_F(UnitBagTest, SkillListPutsBuffsNewestLastThenTheFixedTipsThenTheTable) {
    const CompanionContents& units = *ContentsManager::Companions();
    std::vector<SkillTipInfo> list = Data().GetSkillInfo(*units.GetContent(1101), "0312", false);
    EXPECT_EQ(list, (std::vector<SkillTipInfo>{{9001, 3, false}, {9011, 2, true}, {101, 0, false}, {5001, 1, false},
                                               {5002, 3, false}}));
    list = Data().GetSkillInfo(*units.GetContent(1103), "", true);
    EXPECT_EQ(list, (std::vector<SkillTipInfo>{{101, 0, false}, {102, 0, false}}));
    // Type 0 adds nothing, while a known type comes with its own leading space, so the result can
    // be appended straight to a name.
    EXPECT_EQ(Data().GetShapeTypeString(0), "");
    EXPECT_EQ(Data().GetShapeTypeString(3), " (#53)");
}

}  // namespace
}  // namespace infotest

namespace infotest {
namespace {

// A hundred thousand plants of as many units load with one save and one write of the
// new-unit tags (a read of the tag list per plant was quadratic in the units); ten
// thousand of them in the bag make and lose their buttons in work linear in the count.
TEST_F(UnitBagTest, AHundredThousandPlantsLoadAndABagOfTenThousandGoesInLinearWork) {
    constexpr int32_t kPlants = 100000;
    std::vector<NetPlant> plants(static_cast<size_t>(kPlants));
    for (int32_t i = 0; i < kPlants; ++i) {
        // Plant ids and unit ids are all different, so every plant brings a new unit and the tag
        // list grows to its full length.
        plants[static_cast<size_t>(i)].id = 1000 + i;
        plants[static_cast<size_t>(i)].unitId = 2000000 + i;
    }
    User().SetPlants(plants, true);
    EXPECT_EQ(User().PlantCounts(), kPlants);
    // The first and the last unit are checked, so a load that stopped early would show.
    EXPECT_TRUE(Data().CheckIsNewUnit(2000000));
    EXPECT_TRUE(Data().CheckIsNewUnit(2000000 + kPlants - 1));

    constexpr int32_t kBag = 10000;
    // Keeps the first ten thousand plants and gives them all the unit 1101, which the tables know,
    // so that the grid can show them.
    plants.resize(static_cast<size_t>(kBag));
    for (NetPlant& plant : plants) plant.unitId = 1101;
    User().SetPlants(plants, true);
    grid->ShowUnitPanel(UnitPanel::PannelType::Bag);
    ASSERT_EQ(Shown(*grid).size(), static_cast<size_t>(kBag));
    // Gone in the frame they were made, before any button started.
    engine::World& world = host->GetWorld();
    // Read after the grid is filled, so the difference below counts only the work of taking it
    // down.
    const uint64_t before = world.ListSteps();
    const size_t behaviours = world.BehaviourCount();
    // Makes sure the buttons really are registered; with few behaviours the bound below would
    // prove nothing about a large bag.
    ASSERT_GT(behaviours, static_cast<size_t>(kBag));
    engine::DestroyNow(grid->Owner());
    // The grid is gone, so hub must drop its pointer before the next frame runs.
    hub->unitPanel = nullptr;
    Frames(1);
    // Allows three list steps per behaviour, about 30000 for ten thousand buttons. Searching the
    // whole list for each removal would take tens of millions and fail clearly.
    EXPECT_LE(world.ListSteps() - before, 3 * behaviours);
}

}  // namespace
}  // namespace infotest
