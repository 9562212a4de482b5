#pragma once
// The bag hub: tabs over the plant grid, the avatar grid and the material bag, and the
// plant grid under the level-up and deck work screens.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

class BagPanel;
class UnitPanel;

class PlantControl : public engine::Behaviour {
public:
    enum class PanelType : int32_t { UnitBag = 0, AvataBag = 1, MaterialBag = 2, EasyUpgrade = 3, UnitUpgrade = 4, EditDeck = 5 };

    engine::Ref<engine::SceneObject> title;
    glm::vec4 deactiveC{0.8f, 0.6f, 0.4f, 1.0f};
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::SceneObject>> newTags;
    engine::Ref<BagPanel> bagPanel;
    engine::Ref<UnitPanel> unitPanel;
    engine::Ref<UnitPanel> avatarPanel;
    engine::Ref<engine::SceneObject> unitSortBtn;
    engine::Ref<engine::Text> subjectT;
    FIELDS(title, deactiveC, buttons, newTags, bagPanel, unitPanel, avatarPanel, unitSortBtn, subjectT)

    bool isLoaded = false;

    void ShowPanel(PanelType type);
    void SelectBags(int32_t type);
    void ResetPanel();
    // Hides the three marks; true while new avatars wait to be seen.
    bool ResetNewTag();
    // Back to the stage map when the bag was opened for an Adventure stage.
    void ReturnSelectStage();
    void HidePanel();
    void InitLoad();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("SelectBags", &PlantControl::SelectBags);
        t.Add("HidePanel", &PlantControl::HidePanel);
        t.Add("ReturnSelectStage", &PlantControl::ReturnSelectStage);
    }
};
