#pragma once
// The 32 physics layers and layer masks. Layer names are fixed here; an enemy
// player's units are moved onto layer 10, "EnemyPlayer".
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

using LayerMask = std::uint32_t;

constexpr int kLayerCount = 32;
constexpr int kDefaultLayer = 0;
constexpr int kIgnoreRaycastLayer = 2;
constexpr int kWaterLayer = 4;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kEnemyPlayerLayer = 10;
constexpr int kGroundLayer = 11;
constexpr int kGridBlockLayer = 12;
constexpr int kPortalLayer = 13;
constexpr int kNoRaycastLayer = 14;

constexpr LayerMask kAllLayers = 0xffffffffu;
// What a ray cast sees when the caller names no mask.
constexpr LayerMask kDefaultRaycastLayers = ~(LayerMask{1} << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask{1} << layer : 0;
}

// "" for an unnamed or out-of-range layer.
std::string_view LayerToName(int layer);
// -1 for an unknown name.
int NameToLayer(std::string_view name);
// The mask of the named layers; unknown names add nothing.
LayerMask GetMask(std::initializer_list<std::string_view> names);

}  // namespace engine
