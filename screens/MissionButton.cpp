/*
 * Remembers how a mission row looks in its layout, once, on the first SetMissionButton, and turns
 * a reward kind into an item icon.
 */
#include "screens/MissionButton.h"

#include <array>
#include <string_view>

#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "ui/UIManager.h"

void MissionButton::SetMissionButton(const MissionParam&, int32_t) {
    if (!isLoaded) InitLoad();
}

void MissionButton::InitLoad() {
    isLoaded = true;
    // A part that is missing leaves its field at the default from the header, such as a scaleF of
    // 1.
    if (const auto* image = Owner()->GetComponent<engine::Image>()) oriC = image->color;
    if (const UIManager* hub = UIManager::instance.Get()) scaleF = hub->GetCanvasScaleFactor();
    if (const engine::SceneObject* reward = rInfo.Get()) oriRewardPos = reward->LocalPosition();
    if (const auto* rect = Owner()->GetComponent<engine::RectTransform>()) ogWidth = rect->size.x;
}

engine::Sprite MissionButton::GetFrontSprite(int32_t type) {
    static constexpr std::array<std::string_view, 5> kNames = {"ticket003", "mace002", "restore", "coin005", "axe001"};
    // Kinds 0 to 4 index the table, so 3 loads coin005, while −1 or 5 gets an empty sprite instead
    // of reading outside it.
    if (type < 0 || type >= static_cast<int32_t>(kNames.size())) return {};
    const ItemDataManager* items = GameInstance::ItemDataManager();
    return items ? items->LoadItemIcon(kNames[static_cast<size_t>(type)]) : engine::Sprite{};
}
