/*
 * Schedules notifications at explicit fire times and moves time on by passing it to Poll or to the
 * constructor, so no test has to wait. A notification needs a registered channel, waits among the
 * scheduled ones, and moves to the shown ones when its time is reached, which is when handlers
 * hear of it. Channels and notifications are kept in a file, so a new service over the same folder
 * acts as a relaunch.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/log/Log.h"
#include "engine/services/Notifications.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

namespace {

const NotificationChannel kChannel{"push_plotStorm", "Default Channel", "Generic notifications",
                                   NotificationImportance::High};

Notification At(int64_t fireTimeUt, std::string title = "Stamina") {
    return Notification{std::move(title), "Your stamina is full", fireTimeUt, "icon_1"};
}

class NotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetStderr(false); }
    testsupport::TempDataFolder folder;
};

TEST_F(NotificationsTest, SendNeedsARegisteredChannel) {
    NotificationService service;
    // An unknown channel gives -1 and schedules nothing, which is why the size is 1 after the next
    // Send. Real ids start from 0.
    EXPECT_EQ(service.Send(At(100), "push_plotStorm"), -1);
    service.RegisterChannel(kChannel);
    int32_t id = service.Send(At(100), "push_plotStorm");
    EXPECT_GE(id, 0);
    ASSERT_EQ(service.Scheduled().size(), 1u);
    EXPECT_EQ(service.Scheduled()[0].id, id);
    EXPECT_EQ(service.Scheduled()[0].notification.smallIcon, "icon_1");
    EXPECT_EQ(service.Channel("push_plotStorm")->importance, NotificationImportance::High);
}

TEST_F(NotificationsTest, CancelOneAndCancelAll) {
    NotificationService service;
    service.RegisterChannel(kChannel);
    // Sent out of time order on purpose: fire times 300, 100, 200 must come back as second, third,
    // first.
    int32_t first = service.Send(At(300, "a"), "push_plotStorm");
    int32_t second = service.Send(At(100, "b"), "push_plotStorm");
    int32_t third = service.Send(At(200, "c"), "push_plotStorm");
    EXPECT_NE(first, second);

    auto scheduled = service.Scheduled();  // by fire time
    ASSERT_EQ(scheduled.size(), 3u);
    EXPECT_EQ(scheduled[0].id, second);
    EXPECT_EQ(scheduled[2].id, first);

    EXPECT_TRUE(service.Cancel(third));
    // The result tells whether there was anything to cancel, so repeating the call gives false.
    EXPECT_FALSE(service.Cancel(third));
    EXPECT_EQ(service.Scheduled().size(), 2u);
    service.CancelAll();
    EXPECT_TRUE(service.Scheduled().empty());
}

TEST_F(NotificationsTest, DueNotificationIsShownAndReportedOnceWhileRunning) {
    NotificationService service;
    service.RegisterChannel(kChannel);
    int32_t id = service.Send(At(1000), "push_plotStorm");
    std::vector<int32_t> received;
    int handle = service.AddReceivedHandler([&](const NotificationRecord& record) { received.push_back(record.id); });

    // The fire time itself counts as due: nothing at 999, shown at 1000, and not reported again at
    // 1001.
    service.Poll(999);
    EXPECT_TRUE(received.empty());
    service.Poll(1000);
    service.Poll(1001);
    EXPECT_EQ(received, std::vector<int32_t>{id});
    EXPECT_TRUE(service.Scheduled().empty());
    ASSERT_EQ(service.Shown().size(), 1u);

    service.RemoveReceivedHandler(handle);
    // Falls due at the Poll below, after the handler is gone, so the count stays at 1.
    service.Send(At(1100), "push_plotStorm");
    service.Poll(1200);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_TRUE(service.Cancel(id));  // a shown one can be cancelled too
}

TEST_F(NotificationsTest, StoreSurvivesRelaunchAndTheTappedOneOpensTheApp) {
    int32_t early = 0, late = 0;
    {
        NotificationService first;
        first.RegisterChannel(kChannel);
        early = first.Send(At(500), "push_plotStorm");
        late = first.Send(At(90000), "push_plotStorm");
    }
    // The time 600 lies between the fire times 500 and 90000. The constructor alone, without a
    // Poll, moves the early one to the shown ones and leaves the late one scheduled.
    NotificationService second(NotificationConfig{early}, 600);
    EXPECT_TRUE(second.Channel("push_plotStorm").has_value());
    ASSERT_EQ(second.Scheduled().size(), 1u);
    EXPECT_EQ(second.Scheduled()[0].id, late);
    ASSERT_TRUE(second.LastIntent().has_value());
    EXPECT_EQ(second.LastIntent()->id, early);
    EXPECT_EQ(second.LastIntent()->channel, "push_plotStorm");

    // Only a shown notification can have been tapped.
    NotificationService third(NotificationConfig{late}, 600);
    EXPECT_FALSE(third.LastIntent().has_value());
    EXPECT_FALSE(NotificationService({}, 600).LastIntent().has_value());
}

TEST_F(NotificationsTest, BrokenStoreIsKeptAsideAndIdsGoOnFromIt) {
    // Breaks off inside the last entry, so the text cannot be parsed as a whole, but the nextId at
    // its front can still be found.
    const std::string broken = "{\"nextId\": 7, \"channels\": [], \"notifications\": [{\"id\": 6, \"notif";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the service reads it.
    std::ofstream(folder.File(NotificationService::StateFile)) << broken;
    LogCapture capture;
    NotificationService service;
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "notifications.json is broken"));
    std::ifstream kept(folder.File(NotificationService::StateFile) + ".corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), broken);
    EXPECT_TRUE(service.Scheduled().empty());
    service.RegisterChannel(kChannel);
    // Continues with the stored 7 even though the notifications were dropped; starting over could
    // give out id 6 a second time.
    EXPECT_EQ(service.Send(At(1), "push_plotStorm"), 7);
}

}  // namespace
