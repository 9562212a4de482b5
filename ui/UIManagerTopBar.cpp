#include <algorithm>
#include <cstdint>
#include <string>

#include "core/CommonUtil.h"
#include "core/GameInstance.h"
#include "core/formulas/TimeDefine.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "ui/UIManager.h"

void UIManager::UpdateResourceItem()
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    if (goldT) goldT->SetText(" " + std::to_string(user->Gold()));
    if (gemT) gemT->SetText(" " + std::to_string(user->Gem()));
}

void UIManager::UpdateBuyResult() { UpdateResourceItem(); }

void UIManager::UpdateLuckboxRewardResult() { UpdateResourceItem(); }

void UIManager::UpdateSteminaAmount(int32_t cap, int32_t baseUt)
{
    const ::UserDataManager* user = GameInstance::UserDataManager();
    const ::DataManager* data = GameInstance::DataManager();
    if (!user || !data) return;
    // Server times: the difference is taken in 64 bits, and a clock behind the base
    // time brings nothing back.
    const int64_t elapsed = std::max<int64_t>(0, static_cast<int64_t>(data->GetTimeNowUt()) - baseUt);
    const int64_t shown = std::min<int64_t>(user->Stamina() + elapsed / TimeDefine::TimeStaminaUnit, cap);
    curStamina = static_cast<int32_t>(std::max<int64_t>(shown, INT32_MIN));
    if (!steminaT) return;
    std::string text = std::to_string(curStamina) + "/" + std::to_string(cap);
    if (curStamina < cap) {
        const int32_t next = static_cast<int32_t>(TimeDefine::TimeStaminaUnit - elapsed % TimeDefine::TimeStaminaUnit);
        text += " (" + CommonUtil::GetTimeStringSimple(next) + ")";
    } else {
        text += " (max)";
    }
    steminaT->SetText(text);
}
