#pragma once
// The prologue scene: a new player's four starter plants and the way into the
// tutorial farm; after the tutorial battle it asks for the nickname that registers
// the account.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "ui/MessagePanel.h"

class DataManager;

class PrologueControl : public engine::Behaviour {
public:
    static constexpr std::array<int32_t, 4> StarterUnits{1001, 1201, 1203, 1303};
    static constexpr int32_t TutoFarmZone = 906;
    static constexpr int32_t TutoBattleZone = 991;

    std::vector<int32_t> tutoDropCap{300, 25};
    // The scene's popup: its tutorial guide's confirmation moves to the tutorial farm,
    // and it takes the nickname that registers the account.
    engine::Ref<MessagePanel> msgPanel;
    FIELDS(tutoDropCap, msgPanel)

    void Start() override;

    void MoveTutoLobby();
    void ShowRegisterMessage(int type);
    void StartTuto();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("MoveTutoLobby", &PrologueControl::MoveTutoLobby);
        t.Add("ShowRegisterMessage", &PrologueControl::ShowRegisterMessage);
        t.Add("StartTuto", &PrologueControl::StartTuto);
    }

private:
    void OpenNickInput();
    void GiveStarterPlants(::DataManager& data);
    void GiveOfflineStarterDeck(::DataManager& data);
};
