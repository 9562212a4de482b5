// Editing the board: dragging a plant from the bag, taking one back, saving the
// layout as "defense" and unlocking cells through "farm-level".
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/GardenContents.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
#include "engine/object/SceneObject.h"
#include "garden/GridEditBlock.h"
#include "garden/GridEditButton.h"
#include "garden/GridEditPanel.h"
#include "player/DataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "server/GardenPackets.h"
#include "server/NetUtil.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "stage/GameManager.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"
#include "units/PlayerParams.h"

namespace {

constexpr int32_t kPlantIdFloor = 10;

enum class CellChange { None, Add, Delete };

// A board cell against the stored layout's entry for it.
CellChange CompareCell(int64_t id, const UserDataManager& user, int32_t cell) {
    // In curGrids 0 is a free cell and 1 a cell covered by a plant anchored elsewhere, so neither
    // is saved as an entry. With 57 stored, a cell now at 0 or 1 gives Delete, 57 gives None and
    // 82 gives Add, which overwrites the entry without a Delete first.
    int64_t stored = 0;
    const bool has = user.grids.GetValue(cell, stored);
    if (id == 0 || id == 1) return has ? CellChange::Delete : CellChange::None;
    if (!has) return CellChange::Add;
    if (stored == id) return CellChange::None;
    // An entry without a plant is dropped; the anchor over it is not added.
    return stored != 0 ? CellChange::Add : CellChange::Delete;
}

}  // namespace

void GridEditPanel::SetEditBlock(int32_t size) {
    curSize = size;
    if (editBlock) editBlock->SetLocalScale({static_cast<float>(size), 0.5f, static_cast<float>(size)});
    if (GameManager* world = GameManager::instance.Get(); world && world->clkm) world->clkm->SetClickGuard(true);
}

// Turns the pointer into the cells a drop would fill: a ray against editMask finds the block, and
// curSize spreads it into actives. SetAddUnitBody then reads actives and isInvalid without casting
// again.
void GridEditPanel::UpdateSpotInfo(const glm::vec3& mouse) {
    const engine::Camera* camera = engine::Camera::Main();
    engine::PhysicsHit hit;
    bool found = false;
    if (camera) {
        const engine::Ray ray = camera->ScreenPointToRay(mouse);
        found = engine::Physics::Raycast(ray.origin, ray.direction, hit, INFINITY, editMask) && hit.collider;
    }
    if (!found) {
        if (!actives.empty()) {
            actives.clear();
            MarkActiveBlocks();
        }
        return;
    }
    engine::SceneObject* hitObject = hit.collider->Owner();
    if (lastActive.Get() == hitObject) return;
    lastActive = hitObject;
    // GridEditBlock sits on the parent of the object that carries the collider. A hit without one
    // leaves actives empty, and SetAddUnitBody then refuses the drop.
    engine::SceneObject* marker = hitObject->Parent();
    const GridEditBlock* block = marker ? marker->GetComponent<GridEditBlock>() : nullptr;
    actives.clear();
    if (block) {
        if (curSize <= 1) {
            actives.push_back(block->gridIndex);
        } else {
            GetFilledGridList(curSize, block->gridIndex, actives);
        }
    }
    isInvalid = CheckIsInvalid();
    MarkActiveBlocks();
}

void GridEditPanel::MarkActiveBlocks() {
    for (auto& block : allBlocks) {
        if (block) block->CheckBlock(false);
    }
}

void GridEditPanel::ResetActiveBlock() {
    for (auto& block : allBlocks) {
        if (block) block->CheckBlock(true);
    }
}

