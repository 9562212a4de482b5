/*
 * Decides which deploy blocks are in force and passes cover changes on to those alone.
 * InitBlockManager fills useAdds and isOutLoad from the play type and the given positions; Init
 * then prepares the chosen blocks and deactivates the rest. Later toggles and flashes walk the
 * same two flags through ForEachInForce.
 */
#include "stage/GridMainControl.h"

#include <algorithm>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "player/DataManager.h"
#include "stage/GridMainBlock.h"

namespace {

constexpr size_t kFixedBlocks = 4;
constexpr float kSpawnerReach = 2.5f;

}  // namespace

// Tests a square on the ground and ignores height. The lower edges belong to it and the upper ones
// do not: with a centre of 10 and a range of 2.5, 7.5 is inside and 12.5 is outside.
bool GridMainControl::CheckInside(const glm::vec3& center, const glm::vec3& target, float range) {
    return target.x >= center.x - range && target.x < center.x + range && target.z >= center.z - range &&
           target.z < center.z + range;
}

void GridMainControl::InitBlockManager(const std::vector<glm::vec3>& pos) {
    if (pos.empty()) {
        DebugUtil::LogError("Deploy blocks: no entrance given");
    } else {
        Owner()->SetPosition(pos[0]);
    }
    if (addBlocks.size() < kFixedBlocks) DebugUtil::LogError("Deploy blocks: fewer than four blocks");
    useAdds.assign(addBlocks.size(), false);
    // The minimum keeps the fill inside the vector when fewer than four blocks are set.
    std::fill_n(useAdds.begin(), std::min(kFixedBlocks, addBlocks.size()), true);
    isOutLoad = false;
    const ::DataManager* data = GameInstance::DataManager();
    const ZonePlayType play = data ? data->CurrentPlayType() : ZonePlayType::None;
    if (play == ZonePlayType::Adventure) {
        // Index 0 is the entrance, so spawners start at 1. Each position turns on at most one
        // extra block, the first in list order that it falls within.
        for (size_t j = 1; j < pos.size(); ++j) {
            for (size_t i = kFixedBlocks; i < addBlocks.size(); ++i) {
                if (addBlocks[i] && CheckInside(addBlocks[i]->Owner()->Position(), pos[j], kSpawnerReach)) {
                    useAdds[i] = true;
                    break;
                }
            }
        }
    } else if (play == ZonePlayType::PlotStorm) {
        isOutLoad = true;
    }
    // Init reads useAdds and isOutLoad, so it has to come after both are settled.
    if (!isLoaded) Init();
}

void GridMainControl::Init() {
    isLoaded = true;
    for (size_t i = 0; i < addBlocks.size(); ++i) {
        GridMainBlock* block = addBlocks[i].Get();
        if (!block) continue;
        if (i < useAdds.size() && useAdds[i]) {
            block->Init(this);
        } else {
            block->Owner()->SetActive(false);
        }
    }
    for (const auto& block : outBlocks) {
        if (!block) continue;
        if (isOutLoad) {
            block->Init(this);
        } else {
            block->Owner()->SetActive(false);
        }
    }
}

template <class F>
void GridMainControl::ForEachInForce(F&& f) {
    // useAdds is empty until InitBlockManager has run, and the second bound then makes this loop
    // visit nothing.
    for (size_t i = 0; i < addBlocks.size() && i < useAdds.size(); ++i) {
        if (useAdds[i] && addBlocks[i]) f(*addBlocks[i]);
    }
    if (!isOutLoad) return;
    for (const auto& block : outBlocks) {
        if (block) f(*block);
    }
}

void GridMainControl::SetCoverToggle(bool set) {
    // Repeats must be dropped: a block told to hold while already at full colour would start its
    // fade, and the cover would vanish in the middle of a drag.
    if (set == isToggle) return;
    isToggle = set;
    ForEachInForce([set](GridMainBlock& block) { block.SetCoverToggle(set); });
}

void GridMainControl::SetCoverVisible() {
    ForEachInForce([](GridMainBlock& block) { block.SetCoverActive(); });
}
