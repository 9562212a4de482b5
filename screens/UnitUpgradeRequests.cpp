// The upgrade screen's two requests, "level-up" and "rank-up", and their answers.
#include <memory>
#include <optional>
#include <string>

#include "core/DebugUtil.h"

#include "engine/object/WhileAlive.h"
#include "core/GameInstance.h"
#include "core/formulas/GameUtil.h"
#include "player/UserDataManager.h"
#include "screens/UnitPanel.h"
#include "screens/UnitUpgradePannel.h"
#include "server/GardenPackets.h"
#include "server/NetUtil.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacketRequester.h"
#include "ui/UIManager.h"

namespace {

// The growth fields of the unit a request was sent for; all null when it is no longer
// owned.
struct Growth {
    // These point into the player's stored records, so writing through them changes the unit
    // itself. They hold only as long as the user data keeps that record.
    int32_t* exp = nullptr;
    int8_t* rank = nullptr;
    std::string* buff = nullptr;
};

// Lets both answers treat plants and avatars alike. Callers test exp alone, since the three
// pointers are set together or not at all.
Growth GrowthOf(UserDataManager* user, int64_t id, UnitUpgradePannel::UnitType type) {
    if (!user) return {};
    if (type == UnitUpgradePannel::UnitType::Avatar) {
        AvatarData* avatar = nullptr;
        if (id <= 0 || id >= 500 || !user->FindAvatar(static_cast<int32_t>(id), avatar) || !avatar) return {};
        return {&avatar->exp, &avatar->rank, &avatar->buff};
    }
    const std::shared_ptr<PlantData> plant = user->GetPlant(id);
    if (!plant) return {};
    return {&plant->exp, &plant->rank, &plant->buff};
}

}  // namespace

void UnitUpgradePannel::Server_LevelUp() {
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "level-up is a server request");
        DebugUtil::LogWarning("UnitUpgradePannel: level-up needs the game server; nothing was fed");
        return;
    }
    // SetLevelUpUnit tests this before its popup opens; the list is read again only now, when the
    // callback runs.
    if (sourceIds.empty()) return;
    sentPlant = curPlant;
    sentType = baseType;
    // A copy is needed because choosing a target clears sourceIds, perhaps before the answer
    // arrives.
    sentSources = sourceIds;
    WWWPacketRequester::LevelUp(curPlant, sourceIds, engine::WhileAlive(this, &UnitUpgradePannel::Server_OnLevelUp));
}

void UnitUpgradePannel::Server_OnLevelUp(const std::string& text) {
    // An error is only logged: the panel keeps its target and sources.
    const WWWPacketLevelUpRes res = NetUtil::GetPacket<WWWPacketLevelUpRes>(text, true);
    if (res.err != 0) return;
    UserDataManager* user = GameInstance::UserDataManager();
    const Growth unit = GrowthOf(user, sentPlant, sentType);
    if (!unit.exp) {
        DebugUtil::Assert(false, DebugUtil::Format("level-up: unit {0} is not owned", sentPlant));
        DebugUtil::LogErrorFormat("UnitUpgradePannel: level-up answer for unit {0}, which is not owned", sentPlant);
        return;
    }
    // Read before the new exp is stored, since the pump at the end depends on comparing the two
    // levels.
    const int32_t oldLevel = GameUtil::CalLevel(*unit.exp);
    *unit.exp = res.exp;
    // The user is not null here: GrowthOf gives a null exp without one, and that case has already
    // returned.
    for (int64_t source : sentSources) user->RemovePlant(source);
    RefreshAfterAnswer();
    // Comes after the refresh, which may empty the screen and would then cancel a pump already
    // started. Exp gained within the same level does not pump the card.
    if (GameUtil::CalLevel(res.exp) > oldLevel) RunPumping();
}

void UnitUpgradePannel::Server_RunRankUp() {
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, "rank-up is a server request");
        DebugUtil::LogWarning("UnitUpgradePannel: rank-up needs the game server; nothing was paid");
        return;
    }
    sentPlant = curPlant;
    sentType = baseType;
    WWWPacketRequester::RankUp(curPlant, engine::WhileAlive(this, &UnitUpgradePannel::Server_OnRankUp));
}

void UnitUpgradePannel::Server_OnRankUp(const std::string& text) {
    const std::optional<WWWPacketRankUpRes> answer = ReadOnlineAnswer<WWWPacketRankUpRes>(text, false);
    if (!answer) return;
    const WWWPacketRankUpRes& res = *answer;
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    // A balance of -1 leaves the stored one as it is. Both are stored before the unit is looked
    // up, so they are kept even when the unit is no longer owned.
    if (res.gold != -1) user->SetGold(res.gold);
    if (res.magicStone != -1) user->SetMagicStone(res.magicStone);
    const Growth unit = GrowthOf(user, sentPlant, sentType);
    if (!unit.exp) {
        DebugUtil::Assert(false, DebugUtil::Format("rank-up: unit {0} is not owned", sentPlant));
        DebugUtil::LogErrorFormat("UnitUpgradePannel: rank-up answer for unit {0}, which is not owned", sentPlant);
        return;
    }
    *unit.exp = 0;
    *unit.rank = static_cast<int8_t>(*unit.rank + 1);
    *unit.buff = res.buff;
    UIManager* hub = UIManager::instance.Get();
    // An avatar's id is its unit id as well, while a plant's own id has to be turned into the unit
    // id it was grown from.
    const int32_t shown = sentType == UnitType::Avatar ? static_cast<int32_t>(sentPlant) : user->GetUnitId(sentPlant);
    if (hub) {
        hub->ShowChangeResult(shown, *unit.rank, *unit.buff, true);
        hub->UpdateResourceItem();
    }
    // Runs after exp, rank and buff are written, because SetUnitUpgradeParam copies the first two
    // from the stored unit.
    RefreshAfterAnswer();
    RunPumping();
}

// Refreshes the target chosen now, which may differ from the one the request was sent for.
// Choosing it again reads its stored growth and clears the selected sources.
void UnitUpgradePannel::RefreshAfterAnswer() {
    if (curPlant != 0) SetUnitUpgradeParam(curPlant, baseType);
    else SetEmptyUpgradeParam();
    if (UIManager* hub = UIManager::instance.Get(); hub && hub->unitPanel) hub->unitPanel->ResetUnitPanel();
    UpdateAvatars();
}
