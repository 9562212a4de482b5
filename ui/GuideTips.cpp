/*
 * Answers the help button's presses with the guide tooltip or the account-change notice; without
 * the tooltip, hub or message panel a press does nothing.
 */
#include "ui/GuideTips.h"

#include "engine/object/SceneObject.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

void GuideTips::ShowGuideTip(int32_t type) {
    if (!guideTipBase) return;
    const glm::vec3 anchor = Owner()->Position();
    guideTipBase->RunGuideTips(type, anchor, MiniTip::IsRightHalf(anchor));
}

void GuideTips::ShowLinkAccountTip() {
    const UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) hub->msgPanel->ShowNoticeMessagePanel(MessagePanel::NoticeType::AccountChange, 0);
}
