#pragma once
// The scene's single modal popup. So far it keeps which state it was asked to show.
#include <cstdint>

#include "engine/object/Component.h"

class MessagePanel : public engine::Behaviour {
public:
    enum class State {
        Close = 0,
        NotEnoughGold = 1,
        NotEnoughGem = 2,
        NotEnoughEarthElement = 3,
        NotEnoughMStone = 4,
        BuyGem = 11,
        NotEnoughChip = 18,
        NotEnoughPortal = 20,
        NotEnoughTimeStone = 21,
        ReturnTitle = 22,
        GetVariousItems = 33,
        RejectFullStamina = 34,
        SuccessLinkAccount = 40,
        StartTutorial = 62,
    };

    // Close hides the popup; any other state shows it in its confirmation layout.
    void ShowConfirmMessagePanel(State state);
    // The state's popup with a number in its text (the stamina asked for, ...).
    void ShowMessagePanel(State state, int32_t number);

    State curState = State::Close;
    bool isConfirm = false;
    int32_t curNumber = 0;
};
