/*
 * Steps through a list of vehicle ids, one at a time. Showing the panel and moving both end in
 * ResetVehiclePanel, which loads on first use, sets the shown id and name, and has CheckButtons
 * match the buttons to curStep.
 */
#include "screens/VehiclePanel.h"

#include "core/content/LocalizationTextManager.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Controls.h"

void VehiclePanel::InitLoad() {
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    vParam = VehicleParam{};
}

void VehiclePanel::ShowVehiclePanel(bool canChange) {
    // Set before the reset, because CheckButtons reads it to show or hide the change button.
    isCanChange = canChange;
    ResetVehiclePanel(0);
    Owner()->SetActive(true);
}

void VehiclePanel::ResetVehiclePanel(int32_t vid) {
    if (!isLoaded) InitLoad();
    vParam.id = vid;
    if (vehicleName) vehicleName->SetText(vParam.vehicleName);
    CheckButtons();
}

engine::SceneObject* VehiclePanel::ButtonAt(ButtonIndex index) const {
    // A button missing from the list gives null, which the callers skip.
    return static_cast<size_t>(index) < buttons.size() ? buttons[static_cast<size_t>(index)].Get() : nullptr;
}

void VehiclePanel::CheckButtons() {
    auto setInteractable = [](engine::SceneObject* object, bool on) {
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) button->interactable = on;
    };
    setInteractable(ButtonAt(Previous), curStep > 0);
    // With three vehicles, Next works at steps 0 and 1 and is off at 2; an empty list turns it off
    // at step 0.
    setInteractable(ButtonAt(Next), curStep + 1 < static_cast<int32_t>(allVehicles.size()));
    if (engine::SceneObject* change = ButtonAt(Change)) change->SetActive(isCanChange);
}

void VehiclePanel::MovePreview() { MoveTo(curStep - 1); }

void VehiclePanel::MoveNext() { MoveTo(curStep + 1); }

void VehiclePanel::MoveTo(int32_t step) {
    // The buttons are disabled at the ends; a call from elsewhere must not index past them.
    if (step < 0 || step >= static_cast<int32_t>(allVehicles.size())) return;
    curStep = step;
    ResetVehiclePanel(allVehicles[static_cast<size_t>(curStep)]);
}

void VehiclePanel::ClosePanel() { Owner()->SetActive(false); }
