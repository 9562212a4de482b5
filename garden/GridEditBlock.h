#pragma once
// One cell marker of the garden board. Its child carries the "GridBlock" collider
// the plant drag aims at. A cell is outside (hidden, locked), unpaid (shown in the
// empty colour with its unlock button, locked), open (shown, free) or used (hidden
// under a plant).
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"

class GridEditPanel;

class GridEditBlock : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> cover;
    glm::vec4 emptyColor{1.0f, 1.0f, 1.0f, 0.2f};
    glm::vec4 coverColor{1.0f};
    glm::vec4 overlabColor{1.0f, 0.2f, 0.2f, 1.0f};
    glm::vec4 canUseColor{0.3f, 1.0f, 0.3f, 1.0f};
    engine::Ref<GridEditPanel> gridManager;
    int32_t gridIndex = 0;
    bool isLock = false;
    // The cell's in-world unlock button.
    engine::Ref<engine::SceneObject> unlockBtn;
    bool isUsed = false;
    bool isLoaded = false;

    FIELDS(cover, emptyColor, coverColor, overlabColor, canUseColor, gridManager, gridIndex, isLock, unlockBtn,
           isUsed, isLoaded)

    void Init();
    void SetManager(GridEditPanel* panel, int32_t idx);
    void SetInvalidBlock();
    void SetUnpayedBlock(GridEditPanel* panel, int32_t idx);
    void SetUnlockBlock();
    void SetBlockUsed(bool use);
    // 0 cover, 1 can use, anything else overlap.
    void SetBlockColor(int32_t type);
    void CheckBlock(bool reset);
    bool IsLocked() const { return isLock; }

private:
    void SetCoverColor(const glm::vec4& colour);
    void ShowMarker(bool show);
};
