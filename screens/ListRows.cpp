/*
 * Helpers for vertical lists: they work out the distance between rows, clone a template row
 * downwards by that distance, and tell whether a screen drag is going on.
 */
#include "screens/ListRows.h"

#include <string>

#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "ui/UIManager.h"

namespace listrows {

// A row 200 high at a canvas scale of 2 gives 105, which includes a 5 percent gap. A row without a
// rect gives 0.
float RowStep(const engine::SceneObject& row) {
    const auto* rect = row.GetComponent<engine::RectTransform>();
    const UIManager* hub = UIManager::instance.Get();
    const float scale = hub ? hub->GetCanvasScaleFactor() : 1.0f;
    return (rect ? rect->size.y : 0.0f) / (scale > 0.0f ? scale : 1.0f) * 1.05f;
}

std::vector<engine::SceneObject*> CloneRows(engine::SceneObject& row, int32_t count, float step) {
    // The template itself is row 0, so a count of 0 still returns one row.
    std::vector<engine::SceneObject*> rows{&row};
    const glm::vec3 base = row.LocalPosition();
    for (int32_t i = 1; i < count; ++i) {
        engine::SceneObject* copy = engine::Instantiate(&row, row.Parent());
        copy->SetName(row.Name() + std::to_string(i));
        copy->SetLocalPosition(base - glm::vec3(0.0f, step * static_cast<float>(i), 0.0f));
        rows.push_back(copy);
    }
    return rows;
}

ClickManager* SceneInput() { return GameManager::instance ? GameManager::instance->clkm.Get() : nullptr; }

bool SwipeGuard() {
    const ClickManager* input = SceneInput();
    // With no input manager, nothing counts as a drag.
    return input && input->CheckIsScreenDrag();
}

}  // namespace listrows
