#include "ui/MessagePanel.h"

void MessagePanel::ShowConfirmMessagePanel(State state) {
    curState = state;
    isConfirm = state != State::Close;
}

void MessagePanel::ShowMessagePanel(State state, int32_t number) {
    curState = state;
    curNumber = number;
    isConfirm = false;
}
