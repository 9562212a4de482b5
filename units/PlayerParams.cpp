/*
 * Prepares the numbers a player unit fights with. LoadParams reads the unit's row, settles its
 * play type and skills and then lets the control copy the result, while LoadVisitorParams is a
 * shorter path without skills. InitParams saves the loaded numbers as originals and sets the home,
 * battle and leader layers, and ApplyInstanceBuffs folds these with the element and skill layers
 * over the originals. The leader's layer goes last, so that its effect can be logged against an
 * otherwise complete unit.
 */
#include "units/PlayerParams.h"

#include <string>

#include <fmt/format.h>
#include <glm/vec4.hpp>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/UnitDefine.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "stage/BalanceReport.h"
#include "stage/GameManager.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "skills/SkillKinds.h"
#include "stage/UnitSpawnerKinds.h"
#include "ui/BattleMessage.h"
#include "ui/UIManager.h"
#include "units/ConditionHandler.h"
#include "units/PlayerControl.h"
#include "units/UnitFSM.h"
#include "units/UnitInfo.h"

namespace {

// Owned plants are indexed by plant id from here up; avatars stay below kAvatarEnd.
constexpr int64_t kFirstPlantId = 10001;
constexpr int64_t kAvatarEnd = 500;
const glm::vec4 kOwnBarColour{0.25f, 0.95f, 0.13f, 1.0f};

bool InLobby() {
    const GameManager* world = GameManager::instance.Get();
    return world && world->CheckLobby();
}

// The numbers a lead may raise, as the unit fights with them.
struct Led {
    // Here atkSpeed holds the control's attack delay, so a smaller number means a faster unit.
    double atkPower, atkSpeed, atkRange, criRate, moveSpeed, maxHp, criDam;
};

Led Numbers(const PlayerParams& u) {
    // Delay, reach and movement are read from the control, where the fight uses them; without one
    // they count as 0.
    const UnitFSM* fsm = u.Owner()->GetComponent<UnitFSM>();
    return Led{static_cast<double>(u.atkPower), fsm ? fsm->attackDelay : 0.0, fsm ? fsm->attackDistance : 0.0,
               static_cast<double>(u.criRate),  fsm ? fsm->moveSpeed : 0.0,   static_cast<double>(u.maxHp),
               static_cast<double>(u.criDam)};
}

// The balance log's line for the leader's buffs this unit took: each number they raised,
// from what it would be without them to what the unit fights with.
void ReportLeaderBuffs(const PlayerParams& u, const Led& before) {
    const Led after = Numbers(u);
    const InstanceBuffs& b = u.leaderBuffs;
    std::string detail;
    // The buff decides whether a stat is listed, not the change in its number, so a raise lost to
    // rounding still appears. Two raised stats read "attack power 100 to 110, max hp 500 to 550".
    const auto add = [&detail](bool led, const char* stat, double from, double to) {
        if (led) detail += fmt::format("{}{} {:g} to {:g}", detail.empty() ? "" : ", ", stat, from, to);
    };
    add(b.atkPowerB != 0.0f, "attack power", before.atkPower, after.atkPower);
    add(b.atkSpeedB != 0.0f, "attack interval", before.atkSpeed, after.atkSpeed);
    add(b.atkRangeB != 0.0f, "attack range", before.atkRange, after.atkRange);
    add(b.atkCriB != 0.0f, "critical rate", before.criRate, after.criRate);
    add(b.moveSpeedB != 0.0f, "move speed", before.moveSpeed, after.moveSpeed);
    add(b.maxHpB != 0.0f, "max hp", before.maxHp, after.maxHp);
    add(b.criDamB != 0.0f, "critical damage", before.criDam, after.criDam);
    // A lead that touches only missB or nearB leaves the text empty, and nothing is logged.
    if (!detail.empty()) BalanceReport::Condition(SkillTypeName(SkillType::LeaderBuff), *u.Owner(), detail);
}

}  // namespace

void PlayerParams::CheckActionType() {
    int64_t u = index;
    // An owned plant's index says nothing about its kind, so its unit id is looked up first. A
    // support unit's index is used as it is.
    if (index >= kFirstPlantId && !isSupport) {
        const UserDataManager* user = GameInstance::UserDataManager();
        u = user ? user->GetUnitId(index) : 0;
    }
    // Tested from the top down, so each step needs only its lower bound: 850 is Attack, 600
    // Struct, 300 Attack and 50 None. Without user data an owned plant counts as 0 and gets None.
    if (u >= 10001) {
        pType = PlayType::Dummy;
    } else if (u >= 801) {
        pType = PlayType::Attack;
    } else if (u >= 501) {
        pType = PlayType::Struct;
    } else if (u >= 101) {
        pType = PlayType::Attack;
    } else {
        pType = PlayType::None;
    }
}

