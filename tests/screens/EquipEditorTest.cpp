// The equipment editor in the shipped lobby, opened from the unit information panel:
// items moved between the unit's slots and the editor's bag, the refusals of free and
// locked slots, the bag's scroll limit, the slot colours by level and the tip guard.
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "screens/EquipPanel.h"
#include "tests/screens/ShippedLobbyFixture.h"
#include "ui/InformationPanel.h"

namespace screentest {
namespace {

const std::string kInfo = "Canvas/UIManager/InformationPanel/";
const std::string kEditor = "Canvas/UIManager/EquipPanel/";
constexpr int64_t kPlant = 5001;

class EquipEditorTest : public ShippedLobbyFixture {
protected:
    void SetUp() override {
        ShippedLobbyFixture::SetUp();
        // Unit 1102 has a rank cap of 3; at rank 2 its first two slots are free.
        User().AddNewPlant(kPlant, 1102, 2);
        hub->infoPanel->ShowInfoPanel(kPlant, false);
        ASSERT_TRUE(driver.Click(kInfo + "equipEditBtn"));
        editor = hub->equipPanel.Get();
        ASSERT_NE(editor, nullptr);
    }
    std::vector<int32_t> BagIds() const {
        std::vector<int32_t> ids;
        for (const TestEquipData& d : editor->curBagDatas) ids.push_back(d.id);
        return ids;
    }
    std::string Slot(int k) { return kEditor + "equipGroup/equipButtons" + std::to_string(k); }
    std::string BagSlot(int s) { return kEditor + "swipeGroup/baseSlot" + (s ? std::to_string(s) : ""); }
    void Answer(bool confirm) { ASSERT_TRUE(driver.Click(confirm ? uitest::kOk : uitest::kCancel)); Frames(10); }

