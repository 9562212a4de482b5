#pragma once
// The garden editor. So far what the lobby's hub asks of it: opening it (the tutorial
// one or the player's own), hiding it again, the plant bag's placement and its edit
// mode. The editing itself comes with the garden's own work.
#include "engine/object/Component.h"

class GridEditPanel : public engine::Behaviour {
public:
    void SetGridPanel();
    void SetTutoGridPanel();
    void SetHide();
    // The plant bag's shown place and a hidden one a panel height lower, in screen
    // units through the canvas factor.
    void SetEditGroupPosition(float uiFactor);
    void SetUnitEdit(bool edit);

    bool IsOpen() const { return isOpen; }
    bool IsTutoGrid() const { return isTuto; }
    bool IsUnitEdit() const { return isUnitEdit; }
    float EditGroupFactor() const { return uiFactor; }

private:
    void Open(bool tuto);

    bool isOpen = false;
    bool isTuto = false;
    bool isUnitEdit = false;
    float uiFactor = 1.0f;
};
