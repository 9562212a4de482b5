// Building the board from the stored layout, its bodies, the bag and the tutorial
// garden.
#include <cmath>
#include <memory>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "garden/GridEditBlock.h"
#include "garden/GridEditButton.h"
#include "garden/GridEditPanel.h"
#include "player/DataManager.h"
#include "player/PrefsSave.h"
#include "player/SaveKey.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "stage/DragScreenControl.h"
#include "units/PlayerParams.h"

namespace {

// Ids from 1 to 10 make a cell used without giving it a body: BuildAnchors skips them, while
// RefreshBlockUse counts everything above 0.
constexpr int32_t kPlantIdFloor = 10;
// Multiplied by curDownedNum: 3 gives a threshold of 24 out of 100, and from 13 on the roll
// succeeds every time.
constexpr int32_t kKnockDownPercent = 8;
constexpr int32_t kBagPage = 15;

// Goes from the plant to its unit and on to the companion row; gives 0 when user data, table or
// row is missing.
int32_t PlantSize(int64_t plantId) {
    const UserDataManager* user = GameInstance::UserDataManager();
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = user && companions ? companions->GetContent(user->GetUnitId(plantId)) : nullptr;
    return row ? row->size : 0;
}

// Gain per second in ten-thousandths from a production per hour.
int32_t PerSecond(int32_t perHour, float amp) {
    // With amp 1, 7200 per hour gives 200 and 180 gives 5; the float division keeps rates below
    // 3600 from dropping to zero.
    return Rounding::RoundToInt(amp * (static_cast<float>(perHour) / 3600.0f * 100.0f));
}

}  // namespace

// Rebuilds the board: true leaves it empty, false loads the stored cells. The sums are cleared
// before loading because InitUnitBody adds to them body by body, and the rates per second follow
// once the bodies are made.
void GridEditPanel::ResetBlocks(bool isClear) {
    curGrids.assign(static_cast<size_t>(allBlockNum), GridParam{});
    if (!isClear) {
        elPerHour = goldPerHour = elPerSec = elPerReady = goldPerReady = 0;
        if (const UserDataManager* user = GameInstance::UserDataManager()) {
            user->GetHarvestCaps(harvestCaps, 0);
            user->grids.IterateKeyValue([this](const int32_t& cell, const int64_t& plantId) {
                // A stored cell outside the board would index past curGrids, so it is logged and
                // dropped.
                if (cell >= 0 && cell < allBlockNum) {
                    curGrids[static_cast<size_t>(cell)].id = plantId;
                } else {
                    DebugUtil::LogErrorFormat("garden: stored cell {0} is not on the board", cell);
                }
            });
        }
    }
    BuildAnchors(false);
    // Saved after BuildAnchors, which appends the plants knocked down in this pass. Clearing the
    // list and the count afterwards keeps a later rebuild from adding them twice or rolling again
    // with the old count.
    PrefsSave::SaveObjectArrayData(SaveKey::DOWNPLANT, downs);
    downs.clear();
    curDownedNum = 0;
    UpdateGardenInformation();
    RefreshBlockUse();
    elPerSec = PerSecond(elPerHour, 1.0f);
    goldPerSec = PerSecond(goldPerHour, 1.0f);
    actives.clear();
}

void GridEditPanel::BuildAnchors(bool tuto) {
    useNums.clear();
    for (int32_t cell = 0; cell < allBlockNum; ++cell) {
        GridParam& grid = curGrids[static_cast<size_t>(cell)];
        if (grid.id <= kPlantIdFloor) continue;
        const int32_t size = PlantSize(grid.id);
        DataManager::GetFilledGridArray(size, cell, curGrids);
        // Counts the copies of a plant from 1 in cell order, so id and step together tell them
        // apart. The final count is what ResetButtons hands to the plant's button.
        grid.step = ++useNums[grid.id];
        InitUnitBody(cell, grid, size, tuto);
    }
}

void GridEditPanel::RefreshBlockUse() {
    for (int32_t i = 0; i < allBlockNum; ++i) {
        if (GridEditBlock* block = allBlocks[static_cast<size_t>(i)].Get()) {
            block->SetBlockUsed(curGrids[static_cast<size_t>(i)].id > 0);
        }
    }
}

// Returns null, with a log line, when the unit has no body or the cell no block. The turn is
// random, so a rebuilt plant may face another way.
engine::SceneObject* GridEditPanel::MakeBody(int64_t plantId, int32_t size, int32_t cellIdx) {
    DataManager* data = GameInstance::DataManager();
    const UserDataManager* user = GameInstance::UserDataManager();
    const int32_t unitId = user ? user->GetUnitId(plantId) : 0;
    engine::SceneObject* body = data ? data->LoadEditUnitBody(unitId) : nullptr;
    const GridEditBlock* block = cellIdx >= 0 && cellIdx < allBlockNum ? allBlocks[static_cast<size_t>(cellIdx)].Get() : nullptr;
    if (!body || !block) {
        DebugUtil::LogErrorFormat("garden: no body for plant {0} (unit {1})", plantId, unitId);
        return nullptr;
    }
    const float turn = engine::Random::Range(0.0f, 360.0f);
    engine::SceneObject* made = engine::Instantiate(body, GetPlantPosition(size, block->Owner()->Position()),
                                                    engine::EulerToQuat({0.0f, turn, 0.0f}), compContainer.Get());
    // The board places its bodies itself; a rigid body left on would hand them to the physics.
    if (auto* rigid = made->GetComponent<engine::Rigidbody>()) engine::DestroyNow(rigid);
    return made;
}

