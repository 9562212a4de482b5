#include "ui/Slot.h"

#include <algorithm>

#include "core/GameInstance.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "stage/UnitSpawner.h"

void Slot::InitSlot() {
    slotParam = Owner()->GetComponent<SlotParam>();
    slotFilled = false;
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
    slotFilled = true;
}

void Slot::UpdateInfo(int32_t n) {
    unitNum = n;
    const ::DataManager* data = GameInstance::DataManager();
    const int32_t unitId = slotParam ? slotParam->unitId : 0;
    cap = isAvata ? 1 : (data ? data->GetCapacityNum(unitId) : 0);
    unitNum = std::min(unitNum, cap);
    if (uType != UseType::Main && coolImg) coolImg->SetFillAmount(unitNum < 1 ? 1.0f : 0.0f);
}

void Slot::UpdateInfo(int32_t n, int32_t c) {
    unitNum = n;
    cap = c;
    if (uType != UseType::Main && coolImg) coolImg->SetFillAmount(n <= 0 ? 1.0f : 0.0f);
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
}

void Slot::RunSkillCoolTime() {
    ShowFullCover();
    StartRoutine(CoolTime(coolDelay));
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
