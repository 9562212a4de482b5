/*
 * Checks how reminders become phone notifications and stay in step with the manager's own list of
 * them. A test starts the root, calls SetPush or CancelPush with a kind number, then compares
 * Pushes() with what the notification service holds. StartRoot comes before SetPush because the
 * manager's start registers the channel that scheduling needs. The service's state outlives a
 * Relaunch, which lets a test play an earlier run and then a later one.
 */
#include <cstdio>
#include <string>

#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/files/Files.h"
#include "tests/core/ServicesFixture.h"

namespace {

using engine::LogLevel;

class LocalPushManagerTest : public ServicesFixture {
protected:
    // Looked up on each call instead of being kept, so that a test talks to the service in force
    // after a Relaunch.
    engine::NotificationService& Service() { return engine::PhoneServices::Notifications(); }
};

TEST_F(LocalPushManagerTest, StartClearsEarlierRunsAndRegistersTheChannel) {
    // What an earlier run left, on a channel of its own.
    Service().RegisterChannel({"old", "Old", "", engine::NotificationImportance::Low});
    // The fire time lies ahead, so this notification is still pending when the services are
    // launched again and only the manager's start can clear it.
    Service().Send({"t", "b", Now() + 100, "icon_1"}, "old");
    Relaunch(settings);
    StartRoot();
    EXPECT_TRUE(Service().Scheduled().empty());
    auto channel = Service().Channel(LocalPushManager::androidChannel);
    ASSERT_TRUE(channel.has_value());
    EXPECT_EQ(channel->id, "push_plotStorm");
    EXPECT_EQ(channel->name, "Default Channel");
    EXPECT_EQ(channel->description, "Generic notifications");
    EXPECT_EQ(channel->importance, engine::NotificationImportance::High);
}

TEST_F(LocalPushManagerTest, ScheduleEachKindWithItsTexts) {
    StartRoot();
    const LocalizationTextContents* texts = ContentsManager::Texts;
    ASSERT_NE(texts, nullptr);
    // Pairs each kind with the text id of its body; the title is text 2 for all three.
    const std::pair<int, int32_t> kinds[] = {{0, 1059001}, {1, 1059002}, {2, 1059003}};
    // The delays come out as 600, 1200 and 1800, so each fire time checked below also shows that
    // the entry belongs to its kind.
    for (auto [type, body] : kinds) Push().SetPush(type, 600 * (type + 1));
    auto scheduled = Service().Scheduled();
    ASSERT_EQ(scheduled.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto& n = scheduled[i].notification;
        EXPECT_EQ(scheduled[i].channel, "push_plotStorm");
        EXPECT_EQ(n.smallIcon, "icon_1");
        EXPECT_EQ(n.title, texts->LoadSingleText(2));
        EXPECT_EQ(n.text, texts->LoadSingleText(kinds[i].second));
        EXPECT_FALSE(n.text.empty());
        EXPECT_EQ(n.fireTimeUt, Now() + 600 * static_cast<int64_t>(i + 1));
    }
    const char* ids[] = {"push_stamina", "push_OneDay", "push_harvest"};
    ASSERT_EQ(Push().Pushes().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Push().Pushes()[i].identifier, ids[i]);
}

TEST_F(LocalPushManagerTest, SameKindReplacesTheEarlierOne) {
    StartRoot();
    Push().SetPush(0, 600);
    int32_t first = Push().Pushes()[0].id;
    // The same kind and delay again, so only the id can tell the new reminder from the old one.
    Push().SetPush(0, 600);
    ASSERT_EQ(Push().Pushes().size(), 1u);
    EXPECT_NE(Push().Pushes()[0].id, first);
    EXPECT_EQ(Service().Scheduled().size(), 1u);
    // The count in the log is taken after the replacement, hence 1 and not 2.
    EXPECT_EQ(capture.Entries().back().text, "Make Push: " + std::to_string(Push().Pushes()[0].id) + ", push num: 1");
}

TEST_F(LocalPushManagerTest, CancelAndUnknownKinds) {
    StartRoot();
    Push().SetPush(2, 3600);
    Push().SetPush(0, 600);
    // Harvest was scheduled first and so sits at index 0. Once it is cancelled, the stamina
    // reminder moves up into that place.
    int32_t harvest = Push().Pushes()[0].id;
    Push().CancelPush(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Remove Push: " + std::to_string(harvest)));
    ASSERT_EQ(Push().Pushes().size(), 1u);
    EXPECT_EQ(Push().Pushes()[0].identifier, "push_stamina");
    ASSERT_EQ(Service().Scheduled().size(), 1u);

    // With the log emptied, the final count proves that the four calls below are silent as well as
    // without effect. Kinds outside 0 to 2 are ignored.
    capture.Clear();
    Push().CancelPush(1);  // never scheduled
    Push().CancelPush(7);
    Push().SetPush(3, 600);
    Push().SetPush(-1, 600);
    EXPECT_EQ(Push().Pushes().size(), 1u);
    EXPECT_EQ(Service().Scheduled().size(), 1u);
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST_F(LocalPushManagerTest, AReminderWithoutItsChannelIsNotRecorded) {
    StartRoot();
    // A notification store that has lost the channel.
    std::remove(engine::Files::DataPath(engine::NotificationService::StateFile).c_str());
    // The service reads its store again, now without the channel, and since the manager is not
    // started a second time nothing registers it again.
    Relaunch(settings);
    Push().SetPush(0, 600);
    // A refused notification must not enter the manager's list either, or the two would disagree.
    EXPECT_TRUE(Push().Pushes().empty());
    EXPECT_TRUE(Service().Scheduled().empty());
}

TEST_F(LocalPushManagerTest, ReceivedAndOpeningNotificationsAreLogged) {
    StartRoot();
    Push().SetPush(2, 2);
    // Three seconds take the clock past the delay of 2, so the notification is delivered within
    // these frames.
    host->RunSeconds(3.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Notification received : "));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "\\n .Channel: push_plotStorm"));
    // at() throws if nothing was shown, which fails the test here instead of reading past the end.
    int32_t shown = Service().Shown().at(0).id;

    engine::PhoneServiceSettings opened = settings;
    opened.notifications.openedBy = shown;
    Relaunch(opened);
    // Start is called directly because the existing root has already run it once, and the opening
    // notification is looked up there.
    GameInstance::PushManager()->Start();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Notification IntentData : id: " + std::to_string(shown)));
}

}  // namespace
