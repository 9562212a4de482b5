#pragma once
// The stat component of a player-side unit: the avatar, companions and owned plants,
// support units, towers and dummies, an opponent's garden units, lobby visitors and
// the garden editor's bodies. Here: what the table loaders fill.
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

    // Shows this unit's rank, level and id in the hub's battle message.
    void SetLevelInfo();
};
