// The garden's operations of the play-state facade: footprints on a board, the body
// template cache, the plant's exp and the harvest rolls.
#include <memory>
#include <vector>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Templates.h"
#include "garden/GridFootprint.h"
#include "garden/GridParam.h"
#include "player/DataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"

namespace {

// How many of `tries` draws from 0 to 99 fall below `rate`.
int32_t CountHits(int32_t tries, int32_t rate) {
    int32_t hits = 0;
    for (int32_t i = 0; i < tries; ++i) {
        // A rate of 0 or less gives no hit and a rate of 100 or more hits on every try, so a sum
        // of bonuses can be passed without clamping it.
        if (engine::Random::Range(0, 100) < rate) ++hits;
    }
    return hits;
}

}  // namespace

// Grids under the footprint get id 1 and the others keep the id they came with, so several
// footprints can be laid over one board by calling this once for each.
void DataManager::GetFilledGridArray(int32_t size, int32_t step, std::vector<GridParam>& grids) {
    if (size > garden::kMaxPlantSize) {
        DebugUtil::Assert(false, DebugUtil::Format("GetFilledGridArray: no footprint of size {0}", size));
        return;
    }
    const std::vector<int32_t> cells = garden::FootprintCells(size, step);
    // The loop starts at 1: the first entry of the footprint list is passed over and marks no
    // grid.
    for (size_t i = 1; i < cells.size(); ++i) {
        // A stored layout is outside input: its anchors may reach past the board.
        if (cells[i] < 0 || cells[i] >= static_cast<int32_t>(grids.size())) continue;
        grids[static_cast<size_t>(cells[i])].id = 1;
    }
}

void DataManager::AddEditUnit(int32_t unitId, engine::SceneObject* unit) {
    if (dicEditUnits.contains(unitId)) {
        DebugUtil::LogErrorFormat("AddEditUnit: unit {0} is already cached", unitId);
        return;
    }
    dicEditUnits.emplace(unitId, unit);
}

engine::SceneObject* DataManager::GetEditUnitBody(int32_t key) const {
    auto it = dicEditUnits.find(key);
    return it == dicEditUnits.end() ? nullptr : it->second.Get();
}

// The cache is asked first, and a body loaded from its template is cached for the next call. Unit
// 0 is not loaded, and a failed load is not remembered, so the next call tries again.
engine::SceneObject* DataManager::LoadEditUnitBody(int32_t unitId) {
    engine::SceneObject* body = GetEditUnitBody(unitId);
    if (body || unitId == 0) return body;
    const std::string name = LoadPlayerBodyFromCSV(unitId);
    body = name.empty() ? nullptr : engine::Templates::Load("Companions/" + name);
    if (body) AddEditUnit(unitId, body);
    return body;
}

void DataManager::ApplyUnitExp(int32_t exp, int64_t plantId) {
    ::UserDataManager* user = GameInstance::UserDataManager();
    std::shared_ptr<PlantData> plant = user ? user->GetPlant(plantId) : nullptr;
    if (!plant) return;
    // The given exp replaces the old value rather than adding to it; SetPlant then hands the
    // changed record back to the user data.
    plant->exp = exp;
    user->SetPlant(*plant);
}

int32_t DataManager::HarvestGemValue(int32_t, int32_t criRate, int32_t criAmount, int32_t gemAmp) {
    // A criRate of 30 with a gemAmp of 5 makes draws of 0 to 34 count, and each hit is one gem.
    const int32_t count = CountHits(criAmount, criRate + gemAmp);
    if (::UserDataManager* user = GameInstance::UserDataManager()) user->SetGem(user->Gem() + count);
    return count;
}

int32_t DataManager::HarvestElementValue(int32_t el, int32_t criRate, int32_t tryNum, int32_t plantEl) {
    if (el != 1 || tryNum <= 0) return 0;
    const int32_t count = CountHits(tryNum, criRate);
    ::UserDataManager* user = GameInstance::UserDataManager();
    // plantEl counts from 1 and the index given to AddElement from 0, so a plantEl of 1 reaches
    // index 0.
    if (count > 0 && user) user->AddElement(plantEl - 1, count);
    return count;
}

bool DataManager::GetRankUpSeed(const SeedBaseParam&, const std::vector<int32_t>& sources, int32_t cost) {
    DebugUtil::LogWarningFormat("rank-up refused: {0} sources and {1} magic stones, but no seed records to use",
                                sources.size(), cost);
    return false;
}
