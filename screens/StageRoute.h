#pragma once
// What the stage lists share: the upper scroll bound of a list laid out along a route,
// and the star row of a stage button or card.
#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Graphics.h"

namespace engine {
class SceneObject;
}

namespace stageroute {

// H/2 (integer division) less the lowest button's y when below 0, plus half the
// distance from the first button to the top of the screen.
float ScrollTop(float firstY, float minY);

// The star images under `group`, each hidden until the stars are shown.
std::vector<engine::Ref<engine::Image>> CollectStars(engine::SceneObject* group);
// The player's stars of `zoneId`: none shown without any, else all shown, white up to
// the count and grey after. Returns the count.
int8_t ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, int32_t zoneId);

}  // namespace stageroute
