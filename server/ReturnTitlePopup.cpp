#include "server/ReturnTitlePopup.h"

#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

void OpenReturnTitlePopup() {
    UIManager* hub = UIManager::instance.Get();
    if (!hub || !hub->msgPanel) return;
    hub->msgPanel->ShowConfirmMessagePanel(MessagePanel::State::ReturnTitle);
}
