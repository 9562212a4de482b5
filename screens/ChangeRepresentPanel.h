#pragma once
// The representative picker: 20 portrait buttons in a grid of 4 columns, the owned
// avatars first, then one button per owned plant unit (the first plant of each unit in
// collection order). The buttons carry the choice and its request; the picker fills,
// shows and closes.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "ui/ButtonRepresent.h"

class ChangeRepresentPanel : public engine::Behaviour {
public:
    static constexpr int32_t ButtonCount = 20;
    static constexpr int32_t Columns = 4;

    // The template, also the first button.
    engine::Ref<ButtonRepresent> baseButton;
    engine::Ref<engine::Text> subjectT;
    FIELDS(baseButton, subjectT)

    std::vector<engine::Ref<ButtonRepresent>> allButtons;
    bool isLoaded = false;

    void Init();
    void ShowChangeRepresentPanel();
    void ClosePanel() { Owner()->SetActive(false); }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowChangeRepresentPanel", &ChangeRepresentPanel::ShowChangeRepresentPanel);
        t.Add("ClosePanel", &ChangeRepresentPanel::ClosePanel);
    }
};
