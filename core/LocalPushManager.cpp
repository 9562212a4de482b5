/*
 * Schedules, replaces and cancels the reminders through the engine's notification service. SetPush
 * fills curPush from a type, and SendNotification_android reads that field to build and send the
 * notification, then records the returned id in aPushes. That list ties an identifier to the id
 * needed for cancelling, and it lives in memory only, so Start has the service cancel what it
 * still holds.
 */
#include "core/LocalPushManager.h"

#include <algorithm>
#include <array>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/services/PhoneServices.h"

namespace {

constexpr const char* kIcon = "icon_1";
constexpr int32_t kTitleText = 2;

struct PushKind {
    const char* identifier;
    int32_t commentId;
};

// Indexed by the type given to SetPush and CancelPush, so the order matters: type 2 is the harvest
// row with text 1059003.
constexpr std::array<PushKind, 3> kKinds = {{
    {LocalPushManager::RechargeStamina, 1059001},
    {LocalPushManager::WaitOneDay, 1059002},
    {LocalPushManager::ReadyHarvest, 1059003},
}};

// The range check comes before the cast, where -1 would turn into a huge index.
const PushKind* KindOf(int type) {
    if (type < 0 || type >= static_cast<int>(kKinds.size())) return nullptr;
    return &kKinds[static_cast<size_t>(type)];
}

std::string Text(int32_t id) {
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

}  // namespace

void LocalPushManager::Start() {
    engine::NotificationService& service = engine::PhoneServices::Notifications();
    // The notification that opened the app is read before the clearing takes it away.
    CheckNotificationIntentData();
    service.CancelAll();
    RegisterNotificationChannel();
    // A handle of 0 means no handler; removing the old one keeps a second Start from logging each
    // notification twice.
    if (receivedHandle != 0) service.RemoveReceivedHandler(receivedHandle);
    // The handler holds a Ref instead of the bare pointer, so a call after this component is gone
    // finds null and does nothing.
    engine::Ref<LocalPushManager> self = this;
    receivedHandle = service.AddReceivedHandler([self](const engine::NotificationRecord& data) {
        if (self) self->OnNotificationRevied(data);
    });
}

void LocalPushManager::OnDestroy() {
    if (receivedHandle != 0) engine::PhoneServices::Notifications().RemoveReceivedHandler(receivedHandle);
    receivedHandle = 0;
}

void LocalPushManager::SetPush(int type, int seconds) {
    // Emptied first, so an unknown type leaves no data of an earlier push behind.
    curPush = PushData{};
    const PushKind* kind = KindOf(type);
    if (!kind) return;
    curPush = PushData{kind->identifier, seconds, kTitleText, kind->commentId};
    SendNotification_android();
}

void LocalPushManager::CancelPush(int type) {
    if (const PushKind* kind = KindOf(type)) RemovePush_android(kind->identifier);
}

void LocalPushManager::SendNotification_android() {
    engine::NotificationService& service = engine::PhoneServices::Notifications();
    // The earlier push of this kind is cancelled and forgotten before the new one goes out, so
    // setting a kind again moves its time.
    auto same = [this](const TempPushData& push) { return push.identifier == curPush.identifier; };
    if (auto it = std::find_if(aPushes.begin(), aPushes.end(), same); it != aPushes.end()) {
        service.Cancel(it->id);
        aPushes.erase(it);
    }
    engine::Notification notification;
    notification.title = Text(curPush.titleId);
    notification.text = Text(curPush.commentId);
    // Widened to 64 bits before the delay in seconds is added, so the sum cannot overflow 32 bits.
    notification.fireTimeUt = static_cast<int64_t>(CommonUtil::NowUt()) + curPush.remainTime;
    notification.smallIcon = kIcon;
    int32_t id = service.Send(notification, androidChannel);
    // A negative id is not recorded, which leaves the kind without an entry.
    if (id < 0) return;
    aPushes.push_back({id, curPush.identifier});
    DebugUtil::LogFormat("Make Push: {0}, push num: {1}", id, aPushes.size());
}

void LocalPushManager::RemovePush_android(const std::string& identifier) {
    auto it = std::find_if(aPushes.begin(), aPushes.end(),
                           [&](const TempPushData& push) { return push.identifier == identifier; });
    if (it == aPushes.end()) return;
    engine::PhoneServices::Notifications().Cancel(it->id);
    // Logged before the erase, which invalidates the iterator.
    DebugUtil::LogFormat("Remove Push: {0}", it->id);
    aPushes.erase(it);
}

void LocalPushManager::RegisterNotificationChannel() {
    engine::NotificationChannel channel;
    channel.id = androidChannel;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = engine::NotificationImportance::High;
    engine::PhoneServices::Notifications().RegisterChannel(channel);
}

void LocalPushManager::CheckNotificationIntentData() {
    std::optional<engine::NotificationRecord> intent = engine::PhoneServices::Notifications().LastIntent();
    if (!intent) return;
    DebugUtil::LogFormat("Notification IntentData : id: {0}\n .channel: {1}\n .notification: {2}", intent->id,
                         intent->channel, engine::json::Write(intent->notification));
}

void LocalPushManager::OnNotificationRevied(const engine::NotificationRecord& data) {
    DebugUtil::LogFormat(
        "Notification received : {0}\n\n Notification received: \n .Title: {1}\n .Body: {2}\n .Channel: {3}", data.id,
        data.notification.title, data.notification.text, data.channel);
}