// Returns false with counts, rates and cells untouched when the spot is bad, the plant is unknown
// or unplantable, or no body can be made. The body is made before anything is counted to keep that
// true.
bool GridEditPanel::SetAddUnitBody(int64_t plantId) {
    if (isInvalid || actives.empty()) return false;
    const UserDataManager* user = GameInstance::UserDataManager();
    std::shared_ptr<PlantData> plant = user ? user->GetPlant(plantId) : nullptr;
    if (!plant) return false;
    if (GridEditButton::IsUnplantable(plant->unitId)) {
        if (MessagePanel* popup = UIManager::ScenePopup()) popup->ShowMessagePanel(MessagePanel::State::CanNotPlanting);
        return false;
    }
    engine::SceneObject* body = MakeBody(plantId, curSize, actives[0]);
    if (!body) return false;
    // The step numbers the copies of one plant: the id and the step together find the right anchor
    // again in SetRemoveUnitBody. Taking a copy back there doesn't lower useNums, so the next copy
    // gets a fresh number.
    const int32_t step = ++useNums[plantId];
    const std::array<int32_t, 2> harvest = GameUtil::CalHarvestValues(plant->unitId);
    // These rates stay apart until SettleStores adds them to the hourly ones, so an unsaved plant
    // yields nothing yet.
    elPerReady += harvest[0];
    goldPerReady += harvest[1];
    if (auto* params = body->GetComponent<PlayerParams>()) {
        params->InitEditBody(harvest[0], harvest[1], 1, false);
        params->index = plantId;
        params->defStep = step;
        params->level = GameUtil::CalLevel(plant->exp);
        params->rank = plant->rank;
        params->LoadParams(false, 0);
    }
    for (size_t i = 0; i < actives.size(); ++i) {
        GridParam& grid = curGrids[static_cast<size_t>(actives[i])];
        // actives[0] is the anchor and takes the plant's id and step; the rest are marked 1. A
        // plant over four cells thus writes its id once and 1 three times, and CompareCell treats
        // it as a single entry.
        grid.id = i == 0 ? plantId : 1;
        if (i == 0) grid.step = step;
        if (GridEditBlock* block = allBlocks[static_cast<size_t>(actives[i])].Get()) block->SetBlockUsed(true);
    }
    actives.clear();
    editBodys.emplace_back(body);
    return true;
}

// Asks first: the body is remembered in targetBody, and RunReplacePlant does the removal from the
// popup's callback. That callback tests its Ref, so an answer given after the panel is gone does
// nothing.
void GridEditPanel::RemovePlantedUnit(engine::SceneObject* body) {
    const PlayerParams* params = body ? body->GetComponent<PlayerParams>() : nullptr;
    if (!params) return;
    targetBody = body;
    SetUnitEdit(true);
    engine::Ref<GridEditPanel> self(this);
    if (MessagePanel* popup = UIManager::ScenePopup()) {
        popup->ShowRemovePlantMessagePanel(params->unitId, params->rank, params->level, [self] {
            if (self) self->RunReplacePlant();
        });
    }
}

void GridEditPanel::RunReplacePlant() {
    engine::SceneObject* body = targetBody.Get();
    const PlayerParams* params = body ? body->GetComponent<PlayerParams>() : nullptr;
    if (!params) return;
    // Everything needed later is copied out now, because params belongs to the body destroyed
    // below.
    const int64_t plantId = params->index;
    const int32_t step = params->defStep;
    const int32_t el = params->elHarvest;
    const int32_t gold = params->goldHarvest;
    const glm::vec3 position = body->Position();
    editBodys.erase(std::remove_if(editBodys.begin(), editBodys.end(), [body](const auto& b) { return b.Get() == body; }),
                    editBodys.end());
    engine::Destroy(body);
    targetBody = nullptr;
    SetRemoveUnitBody(plantId, step, el, gold);
    if (UIManager* hub = UIManager::instance.Get()) hub->SpawnUnitItemIcon(plantId, position);
}

