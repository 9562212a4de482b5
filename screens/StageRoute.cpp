#include "screens/StageRoute.h"

#include "engine/device/Device.h"

namespace stageroute {

float ScrollTop(float firstY, float minY) {
    const int h = engine::Device::ScreenHeight();
    const float half = static_cast<float>(h / 2);
    return (minY < 0.0f ? half - minY : half) + (static_cast<float>(h) - firstY) * 0.5f;
}

}  // namespace stageroute
