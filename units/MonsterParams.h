#pragma once
// The stat component of a monster. Here: what the table loader fills.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/SpriteSheet.h"
#include "units/CharacterParams.h"

class MonsterParams : public CharacterParams {
public:
    enum class PlayType : int32_t { None = 0, Attack = 1 };

    PlayType pType = PlayType::None;
    // The monster table row, set before loading.
    int32_t index = 0;
    // 0 or less drops nothing.
    int32_t dropStep = 0;
    std::string monName;
    // Respawn cool-down in seconds.
    float spawnCool = 0.0f;
    engine::Sprite face;
    int32_t oriAtkPower = 0;
    float oriAtkSpeed = 0.0f;
    float oriAtkRange = 0.0f;
    int32_t oriCriRate = 0;
    int32_t oriCriDam = 0;
    float oriMoveSpeed = 0.0f;
    int32_t oriMaxHp = 0;
    std::vector<int32_t> extSkills;
    std::vector<int32_t> extSkLvs;
    bool isUnitLoaded = false;
};
