#pragma once
// The app-wide clock service: once a second on the scaled clock (a time scale of 0
// pauses it) it detects the local midnight, runs the lobby advertisement timer and
// the harvest display in the lobby, refreshes the stamina display, and while online
// enforces the idle deadline of the server connection. It also keeps the stamina-full
// and one-day reminders in step with the player.
#include <cstdint>

#include "engine/object/Component.h"

class TimeManager : public engine::Behaviour {
public:
    static constexpr int32_t DaySeconds = 86400;
    static constexpr int32_t OneDayPushSeconds = 86400;
    static constexpr int32_t LobbyAdMin = 3600;
    static constexpr int32_t LobbyAdMax = 7200;  // excluded
    static constexpr float DeviceTickFallback = 0.01f;

    void Init();

    void SetDeviceTick(float tick) { deviceTick = tick; }
    float GetDeviceTick() const { return deviceTick == 0.0f ? DeviceTickFallback : deviceTick; }

    void SetTitleTime() { isLobby = false; }
    void StartLobbyCheck();
    void StartBattleCheck();

    void ResetLobbyADTime(int seconds);
    bool CheckLobbyAdsLock() const;
    int32_t GetDayPassedMidnightUt() const { return nextMidnightUt - DaySeconds; }
    int32_t GetLoginMinutes(int32_t unixTime) const;

    void InitStaminaParam(int32_t ut);
    void DayChanged();

    void UpdateOneSec();
    void UpdateCurTime();
    void UpdateLobbyTime();
    void UpdateSteminaTime();
    void CheckSleepTime();

    static int32_t GetLobbyAdTime();
    static void SetLobbyAdTime(int32_t value);

    void Update() override;
    void OnApplicationPause(bool paused) override;

    int32_t adTime = 0;
    float deviceTick = 0.0f;
    bool isLobby = false;
    float lastOneSecTime = 0.0f;
    int32_t nextMidnightUt = 0;
    bool isLoadStemina = false;
    int32_t staminaUt = 0;
    int32_t staminaCap = 0;

private:
    static int32_t RandomLobbyAdDelay();
};
