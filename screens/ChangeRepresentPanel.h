#pragma once
// The representative picker. So far its closing, which the portrait buttons and the
// player information panel ask for once a choice is made.
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/SceneObject.h"

class ChangeRepresentPanel : public engine::Behaviour {
public:
    void ClosePanel() { Owner()->SetActive(false); }

    static void DeclareMethods(engine::MethodTable& t) { t.Add("ClosePanel", &ChangeRepresentPanel::ClosePanel); }
};
