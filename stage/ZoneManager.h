#pragma once
// The zone state: which zone scenes exist, what is selected and what the next battle
// can drop.
#include <cstdint>
#include <string>
#include <vector>

class ZoneManager {
public:
    void Start();
    void LoadZoneData() {}
    // Starts a raid: play type PlotStorm, the tick's battle mode, then the fader loads
    // the battle scene with the garden's zone scene (0 or less: the player's own farm).
    void MoveToPlotStorm(int32_t gardenId);
    // Text 300000 + the chapter id; empty for ids above 10000.
    static std::string LoadChapterName(int32_t chapterId);
    // The name of the water-step effect of the current zone ("Effect/floor/<name>").
    std::string GetCurrentZoneHuddleType(bool isLobby) const;

    int32_t GetCurViolent() const { return curViolent; }
    void SetCurViolent(int32_t value) { curViolent = value; }

    // The caps of the next battle's drops, made on the device from the zone's row and
    // chance. Tutorial caps (none: null) fix the exp cap and drop no chips and no boxes.
    void MakeZoneDropCap(int32_t zid, int32_t star, const std::vector<int32_t>* tutoCap);
    // `tryNum` rolls of 0 to 9999; each below `rate` adds one box of `tid`.
    static void CalBoxDrop(int32_t tid, int32_t tryNum, int32_t rate, std::vector<int32_t>& container);

    std::string addScene;
    int32_t curSelectStage = 0;
    int32_t curZoneID = 0;
    int32_t curElement = 0;
    std::vector<int32_t> allZone;

    int32_t dropExpCap = 0;
    int32_t dropChipCap = 0;
    int32_t dropElCap = 0;
    // One item id per box: 84 a gem box, 113 a time-stone box.
    std::vector<int32_t> dropBoxs;
    int32_t curDropZone = 0;
    int8_t curZoneStar = 0;

private:
    int32_t curViolent = 0;
};
