// The lobby's fixed menu (weekly package times kept in the settings store), the vehicle
// preview and the mission row frames.
#include <string>
#include <vector>

#include "engine/loop/Clock.h"
#include "player/PrefsSave.h"
#include "screens/MissionButton.h"
#include "screens/StaticMenuPanel.h"
#include "screens/VehiclePanel.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// Checks three lobby pieces on small hand-made scenes: the menu that pays timed packages, the
// vehicle preview and the mission row. A package is stored as two times, the end of its run and
// the next claim, and the menu tests write or read that pair directly in the settings store. Time
// comes from the host's clock, so expected values are offsets from the moment taken in setup. The
// vehicle and mission tests share a fixture, and each builds the controls it reads.
constexpr int kPeriod = 86400;

class StaticMenuPanelTest : public ScreensFixture {
protected:
    // The shop rows give four payments, one period of 86400 seconds apart, the same value as
    // kPeriod. The 5000 in buyNums is the gold that each paid claim adds below. The current time
    // is read last, once the tables and the menu exist.
    void SetUp() override {
        const std::string rows = R"({"shops":[{"id":10001,"payScheduleCount":4,"payScheduleTime":86400,)"
                                 R"("buyIds":[43],"buyNums":[5000]},)"
                                 R"({"id":30001,"payScheduleCount":4,"payScheduleTime":86400}]})";
        SetUpWith({{"tables/shop_table", rows}});
        menu = Object("StaticMenuPanel", hub->Owner())->AddComponent<StaticMenuPanel>();
        hub->baseMenu = menu;
        now = Data().GetTimeNowUt();
    }

    StaticMenuPanel* menu = nullptr;
    int now = 0;
};

TEST_F(StaticMenuPanelTest, NextDeliveryIsTheFirstBoundaryAfterNow) {
    struct Case {
        const char* name;
        // The first value is the end of the package's run and the second the next claim, left at 0
        // for the menu to work out.
        std::vector<int32_t> stored;  // empty: nothing stored
        int expected;
    };
    // Boundaries lie whole periods before the end. With the end two periods ahead, one period back
    // is now + 1 period, and two back would be now itself, which is not after now. With the end
    // ten periods ahead, the four payments allow three steps back at most, giving now + 7 periods.
    const int base2 = now + 2 * kPeriod, base10 = now + 10 * kPeriod, past = now - 5;
    const std::vector<Case> cases = {
        {"absent", {}, 0},
        {"two periods ahead", {base2, 0}, base2 - kPeriod},
        {"ten periods ahead", {base10, 0}, base10 - 3 * kPeriod},
        {"in the past", {past, 0}, past},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The key is removed for each case, or the "absent" meaning of an empty vector would
        // depend on the order of the cases.
        engine::Prefs::DeleteKey("package0");
        if (!c.stored.empty()) PrefsSave::SetIntArray(std::string_view("package0"), c.stored);
        EXPECT_EQ(menu->CalNextPackTime("package0", StaticMenuPanel::kWeeklyShop0), c.expected);
        const std::vector<int32_t> kept = PrefsSave::GetIntArray(std::string_view("package0"));
        ASSERT_EQ(kept.size(), 2u);
        // The calculation writes only the second value; the stored end stays as it was. With
        // nothing stored, the pair is created as two zeros.
        EXPECT_EQ(kept[0], c.stored.empty() ? 0 : c.stored[0]);
        EXPECT_EQ(kept[1], c.expected);
    }
}

TEST_F(StaticMenuPanelTest, EachPackageKeepsItsOwnKeyAndOtherIdsHideTheMenu) {
    // The run ends two periods ahead, so the next claim written back is now + 1 period. The check
    // on package0 shows that the shop id picks the key.
    PrefsSave::SetIntArray(std::string_view("package2"), std::vector<int32_t>{now + 2 * kPeriod, 0});
    menu->RunWeeklyReward(StaticMenuPanel::kWeeklyShop2);
    EXPECT_EQ(PrefsSave::GetIntArray(std::string_view("package2"))[1], now + kPeriod);
    EXPECT_FALSE(engine::Prefs::HasKey("package0"));
    EXPECT_TRUE(menu->Owner()->ActiveSelf());

    // An id that is none of the weekly shops hides the menu and writes no package time.
    menu->RunWeeklyReward(20001);
    EXPECT_FALSE(menu->Owner()->ActiveSelf());
    EXPECT_FALSE(engine::Prefs::HasKey("package0"));
}

