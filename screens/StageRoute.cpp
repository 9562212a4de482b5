/*
 * Works out the upper scroll bound of a stage list and manages its star rows. The star images are
 * collected once by CollectStars, and the same list is then given to ShowStars whenever a count
 * has to be drawn.
 */
#include "screens/StageRoute.h"

#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "player/UserDataManager.h"

namespace stageroute {

namespace {
constexpr glm::vec4 kStarOff{0.5f, 0.5f, 0.5f, 1.0f};
}  // namespace

// With a screen height of 1000, firstY 400 and minY -200, half is 500, the first part 700 and the
// second 300, so the bound is 1000.
float ScrollTop(float firstY, float minY) {
    const int h = engine::Device::ScreenHeight();
    const float half = static_cast<float>(h / 2);
    return (minY < 0.0f ? half - minY : half) + (static_cast<float>(h) - firstY) * 0.5f;
}

std::vector<engine::Ref<engine::Image>> CollectStars(engine::SceneObject* group) {
    std::vector<engine::Ref<engine::Image>> stars;
    if (!group) return stars;
    for (int i = 0; i < group->ChildCount(); ++i) {
        engine::SceneObject* star = group->Child(i);
        star->SetActive(false);
        if (auto* image = star->GetComponent<engine::Image>()) stars.emplace_back(image);
    }
    return stars;
}

int8_t ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, int32_t zoneId) {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const int8_t count = user ? user->GetZoneClearStarNum(zoneId) : 0;
    for (size_t k = 0; k < stars.size(); ++k) {
        engine::Image* star = stars[k].Get();
        if (!star) continue;
        star->Owner()->SetActive(count > 0);
        // With a count of 2 and three stars, indexes 0 and 1 turn white and index 2 grey.
        star->color = static_cast<int>(k) < count ? glm::vec4(1.0f) : kStarOff;
    }
    return count;
}

}  // namespace stageroute
