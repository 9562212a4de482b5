/*
 * Builds and scrolls the list of friend rows and sets the look of its two tabs. The first show
 * copies the layout row and records the resting position, the lit tab colour and the scroll
 * margin; the other calls work from these values. Hiding the panel or choosing a tab puts the list
 * back at its resting position.
 */
#include "screens/SupportPanel.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/LocalizationTextManager.h"
#include "core/formulas/GameDefine.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "player/UserDataManager.h"
#include "screens/ListRows.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "ui/InfoPanelParts.h"
#include "ui/UIManager.h"

namespace {

// Null while there is no game manager or it has no input, so callers test the result.
ClickManager* SceneInput() { return GameManager::instance ? GameManager::instance->clkm.Get() : nullptr; }

void Tint(const engine::Ref<engine::Button>& button, bool interactable, const glm::vec4& colour) {
    if (!button) return;
    button->interactable = interactable;
    if (auto* image = button->Owner()->GetComponent<engine::Image>()) image->color = colour;
}

}  // namespace

void SupportPanel::InitPanel() {
    isLoaded = true;
    LocalizationTextManager::InitPanel(*Owner());
    if (neighborBtn) {
        // The neighbor tab's layout colour becomes the lit colour of both tabs.
        if (const auto* image = neighborBtn->Owner()->GetComponent<engine::Image>()) onC = image->color;
    }
    if (!friendBtn) {
        DebugUtil::LogError("SupportPanel: the layout has no row to copy");
        return;
    }
    engine::SceneObject& row = *friendBtn->Owner();
    const auto* rect = row.GetComponent<engine::RectTransform>();
    const UIManager* hub = UIManager::instance.Get();
    // A missing or non-positive canvas scale counts as 1, which keeps the division below valid.
    const float scale = hub && hub->GetCanvasScaleFactor() > 0.0f ? hub->GetCanvasScaleFactor() : 1.0f;
    // The row's height in canvas-scaled units plus a fifth as a gap: 120 at scale 2 gives 60, then
    // 72.
    btnHeight = (rect ? rect->size.y : 0.0f) / scale * 1.2f;
    allBtns.clear();
    for (engine::SceneObject* copy : listrows::CloneRows(row, GameDefine::MAX_SUPPORT_UNIT_NUM, btnHeight)) {
        allBtns.push_back(copy->GetComponent<FriendParam>());
    }
    if (const UserDataManager* user = GameInstance::UserDataManager()) playerLev = user->UserLevel();
    if (supportGroup) originPos = supportGroup->Position();
    // The vertical distance from the layout row up to the bar, which SetSwipePanel uses as both
    // offset and scroll margin.
    if (upperBar) sizeMargin = upperBar->Position().y - row.Position().y;
}

void SupportPanel::ShowSupportPanel() {
    if (!isLoaded) InitPanel();
    Owner()->SetActive(true);
}

void SupportPanel::HidePanel() {
    // The drag is cancelled before the group returns to originPos, so it is not still in progress
    // when the list is put back.
    if (ClickManager* input = SceneInput()) input->CancelScreenDrag();
    Owner()->SetActive(false);
    if (supportGroup) supportGroup->SetPosition(originPos);
}

void SupportPanel::SelectListButton(bool) {
    if (supportGroup) supportGroup->SetPosition(originPos);
}

// The tab of the open page is lit and cannot be tapped; the other is dimmed and can be. With
// isFriend true the neighbor tab is the lit one.
void SupportPanel::SetPageButton(bool isFriend) {
    Tint(neighborBtn, !isFriend, isFriend ? onC : offC);
    Tint(requestBtn, isFriend, isFriend ? offC : onC);
}

void SupportPanel::SetEmptyText(bool isFriend, int32_t num) {
    if (!emptyTxt) return;
    emptyTxt->Owner()->SetActive(num <= 0);
    if (num <= 0) emptyTxt->SetText(infopanel::Text(isFriend ? 1000109 : 1000110));
}

void SupportPanel::SetSwipePanel() {
    if (!supportGroup) return;
    // Offset from the stored position and not from the current one, so repeated calls do not add
    // up.
    supportGroup->SetPosition(originPos + glm::vec3(0.0f, sizeMargin, 0.0f));
    if (ClickManager* input = SceneInput()) input->SetMarginScroll(supportGroup.Get(), topHeight, sizeMargin);
}

int32_t SupportPanel::Server_ResetBattleSupporter() {
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "SupportPanel: the supporter answer came in offline mode");
        return 0;
    }
    // No request carries supporters yet.
    return 0;
}

// The label text is looked up on the first call only; the slot index is replaced on each call.
void RevengeButton::SetRevengeButton(int32_t idx) {
    if (!isLoaded) {
        isLoaded = true;
        if (visitBtn) {
            if (auto* label = visitBtn->GetComponentInChildren<engine::Text>(true)) label->SetText(infopanel::Text(1000141));
        }
    }
    slotIndex = idx;
    Owner()->SetActive(true);
}
