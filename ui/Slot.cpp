/*
 * Binds a card to a plant, the avatar or a test unit, and runs its cooldown cover. A fill loads
 * the SlotParam record, copies level, cooldown and count into the slot, passes the count to the
 * spawner and ends in UpdateInfo, which draws. InitSlot has to come before a fill, because it
 * clears slotFilled and captures the base sprites. The cover image is state as well as picture:
 * IsLock reads it, so whatever shows or hides it also locks or frees the card.
 */
#include "ui/Slot.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "stage/GameManager.h"
#include "stage/UnitSpawner.h"
#include "ui/CoolCover.h"
#include "ui/UIManager.h"
#include "ui/ItemDrag.h"

namespace {

constexpr int64_t kAvatarEnd = 500;

}  // namespace

void Slot::AddItem(int64_t plantId, bool deckLock) {
    slotLocked = deckLock;
    isAvata = plantId < kAvatarEnd;
    SlotParam* data = slotParam ? slotParam.Get() : Owner()->GetComponent<SlotParam>();
    slotParam = data;
    if (!data) return;
    data->plantId = plantId;
    const ::DataManager* dataManager = GameInstance::DataManager();
    if (isAvata) {
        data->unitId = static_cast<int32_t>(plantId);
        unitNum = cap = 1;
        data->InitAvata();
    } else {
        const ::UserDataManager* user = GameInstance::UserDataManager();
        data->unitId = user ? user->GetUnitId(plantId) : 0;
        cap = dataManager ? dataManager->GetCapacityNum(data->unitId) : 0;
        // Zero keeps the plantId stored above. The group size is read only after this call, since
        // the call reloads the record.
        data->Init(0);
        unitNum = GameUtil::CalBattleUnitNum(data->groupNum, cap);
    }
    lev = data->level;
    coolDelay = data->coolTime;
    UnitSpawner* spawner = Owner()->GetComponent<UnitSpawner>();
    if (uType == UseType::Main) {
        // A plant with no spawns starts the battle covered; the avatar always has its one spawn
        // and starts open.
        if (coolImg) coolImg->SetEnabled(!isAvata && unitNum < 1);
        if (spawner && isAvata) spawner->avataStep = 1;
        if (spawner) spawner->SetInit(plantId, unitNum, false);
    } else if (uType == UseType::Lobby && coolImg) {
        coolImg->SetEnabled(false);
    }
    UpdateInfo(true, data->iconImg);
}

void Slot::SetBattleReady(bool tuto) {
    // A card without spawns keeps its lock and is not counted as alive.
    if (unitNum <= 0) return;
    slotLocked = false;
    if (ItemDrag* drag = tuto ? Owner()->GetComponent<ItemDrag>() : nullptr) drag->SetTuto();
    const int32_t group = slotParam ? slotParam->groupNum : 1;
    if (GameManager* world = GameManager::instance.Get()) world->AddAliveUnitNum(unitNum, group);
}

void Slot::InitSlot() {
    slotParam = Owner()->GetComponent<SlotParam>();
    slotFilled = false;
    if (spark) spark->SetEnabled(false);
    slotBase = Owner()->GetComponent<engine::Image>();
    // Both bases start as the same sprite, so UpdateInfo changes the look only if one of them is
    // replaced later.
    if (slotBase) emptyBase = fillBase = slotBase->sprite;
    if (coverEff) coverC = coverEff->color;
}

void Slot::InitNewSlot(int64_t plantId) {
    if (!slotParam) return;
    slotParam->plantId = plantId;
    slotParam->Init(0);
}

void Slot::UpdateUpgradeInfo() {
    if (slotParam) slotParam->Init(0);
    UpdateStar();
    SetSlotDetail();
}

void Slot::RemoveOnTheDeck() {
    // Only the unit list and the deck editor are told; the slot's own state stays as it is.
    if (!slotFilled || !slotParam) return;
    UIManager* hub = UIManager::instance.Get();
    if (!hub) return;
    if (hub->unitPanel) hub->unitPanel->ResetInDeckUse(slotParam->plantId, false);
    if (hub->deckEditPannel) hub->deckEditPannel->UpdateDeckData(slotParam->plantId, false);
}

