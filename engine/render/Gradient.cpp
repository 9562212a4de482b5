#include "engine/render/Gradient.h"

#include <algorithm>

#include <glm/vec3.hpp>

namespace engine {
namespace {

// The value of sorted (time, value) keys at t: held outside the ends, blended or
// held at the next key in between.
template <class Key, class Value, class Get>
Value Sample(std::vector<Key> keys, float t, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        float span = keys[i].time - keys[i - 1].time;
        float f = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * f;
    }
    return get(keys.back());
}

}  // namespace

glm::vec4 Gradient::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::vec3 rgb = Sample(colorKeys, t, mode, glm::vec3(1.0f),
                           [](const GradientColorKey& k) { return glm::vec3(k.color); });
    float a = Sample(alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; });
    return {rgb, a};
}

}  // namespace engine
