/*
 * Drives one cover sprite through two values: colorVar, the colour now shown, and isRun, which
 * lets LateUpdate fade it. Init must run first, as it saves the sprite's full colour in ogColor
 * and hides the cover. The block also keeps a list of nearby holders and switches itself off when
 * the last one is removed.
 */
#include "stage/GridMainBlock.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/loop/Time.h"
#include "stage/GridMainControl.h"

namespace {

constexpr float kHoldReach = 4.0f;

}  // namespace

void GridMainBlock::Init(GridMainControl* control) {
    manager = control;
    if (cover) ogColor = cover->color;
    colorVar = ogColor;
    colorVar.a = 0.0f;
    ApplyColor();
}

// Restarts the fade from full colour, even in the middle of an earlier one.
void GridMainBlock::SetCoverActive() {
    colorVar = ogColor;
    ApplyColor();
    isRun = true;
}

void GridMainBlock::SetCoverToggle(bool set) {
    // A hidden cover is held at full colour until the release; a fade already
    // running goes on from full colour.
    if (set && ogColor.a > colorVar.a) {
        colorVar = ogColor;
        ApplyColor();
        return;
    }
    isRun = true;
}

// Only objects closer than kHoldReach count. Duplicates are kept, so an object added twice must be
// removed twice.
void GridMainBlock::AddHolders(engine::SceneObject* tr) {
    if (tr && glm::distance(tr->Position(), Owner()->Position()) < kHoldReach) holders.emplace_back(tr);
}

void GridMainBlock::SetButtonRemove(engine::SceneObject* hold) {
    if (!Owner()->ActiveInHierarchy() || !hold) return;
    if (holders.empty()) {
        // A block that has no holders goes by position instead: something further along z removes
        // it, anything else just flashes the cover.
        if (hold->Position().z > Owner()->Position().z) {
            Owner()->SetActive(false);
        } else {
            SetCoverActive();
        }
        return;
    }
    auto it = std::find_if(holders.begin(), holders.end(), [hold](const auto& h) { return h.Get() == hold; });
    if (it != holders.end()) holders.erase(it);
    // With holders A and B, removing A flashes the cover and removing B then switches the block
    // off.
    if (holders.empty()) {
        Owner()->SetActive(false);
    } else {
        SetCoverActive();
    }
}

void GridMainBlock::OnMouseDown() {
    if (manager) manager->SetCoverVisible();
}

void GridMainBlock::LateUpdate() {
    if (!isRun) return;
    // Alpha falls by one per second, so a cover whose full alpha is 0.8 is gone after 0.8 seconds.
    colorVar.a -= engine::Time::DeltaTime();
    if (colorVar.a < 0.0f) {
        colorVar.a = 0.0f;
        isRun = false;
    }
    ApplyColor();
}

void GridMainBlock::ApplyColor() {
    if (cover) cover->color = colorVar;
}