void Slot::AddTestItem(const BalanceInfo& info) {
    isAvata = info.id < kAvatarEnd;
    if (slotParam) {
        slotParam->plantId = slotParam->unitId = info.id;
        slotParam->rank = info.rank;
        slotParam->isTest = true;
        // Test plants keep their table-less record: a made-up plant would be saved into
        // the player's file.
        if (isAvata) slotParam->InitAvata();
        coolDelay = slotParam->coolTime;
    }
    unitNum = isAvata ? 1 : info.num;
    lev = info.lv;
    if (coolImg) coolImg->SetEnabled(false);
    if (UnitSpawner* spawner = Owner()->GetComponent<UnitSpawner>()) {
        if (isAvata) spawner->avataStep = 1;
        spawner->SetInit(info.id, unitNum, true);
    }
    UpdateInfo(true, slotParam ? slotParam->iconImg : engine::Sprite());
}

void Slot::AddExp(int32_t xp, bool simple) {
    if (!slotParam) return;
    if (slotParam->plantId < kAvatarEnd) {
        slotParam->AddExpCalAvatar(xp);
    } else if (simple) {
        slotParam->AddExpCal(xp, true);
    } else {
        slotParam->AddExpCal(xp);
    }
    lev = slotParam->level;
    UpdateInfo(true, slotParam->iconImg);
}

void Slot::TestExpCal() {
    const std::string typed = testExp ? testExp->text : std::string();
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    // The whole text must be a number that fits: "12a" stops before the end, "+5" is not accepted
    // by from_chars, and a value too large sets the error code. "-5" passes.
    if (typed.empty() || ec != std::errc() || end != typed.data() + typed.size()) {
        DebugUtil::LogError("Slot: test exp \"" + typed + "\" is not a whole number");
        return;
    }
    AddExp(value, true);
    if (::DataManager* data = GameInstance::DataManager()) data->UpdateRewardResource();
}

void Slot::UpdateInfo(int32_t n) {
    unitNum = n;
    const ::DataManager* data = GameInstance::DataManager();
    const int32_t unitId = slotParam ? slotParam->unitId : 0;
    cap = isAvata ? 1 : (data ? data->GetCapacityNum(unitId) : 0);
    // With a capacity of 5, a count of 7 becomes 5; without a data manager a plant's capacity, and
    // so its count, is 0.
    unitNum = std::min(unitNum, cap);
    // On the battle deck the fill belongs to the cooldown and is left alone.
    if (uType != UseType::Main && coolImg) coolImg->SetFillAmount(unitNum < 1 ? 1.0f : 0.0f);
    SetSlotDetail();
}

// Takes the capacity as given, without looking it up or holding the count to it.
void Slot::UpdateInfo(int32_t n, int32_t c) {
    unitNum = n;
    cap = c;
    if (uType != UseType::Main && coolImg) coolImg->SetFillAmount(n <= 0 ? 1.0f : 0.0f);
    SetSlotDetail();
}

void Slot::ShowFullCover() {
    if (!coolImg) return;
    coolImg->SetEnabled(true);
    coolImg->SetFillAmount(1.0f);
}

// With no spawn left there is no routine to drain the cover, so the card stays locked until
// something else lifts it, such as UpdateUnspawnNum.
void Slot::RunCoolTime() {
    ShowFullCover();
    // An exhausted card stays covered.
    if (unitNum > 0) StartRoutine(CoolTime(coolDelay));
    Pump();
}

// Unlike RunCoolTime this does not look at the count, so the cover drains even on a card with no
// spawn left.
void Slot::RunSkillCoolTime() {
    ShowFullCover();
    StartRoutine(CoolTime(coolDelay));
    Pump();
}

// The given time holds for this run only; coolDelay is not changed.
void Slot::RunForceCoolTime(float fc) {
    if (!slotFilled) return;
    ShowFullCover();
    StartRoutine(CoolTime(fc));
}

void Slot::CheckAvataDead() {
    if (!isAvata) return;
    // A cooldown still draining would end by hiding the cover and freeing the card, so the
    // routines are stopped before the full cover goes up.
    StopAllRoutines();
    ShowFullCover();
}

bool Slot::IsLock() const {
    if (!slotFilled || slotLocked) return true;
    return coolImg && coolImg->IsShown();
}

engine::Routine Slot::CoolTime(float duration) { return DrainCoolCover(coolImg, duration); }
