#pragma once
// List screens build their rows once, as copies of the row placed in the layout, each
// one row step further down.
#include <cstdint>
#include <vector>

class ClickManager;

namespace engine {
class SceneObject;
}

namespace listrows {

// The row's height over the canvas scale factor, × 1.05.
float RowStep(const engine::SceneObject& row);
// The row itself, then count − 1 copies under its parent named after it with their index.
std::vector<engine::SceneObject*> CloneRows(engine::SceneObject& row, int32_t count, float step);
// The scene's input manager, which drags the scrolled lists; null when the scene has none.
ClickManager* SceneInput();
// True while a list is being dragged: its buttons ignore taps then.
bool SwipeGuard();

}  // namespace listrows
