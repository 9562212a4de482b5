#pragma once
// The stat component of a monster: loading, the combat numbers from its element and
// skill layers, the hit-point bar (wider for named monsters) and the cast bar.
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
    // The loaded attack and hit points are kept: every later entry folds the buffs from them.
    bool hasOriginals = false;

    void LoadParams();
    void AddExtSkills(int32_t skillId, int32_t skillLevel) {
        extSkills.push_back(skillId);
        extSkLvs.push_back(skillLevel);
    }
    void CheckActionType() { pType = attackRange > 0.0f ? PlayType::Attack : PlayType::None; }
    void InitParams() override;
    void UpdateAfterReceiveAttack() override;
    void UpdateReceiveHeal() override { ShowHpShare(true); }
    void UpdateCastBar(float rate);
    void ShowCastBar(bool show);
    void ApplyInstanceBuffs();
    void SetInstanceBuffs() override { ApplyInstanceBuffs(); }

private:
    // The bar of a named monster: twice as wide, 1.2 times as high, still centred.
    void WidenHpBar();
};
