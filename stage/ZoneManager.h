#pragma once
#include <cstdint>
#include <string>
#include <vector>

class ZoneManager {
public:
    void Start();
    void LoadZoneData() {}

    int32_t GetCurViolent() const { return curViolent; }
    void SetCurViolent(int32_t value) { curViolent = value; }

    std::string addScene;
    int32_t curSelectStage = 0;
    std::vector<int32_t> allZone;

private:
    int32_t curViolent = 0;
};
