#pragma once
#include <cstdint>

class DataManager {
public:
    bool IsDebugMode() const { return debugMode; }
    void SetIsDebugMode(bool value);

    // The game clock: the device time corrected by the offset the server's time gave.
    int32_t GetTimeNowUt() const;
    // Aligns the game clock with the server and starts the player tree again.
    void SetServerTime(int32_t serverUt);
    void ResetDayContent() {}

    int32_t LastClearZone() const { return lastClearZone; }
    // Offline the value is also stored.
    void SetLastClearZone(int32_t value);

    // Marks a unit type as new the first time this installation sees it.
    void AddUnitTagList(int32_t unitid);
    // Marks an avatar as new until it is seen.
    void AddAvataTagList(int32_t aid);

private:
    int32_t offsetTime = 0;
    bool debugMode = false;
    int32_t lastClearZone = 0;
};
