#pragma once
// The pre-battle board of the battle scene. In an Adventure stage it shows the entry fee
// and starts the stage through "adventure"; in a raid it builds the opponent's garden on
// the battlefield, shows the two loot pools and the league points, and starts the raid
// through "battle". During the raid it counts what the defeated defenders drop.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "garden/GridParam.h"
#include "screens/ScanEnemyInfo.h"

class ScanPannel : public engine::Behaviour {
public:
    // Scans the player's own garden, together with the developer mode.
    bool isDebugSelf = false;
    engine::Ref<engine::Text> elNumT;
    engine::Ref<engine::Text> goldNumT;
    engine::Ref<engine::SceneObject> elBar;
    engine::Ref<engine::SceneObject> goldBar;
    engine::Ref<engine::Image> rankBackImg;
    engine::Ref<engine::Image> enemyImg;
    engine::Ref<engine::Text> enemyLvT;
    engine::Ref<engine::Image> battleTag;
    engine::Ref<engine::Text> addPointT;
    engine::Ref<engine::Text> minusPointT;
    engine::Ref<engine::Text> adventurePayT;
    engine::Ref<engine::Text> staminaT;
    engine::Ref<engine::Button> rescanBtn;
    engine::Ref<engine::Button> tipBtn;
    std::vector<engine::Ref<engine::SceneObject>> rocks;
    engine::Ref<engine::SceneObject> rockContainer;
    FIELDS(isDebugSelf, elNumT, goldNumT, elBar, goldBar, rankBackImg, enemyImg, enemyLvT, battleTag, addPointT,
           minusPointT, adventurePayT, staminaT, rescanBtn, tipBtn, rocks, rockContainer)

    // Full length of the element and gold bars.
    std::array<int32_t, 2> lootCaps{0, 0};
    engine::Ref<engine::Image> battleTagBack;
    int64_t elementPool = 0;
    int64_t goldPool = 0;
    // League points for a win (0 or more) and for a loss (0 or less).
    int32_t winPoint = 0;
    int32_t losePoint = 0;
    int32_t elementLoot = 0;
    int32_t goldLoot = 0;
    std::vector<GridParam> curGrids;
    std::vector<glm::vec3> pvpLocs;
    engine::Ref<engine::SceneObject> monContainer;
    bool isLoaded = false;

    int32_t WinPoint() const { return winPoint; }
    int32_t LosePoint() const { return losePoint; }

    void SetScanPannel();
    void ResetBlocks();
    // The increments of one defeated defender's share of the pools.
    void ApplyRushPool(int32_t el, int32_t gold);
    // 0 to 3 by the larger share of the element and gold pools looted.
    int8_t GetClearStarRush() const;

    void RunPlotStorm();
    void RunAdventure();
    void RunRescan();
    void EnemyInfoTip();
    void Server_OnBattle(const std::string& text);
    void Server_OnAdventure(const std::string& text);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("RunPlotStorm", &ScanPannel::RunPlotStorm);
        t.Add("RunAdventure", &ScanPannel::RunAdventure);
        t.Add("RunRescan", &ScanPannel::RunRescan);
        t.Add("EnemyInfoTip", &ScanPannel::EnemyInfoTip);
    }

    // League points won and lost against an opponent `d` points above the player.
    static int32_t WinPointFor(int32_t d);
    static int32_t LosePointFor(int32_t d);

private:
    void Init();
    // The opponent of this board and the bar caps: tutorial, own garden or the scan.
    ScanEnemyInfo ChooseEnemy();
    void ShowEnemy(const ScanEnemyInfo& enemy);
    void SetLeaguePoints(int32_t score);
    void FillGrids(const ScanEnemyInfo& enemy);
    void InitUnitBody(int32_t idx, const GridParam& gParam, int32_t unitSize);
    void InitAvatarBody(const DefenseUnit& dUnit);
    void AddRock(const glm::vec3& pos);
    void UpdateBarInfo();
    // Hides the board and starts the battle countdown (scan mode 1 for a raid, 3 otherwise).
    void StartBattle(int32_t scanMode);
    // Sending "adventure" until its answer comes.
    bool isSending = false;
};
