// A unit card's record: loaded from the unit tables and the player's plant or avatar,
// its level held at ten levels per rank, and the exp the test tools add.
#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "ui/Slot.h"

void SlotParam::Init(int64_t inPlantId) {
    if (inPlantId != 0) plantId = inPlantId;
    if (::DataManager* data = GameInstance::DataManager()) data->LoadButtonInfoFromCSV(*this, plantId);
    level = CalLevel(exp);
}

void SlotParam::InitAvata() {
    if (::DataManager* data = GameInstance::DataManager()) {
        data->LoadAvataButtonInfoFromCSV(*this, static_cast<int32_t>(plantId & 0xffffffff));
    }
    level = CalLevel(exp);
}

int32_t SlotParam::CalLevel(int32_t xp) {
    const int32_t l = GameUtil::CalLevel(xp);
    const int32_t capLevel = rank * 10;
    if (l < capLevel) return l;
    if (capLevel > 0) exp = GameUtil::GetRankLimitedExp(xp, static_cast<int8_t>(rank));
    return capLevel;
}

void SlotParam::AddExpCal(int32_t xp) {
    AddExpCal(xp, true);
    if (::DataManager* data = GameInstance::DataManager()) data->ApplyUnitExp(exp, plantId);
}

void SlotParam::AddExpCal(int32_t xp, bool /*simple*/) {
    exp += xp;
    level = CalLevel(exp);
}

void SlotParam::AddExpCalAvatar(int32_t xp) {
    if (::DataManager* data = GameInstance::DataManager()) exp = data->AddAvatarExp(xp, -1);
    level = CalLevel(exp);
}
