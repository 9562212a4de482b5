/*
 * Keeps channels and notifications in one stored state and turns notifications from scheduled to
 * shown as the clock reaches their fire time. Registering, sending and cancelling change that
 * state in memory and write it out before they return. The constructor and Poll share the step
 * that marks what is due, but Poll alone goes on to tell the handlers. A channel has to be
 * registered before a notification can be sent on it.
 */
#include "engine/services/Notifications.h"

#include <algorithm>

namespace engine {

NotificationService::NotificationService(NotificationConfig settings, int64_t nowUt) : config(settings) {
    std::string broken;
    store = services::LoadState<Store>(StateFile, &broken);
    // A broken file loads as an empty store, so the counter is looked for in the file's text:
    // "nextId": 42 there gives 42 against the default of 1. The clamp keeps a damaged number
    // within 1 to INT32_MAX before the cast.
    store.nextId = static_cast<int32_t>(std::clamp<int64_t>(
        std::max<int64_t>(services::HighestNumberAfter(broken, "\"nextId\""), store.nextId), 1, INT32_MAX));
    // Due while the app was closed: the phone showed them without telling anyone.
    if (!ShowDue(nowUt).empty()) Save();
}

void NotificationService::Save() const { services::SaveState(StateFile, store); }

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(store.channels.begin(), store.channels.end(),
                           [&](const NotificationChannel& known) { return known.id == channel.id; });
    if (it != store.channels.end()) {
        *it = channel;
    } else {
        store.channels.push_back(channel);
    }
    Save();
}

std::optional<NotificationChannel> NotificationService::Channel(const std::string& id) const {
    for (const auto& channel : store.channels) {
        if (channel.id == id) return channel;
    }
    return std::nullopt;
}

int32_t NotificationService::Send(const Notification& notification, const std::string& channelId) {
    if (!Channel(channelId)) {
        Log::Error("notifications: no channel " + channelId);
        return -1;
    }
    NotificationRecord record;
    record.id = store.nextId;
    // Wraps to 1 after INT32_MAX, where adding one would overflow. Ids therefore stay positive and
    // cannot be mistaken for the -1 of a refused send.
    store.nextId = store.nextId == INT32_MAX ? 1 : store.nextId + 1;
    record.channel = channelId;
    record.notification = notification;
    store.notifications.push_back(record);
    Save();
    return record.id;
}

bool NotificationService::Cancel(int32_t id) {
    auto it = std::find_if(store.notifications.begin(), store.notifications.end(),
                           [id](const NotificationRecord& record) { return record.id == id; });
    if (it == store.notifications.end()) return false;
    store.notifications.erase(it);
    Save();
    return true;
}

void NotificationService::CancelAll() {
    store.notifications.clear();
    Save();
}

std::optional<NotificationRecord> NotificationService::LastIntent() const {
    if (!config.openedBy) return std::nullopt;
    for (const auto& record : store.notifications) {
        // An id that is still scheduled, or was cancelled since, yields nothing.
        if (record.id == *config.openedBy && record.shown) return record;
    }
    return std::nullopt;
}

int NotificationService::AddReceivedHandler(ReceivedHandler handler) {
    handlers.emplace_back(nextHandle, std::move(handler));
    return nextHandle++;
}

void NotificationService::RemoveReceivedHandler(int handle) {
    handlers.erase(std::remove_if(handlers.begin(), handlers.end(), [handle](const auto& h) { return h.first == handle; }),
                   handlers.end());
}

std::vector<NotificationRecord> NotificationService::Scheduled() const {
    std::vector<NotificationRecord> scheduled;
    for (const auto& record : store.notifications) {
        if (!record.shown) scheduled.push_back(record);
    }
    std::stable_sort(scheduled.begin(), scheduled.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTimeUt != b.notification.fireTimeUt ? a.notification.fireTimeUt < b.notification.fireTimeUt
                                                                      : a.id < b.id;
    });
    return scheduled;
}

std::vector<NotificationRecord> NotificationService::Shown() const {
    std::vector<NotificationRecord> shown;
    for (const auto& record : store.notifications) {
        if (record.shown) shown.push_back(record);
    }
    return shown;
}

std::vector<NotificationRecord> NotificationService::ShowDue(int64_t nowUt) {
    std::vector<NotificationRecord> due;
    for (auto& record : store.notifications) {
        // A fire time equal to the clock counts as due.
        if (record.shown || record.notification.fireTimeUt > nowUt) continue;
        // Set before the copy is taken, so the returned record says shown too, and the next call
        // skips it.
        record.shown = true;
        due.push_back(record);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a.notification.fireTimeUt < b.notification.fireTimeUt;
    });
    return due;
}

void NotificationService::Poll(int64_t nowUt) {
    std::vector<NotificationRecord> due = ShowDue(nowUt);
    if (due.empty()) return;
    // Saved before the handlers run: if the app stops inside one, the next launch finds the
    // notification already shown.
    Save();
    for (const auto& record : due) {
        // A handler may remove itself (or others) while being told.
        auto current = handlers;
        // The copy is made afresh for each record, so a handler removed while one record goes
        // round may still hear of that record, but not of the next.
        for (const auto& [handle, handler] : current) {
            if (handler) handler(record);
        }
    }
}

}  // namespace engine
