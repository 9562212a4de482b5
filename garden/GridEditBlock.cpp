/*
 * Moves a board cell between its states by setting the lock and used flags, the cover colour and
 * the visibility of the marker together. The board picks the state; for free, unlocked cells
 * CheckBlock then asks the panel for a colour code and tints the cover with it.
 */
#include "garden/GridEditBlock.h"

#include "engine/object/SceneObject.h"
#include "garden/GridEditPanel.h"
#include "garden/MeshButton.h"

void GridEditBlock::Init() {
    if (isLoaded) return;
    // The empty colour is the overlap colour, faint.
    emptyColor = glm::vec4(overlabColor.r, overlabColor.g, overlabColor.b, 0.2f);
    if (unlockBtn) unlockBtn->SetActive(false);
    isLoaded = true;
}

void GridEditBlock::SetManager(GridEditPanel* panel, int32_t idx) {
    Init();
    gridManager = panel;
    gridIndex = idx;
    isLock = false;
    ShowMarker(true);
}

void GridEditBlock::SetInvalidBlock() {
    Init();
    isLock = true;
    ShowMarker(false);
}

void GridEditBlock::SetUnpayedBlock(GridEditPanel* panel, int32_t idx) {
    Init();
    gridManager = panel;
    gridIndex = idx;
    // A MeshButton sets itself up; a plain object is just shown.
    if (MeshButton* button = unlockBtn ? unlockBtn->GetComponent<MeshButton>() : nullptr) {
        button->InitUnlockGridButton();
    } else if (unlockBtn) {
        unlockBtn->SetActive(true);
    }
    SetCoverColor(emptyColor);
    isLock = true;
    ShowMarker(true);
}

void GridEditBlock::SetUnlockBlock() {
    if (unlockBtn) unlockBtn->SetActive(false);
    SetCoverColor(coverColor);
    isLock = false;
}

void GridEditBlock::SetBlockUsed(bool use) {
    // RefreshBlockUse also calls this on locked cells; without this return a hidden outside cell
    // would be shown as free.
    if (isLock) return;
    isUsed = use;
    if (!use) SetCoverColor(coverColor);
    ShowMarker(!use);
}

void GridEditBlock::SetBlockColor(int32_t type) {
    if (type == 0) {
        SetCoverColor(coverColor);
    } else if (type == 1) {
        SetCoverColor(canUseColor);
    } else {
        SetCoverColor(overlabColor);
    }
}

void GridEditBlock::CheckBlock(bool reset) {
    if (isUsed || isLock) return;
    if (reset || !gridManager) {
        SetBlockColor(0);
        return;
    }
    // The panel's answer is already a SetBlockColor code: 0, 1 or another value for overlap.
    SetBlockColor(gridManager->CheckActiveBlock(gridIndex));
}

void GridEditBlock::SetCoverColor(const glm::vec4& colour) {
    if (cover) cover->color = colour;
}

void GridEditBlock::ShowMarker(bool show) { Owner()->SetActive(show); }
