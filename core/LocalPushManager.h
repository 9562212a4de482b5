#pragma once
// The game's three reminders as local notifications on one channel: stamina full,
// one day away, harvest ready. At most one of each kind is scheduled in a run; the
// start of a run clears what earlier runs left.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {
struct NotificationRecord;
}

class LocalPushManager : public engine::Behaviour {
public:
    static constexpr const char* RechargeStamina = "push_stamina";
    static constexpr const char* WaitOneDay = "push_OneDay";
    static constexpr const char* ReadyHarvest = "push_harvest";
    static constexpr const char* androidChannel = "push_plotStorm";

    struct TempPushData {
        int32_t id = 0;
        std::string identifier;
    };
    struct PushData {
        std::string identifier;
        int32_t remainTime = 0;
        int32_t titleId = 0;
        int32_t commentId = 0;
    };

    void Start() override;
    void OnDestroy() override;

    // Type 0 stamina, 1 one day, 2 harvest; another type does nothing.
    void SetPush(int type, int seconds);
    void CancelPush(int type);

    void SendNotification_android();
    void RemovePush_android(const std::string& identifier);
    void RegisterNotificationChannel();
    void CheckNotificationIntentData();
    void OnNotificationRevied(const engine::NotificationRecord& data);

    const std::vector<TempPushData>& Pushes() const { return aPushes; }

private:
    std::vector<TempPushData> aPushes;
    PushData curPush;
    int receivedHandle = 0;
};
