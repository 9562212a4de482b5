#include "ui/MessagePanel.h"

void MessagePanel::ShowConfirmMessagePanel(State state) {
    curState = state;
    isConfirm = state != State::Close;
}
