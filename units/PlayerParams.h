#pragma once
// The stat component of a player-side unit: the avatar, companions and owned plants,
// support units, towers and dummies, an opponent's garden units, lobby visitors and
// the garden editor's bodies: loading, the combat numbers from the five buff layers,
// and the hit-point bar.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/SpriteSheet.h"
#include "garden/GridParam.h"
#include "units/CharacterParams.h"

class PlayerParams : public CharacterParams {
public:
    enum class PlayType : int32_t { None = 0, Attack = 1, Struct = 2, Dummy = 3 };

    PlayType pType = PlayType::None;
    // Set before loading: a unit id (avatars below 500), or the plant id of an owned plant.
    int64_t index = 0;
    std::string unitName;
    engine::Sprite unitFace;
    // Another player's unit lent to the player.
    bool isSupport = false;
    std::string visitorNick;
    int32_t elHarvest = 0;
    int32_t goldHarvest = 0;
    // The garden cell of an opponent's unit during a raid.
    GridParam gridParam;
    InstanceBuffs leaderBuffs;
    int32_t ogAtkPower = 0;
    float ogAtkSpeed = 0.0f;
    float ogAtkRange = 0.0f;
    int32_t ogCriRate = 0;
    int32_t ogCriDam = 0;
    float ogMoveSpeed = 0.0f;
    int32_t oriMaxHp = 0;
    float helpSpeed = 0.0f;
    std::vector<int32_t> extSkills;
    std::vector<int32_t> extSkLvs;
    bool isUnitLoaded = false;
    // The loaded attack and hit points are kept: every later entry folds the buffs from them.
    bool hasOriginals = false;

    // Loads a fighting unit (an opponent's with `enemy`; `forceLevel` 0 for none).
    void LoadParams(bool enemy, int32_t forceLevel);
    void LoadVisitorParams(const std::string& nick, int8_t visitorRank, int32_t visitorLevel);
    void AddExtSkills(int32_t skillId, int32_t skillLevel) {
        extSkills.push_back(skillId);
        extSkLvs.push_back(skillLevel);
    }
    void InitParams() override;
    void InitEditBody(int32_t elementHarvest, int32_t goldHarvestValue, int32_t step, bool downed);
    void UpdateAfterReceiveAttack() override;
    void UpdateReceiveHeal() override { ShowHpShare(true); }
    void CheckActionType();
    void SetMaxLevelEmotion(bool stop);
    void UpdateAvatarRankLevel(int32_t avatarId);
    // Shows this unit's rank, level and id in the hub's battle message.
    void SetLevelInfo();
    void SetEnemyTag();
    // An item's allies: a simple unit spawner one unit in front of this unit.
    void SetItemSpawn(int32_t spawnUnitId, int32_t number);
    void SetLeaderBuffs();
    void ApplyInstanceBuffs();
    void SetInstanceBuffs() override { ApplyInstanceBuffs(); }
    void MoveSpeedHelper(float factor);

private:
    // After the table loader: the plant id, an unnamed condition engine, the play type.
    void ReadyLoaded();
    void InitUnitLoad();
};
