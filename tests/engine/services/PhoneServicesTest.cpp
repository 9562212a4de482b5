/*
 * Runs the launched phone services under a host with a manual clock and checks that frames alone
 * deliver their pending answers. Launch creates the state, PollEachFrame ties it to the host, and
 * the test never polls by itself. A second launch over the same folder shows that shown
 * notifications last while the ads initialization does not.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/services/PhoneServices.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

namespace {

// A failure is ignored and so shows up as a count that stays 0.
struct InitJournal : AdsInitListener {
    int complete = 0;
    void OnInitializationComplete() override { ++complete; }
    void OnInitializationFailed(AdsInitError, const std::string&) override {}
};

TEST(PhoneServicesTest, HostDeliversAnswersAndDueNotificationsEachFrame) {
    Log::SetStderr(false);
    testsupport::TempDataFolder folder;
    // Given to both the clock and Launch, so that the fire time of start + 10 is measured from the
    // same moment.
    const double start = 1767225600.0;
    Host host(std::make_unique<ManualClock>(start));
    // One frame reaches only start + 0.5, short of the fire time; the 11 seconds run later are 22
    // such frames and pass it.
    host.SetFrameDelta(0.5f);
    PhoneServiceSettings settings;
    settings.google.account = GoogleAccount{"player@example.com", "token"};
    PhoneServices::Launch(settings, static_cast<int64_t>(start));
    PhoneServices::PollEachFrame(host);

    auto journal = std::make_shared<InitJournal>();
    PhoneServices::Ads().Initialize("1234567", false, true, journal);
    PhoneServices::Notifications().RegisterChannel({"push_plotStorm", "Default Channel", "Generic notifications",
                                                    NotificationImportance::High});
    int32_t id = PhoneServices::Notifications().Send(
        Notification{"t", "x", static_cast<int64_t>(start) + 10, "icon_1"}, "push_plotStorm");
    int received = 0;
    // Adds 1 only for the id sent above, so another notification could not make the count look
    // right.
    PhoneServices::Notifications().AddReceivedHandler([&](const NotificationRecord& r) { received += r.id == id; });

    host.RunFrame();
    EXPECT_EQ(journal->complete, 1);
    EXPECT_EQ(received, 0);
    host.RunSeconds(11.0f);
    EXPECT_EQ(received, 1);

    // A new launch over the same data folder keeps what the phone keeps.
    PhoneServices::Launch(settings, static_cast<int64_t>(start) + 20);
    EXPECT_EQ(PhoneServices::Notifications().Shown().size(), 1u);
    EXPECT_FALSE(PhoneServices::Ads().IsInitialized());
    // The services are reached through static calls and not owned by this test, so a launch with
    // defaults replaces its settings while the folder still exists.
    PhoneServices::Launch();
}

}  // namespace
