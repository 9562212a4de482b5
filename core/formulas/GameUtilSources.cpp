/*
 * Supplies the formulas with the selected stage, player figures and random numbers, substituting 0
 * when the manager behind a value is absent.
 */
#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "engine/loop/Random.h"
#include "player/UserDataManager.h"
#include "stage/ZoneManager.h"

int32_t GameUtil::SelectedStage()
{
    const ::ZoneManager* zones = GameInstance::ZoneManager();
    return zones != nullptr ? zones->curSelectStage : 0;
}

int32_t GameUtil::PlayerExp()
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    return user != nullptr ? user->Exp() : 0;
}

int32_t GameUtil::PlayerLevel()
{
    // The level is derived from experience on each call, so the two cannot disagree; without a
    // user manager it is the level for 0 experience.
    return CalUserLevel(PlayerExp());
}

int32_t GameUtil::PlayerBagSize()
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    return user != nullptr ? user->UnitBagSize() : 0;
}

int32_t GameUtil::RandomRange(int32_t min, int32_t maxExclusive)
{
    return engine::Random::Range(min, maxExclusive);
}