// Undoes one SetAddUnitBody: gives the copy back to the bag button, takes its rates out and frees
// the cells. For a plant already saved the pending rate goes below zero: removing one that gives
// 30 takes elPerReady from 0 to -30, and the next SettleStores lowers elPerHour by 30.
void GridEditPanel::SetRemoveUnitBody(int64_t plantId, int32_t step, int32_t el, int32_t gold) {
    int32_t size = 0;
    for (auto& button : allButtons) {
        if (!button || button->isEmpty || button->plantId != plantId) continue;
        button->SetUnitNum(true);
        size = button->unitSize;
        break;
    }
    elPerReady -= el;
    goldPerReady -= gold;
    // Several copies of a plant share an id, so the step must match too; otherwise another copy's
    // cells could be freed.
    auto anchor = std::find_if(curGrids.begin(), curGrids.end(),
                               [&](const GridParam& g) { return g.id == plantId && g.step == step; });
    if (anchor == curGrids.end()) return;
    const int32_t cell = static_cast<int32_t>(anchor - curGrids.begin());
    std::vector<int32_t> freed;
    if (size <= 1) {
        freed.push_back(cell);
    } else {
        GetFilledGridList(size, cell, freed);
    }
    for (int32_t c : freed) {
        if (c < 0 || c >= allBlockNum) continue;
        curGrids[static_cast<size_t>(c)].id = 0;
        if (GridEditBlock* block = allBlocks[static_cast<size_t>(c)].Get()) block->SetBlockUsed(false);
    }
}

// Uses the same comparison as SaveEdit, so it is true when a save would add or delete an entry.
// Without user data it reports no change.
bool GridEditPanel::CheckGridChanged() const {
    const UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return false;
    for (int32_t cell = 0; cell < static_cast<int32_t>(curGrids.size()); ++cell) {
        if (CompareCell(curGrids[static_cast<size_t>(cell)].id, *user, cell) != CellChange::None) return true;
    }
    return false;
}

void GridEditPanel::SaveEdit() {
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    // A board with no plant is refused before anything is sent or stored, so the saved layout
    // stays as it was.
    if (std::none_of(curGrids.begin(), curGrids.end(), [](const GridParam& g) { return g.id != 0; })) {
        if (MessagePanel* popup = UIManager::ScenePopup()) popup->ShowMessagePanel(MessagePanel::State::EmptyGridSave);
        return;
    }
    // addSlots and addPlants run in parallel: the plant at an index goes into the cell at the same
    // index.
    std::vector<int32_t> addSlots;
    std::vector<int64_t> addPlants;
    std::vector<int32_t> delSlots;
    for (int32_t cell = 0; cell < static_cast<int32_t>(curGrids.size()); ++cell) {
        const int64_t id = curGrids[static_cast<size_t>(cell)].id;
        switch (CompareCell(id, *user, cell)) {
            case CellChange::Add: addSlots.push_back(cell); addPlants.push_back(id); break;
            case CellChange::Delete: delSlots.push_back(cell); break;
            case CellChange::None: break;
        }
    }
    if (!GameInstance::IsOffline() && (!addSlots.empty() || !delSlots.empty())) {
        WWWPacketRequester::Defense(addSlots, addPlants, delSlots);
    }
    for (size_t i = 0; i < addSlots.size(); ++i) user->grids.Set(addSlots[i], addPlants[i]);
    for (int32_t cell : delSlots) user->grids.Remove(cell);
    // Offline the file is the only place the layout survives a restart.
    user->SaveUserData();
    const DataManager* data = GameInstance::DataManager();
    SettleStores(data ? data->GetTimeNowUt() : 0);
    SetUnitEdit(true);
}

