#pragma once
// The scene's single modal popup. So far it keeps which state it was asked to show.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/object/Component.h"
#include "player/TokenType.h"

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

    // What the popup shows besides a state: a bought or received resource, or a notice.
    enum class Result { None, Buy, Get, AddItem, AddUnit };

    // Opens the popup with the state's text and buttons; Close hides it.
    void ShowMessagePanel(State state);
    // The text of the resource with the amount in it; other resources leave the text.
    void ShowBuyResult(TokenType type, int32_t value);
    void ShowGetResult(TokenType type, int32_t value);
    // One-button notices of something received.
    void ShowAddItemNotice(std::string_view name, int32_t amount);
    void ShowAddUnitNotice(std::string_view name, int32_t kind);

    Result curResult = Result::None;
    TokenType resultToken = TokenType::NONE;
    std::string msgText;

    State curState = State::Close;
    bool isConfirm = false;
    int32_t curNumber = 0;
};
