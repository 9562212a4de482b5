#pragma once
// The UI hub of a scene: the first one to wake in a scene becomes `instance`, which
// reads null once its scene is gone (title, prologue and loading scenes have none).
#include <cstdint>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphics.h"
#include "ui/MessagePanel.h"

class UIManager : public engine::Behaviour {
public:
    enum class UseType { Main = 0, Lobby = 1 };

    static inline engine::Ref<UIManager> instance;

    // A lobby hub switches the one-second tick to the lobby and, on its first frame,
    // starts the stamina clock from the stored base time.
    void Awake() override;
    void Start() override;

    // The top bar's "Lv." line with the player's level and this name.
    void UpdateUserNameLevel(std::string_view uName);

    // The top bar's gold and gem texts (a blank, then the number) from the player state.
    void UpdateResourceItem();
    // After a purchase; the shop screen refreshes its own buttons once it exists.
    void UpdateBuyResult();
    void UpdateLuckboxRewardResult();
    // The stored stamina plus one point per stamina unit since the base time on the
    // game clock, capped; below the cap with the time to the next point.
    void UpdateSteminaAmount(int32_t cap, int32_t baseUt);

    UseType uType = UseType::Main;
    engine::Ref<MessagePanel> msgPanel;
    engine::Ref<engine::Text> userNameT;
    engine::Ref<engine::Text> goldT;
    engine::Ref<engine::Text> gemT;
    engine::Ref<engine::Text> steminaT;
    // The stamina the top bar shows.
    int32_t curStamina = 0;

    FIELDS(uType, msgPanel, userNameT, goldT, gemT, steminaT)
};
