#include "garden/GridEditPanel.h"

#include "engine/object/SceneObject.h"
#include "ui/UIManager.h"

void GridEditPanel::Open(bool tuto) {
    isOpen = true;
    isTuto = tuto;
    Owner()->SetActive(true);
    if (UIManager* hub = UIManager::instance.Get()) hub->ToggleAllStaticPanel(false);
}

void GridEditPanel::SetGridPanel() { Open(false); }

void GridEditPanel::SetTutoGridPanel() { Open(true); }

void GridEditPanel::SetHide() {
    isOpen = false;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->lobbyBottom) hub->lobbyBottom->SetActive(true);
    Owner()->SetActive(false);
    if (hub) hub->ToggleAllStaticPanel(true);
}

void GridEditPanel::SetEditGroupPosition(float factor) { uiFactor = factor; }

void GridEditPanel::SetUnitEdit(bool edit) { isUnitEdit = edit; }