// Banks what grew at the old rates, then switches to the new ones. The order matters: Growth
// counts from harvestUt, so moving it before both stores are settled would lose the growth, and
// raising the rates first would pay new plants for time before they were saved.
void GridEditPanel::SettleStores(int32_t now) {
    elementHarvest = SettledStore(elementHarvest, elPerSec, now, harvestCaps[0]);
    goldHarvest = SettledStore(goldHarvest, goldPerSec, now, harvestCaps[1]);
    harvestUt = now;
    if (UserDataManager* user = GameInstance::UserDataManager()) {
        user->SetProductUt(now);
        user->SetHarvestStores(elementHarvest, goldHarvest);
    }
    elPerHour += elPerReady;
    goldPerHour += goldPerReady;
    elPerReady = goldPerReady = 0;
    const UserDataManager* user = GameInstance::UserDataManager();
    const int32_t amp = user ? user->GetHarvestAmpValue() : 0;
    const float m = 1.0f + static_cast<float>(Rounding::RoundDigits(static_cast<float>(amp) * 0.01f, 2));
    // Rates are whole store units per second. An elPerHour of 360 with amp 20 gives 1.2 * (360 /
    // 3600 * 100) = 12 a second, or 43200 an hour, which StoreText shows as 4.3 when the cap
    // leaves room.
    elPerSec = Rounding::RoundToInt(m * (static_cast<float>(elPerHour) / 3600.0f * 100.0f));
    goldPerSec = Rounding::RoundToInt(m * (static_cast<float>(goldPerHour) / 3600.0f * 100.0f));
}

// Offline the cells open at once; online they wait for Server_OnFarmLevel, where an answer that
// yields no value leaves board and gold alone.
void GridEditPanel::SetUnlockGrids() {
    if (GameInstance::IsOffline()) {
        UnlockGrids();
        return;
    }
    WWWPacketRequester::FarmLevel(Answer(&GridEditPanel::Server_OnFarmLevel));
}

void GridEditPanel::Server_OnFarmLevel(const std::string& text) {
    const std::optional<WWWPacketFarmLevelRes> answer = ReadOnlineAnswer<WWWPacketFarmLevelRes>(text, false);
    if (!answer) return;
    const WWWPacketFarmLevelRes& res = *answer;
    UserDataManager* user = GameInstance::UserDataManager();
    // A negative gold leaves the balance as it is, yet the cells still open.
    if (user && res.gold >= 0) {
        user->SetGold(res.gold);
        if (UIManager* hub = UIManager::instance.Get()) hub->UpdateResourceItem();
    }
    UnlockGrids();
    UpdateCurrentResource();
}

void GridEditPanel::UnlockGrids() {
    UserDataManager* user = GameInstance::UserDataManager();
    const GardenContents* gardens = ContentsManager::Gardens();
    const FarmData* farm = user ? user->GetFarm() : nullptr;
    // The cells to open are looked up from the farm before LevelUpFarm changes it;
    // ResetEnableGrids reads the lists again afterwards.
    const std::vector<int32_t>* cells = farm && gardens ? gardens->GetExpandGridIndexs(*farm) : nullptr;
    if (cells) {
        for (int32_t cell : *cells) {
            if (cell >= 0 && cell < allBlockNum && allBlocks[static_cast<size_t>(cell)]) {
                allBlocks[static_cast<size_t>(cell)]->SetUnlockBlock();
            }
            auto rock = rockDecos.find(cell);
            if (rock != rockDecos.end() && rock->second) rock->second->SetActive(false);
        }
    }
    if (user) {
        user->LevelUpFarm();
        // Offline no server keeps the farm's level: the player file must, or the next
        // start locks the cells again.
        user->SaveUserData();
    }
    ResetEnableGrids();
}

void GridEditPanel::ResetEnableGrids() {
    ReadGrids();
    // Enabled cells missing from validGrids are those still to be paid for, so they are put in the
    // unpaid state again after each unlock.
    for (int32_t cell : enableGrids) {
        if (std::find(validGrids.begin(), validGrids.end(), cell) != validGrids.end()) continue;
        if (cell >= 0 && cell < allBlockNum && allBlocks[static_cast<size_t>(cell)]) {
            allBlocks[static_cast<size_t>(cell)]->SetUnpayedBlock(this, cell);
        }
    }
    UpdateGardenInformation();
}
