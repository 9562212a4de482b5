// Fly icons: harvests, units taken back into the bag, pass and factory rewards.
#include <algorithm>
#include <array>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "ui/PotSeedItem.h"
#include "ui/UIManager.h"

namespace {

// Spawns small icons that fly from a starting point to a target, one PotSeedItem each. The
// spawners share one pattern: choose a sprite and a parent layer, make the icon from a template,
// then give it a target and a speed value. Most starting points are converted from world to screen
// first; pass rewards are placed exactly as passed in. SpawnMultyRewardsIcons hands its work to
// SpawnRewardIcons after limiting it. When an icon cannot be made, the spawn loop ends, since the
// next attempt would use the same template.
constexpr int kMaxRewardIcons = 20;
// With the limit of ten kinds below, one call for several rewards makes at most 80 icons.
constexpr int kMaxMultiRewardIcons = 8;
constexpr size_t kMaxMultiRewardKinds = 10;
constexpr int kMaxHarvestIcons = 40;

// Without a main camera the world point is returned unchanged, so callers still get a usable
// start.
glm::vec3 ScreenPoint(const glm::vec3& world) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// A fifth of the screen height below zero: a height of 1000 gives -200, so icons leave the visible
// area before they stop.
float BelowScreen() { return static_cast<float>(-(engine::Device::ScreenHeight() / 5)); }

float RandomScreenX() { return static_cast<float>(engine::Random::Range(0, engine::Device::ScreenWidth())); }

}  // namespace

void UIManager::SpawnUnitItemIcon(int64_t plantId, const glm::vec3& position) {
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    engine::SceneObject* layer = GetFinderBase(0) ? GetFinderBase(0)->Parent() : nullptr;
    PotSeedItem* icon = PotSeedItem::MakeIcon(seedItem.Get(), layer, ScreenPoint(position));
    if (!icon || !user || !items) return;
    // The plant id is first turned into a unit id through the player's data, because the icon is
    // looked up by unit.
    icon->InitSeedMove(items->LoadUnitIcon(user->GetUnitId(plantId)), nullptr, spawnUnitPos, 7.0f);
}

void UIManager::SpawnHarvestIcon(int32_t el, int32_t gold, const std::vector<glm::vec3>& positions) {
    ::ItemDataManager* items = GameInstance::ItemDataManager();
    // Icons start from the given positions in turn; without any there is nowhere to start.
    if (!items || positions.empty()) return;
    const std::array<engine::Sprite, 4> sprites = items->LoadVegetableIcon();
    // One icon per 250 element and per 15,000 gold, held to a burst the screen can show.
    const int produce = std::clamp(el / 250 + 1, 7, kMaxHarvestIcons);
    // Gold of 300,000 gives 21 coins; 0 is raised to 15 and 1,500,000 is held to 40. Produce is
    // counted the same way, with a minimum of 7.
    const int coins = std::clamp(gold / 15000 + 1, 15, kMaxHarvestIcons);
    engine::SceneObject* layer = GetFinderBase(0) ? GetFinderBase(0)->Parent() : nullptr;
    for (int i = 0; i < produce + coins; ++i) {
        // The modulo wraps round the list: with three positions, the icon at index 4 starts from
        // position 1.
        const glm::vec3 start = ScreenPoint(positions[static_cast<size_t>(i) % positions.size()]);
        PotSeedItem* icon = PotSeedItem::MakeIcon(seedGold.Get(), layer, start);
        if (!icon) return;
        // Produce icons come first and draw a random sprite from index 1 upwards, so they cannot
        // show the coin face, which is sprite 0.
        const engine::Sprite& face = i < produce ? sprites[static_cast<size_t>(engine::Random::Range(1, 4))] : sprites[0];
        icon->InitSeedMove(face, nullptr, {RandomScreenX(), BelowScreen(), 0.0f}, 15.0f);
    }
}

void UIManager::SpawnMultyRewardsIcons(const std::vector<int32_t>& items, const std::vector<int32_t>& nums,
                                       const glm::vec3& position) {
    // Taking the shorter list keeps both indexes valid: 12 items with 9 amounts spawn 9 kinds.
    const size_t count = std::min({items.size(), nums.size(), kMaxMultiRewardKinds});
    // The cap of 8 stays under the limit that SpawnRewardIcons asserts; amounts of 0 or less are
    // dropped there.
    for (size_t i = 0; i < count; ++i) SpawnRewardIcons(items[i], std::min(nums[i], kMaxMultiRewardIcons), position);
}

void UIManager::SpawnRewardIcons(int32_t item, int32_t num, const glm::vec3& position) {
    if (num <= 0) return;
    // The count is checked but not lowered, so a caller with a large amount has to cap it first.
    DebugUtil::Assert(num <= kMaxRewardIcons, "SpawnRewardIcons: more than 20 icons");
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    const engine::Sprite face = items ? items->LoadItemIcon(item) : engine::Sprite{};
    engine::SceneObject* container = shopPass ? shopPass->rewardCon.Get() : nullptr;
    for (int32_t i = 0; i < num; ++i) {
        // The position is used without ScreenPoint, so the caller must pass it in the coordinates
        // the icon itself uses.
        PotSeedItem* icon = PotSeedItem::MakeIcon(seedGold.Get(), container, position);
        if (!icon) return;
        icon->InitSeedMove(face, nullptr, {RandomScreenX(), -10.0f, 0.0f}, 5.0f);
    }
}

void UIManager::SpawnFactoryProductIcons(int32_t item, int32_t num, const glm::vec3& position) {
    if (num <= 0) return;
    DebugUtil::Assert(num <= kMaxRewardIcons, "SpawnFactoryProductIcons: more than 20 icons");
    const ::ItemDataManager* items = GameInstance::ItemDataManager();
    const engine::Sprite face = items ? items->LoadItemIcon(item) : engine::Sprite{};
    engine::SceneObject* goldBlock = playerGold ? playerGold->Owner()->Parent() : nullptr;
    engine::SceneObject* layer = GetFinderBase(0) ? GetFinderBase(0)->Parent() : nullptr;
    // The icons fly to the block around the gold total; if there is none, the target falls back to
    // the origin.
    const glm::vec3 target = goldBlock ? goldBlock->Position() : glm::vec3(0.0f);
    for (int32_t i = 0; i < num; ++i) {
        PotSeedItem* icon = PotSeedItem::MakeIcon(seedGold.Get(), layer, ScreenPoint(position));
        if (!icon) return;
        icon->InitSeedMove(face, goldBlock, target, 5.0f);
    }
}
