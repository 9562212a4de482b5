#pragma once
// The zone state of the whole run: the current zone and how it was entered, the
// stage picked on the map, the time of day carried from zone to zone, what the next
// battle can drop, the reward lines of its result and the defense-stage records.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "player/StageRewardParams.h"
#include "screens/DefenseZoneData.h"

struct ZoneContent;
class StageEnemyInfo;
class StageParam;
class WeekStageParam;
class ZoneParam;

// The stage shuffle handed to the stage screens.
struct StageShuffle {
    std::vector<int32_t> steps;
    std::vector<int32_t> selects;
    bool useBonus = false;
};

class ZoneManager {
public:
    static constexpr int32_t MAX_ADVENTURE_CHAPTER = 116;
    static constexpr int32_t BASE_WEEK_ADVENTURE = 117;
    static constexpr int32_t BASE_DEFENSE_TOWN = 601;
    static constexpr int32_t BASE_BATTLE_HOLE = 801;
    static constexpr int32_t TUTORIAL_ZONE = 991;

    // A week-stage reward.
    struct RewardParams {
        int32_t id = 0;
        int32_t rType = 0;
        int32_t rTemtId = 0;
        int32_t rTemNum = 0;
        int32_t sType = 0;
        int32_t starId = 0;
        int32_t starNum = 0;
    };

    // Draws the starting hour (10 to 13) from the one random source.
    ZoneManager();

    // Start-up and state.
    void Start();
    void LoadZoneData() {}
    int32_t SyncCurrentZone();
    int32_t CurrentZoneID() const { return curZoneID; }
    void SetCurrentZoneID(int32_t id) { curZoneID = id; }
    int32_t CurrentSelectStage() const { return curSelectStage; }
    void SetCurrentSelectStage(int32_t id) { curSelectStage = id; }
    int32_t GetCurViolent() const { return curViolent; }
    void SetCurViolent(int32_t value) { curViolent = value; }
    int32_t GetCurElement() const { return curElement; }
    void SetCurElement(int32_t value) { curElement = value; }
    int32_t GetCurEntrance() const { return curEntrance; }
    void SetCurEntrance(int32_t value) { curEntrance = value; }
    int32_t GetCurStageChapter() const { return curStageChapter; }
    void SetCurStageChapter(int32_t value) { curStageChapter = value; }
    int32_t GetCurTimeOfDay() const { return curTimeOfDay; }
    void SetCurTimeOfDay(int32_t value) { curTimeOfDay = value; }

    // Zone-table queries. A zone without a row is logged; the answers are then empty.
    static const ZoneContent* LoadZoneContent(int32_t zid);
    bool CheckCurZoneNamed() const;
    // Text 300000 + the chapter id; empty for ids above 10000.
    static std::string LoadChapterName(int32_t chapterId);
    static int32_t LoadCurrentStageLocations(int32_t chapterId);
    void LoadCurrentStageType(int32_t cid);
    static int32_t LoadCurrentAdventureChapter();
    std::string GetCurrentZoneHuddleType(bool isLobby) const;
    std::string GetCurrentZoneWaterType() const;
    static int32_t FindZoneIDFromName(const std::string& scene);
    // The zone's enemy faces, up to four; true when the first face is a boss or a goal.
    bool LoadZoneEnemyInfo(int32_t zid, StageEnemyInfo& info) const;
    void GetStageParam(int32_t zid, StageParam& param) const;
    void GetWeekStageParam(int32_t zid, WeekStageParam& param) const;
    // The scene of the row after the current zone, which becomes current; none at the end.
    std::optional<std::string> LoadNextSquenceZoneFromCSV();

    // Scene moves, each through the screen fader of the main camera.
    void MoveScene(const std::string& mainScene, const std::optional<std::string>& nextScene, int32_t entrance,
                   int32_t _id);
    // Starts a raid: play type PlotStorm, the tick's battle mode, then the fader loads
    // the battle scene with the garden's zone scene (0 or less: the player's own farm).
    void MoveToPlotStorm(int32_t gardenId);
    void MoveToLoby();
    // False (logged) when the zone has no row.
    bool LoadPortalParamsFromCSV(int32_t id, ZoneParam& param);
    // The zone row into a zone scene's parameters; false (logged) when there is none.
    bool LoadZoneParamsFromCSV(int32_t id, ZoneParam& param);

