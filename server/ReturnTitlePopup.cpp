/*
 * Asks the scene's message panel for the return-to-title confirmation, or reports false when hub
 * or panel is missing.
 */
#include "server/ReturnTitlePopup.h"

#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

bool OpenReturnTitlePopup() {
    UIManager* hub = UIManager::instance.Get();
    if (!hub || !hub->msgPanel) return false;
    hub->msgPanel->ShowConfirmMessagePanel(MessagePanel::State::ReturnTitle);
    return true;
}
