// The weekly dungeon screen: its grid of 20 unit buttons, the region lists paired with
// the region buttons, the three layers, the start button's two looks and the start.
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "screens/BattleUnitButton.h"
#include "screens/WeeklyReadyPanel.h"
#include "player/DataManager.h"
#include "stage/PortalTrigger.h"
#include "stage/ZoneManager.h"
#include "tests/screens/StagesFixture.h"

namespace screentest {
namespace {

// Walks the weekly screen from the map through a region list to the ready layer and into a battle.
// MakeWeeklyPanel supplies just one unit button and one region list, and the first ShowWeeklyPanel
// has to multiply them, so each test calls it before anything else. After that SelectRegion,
// SaveStageNumber and ReselectStage move between the layers, of which one is up at a time. The
// chosen units and stage end in the portal and the managers when StartBattle succeeds.
const std::string kWeekly = "Canvas/UIManager/WeeklyReadyPanel/";

// Adds the two labels of the start button to the shared text table. The insert position relies on
// the table ending in exactly two closing characters, and the leading comma relies on at least one
// entry standing before it.
std::string Texts() {
    std::string table = uitest::TextTable();
    table.insert(table.size() - 2, R"(,{"id":1010401,"type":0,"value":["Choose units"]})"
                                   R"(,{"id":1010402,"type":0,"value":["Start"]})");
    return table;
}

// Holds the panel, its portal and the screen size to put back after each test.
class WeeklyReadyTest : public StagesFixture {
protected:
    // The grid is spaced by the screen size, so the size is fixed at 1080 by 1920 before any panel
    // is shown. The portal has to exist before MakeWeeklyPanel, which links it to the panel.
    void SetUp() override {
        SetUpStages({{117, 3}}, R"({"id":117,"coverRank":1},{"id":118,"coverRank":1},{"id":119,"coverRank":1})",
                    {{"tables/text_table_en", Texts()}});
        savedWidth = engine::Device::ScreenWidth();
        savedHeight = engine::Device::ScreenHeight();
        engine::Device::SetScreenSize(1080, 1920);
        portal = Object("portal", nullptr)->AddComponent<PortalTrigger>();
        MakeWeeklyPanel();
    }
    // The screen size is shared by the whole process, so it is put back here; otherwise later
    // tests would lay out their screens with this one's numbers.
    void TearDown() override {
        engine::Device::SetScreenSize(savedWidth, savedHeight);
        StagesFixture::TearDown();
    }

    // The map with three region buttons, one region list two levels under its root,
    // and the ready layer with the template unit button at y 1500.
    void MakeWeeklyPanel() {
        engine::SceneObject* object = Object("WeeklyReadyPanel", hub->Owner());
        weekly = object->AddComponent<WeeklyReadyPanel>();
        weekly->mapPanel = Object("mapPanel", object);
        weekly->weeklyMap = Object("weeklyMap", weekly->mapPanel.Get());
        weekly->weeklyMap->SetPosition({300.0f, 400.0f, 0.0f});
        // Three buttons against a single region list: the panel has to make the two missing lists
        // itself.
        for (int region = 117; region <= 119; ++region) {
            weekly->regionBtns.emplace_back(MakeRegionButton(weekly->weeklyMap.Get(), region, ZonePlayType::PlotStorm));
        }
        // The root is not handed to the panel. It has to be found by going up from the list to its
        // holder and on to the holder's parent.
        engine::SceneObject* holder = Object("regionHolder", Object("regionRoot", object));
        engine::SceneObject* list = Object("RegionPanel", holder);
        auto* region = list->AddComponent<RegionPanel>();
        region->drawLine = MakeRoute(list);
        region->stageParams.emplace_back(MakeStageButton(list));
        weekly->regions.emplace_back(region);
        weekly->readyPanel = Object("readyPanel", object);
        engine::SceneObject* grid = Object("unitGrid", weekly->readyPanel.Get());
        weekly->baseUnit = Object("unitBtn", grid);
        weekly->baseUnit->SetPosition({0.0f, 1500.0f, 0.0f});
        weekly->baseUnit->AddComponent<BattleUnitButton>();
        weekly->startBattleBtn = ButtonAt("startBattleBtn", weekly->readyPanel.Get(), [] {});
        // This colour is the look of a start button that is ready, and has to differ from the grey
        // used for an empty party.
        weekly->startBattleBtn->Owner()->GetComponent<engine::Image>()->color = {0.2f, 0.7f, 0.3f, 1.0f};
        TextAt("label", weekly->startBattleBtn->Owner());
        weekly->battlePassBtn = ImageAt("battlePassBtn", weekly->readyPanel.Get());
        weekly->portalCostT = TextAt("portalCostT", weekly->readyPanel.Get());
        weekly->portal = portal;
        weekly->curFuelCost = 6;
        object->SetActive(false);
    }

