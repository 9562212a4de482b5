// The sort toggles of the unit and seed lists.
#include "tests/ui/UiFixture.h"
#include "ui/SortButton.h"

namespace uitest {
namespace {

// Builds a row of sort buttons, one per type value, tells them all which sort is selected and
// checks their colours and label.
class SortButtonTest : public UiFixture {};

TEST_F(SortButtonTest, OnlyTheButtonOfTheSelectedSortIsColouredAsSelected) {
    std::vector<SortButton*> buttons;
    for (int t = 0; t < 8; ++t) {
        engine::SceneObject* object = engine::SceneObject::Create("sort" + std::to_string(t), canvas);
        object->AddComponent<engine::Image>();
        auto* button = object->AddComponent<SortButton>();
        // The loop index becomes the type, so no two buttons share one.
        button->type = static_cast<SortButton::SortType>(t);
        button->sortT = engine::SceneObject::Create("sortT", object)->AddComponent<engine::Text>();
        button->arrowImg = engine::SceneObject::Create("arrowImg", object)->AddComponent<engine::Image>();
        button->txtId = 1001;
        buttons.push_back(button);
    }
    // Every button receives the selected sort, not its own, and colours itself by comparing the
    // two. The unselected ones need the call too, to take their off colours.
    for (SortButton* button : buttons) button->SetButton(static_cast<int>(SortButton::SortType::LevelUp));
    for (SortButton* button : buttons) {
        const bool on = button->type == SortButton::SortType::LevelUp;
        // The background has its own colour pair; the text and the arrow share the other.
        EXPECT_EQ(button->Owner()->GetComponent<engine::Image>()->color, on ? button->onBtnC : button->offBtnC);
        EXPECT_EQ(button->sortT->color, on ? button->onC : button->offC);
        EXPECT_EQ(button->arrowImg->color, on ? button->onC : button->offC);
        EXPECT_EQ(button->sortT->text, Label(1001));
    }
}

}  // namespace
}  // namespace uitest