    // Drop caps. Made on the device from the zone's row and chance; tutorial caps
    // (none: null) fix the exp cap and drop no chips and no boxes.
    void MakeZoneDropCap(int32_t zid, int32_t star, const std::vector<int32_t>* tutoCap);
    void ResetZoneDropCap();
    // `tryNum` rolls of 0 to 9999; each below `rate` adds one box of `tid`.
    static void CalBoxDrop(int32_t tid, int32_t tryNum, int32_t rate, std::vector<int32_t>& container);
    // The caps of the "adventure" answer; refused offline.
    void Server_MakeZoneDropCap(int32_t dropChip, int32_t dropEl, int32_t dropExp, int32_t dropGem, int32_t dropGold,
                                int32_t dropStone);
    void MakeZoneDropCSV() {}
    void MakeLobbyTuto4DropCap(int32_t, int32_t) {}
    // The caps split into one drop record per enemy, handed to the drop manager.
    void LoadCurrentStageDrop(int32_t num);
    // [0 gold, exp, chips, element, boxes...] for each of `num` enemies; none for 0.
    std::vector<std::vector<int32_t>> SplitStageDrop(int32_t num) const;
    void LoadMonDropFromCSV(std::vector<int32_t>& items) const;
    bool CheckCanBattlePass() const { return curZoneStar > 0; }

    // Results and stage records.
    void LoadStageRewards(std::vector<StageRewardParams>& sParamList) const { ApplyRewardParam(sParamList); }
    void ApplyRewardParam(std::vector<StageRewardParams>& sParam) const;
    void LoadBattlePassRewards(std::vector<StageRewardParams>& sParamList);
    void UpdateAdventureStageData();
    void SetClearStarNum(int8_t num) const;
    // "<a~b>", the level range a stage card shows.
    static std::string StageCoverText(const ZoneContent& zone);
    const std::array<DefenseZoneData, 5>& MakeCurrentDefenseDatas();
    void SetCurrentDefenseData(int32_t idx) { curDefIdx = idx; }
    const DefenseZoneData& GetCurrentDefenseData() const;

    // Stage shuffle and spread.
    void SetAllShuffleStage(int32_t sNum, int32_t aNum);
    static void GetShuffleArray(std::vector<int32_t>& list, int32_t sum, int32_t length);
    StageShuffle GetShuffleStageNum() const { return {stageSteps, stageSelects, useBonus}; }
    static void CalSpreadDrop(std::vector<int32_t>& steps, int32_t cap);

    std::string addScene;
    // Nothing fills it: the week stages have no reward source.
    std::map<int32_t, RewardParams> dicRewards;
    int32_t curSelectStage = 0;
    int32_t curZoneID = TUTORIAL_ZONE;
    int32_t curElement = 0;

    int32_t dropExpCap = 0;
    int32_t dropChipCap = 0;
    int32_t dropElCap = 0;
    // One item id per box: 84 a gem box, 113 a time-stone box.
    std::vector<int32_t> dropBoxs;
    int32_t curDropZone = 0;
    int8_t curZoneStar = 0;
    int32_t dropNum = 0;
    std::array<DefenseZoneData, 5> curDefDatas{};
    int32_t curDefIdx = 0;
    bool isFirstClear = false;
    std::vector<int32_t> allZone;
    std::vector<int32_t> stageSteps;
    std::vector<int32_t> stageSelects;
    bool useBonus = false;

private:
    void ChangeScene(const std::string& mainScene, const std::string& zoneScene);
    void AddFirstClearLine(std::vector<StageRewardParams>& lines) const;

    int32_t curViolent = 0;
    int32_t curEntrance = 0;
    int32_t curStageChapter = 0;
    int32_t curTimeOfDay = 10;
};
