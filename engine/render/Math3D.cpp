/*
 * Interpolates rotations and angles in degrees, with LerpAngle scaling the signed turn that
 * DeltaAngle finds.
 */
#include "engine/render/Math3D.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat SlerpClamped(const glm::quat& from, const glm::quat& to, float t) {
    return glm::normalize(glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f)));
}

float DeltaAngle(float fromDegrees, float toDegrees) {
    float delta = std::fmod(toDegrees - fromDegrees, 360.0f);
    // fmod keeps the sign: 350 to 10 gives -340, which becomes 20; 10 to 350 gives 340, returned
    // as -20.
    if (delta < 0.0f) {
        delta += 360.0f;
    }
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float fromDegrees, float toDegrees, float t) {
    return fromDegrees + DeltaAngle(fromDegrees, toDegrees) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace engine