void GridEditPanel::InitUnitBody(int32_t idx, const GridParam& gParam, int32_t size, bool tuto) {
    engine::SceneObject* body = MakeBody(gParam.id, size, idx);
    const UserDataManager* user = GameInstance::UserDataManager();
    std::shared_ptr<PlantData> plant = user ? user->GetPlant(gParam.id) : nullptr;
    if (!body || !plant) return;
    int32_t editStep = 3;
    // A plant already recorded as down skips the roll, so it is not added to downs again. editStep
    // is 3 for plants that are down and in the tutorial, otherwise 2.
    if (!tuto && !CheckIsDowned(gParam.id, gParam.step)) {
        editStep = 2;
        if (curDownedNum > 0 && engine::Random::Range(0, 100) < curDownedNum * kKnockDownPercent) {
            editStep = 3;
            downs.push_back(DownParam{gParam.id, gParam.step});
        }
    }
    // Added per placed copy, so a plant set twice yields twice.
    const std::array<int32_t, 2> harvest = GameUtil::CalHarvestValues(plant->unitId);
    elPerHour += harvest[0];
    goldPerHour += harvest[1];
    if (auto* params = body->GetComponent<PlayerParams>()) {
        params->InitEditBody(harvest[0], harvest[1], editStep, false);
        params->index = gParam.id;
        params->defStep = gParam.step;
        params->level = GameUtil::CalLevel(plant->exp);
        params->rank = tuto ? 1 : plant->rank;
        params->LoadParams(false, 0);
    }
    editBodys.emplace_back(body);
}

// Needs the useNums of the latest BuildAnchors. Plants take the buttons in order, those beyond the
// last button get none, and leftover buttons are emptied.
void GridEditPanel::ResetButtons() {
    int32_t n = 0;
    UserDataManager* user = GameInstance::UserDataManager();
    if (user) {
        user->IteratePlants([&](PlantData& plant) {
            if (n >= static_cast<int32_t>(allButtons.size())) return;
            GridEditButton* button = allButtons[static_cast<size_t>(n++)].Get();
            if (!button) return;
            auto used = useNums.find(plant.id);
            button->InitButton(plant, used == useNums.end() ? 0 : used->second);
            button->Owner()->SetActive(true);
        });
    }
    for (size_t i = static_cast<size_t>(n); i < allButtons.size(); ++i) {
        if (allButtons[i]) allButtons[i]->InitEmpty();
    }
    if (user && user->UserData()) {
        const PlayerData& player = user->UserData()->player;
        harvestUt = player.productUt;
        lastHarvestUt = player.harvestUt;
        elementHarvest = player.harvestEl;
        goldHarvest = player.harvestGold;
    }
    isRun = true;
    const DataManager* data = GameInstance::DataManager();
    UpdateHarvestInfo(data ? data->GetTimeNowUt() : 0);
    const int32_t owned = user ? user->PlantCounts() : 0;
    // Rounds up to whole pages: 31 plants give (31 + 14) / 15 = 3, none give 0.
    if (pageControl) pageControl->SetPageTarget(DragScreenControl::UseType::Page, (owned + kBagPage - 1) / kBagPage);
}

// The buttons come last: the emptied board has cleared useNums, so they are set up with a use
// count of 0.
void GridEditPanel::ClearEdit() {
    ClearAllBodys();
    ResetBlocks(true);
    ResetButtons();
}

void GridEditPanel::ClearAllBodys() {
    for (auto& body : editBodys) {
        if (body) engine::Destroy(body.Get());
    }
    editBodys.clear();
}

// Lays out a fixed garden from the first two tutorial units without reading the player's stored
// cells. Fewer than two units leave the board empty.
void GridEditPanel::TutoBlocks() {
    curGrids.assign(static_cast<size_t>(allBlockNum), GridParam{});
    elPerHour = goldPerHour = elPerSec = elPerReady = goldPerReady = 0;
    if (const UserDataManager* user = GameInstance::UserDataManager()) user->GetHarvestCaps(harvestCaps, 0);
    const DataManager* data = GameInstance::DataManager();
    const std::vector<int32_t> units = data ? data->TutoUnits() : std::vector<int32_t>{};
    if (units.size() < 2) {
        DebugUtil::LogError("garden: the tutorial deck needs two units");
    } else {
        // A unit of 101 gets plant id 10100, above kPlantIdFloor, so BuildAnchors accepts it.
        const int64_t first = static_cast<int64_t>(units[0]) * 100;
        const int64_t second = static_cast<int64_t>(units[1]) * 100;
        const std::pair<int32_t, int64_t> cells[] = {{44, first}, {45, second}, {46, second},
                                                    {53, second}, {54, second}, {56, first}};
        for (const auto& [cell, plantId] : cells) {
            if (cell < allBlockNum) curGrids[static_cast<size_t>(cell)].id = plantId;
        }
    }
    BuildAnchors(true);
    RefreshBlockUse();
}
