/*
 * Translates between layer numbers, names and masks through one fixed table.
 */
#include "engine/physics/Layers.h"

#include <array>

namespace engine {
namespace {

// The position is the layer number, so the order must agree with the constants in Layers.h:
// "Water" sits at index 4, as kWaterLayer says.
constexpr std::array<std::string_view, kLayerCount> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
    "Player", "Enemy", "EnemyPlayer", "Ground", "GridBlock", "Portal", "NoRaycast", "",
    "", "", "", "", "", "", "", "",
    "", "", "", "", "", "", "", ""};

}  // namespace

std::string_view LayerToName(int layer) {
    return layer >= 0 && layer < kLayerCount ? kLayerNames[layer] : std::string_view{};
}

int NameToLayer(std::string_view name) {
    if (name.empty()) {
        return -1;
    }
    for (int i = 0; i < kLayerCount; ++i) {
        if (kLayerNames[i] == name) {
            return i;
        }
    }
    return -1;
}

LayerMask GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (std::string_view name : names) {
        // An unknown name becomes -1, for which LayerBit gives 0. "Player" and "Ground" give 256 |
        // 2048 = 2304.
        mask |= LayerBit(NameToLayer(name));
    }
    return mask;
}

}  // namespace engine
