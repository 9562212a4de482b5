#include "ui/Slot.h"

#include <algorithm>

#include "core/GameInstance.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "stage/GameManager.h"
#include "stage/UnitSpawner.h"
#include "ui/ItemDrag.h"

namespace {

constexpr float kPlantCoolTime = 3.0f;
constexpr int64_t kAvatarEnd = 500;

}  // namespace

void SlotParam::LoadRow(int32_t unit, bool avatar) {
    unitId = unit;
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unit) : nullptr;
    if (!row) return;
    const ::DataManager* data = GameInstance::DataManager();
    if (data) {
        name = data->LoadCompanionName(unit);
        iconImg = data->LoadPlayerFaceFromCSV(unit);
    }
    rankCap = row->rankCap;
    element = row->element;
    groupNum = avatar ? 1 : row->subNum;
    coolTime = avatar ? std::max(static_cast<float>(row->cool) * 0.1f, 0.1f) : kPlantCoolTime;
}

void SlotParam::Init(int64_t inPlantId) {
    if (inPlantId != 0) plantId = inPlantId;
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const std::shared_ptr<PlantData> plant = user ? user->GetPlant(plantId) : nullptr;
    LoadRow(plant ? plant->unitId : 0, false);
    if (plant && !isTest) {
        exp = plant->exp;
        rank = plant->rank;
    }
    level = CalLevel(exp);
}

void SlotParam::InitAvata() {
    ::UserDataManager* user = GameInstance::UserDataManager();
    const int32_t unit = static_cast<int32_t>(plantId & 0xffffffff);
    LoadRow(unit, true);
    AvatarData* avatar = nullptr;
    if (user && user->FindAvatar(unit, avatar) && avatar && !isTest) {
        exp = avatar->exp;
        rank = avatar->rank;
    }
    level = CalLevel(exp);
}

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
        data->Init(0);
        unitNum = GameUtil::CalBattleUnitNum(data->groupNum, cap);
    }
    lev = data->level;
    coolDelay = data->coolTime;
    UnitSpawner* spawner = Owner()->GetComponent<UnitSpawner>();
    if (uType == UseType::Main) {
        if (coolImg) coolImg->SetEnabled(!isAvata && unitNum < 1);
        if (spawner && isAvata) spawner->avataStep = 1;
        if (spawner) spawner->SetInit(plantId, unitNum, false);
    } else if (uType == UseType::Lobby && coolImg) {
        coolImg->SetEnabled(false);
    }
    UpdateInfo(true, data->iconImg);
}

void Slot::SetBattleReady(bool tuto) {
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
    if (slotBase) emptyBase = fillBase = slotBase->sprite;
    if (coverEff) coverC = coverEff->color;
}

void Slot::AddTestItem(const BalanceInfo& info) {
    isAvata = info.id < 500;
    if (slotParam) {
        slotParam->plantId = slotParam->unitId = info.id;
        slotParam->rank = info.rank;
        slotParam->isTest = true;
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

void Slot::UpdateInfo(int32_t n) {
    unitNum = n;
    const ::DataManager* data = GameInstance::DataManager();
    const int32_t unitId = slotParam ? slotParam->unitId : 0;
    cap = isAvata ? 1 : (data ? data->GetCapacityNum(unitId) : 0);
    unitNum = std::min(unitNum, cap);
    if (uType != UseType::Main && coolImg) coolImg->SetFillAmount(unitNum < 1 ? 1.0f : 0.0f);
    SetSlotDetail();
}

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

void Slot::RunCoolTime() {
    ShowFullCover();
    // An exhausted card stays covered.
    if (unitNum > 0) StartRoutine(CoolTime(coolDelay));
    Pump();
}

void Slot::RunSkillCoolTime() {
    ShowFullCover();
    StartRoutine(CoolTime(coolDelay));
    Pump();
}

void Slot::RunForceCoolTime(float fc) {
    if (!slotFilled) return;
    ShowFullCover();
    StartRoutine(CoolTime(fc));
}

void Slot::CheckAvataDead() {
    if (!isAvata) return;
    StopAllRoutines();
    ShowFullCover();
}

bool Slot::IsLock() const {
    if (!slotFilled || slotLocked) return true;
    return coolImg && coolImg->IsShown();
}

engine::Routine Slot::CoolTime(float duration) {
    float t = 0.0f;
    float f = 1.0f;
    for (;;) {
        engine::NextFrame next;
        co_await next;
        if (coolImg) coolImg->SetFillAmount(f);
        t += engine::Time::DeltaTime();
        f = duration > 0.0f ? std::clamp((duration - t) / duration, 0.0f, 1.0f) : 0.0f;
        if (f <= 0.0f) {
            if (coolImg) coolImg->SetEnabled(false);
            co_return;
        }
    }
}