void PlayerParams::LoadParams(bool enemy, int32_t forceLevel) {
    // Set ahead of everything else because InitUnitLoad chooses the bar colour by it and the
    // control its side.
    isEnemyPlayer = enemy;
    const ::DataManager* data = GameInstance::DataManager();
    if (!data || !data->LoadPlayerParamsFromCSV(index, *this, forceLevel)) {
        DebugUtil::LogErrorFormat("unit {0} could not be loaded", index);
        return;
    }
    // Makes InitParams take the new numbers as originals instead of restoring those of an earlier
    // load.
    hasOriginals = false;
    ReadyLoaded();
    // A unit with an edit step, as InitEditBody sets it, gets no executor and no skill slots.
    if (editStep == 0) {
        ReadyExecutor();
        ResetSkillBuffs();
        AppendExtSkills(extSkills, extSkLvs);
        // An avatar's skills are all fired by the player.
        if (!skills.empty() && !InLobby()) AddSkillSlots(skills.front() != 0 && index < kAvatarEnd);
    }
    if (!isUnitLoaded) {
        InitUnitLoad();
        SetMaxLevelEmotion(false);
    }
    // The control reads pType and the loaded numbers, so it has to come after them.
    if (auto* control = Owner()->GetComponent<PlayerControl>()) control->LoadStatus();
}

void PlayerParams::LoadVisitorParams(const std::string& nick, int8_t visitorRank, int32_t visitorLevel) {
    // Rank, name and level are stored before the load, which is given this object and can already
    // find them there.
    rank = visitorRank;
    visitorNick = nick;
    level = visitorLevel;
    const ::DataManager* data = GameInstance::DataManager();
    if (!data || !data->LoadVisitorParamsFromCSV(static_cast<int32_t>(index), *this)) {
        DebugUtil::LogErrorFormat("visitor {0} could not be loaded", index);
        return;
    }
    ReadyLoaded();
    if (!isUnitLoaded) InitUnitLoad();
    if (auto* control = Owner()->GetComponent<PlayerControl>()) control->LoadStatus();
}

void PlayerParams::ReadyLoaded() {
    plantId = index;
    if (auto* conditions = Owner()->GetComponent<ConditionHandler>()) conditions->SetInit(false);
    CheckActionType();
    isDead = false;
}

void PlayerParams::InitUnitLoad() {
    isUnitLoaded = true;
    // A rival's unit keeps the bar colour it came with.
    if (!isEnemyPlayer && uInfo && uInfo->hpFront) uInfo->hpFront->color = kOwnBarColour;
    SetHeadUp();
}

void PlayerParams::InitParams() {
    // A later entry goes back to the originals before saving them below; otherwise a base of 200
    // buffed to 220 would become the new base.
    if (hasOriginals) {
        atkPower = ogAtkPower;
        maxHp = oriMaxHp;
    }
    hasOriginals = true;
    curHp = maxHp;
    // helpSpeed keeps the speed without any helper factor, while ogMoveSpeed may be scaled by
    // MoveSpeedHelper.
    ogMoveSpeed = helpSpeed = moveSpeed;
    oriMaxHp = maxHp;
    ogAtkPower = atkPower;
    ogAtkSpeed = atkSpeed;
    ogAtkRange = attackRange;
    criRate = ogCriRate = UnitDefine::DefaultCriticalRate;
    criDam = ogCriDam = UnitDefine::DefaultCriticalDamage;
    SetHomeBuffs();
    SetBattleBuffs();
    // Goes last so that the numbers logged as before the lead already hold the home and battle
    // layers.
    SetLeaderBuffs();
    InitHpBarSize();
}

void PlayerParams::InitEditBody(int32_t elementHarvest, int32_t goldHarvestValue, int32_t step, bool downed) {
    (void)downed;
    elHarvest = elementHarvest;
    goldHarvest = goldHarvestValue;
    editStep = step;
    InitHpBarSize();
}

void PlayerParams::UpdateAfterReceiveAttack() {
    CharacterParams::UpdateAfterReceiveAttack();
    ShowHpShare(false);
}