TEST_F(StaticMenuPanelTest, OfflineAWeeklyPackagePaysOncePerPeriodAndTheTopBarFollows) {
    SetOffline(true);
    // The cast relies on the host running on a manual clock; with another kind of clock its use
    // would be undefined.
    auto& clock = static_cast<engine::ManualClock&>(host->GetClock());
    const int64_t gold = User().Gold();
    menu->RunWeeklyReward(StaticMenuPanel::kWeeklyShop0);
    EXPECT_EQ(User().Gold(), gold + 5000);
    // The first claim dates the package: four periods from now, the next claim one period on.
    EXPECT_EQ(PrefsSave::GetIntArray(std::string_view("package0")), (std::vector<int32_t>{now + 4 * kPeriod, now + kPeriod}));
    EXPECT_TRUE(menu->IsInvoking("DelayUpdateUIResource"));
    // One second short of the next claim, so the second call must pay nothing.
    clock.Advance(kPeriod - 1);
    menu->RunWeeklyReward(StaticMenuPanel::kWeeklyShop0);
    EXPECT_EQ(User().Gold(), gold + 5000);
    // The clock now stands exactly on the boundary, which already counts as due.
    clock.Advance(1);
    menu->RunWeeklyReward(StaticMenuPanel::kWeeklyShop0);
    EXPECT_EQ(User().Gold(), gold + 10000);
    // After the last period the next claim starts the package again.
    clock.Advance(3 * kPeriod);
    menu->RunWeeklyReward(StaticMenuPanel::kWeeklyShop0);
    // The jump covered three periods but adds a single payment: missed periods are not paid
    // afterwards. The clock is at now + 4 periods, the old end, so the new run ends four periods
    // later at now + 8.
    EXPECT_EQ(User().Gold(), gold + 15000);
    EXPECT_EQ(PrefsSave::GetIntArray(std::string_view("package0"))[0], now + 8 * kPeriod);
}

TEST_F(StaticMenuPanelTest, TopBarRefreshesOneAndAHalfSecondsAfterAClaim) {
    menu->UpdateWeeklyRewards();
    EXPECT_TRUE(menu->IsInvoking("DelayUpdateUIResource"));
    // The two runs bracket the delay: at 1.4 seconds the refresh is still pending, at 1.6 it has
    // been made.
    host->RunSeconds(1.4f);
    EXPECT_TRUE(menu->IsInvoking("DelayUpdateUIResource"));
    host->RunSeconds(0.2f);
    EXPECT_FALSE(menu->IsInvoking("DelayUpdateUIResource"));
}

class VehiclePanelTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({});
        engine::SceneObject* object = Object("VehiclePanel", hub->Owner());
        panel = object->AddComponent<VehiclePanel>();
        panel->vehicleName = TextAt("vehicleName", object);
        // The tests index this list with the panel's Previous, Next and Change values, so the
        // names must stay in that order.
        for (const char* name : {"previousBtn", "nextBtn", "changeBtn"}) {
            panel->buttons.push_back(ButtonAt(name, object, [] {})->Owner());
        }
        panel->allVehicles = {7, 8, 9};
        object->SetActive(false);
    }
    bool Interactable(int index) { return panel->buttons[index]->GetComponent<engine::Button>()->interactable; }

    VehiclePanel* panel = nullptr;
};

TEST_F(VehiclePanelTest, ButtonsFollowTheStepAndTheChangeRight) {
    // The preview starts on the first vehicle, so there is nothing to go back to. False means no
    // right to change, which hides that button instead of greying it out.
    panel->ShowVehiclePanel(false);
    EXPECT_FALSE(Interactable(VehiclePanel::Previous));
    EXPECT_TRUE(Interactable(VehiclePanel::Next));
    EXPECT_FALSE(panel->buttons[VehiclePanel::Change]->ActiveSelf());

    // Two moves go from step 0 to step 2, the last entry, whose id is 9.
    panel->MoveNext();
    panel->MoveNext();
    EXPECT_EQ(panel->vParam.id, 9);
    EXPECT_TRUE(Interactable(VehiclePanel::Previous));
    EXPECT_FALSE(Interactable(VehiclePanel::Next));
    panel->MoveNext();  // past the end: stays on the last vehicle
    EXPECT_EQ(panel->curStep, 2);

    panel->ShowVehiclePanel(true);  // keeps the step
    EXPECT_EQ(panel->curStep, 2);
    EXPECT_TRUE(panel->buttons[VehiclePanel::Change]->ActiveSelf());
}

TEST_F(VehiclePanelTest, MissionRowTextIdsAndReadsItsLayoutOnce) {
    // The width of 420 and the grey below are what the row is expected to read back as ogWidth and
    // oriC.
    auto* row = Object("MissionButton", hub->Owner(), {420.0f, 90.0f});
    row->AddComponent<engine::Image>()->color = {0.5f, 0.5f, 0.5f, 1.0f};
    auto* mission = row->AddComponent<MissionButton>();
    mission->SetMissionButton(MissionParam{5, false, 0}, 3);
    EXPECT_FLOAT_EQ(mission->ogWidth, 420.0f);
    EXPECT_FLOAT_EQ(mission->oriC.r, 0.5f);
    EXPECT_EQ(mission->buttonStep, 0);  // the row keeps neither argument

    // The id is set by hand because the call above did not keep it. Id 5 then gives 1070010 and
    // 1070011, which fits two neighbouring texts for each mission, 1070000 + 2 x 5 and the one
    // after it.
    mission->param.id = 5;
    EXPECT_EQ(mission->GetMissionTextId(false), 1070010);
    EXPECT_EQ(mission->GetMissionTextId(true), 1070011);
    EXPECT_EQ(MissionButton::GetWantedTextId(true), 1070149);
    // 7 and -1 both have no front sprite and must give the empty one, not a read outside the list.
    EXPECT_TRUE(MissionButton::GetFrontSprite(7).IsNone());
    EXPECT_TRUE(MissionButton::GetFrontSprite(-1).IsNone());
}

}  // namespace
}  // namespace screentest
