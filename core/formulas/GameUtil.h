#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/formulas/GameDefine.h"
#include "core/formulas/StructIndex.h"
#include "engine/memory/Kept.h"
#include "player/StructDataManager.h"
#include "skills/SkillHandler.h"

// The game's balancing formulas. Fractional steps are single precision, as the
// original computed them: a port in double gets several caps, prices and bars one
// off. Inputs that come from tables or the server and fall outside a formula's
// domain are guarded (logged, clamped or a fallback result) and never index outside
// an array. The level functions read the tables MakeSeed builds.
namespace engine {
class SceneObject;
}

class GameUtil {
public:
    static std::array<int32_t, GameDefine::MAX_USER_LEVEL> levelCaps;
    static std::array<int32_t, GameDefine::MAX_USER_LEVEL> userLevelCaps;
    static std::array<int32_t, 5> cardExpSeeds;
    static std::array<int32_t, 5> cardExpTicks;
    static constexpr std::array<int32_t, 6> rankVar = {0, 0, 1, 3, 6, 10};

    static void MakeSeed();

    static int32_t CalLevel(int32_t xp);
    static int32_t CalUserLevel(int32_t xp);
    // [span of the current level, progress into it]; [0, 0] past the last threshold.
    static std::array<int32_t, 2> GetLevelBarInfo(int32_t xp);
    static std::array<int32_t, 2> GetUserLevelBarInfo(int32_t xp);
    static int32_t CalNextUserExp();
    static int32_t GetRankLimitedExp(int32_t xp, int8_t rank);
    static int32_t MaxUnitLevel(int8_t rank);
    static int32_t CalCardExp(int8_t rank, int32_t lv);
    static int32_t CalResourceCardExp(int8_t rank);
    static int32_t CalSupportUnitLevel(int8_t rank, int32_t userLv, int32_t unitLv);

    static int32_t CalRankCap(int8_t rank);
    static float CalRankCorrecting(int8_t rank, bool isExt);
    static int32_t CalRankUpGoldPay(int8_t rank);
    static int32_t CalRankUpMagicStonePay(int8_t rank);
    static bool CheckIsMaxUngrade(StructIndex index, int32_t lv);
    static int32_t CalNextFarmLevelForStructUpgrade(StructType type, int32_t lv);

    static int32_t CalAdventurePay(int32_t zoneId);
    static int32_t CalDropElementCap();
    static int32_t CalDropMagicChipCap();
    static int32_t CalDropUnitRate();
    static int32_t CalAdventureExpCap(int32_t zoneLv, int8_t rank);
    static int32_t CalRushExpCap(int32_t pLv, int8_t star);
    static int32_t CalAdventureBattlePoint(int32_t lv, int8_t rank, int8_t star);
    static int32_t CalBattleUnitNum(int32_t gNum, int32_t cap);

    // [element, gold] a unit produces per harvest period.
    static std::array<int32_t, 2> CalHarvestValues(int32_t unitId);
    static int32_t CalHarvestUserExp(int32_t var, int32_t lv);
    static int32_t CalFarmPoint(int32_t var, int32_t lv);
    static int32_t CalRestorePoint(int32_t pay, int32_t lv);
    static int32_t CalPlantBagPay();
    static int32_t CalGemPerTime(int32_t sec);

    static float CalSkillAmpBless(int32_t type, int32_t power, int32_t lv);
    static float CalDefenseReduceRate(float pwr);
    static float CalPassiveActionPower(SkillHandler::ReturnAction type, int32_t power, int32_t lv);

    static int32_t GetRelic(uint16_t id, int8_t lv);
    static uint16_t GetIdFromRelic(int32_t relic);
    static int8_t GetLvFromRelic(int32_t relic);
    static int32_t GetGimmickId(int32_t gIndex, int32_t checkIndex);
    static int32_t GetGIndexFromGimmickId(int32_t gimmickId);
    static int32_t GetCheckIndexFromGimmickId(int32_t gimmickId);
    static int8_t GetElementIndexFromSeedItem(int32_t seed);
    static bool CheckIsSealedSeedItem(int32_t item);
    static int32_t GetBattleItemIndex(int32_t item);
    static int32_t GetElementItemIndex(int32_t item);

    // The value times 100, cut toward zero ("25" for 0.257).
    static std::string GetN2(float a);
    // At most two decimals, no trailing zeros, no leading zero: "1.5", ".25", "".
    static std::string GetN2String(float a);

    // Spatial queries of the battle stage. They read physics, the navigation mesh and
    // the unit components, so they are defined in stage/ (GameUtilQueries.cpp,
    // GameUtilTargets.cpp): the formulas here stay free of them. Results are
    // valid this frame; the point queries draw from the one random source.
    static glm::vec3 GetPositionInRadius(glm::vec3 center, float min, float dist);
    static glm::vec3 GetPositionInNavmesh(glm::vec3 center, float min, float dist);
    static glm::vec3 GetPositionForRevenge(glm::vec3 center, float min, float dist);
    static glm::vec3 GetPositionForAvatar(glm::vec3 center, float min, float dist);
    static glm::vec3 GetForwardInNavmesh(const engine::SceneObject* center, float min, float dist);
    static glm::vec3 GetPositionAtTerrain(glm::vec3 pos);
    static std::vector<glm::vec3> GetPositionGimmickArea(glm::vec3 center, float dist, int32_t num);
    static engine::SceneObject* SelectNearTarget(glm::vec3 center, float _dist, const std::string& targetTag,
                                                 float bdist);
    static engine::SceneObject* SelectLikeTarget(glm::vec3 center, float _dist, const std::string& alignTag,
                                                 float bdist, int8_t likeType);
    static engine::SceneObject* GetWeakestTarget(glm::vec3 pos, float range, const std::string& tag,
                                                 const engine::SceneObject* excObj);
    static engine::SceneObject* SelectNextSkillTarget(const engine::SceneObject* launcher, const std::string& tag,
                                                      float _dist, const engine::SceneObject* pTarget);
    static engine::KeptList<engine::SceneObject*> SelectRandomSkillTargets(engine::SceneObject* target,
                                                                           const std::string& tag, float _dist,
                                                                           int32_t num);
    static void CastBattle(glm::vec3 center, float _dist, const std::string& tag, engine::SceneObject* enemy);
    static bool CheckHealTarget(glm::vec3 pos, float range, const std::string& tag, const engine::SceneObject* user);
    static bool CheckValidAttackSight(glm::vec3 pos, float range, const std::string& enemyTag);
    static bool CheckValidDespellSkill(glm::vec3 pos, float range, const std::string& tTag);
    static bool CheckValidBreakBuffSkill(glm::vec3 pos, float range, const std::string& tTag);
    static bool CheckOverUiObject();

private:
    static int32_t CalLevelOn(const std::array<int32_t, GameDefine::MAX_USER_LEVEL>& caps, int32_t xp);
    static std::array<int32_t, 2> GetBarInfoOn(const std::array<int32_t, GameDefine::MAX_USER_LEVEL>& caps,
                                               int32_t xp);
    // The rank weight; a rank outside the table is logged and clamped into it.
    static int32_t RankVarOf(int32_t rank, const char* caller);
    static bool SelectedStagePay(int32_t& pay);

    // What the formulas read from the play state, and the game's one random source
    // (the upper bound is excluded).
    static int32_t SelectedStage();
    static int32_t PlayerExp();
    static int32_t PlayerLevel();
    static int32_t PlayerBagSize();
    static int32_t RandomRange(int32_t min, int32_t maxExclusive);
};