void PlayerParams::SetMaxLevelEmotion(bool stop) {
    if (!InLobby()) return;
    if (stop) {
        if (UnitFSM* fsm = Fsm()) fsm->SetConditionIcon(ActionIcon::ActionList::None, false);
        return;
    }
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unitId) : nullptr;
    const int32_t cap = row ? row->rankCap : 0;
    // True from the rank's level limit up to the unit's own cap: at rank 3 with a rankCap of 5,
    // for levels 30 to 49. Without a content row the cap is 0 and the answer false.
    isMaxLevel = level < 10 * cap && level >= 10 * rank;
}

void PlayerParams::UpdateAvatarRankLevel(int32_t avatarId) {
    UserDataManager* user = GameInstance::UserDataManager();
    AvatarData* avatar = nullptr;
    // An unknown avatar leaves level and rank as they were.
    if (!user || !user->FindAvatar(avatarId, avatar) || !avatar) return;
    level = GameUtil::CalLevel(avatar->exp);
    rank = avatar->rank;
}

void PlayerParams::SetLevelInfo() {
    UIManager* hub = UIManager::instance.Get();
    if (!hub || !hub->bMessage) return;
    hub->bMessage->ShowRushUnitInfo(rank, level, unitId);
}

void PlayerParams::SetEnemyTag() {
    // A stealthed unit keeps the tag it has.
    if (!isStealth) Owner()->SetTag("Enemy");
}

void PlayerParams::SetItemSpawn(int32_t spawnUnitId, int32_t number) {
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(spawnUnitId) : nullptr;
    const engine::SceneObject* original = engine::Templates::Load("System/SimpleUnitSpawner");
    if (!row || !original) {
        DebugUtil::LogErrorFormat("no item spawn of unit {0}", spawnUnitId);
        return;
    }
    const GameManager* world = GameManager::instance.Get();
    const engine::SceneObject* self = Owner();
    engine::SceneObject* copy = engine::Instantiate(original, world ? world->GetEffContainer() : nullptr);
    copy->SetPosition(self->Position() + self->Forward());
    auto* spawner = copy->GetComponent<SimpleUnitSpawner>();
    if (!spawner) return;
    // The summoned units take this unit's level but the rank cap of their own row.
    spawner->SetSimpleInit(spawnUnitId, number, level, row->rankCap);
    // The division comes before the cast, so with a whole-number rangeV 25000 gives 2 and then
    // 0.2, and a value below 10000 gives 0.
    spawner->distRange = static_cast<float>(row->rangeV / 10000) * 0.1f;
}

void PlayerParams::SetLeaderBuffs() {
    const ::DataManager* data = GameInstance::DataManager();
    const InstanceBuffs led = FromPercent(data ? data->GetLeaderBuffs() : InstanceBuffs{});
    // To log what the lead raised, the layers are folded once without it first; at the
    // combat set-up the unit is whole, so the second fold comes to the same numbers.
    const bool report = BalanceReport::Active() && !(led == InstanceBuffs{});
    if (report) {
        // Folding with an empty layer brings the unit to its strength without the lead, which
        // Numbers reads next.
        leaderBuffs = InstanceBuffs{};
        ApplyInstanceBuffs();
    }
    const Led before = Numbers(*this);
    leaderBuffs = led;
    // Runs for an empty lead too, which takes back what an earlier lead had raised.
    ApplyInstanceBuffs();
    if (report) ReportLeaderBuffs(*this, before);
}

void PlayerParams::ApplyInstanceBuffs() {
    // The layers are added before they are applied, so two of +10 % turn 100 into 120, not 121.
    const InstanceBuffs sum = SumLayers({&leaderBuffs, &eBuffs, &skillBuffs, &homeBuffs, &battleBuffs});
    FoldBuffs(sum, BaseStats{ogAtkPower, ogAtkSpeed, ogAtkRange, ogCriRate, ogCriDam, ogMoveSpeed, oriMaxHp}, true);
}

void PlayerParams::MoveSpeedHelper(float factor) {
    // Scaled from helpSpeed and not from the last result, so a factor of 2 followed by 1 gives the
    // first speed back. With helpSpeed 2, factor 2 and buffs of 0.5, ogMoveSpeed is 4 and the unit
    // moves at 6.
    ogMoveSpeed = helpSpeed * factor;
    UnitFSM* fsm = Fsm();
    if (!fsm) return;
    const float b = leaderBuffs.moveSpeedB + eBuffs.moveSpeedB + skillBuffs.moveSpeedB + homeBuffs.moveSpeedB;
    // The factor is already in ogMoveSpeed: applying it twice gave x4 for a doubling.
    fsm->moveSpeed = ogMoveSpeed * (1.0f + b);
    fsm->ResetAgentSpeed();
}
