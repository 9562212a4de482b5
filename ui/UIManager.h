#pragma once
// The UI hub of a scene: the first one to wake in a scene becomes `instance`, which
// reads null once its scene is gone (title, prologue and loading scenes have none).
#include <string_view>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphics.h"
#include "ui/MessagePanel.h"

class UIManager : public engine::Behaviour {
public:
    enum class UseType { Main = 0, Lobby = 1 };

    static inline engine::Ref<UIManager> instance;

    void Awake() override;

    // The top bar's "Lv." line with the player's level and this name.
    void UpdateUserNameLevel(std::string_view uName);

    UseType uType = UseType::Main;
    engine::Ref<MessagePanel> msgPanel;
    engine::Ref<engine::Text> userNameT;
};
