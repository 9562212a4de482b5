/*
 * Marks the current sort in a row of toggles by comparing each button's type with the list's sort,
 * loading a button's label the first time it is coloured.
 */
#include "ui/SortButton.h"

#include "engine/object/SceneObject.h"
#include "ui/MessagePanel.h"

void SortButton::SetButton(int select) {
    if (!isLoaded) Init();
    SetColor(select == static_cast<int>(type));
}

void SortButton::SetColor(bool on) {
    // The background has its own pair of colours; label and arrow share the other.
    if (auto* image = Owner()->GetComponent<engine::Image>()) image->color = on ? onBtnC : offBtnC;
    if (sortT) sortT->color = on ? onC : offC;
    if (arrowImg) arrowImg->color = on ? onC : offC;
}

void SortButton::Init() {
    isLoaded = true;
    if (sortT) sortT->SetText(PopupText(txtId));
}

// Only the first entry is looked at: null if the list is empty, that entry is unset, or either
// level above it is missing.
engine::SceneObject* SortButton::ChooserOf(const std::vector<engine::Ref<SortButton>>& sorts) {
    if (sorts.empty() || !sorts[0]) return nullptr;
    engine::SceneObject* parent = sorts[0]->Owner()->Parent();
    return parent ? parent->Parent() : nullptr;
}

void SortButton::SetButtons(const std::vector<engine::Ref<SortButton>>& sorts, int select) {
    for (const auto& sort : sorts) {
        if (sort) sort->SetButton(select);
    }
}