    engine::Image& StartImage() { return *weekly->startBattleBtn->Owner()->GetComponent<engine::Image>(); }
    engine::Text& StartLabel() { return *weekly->startBattleBtn->Owner()->GetComponentInChildren<engine::Text>(true); }

    WeeklyReadyPanel* weekly = nullptr;
    PortalTrigger* portal = nullptr;
    int savedWidth = 0;
    int savedHeight = 0;
};

// Checks the whole grid, including that the template serves as its first button, so only 19 more
// are made.
TEST_F(WeeklyReadyTest, TwentyUnitButtonsStandInFourColumnsAndFiveRows) {
    weekly->ShowWeeklyPanel();
    ASSERT_EQ(weekly->allUnits.size(), 20u);
    EXPECT_EQ(weekly->allUnits[0].Get(), weekly->baseUnit.Get());
    // a = 1080 / 10 = 108 and r = 1920 / 10 = 192.
    const float xs[] = {216.0f, 432.0f, 648.0f, 864.0f};
    // Columns lie at 2, 4, 6 and 8 times 108, and each row is 192 lower. Button 6 is in column 2
    // of row 1, at x 648 and y 1308; button 19 is in the last row, at y 732.
    for (size_t k = 0; k < 20; ++k) {
        const engine::SceneObject& button = *weekly->allUnits[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(button.Position().x, xs[k % 4]);
        EXPECT_EQ(button.Position().y, 1500.0f - 192.0f * static_cast<float>(k / 4));
        EXPECT_EQ(button.Parent(), weekly->baseUnit->Parent());
        EXPECT_NE(button.GetComponent<BattleUnitButton>(), nullptr);
    }
}

// Goes through the layers forwards and back, checking after each step which of them is up.
TEST_F(WeeklyReadyTest, EachRegionButtonGetsItsOwnListAndTheLayersFollowTheChoices) {
    weekly->ShowWeeklyPanel();
    ASSERT_EQ(weekly->regions.size(), 3u);
    const engine::SceneObject* holder = weekly->regions[0]->Owner()->Parent();
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(weekly->regionBtns[i]->curPanel.Get(), weekly->regions[i].Get()) << i;
        EXPECT_EQ(weekly->regions[i]->Owner()->Parent(), holder) << i;
    }
    EXPECT_NE(weekly->regions[1].Get(), weekly->regions[0].Get());
    EXPECT_EQ(weekly->regionRoot.Get(), holder->Parent());
    EXPECT_TRUE(weekly->mapPanel->ActiveSelf());
    EXPECT_FALSE(weekly->regionRoot->ActiveSelf());
    EXPECT_FALSE(weekly->readyPanel->ActiveSelf());

    // A region index the lists do not have is refused and leaves the map up.
    engine::LogCapture log;
    // Three lists have the indices 0 to 2, so 3 is the first one out of range. It has to give a
    // single error and change nothing.
    weekly->OpenRegion(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(weekly->mapPanel->ActiveSelf());

    // The list passed in decides what is shown: the one at index 1 comes up and the other two are
    // hidden.
    weekly->SelectRegion(2, weekly->regions[1].Get(), ZonePlayType::Adventure);
    EXPECT_FALSE(weekly->mapPanel->ActiveSelf());
    EXPECT_TRUE(weekly->regionRoot->ActiveSelf());
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(weekly->regions[i]->Owner()->ActiveSelf(), i == 1) << i;

    weekly->SaveStageNumber(nullptr, 11702);
    EXPECT_TRUE(weekly->readyPanel->ActiveSelf());
    EXPECT_FALSE(weekly->regionRoot->ActiveSelf());
    EXPECT_EQ(weekly->portalCostT->text, "6");
    // Goes back one layer, to the region list and not to the map.
    weekly->ReselectStage();
    EXPECT_FALSE(weekly->readyPanel->ActiveSelf());
    EXPECT_TRUE(weekly->regionRoot->ActiveSelf());

    // Showing the screen again returns to the map where it started.
    weekly->weeklyMap->SetPosition({-500.0f, 400.0f, 0.0f});
    weekly->ShowWeeklyPanel();
    EXPECT_EQ(weekly->weeklyMap->Position(), glm::vec3(300.0f, 400.0f, 0.0f));
    EXPECT_TRUE(weekly->mapPanel->ActiveSelf());
    EXPECT_FALSE(weekly->regionRoot->ActiveSelf());
    // Still three: a second showing must not copy the lists again.
    EXPECT_EQ(weekly->regions.size(), 3u);
}

// Follows the start button between its two looks and checks what a start hands over.
TEST_F(WeeklyReadyTest, AnEmptyPartyIsRefusedAndAChosenOneStartsTheStage) {
    weekly->ShowWeeklyPanel();
    weekly->SaveStageNumber(nullptr, 11702);
    struct Look {
        glm::vec4 colour;
        std::string label;
        int size;
    };
    auto expectLook = [this](const Look& want) {
        EXPECT_EQ(StartImage().color, want.colour);
        EXPECT_EQ(StartLabel().text, want.label);
        EXPECT_EQ(StartLabel().fontSize, want.size);
    };
    // The labels come from the two entries added in Texts, and the party colour is the one the
    // button was built with, so it must be remembered while the grey is shown.
    const Look empty{{0.4f, 0.4f, 0.4f, 1.0f}, "Choose units", 36};
    const Look party{{0.2f, 0.7f, 0.3f, 1.0f}, "Start", 48};
    expectLook(empty);
    weekly->StartBattle();
    EXPECT_EQ(Popup().curState, MessagePanel::State::InvalidUnitSlot);
    // A refused start leaves the portal without a zone.
    EXPECT_EQ(portal->nextZoneID, 0);
    Popup().HideMessagePanel();

    auto* unit = weekly->allUnits[5]->GetComponent<BattleUnitButton>();
    // Only the id is set, with no plant stored behind it, because the selection just passes ids
    // on.
    unit->plantId = 7001;
    weekly->SetUnitSelect(unit, true);
    expectLook(party);
    EXPECT_EQ(weekly->GetCurrentSelectsUnit(), std::vector<int64_t>{7001});
    weekly->SetUnitSelect(unit, false);
    expectLook(empty);
    EXPECT_TRUE(weekly->sBtns.empty());

    weekly->SetUnitSelect(unit, true);
    // The play type is set to None first so that the check after the start proves StartBattle
    // changed it, not that it was Adventure already.
    GameInstance::DataManager()->SetCurrentPlayType(ZonePlayType::None);
    weekly->StartBattle();
    EXPECT_EQ(portal->nextZoneID, 11702);
    // Settled as an Adventure stage: with the farm's None its end would show nothing.
    EXPECT_EQ(GameInstance::DataManager()->CurrentPlayType(), ZonePlayType::Adventure);
    EXPECT_EQ(GameInstance::ZoneManager()->CurrentSelectStage(), 11702);
    EXPECT_EQ(GameInstance::ZoneManager()->curDropZone, 11702);
    // A new stage choice starts with no party again.
    weekly->SaveStageNumber(nullptr, 11703);
    // The party is tied to the stage choice: picking 11703 drops unit 7001 and turns the button
    // grey again.
    EXPECT_TRUE(weekly->GetCurrentSelectsUnit().empty());
    expectLook(empty);
}

}  // namespace
}  // namespace screentest
