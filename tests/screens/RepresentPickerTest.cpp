// The representative picker: its 4 × 5 grid from the template button, avatars first,
// then one button per plant unit in collection order, as far as the 20 buttons go.
#include <string>
#include <vector>

#include "screens/ChangeRepresentPanel.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/ProductionLinks.h"

namespace screentest {
namespace {

class RepresentPickerTest : public ScreensFixture {
protected:
    void SetUp() override {
        SetUpWith({});
        SetOffline(true);
        engine::SceneObject* object = Object("ChangeRepresentPanel", hub->Owner());
        object->SetActive(false);
        picker = object->AddComponent<ChangeRepresentPanel>();
        engine::SceneObject* base = Object("baseButton", object, {100.0f, 200.0f});
        base->SetPosition({200.0f, 1500.0f, 0.0f});
        base->AddComponent<engine::Image>();
        picker->baseButton = base->AddComponent<ButtonRepresent>();
        picker->subjectT = TextAt("subjectT", object);
    }

    // What each shown button was set with: "a<id>" for an avatar, "p<id>" for a plant.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& button : picker->allButtons) {
            if (!button->Owner()->ActiveSelf()) continue;
            shown.push_back((button->isAvatar ? "a" : "p") + std::to_string(button->plantId));
        }
        return shown;
    }

    void AddAvatars(int32_t count) {
        for (int32_t id = 1; id <= count; ++id) User().AddAvatar(id);
    }

    ChangeRepresentPanel* picker = nullptr;
    testsupport::ProductionLinks links;
};

TEST_F(RepresentPickerTest, GridHasFourColumnsAndFiveRows) {
    picker->ShowChangeRepresentPanel();
    ASSERT_EQ(picker->allButtons.size(), 20u);
    EXPECT_TRUE(picker->Owner()->ActiveSelf());
    EXPECT_EQ(picker->subjectT->text, "#1010254");
    // Button 6: column 2, row 1; steps of 1.1 widths and 1.3 heights.
    const glm::vec3 at = picker->allButtons[6]->Owner()->Position();
    EXPECT_NEAR(at.x, 200.0f + 2.0f * 110.0f, 1e-3f);
    EXPECT_NEAR(at.y, 1500.0f - 260.0f, 1e-3f);
    const glm::vec3 last = picker->allButtons[19]->Owner()->Position();
    EXPECT_NEAR(last.x, 200.0f + 3.0f * 110.0f, 1e-3f);
    EXPECT_NEAR(last.y, 1500.0f - 4.0f * 260.0f, 1e-3f);
}

TEST_F(RepresentPickerTest, PlantsOfOneUnitShareOneButtonAfterTheAvatars) {
    AddAvatars(2);
    User().AddNewPlant(7001, 1201, 1);
    User().AddNewPlant(7002, 1201, 3);
    User().AddNewPlant(7003, 1202, 1);
    User().AddNewPlant(7004, 1201, 2);
    picker->ShowChangeRepresentPanel();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a1", "a2", "p7001", "p7003"}));

    // Opened again after a new unit was gained, it shows that unit too.
    picker->ClosePanel();
    User().AddNewPlant(7005, 1203, 1);
    picker->ShowChangeRepresentPanel();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a1", "a2", "p7001", "p7003", "p7005"}));
}

TEST_F(RepresentPickerTest, AvatarsComeFirstAndTheButtonsRunOut) {
    struct Case {
        int32_t avatars;
        size_t plantsShown;
    };
    for (const Case& c : {Case{18, 2}, Case{20, 0}, Case{21, 0}}) {
        SCOPED_TRACE(c.avatars);
        User().userData = std::make_unique<UserData>();
        AddAvatars(c.avatars);
        for (int64_t k = 0; k < 3; ++k) User().AddNewPlant(7001 + k, 1201 + static_cast<int32_t>(k), 1);
        picker->ShowChangeRepresentPanel();
        const std::vector<std::string> shown = Shown();
        ASSERT_EQ(shown.size(), 20u);
        EXPECT_EQ(shown[19], c.plantsShown == 2 ? "p7002" : "a20");
        EXPECT_EQ(shown[17], "a18");
    }
}

}  // namespace
}  // namespace screentest
