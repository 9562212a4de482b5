#pragma once
// Android local notifications, simulated. Channels and notifications live in the data
// folder as they live in the phone's notification store: what one launch schedules is
// still there at the next, and a notification whose time came while the app was closed
// is found shown. The frame loop polls with the device clock; a notification that
// comes due while the app runs is shown and reported to the received handlers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/ServiceSupport.h"

namespace engine {

enum class NotificationImportance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    FIELDS(id, name, description, importance)
};

struct Notification {
    std::string title;
    std::string text;
    int64_t fireTimeUt = 0;  // device Unix seconds
    std::string smallIcon;
    FIELDS(title, text, fireTimeUt, smallIcon)
};

// A notification in the store: scheduled, or shown once its time came.
struct NotificationRecord {
    int32_t id = 0;
    std::string channel;
    Notification notification;
    bool shown = false;
    FIELDS(id, channel, notification, shown)
};

struct NotificationConfig {
    // The id of a shown notification the player tapped to open the app.
    std::optional<int32_t> openedBy;
};

class NotificationService {
public:
    static constexpr const char* StateFile = "notifications.json";
    using ReceivedHandler = std::function<void(const NotificationRecord&)>;

    // Reads the store the last launch left; `nowUt` decides what fired meanwhile.
    NotificationService(NotificationConfig config = {}, int64_t nowUt = 0);

    void RegisterChannel(const NotificationChannel& channel);
    std::optional<NotificationChannel> Channel(const std::string& id) const;

    // The new notification's id, or -1 (logged) when the channel is not registered.
    int32_t Send(const Notification& notification, const std::string& channelId);
    // Scheduled or shown; false when there is no such notification.
    bool Cancel(int32_t id);
    void CancelAll();

    // The notification that opened the app, if the launch came from one.
    std::optional<NotificationRecord> LastIntent() const;

    int AddReceivedHandler(ReceivedHandler handler);
    void RemoveReceivedHandler(int handle);

    std::vector<NotificationRecord> Scheduled() const;  // by fire time, then id
    std::vector<NotificationRecord> Shown() const;

    void Poll(int64_t nowUt);

private:
    struct Store {
        int32_t nextId = 1;
        std::vector<NotificationChannel> channels;
        std::vector<NotificationRecord> notifications;
        FIELDS(nextId, channels, notifications)
    };

    void Save() const;
    // Marks what is due as shown; the records that just turned.
    std::vector<NotificationRecord> ShowDue(int64_t nowUt);

    NotificationConfig config;
    Store store;
    std::vector<std::pair<int, ReceivedHandler>> handlers;
    int nextHandle = 1;
};

}  // namespace engine
