/*
 * Declares a panel component that keeps its layout references and the list of vehicle ids in
 * FIELDS, while the shown record, the step and the two flags stay outside it as run-time state.
 * Opening, closing and the two paging moves are registered by name for the scene's controls;
 * loading, refilling and button checks are plain C++ methods.
 */
#pragma once
// The vehicle preview: pages through a list of vehicle ids. Only the frame exists: no
// table or request fills the list or the shown vehicle yet.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

struct VehicleParam {
    int32_t id = 0;
    int32_t fuelAmount = 0;
    int32_t face = 0;
    int32_t slotSize = 0;
    std::string vehicleName;
};

class VehiclePanel : public engine::Behaviour {
public:
    // An unscoped enum, so a value converts to an integer without a cast.
    enum ButtonIndex { Previous = 0, Next = 1, Change = 2 };

    engine::Ref<engine::Image> vehicleFace;
    engine::Ref<engine::Text> vehicleName;
    engine::Ref<engine::SceneObject> haveTag, useTag;
    engine::Ref<engine::Text> slotCountT, fuelCostT, enableZoneT;
    std::vector<engine::Ref<engine::Image>> useElements;
    std::vector<engine::Ref<engine::SceneObject>> buttons;
    std::vector<int32_t> allVehicles;
    FIELDS(vehicleFace, vehicleName, haveTag, useTag, slotCountT, fuelCostT, enableZoneT, useElements, buttons,
           allVehicles)

    VehicleParam vParam;
    int32_t curStep = 0;
    bool isCanChange = false;
    bool isLoaded = false;

    void ShowVehiclePanel(bool canChange);
    void MovePreview();
    void MoveNext();
    void ClosePanel();

    void InitLoad();
    void ResetVehiclePanel(int32_t vid);
    void CheckButtons();

    // The strings are the names under which the methods are looked up: renaming a method here
    // means renaming its string wherever a control refers to it.
    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowVehiclePanel", &VehiclePanel::ShowVehiclePanel);
        t.Add("MovePreview", &VehiclePanel::MovePreview);
        t.Add("MoveNext", &VehiclePanel::MoveNext);
        t.Add("ClosePanel", &VehiclePanel::ClosePanel);
    }

private:
    void MoveTo(int32_t step);
    engine::SceneObject* ButtonAt(ButtonIndex index) const;
};
