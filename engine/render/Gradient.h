#pragma once
// A colour gradient as scene files give it: colour keys and alpha keys, each at a
// time from 0 to 1, blended between keys or held at the next key (fixed).
//   {"colorKeys": [{"color": [1, 0.5, 0, 1], "time": 0}, ...],
//    "alphaKeys": [{"alpha": 1, "time": 0}], "mode": 0}
// A gradient without keys is opaque white, as is a missing alpha list.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"

namespace engine {

struct GradientColorKey {
    glm::vec4 color{1.0f};  // only r, g and b count; alpha comes from the alpha keys
    float time = 0.0f;
    FIELDS(color, time)
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    FIELDS(alpha, time)
};

enum class GradientMode : int32_t { Blend = 0, Fixed = 1 };

struct Gradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    GradientMode mode = GradientMode::Blend;
    FIELDS(colorKeys, alphaKeys, mode)

    // t is clamped to 0..1; before the first key its value holds, after the last
    // key the last. Keys need not be in time order.
    glm::vec4 Evaluate(float t) const;
};

}  // namespace engine