    EquipPanel* editor = nullptr;
};

TEST_F(EquipEditorTest, EquipSwapsTheLastBagItemInAndUnequipAppendsIt) {
    ASSERT_TRUE(driver.IsShown(kEditor));
    EXPECT_EQ(Shown(kEditor + "subjectT"), "Equipment");
    EXPECT_TRUE(driver.IsShown(Slot(2)));
    EXPECT_FALSE(driver.IsShown(Slot(3)));
    // Three slots of five: the row moves right by two half steps.
    EXPECT_FLOAT_EQ(editor->equipGroup->Position().x, editor->equipOriPos.x + 2 * editor->equipedDist);
    EXPECT_EQ(BagIds(), (std::vector<int32_t>{1, 2, 4, 5, 6, 10, 13, 14}));
    EXPECT_TRUE(driver.IsShown(BagSlot(7)));
    EXPECT_FALSE(driver.IsShown(BagSlot(8)));

    ASSERT_TRUE(driver.Click(BagSlot(1)));
    EXPECT_TRUE(driver.IsShown(BagSlot(1) + "/selectFrame"));
    Answer(true);
    EXPECT_EQ(BagIds(), (std::vector<int32_t>{1, 14, 4, 5, 6, 10, 13}));
    EXPECT_EQ(Shown(Slot(0) + "/lvT"), "+3");
    // The information panel holds the same array and redraws it.
    EXPECT_EQ(Shown(kInfo + "equipGroup/equipBtns0/lvT"), "+3");

    ASSERT_TRUE(driver.Click(Slot(0)));
    Answer(true);
    EXPECT_EQ(BagIds(), (std::vector<int32_t>{1, 14, 4, 5, 6, 10, 13, 2}));
    EXPECT_EQ(editor->equipButtons[0]->useStep, 1);
    EXPECT_EQ(driver.ReadSprite(Slot(0) + "/itemImg").value_or(""), "useEquip");
    EXPECT_EQ(editor->equipButtons[0]->baseImg->color, editor->equipButtons[0]->RankColors[0]);
    ExpectNoErrors();
}

TEST_F(EquipEditorTest, NoFreeSlotRefusesAndMovesNothing) {
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(driver.Click(BagSlot(0)));
        Answer(true);
    }
    const std::vector<int32_t> before = BagIds();
    ASSERT_TRUE(driver.Click(BagSlot(0)));
    Answer(true);
    EXPECT_EQ(hub->msgPanel->curState, MessagePanel::State::NotEnoughEquipSlot);
    EXPECT_EQ(BagIds(), before);
    EXPECT_FALSE(driver.IsShown(BagSlot(0) + "/selectFrame"));
    ExpectNoErrors();
}

TEST_F(EquipEditorTest, FreeAndLockedSlotsAnswerWithTheirPopupInEachPanel) {
    using S = MessagePanel::State;
    struct Case {
        std::string path;
        S state;
    };
    for (const Case& c : {Case{Slot(0), S::UseEquipItem}, Case{Slot(2), S::InvalidEquipSlot},
                          Case{kInfo + "equipGroup/equipBtns0", S::UseEditEquip},
                          Case{kInfo + "equipGroup/equipBtns2", S::InvalidEquipSlot}}) {
        SCOPED_TRACE(c.path);
        // The editor lies over the information panel; each is tapped alone.
        const bool inEditor = c.path.rfind(kEditor, 0) == 0;
        editor->Owner()->SetActive(inEditor);
        ASSERT_TRUE(driver.Click(c.path));
        EXPECT_EQ(hub->msgPanel->curState, c.state);
        hub->msgPanel->HideMessagePanel();
    }
}

TEST_F(EquipEditorTest, AnEmptiedBagScrollsNoHigherThanHalfTheScreen) {
    const float half = static_cast<float>(engine::Device::ScreenHeight() / 2);
    // Five rows reach below the middle of the screen: the bag scrolls up by the rest.
    editor->curBagDatas.assign(30, TestEquipData{1, 1});
    editor->ShowEquipBagPanel();
    const float bottom = editor->allSlots[29]->Owner()->LocalPosition().y - 0.7f * editor->bStep;
    ASSERT_LT(bottom, 0.0f);
    EXPECT_FLOAT_EQ(editor->lastHeight, half - bottom);
    editor->curBagDatas.clear();
    editor->ShowEquipBagPanel();
    EXPECT_FLOAT_EQ(editor->lastHeight, half);
    EXPECT_FALSE(driver.IsShown(BagSlot(0)));
    // Emptied, the bag is not refilled with the sample items.
    editor->HideEquipPanel();
    editor->ShowEquipBagPanel();
    EXPECT_TRUE(editor->curBagDatas.empty());
}

TEST_F(EquipEditorTest, ItemBaseColoursFollowTheLevel) {
    EquipButton& button = *editor->allSlots[0];
    for (const auto& [level, colour] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {9, 4}}) {
        button.SetEquipButton(1, level, 0);
        EXPECT_EQ(button.baseImg->color, button.RankColors[static_cast<size_t>(colour)]) << level;
    }
    EXPECT_NE(button.equipDesc.find("<Wooden Sword+9>"), std::string::npos) << button.equipDesc;
}

TEST_F(EquipEditorTest, AnItemTipIgnoresASecondTapWithinItsRest) {
    ASSERT_TRUE(driver.Click(BagSlot(0)));
    Answer(true);
    editor->HideEquipPanel();
    EquipButton& slot = *hub->infoPanel->equipBtns[0];
    ASSERT_EQ(slot.useStep, 0);
    ASSERT_TRUE(driver.Click(kInfo + "equipGroup/equipBtns0"));
    EXPECT_TRUE(slot.isRun);
    EXPECT_TRUE(driver.IsShown("Canvas/UIManager/miniTip/tipScreen"));
    EXPECT_NE(Shown("Canvas/UIManager/miniTip/tipScreen/comment").find("Wooden Sword"), std::string::npos);
    host->RunSeconds(0.35f);
    EXPECT_FALSE(slot.isRun);
    ExpectNoErrors();
}

}  // namespace
}  // namespace screentest
