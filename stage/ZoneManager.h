#pragma once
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

    int32_t GetCurViolent() const { return curViolent; }
    void SetCurViolent(int32_t value) { curViolent = value; }

    std::string addScene;
    int32_t curSelectStage = 0;
    std::vector<int32_t> allZone;

private:
    int32_t curViolent = 0;
};
