/*
 * Checks that the device settings are static state which a new engine::Host puts back to defaults,
 * so values set under one host don't reach the next. Values go in through the Device setters and
 * are read back through its getters while a host lives. The clock test converts one fixed UTC
 * instant to local time and back for several offsets, and the last test ends a running host from
 * inside a frame hook.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/log/Log.h"

#include <ctime>
#include "engine/loop/Host.h"

namespace {

using engine::Device;

TEST(DeviceTest, SettingsAreStateAndTheHostStartsFresh) {
    engine::Log::SetStderr(false);
    {
        engine::Host host;
        Device::SetTargetFrameRate(30);
        Device::SetSleepTimeout(engine::kSleepNever);
        Device::SetLanguage(engine::SystemLanguage::Korean);
        Device::SetScreenSize(1280, 720);
        // A size with a zero side is dropped whole: 1280 by 720 is still read back below, so the
        // 10 isn't taken either.
        Device::SetScreenSize(0, 10);
        Device::OpenLink("https://example.com/terms");
        EXPECT_EQ(Device::TargetFrameRate(), 30);
        EXPECT_EQ(Device::SleepTimeout(), engine::kSleepNever);
        EXPECT_EQ(Device::Language(), engine::SystemLanguage::Korean);
        EXPECT_EQ(Device::ScreenWidth(), 1280);
        EXPECT_EQ(Device::ScreenHeight(), 720);
        EXPECT_EQ(Device::OpenedLinks(), (std::vector<std::string>{"https://example.com/terms"}));
    }
    engine::Host host;
    EXPECT_EQ(Device::TargetFrameRate(), -1);
    EXPECT_TRUE(Device::OpenedLinks().empty());
    EXPECT_FALSE(Device::AppVersion().empty());
}

TEST(DeviceTest, LocalClockFollowsTheDeviceZoneNotTheMachine) {
    engine::LogCapture log;
    engine::Host host;
    EXPECT_EQ(Device::UtcOffsetSeconds(), 0);
    // The third offset is -12600 seconds, so midnight UTC on 1 January reads as 20:30 on the 31st.
    // It shows that the day moves along with the hour and minute.
    const int64_t ut = 1767225600;  // 2026-01-01 00:00 UTC
    struct Case {
        int32_t offset;
        int day, hour, minute;
    } cases[] = {{0, 1, 0, 0}, {9 * 3600, 1, 9, 0}, {-(3 * 3600 + 1800), 31, 20, 30}, {14 * 3600, 1, 14, 0}};
    for (const Case& c : cases) {
        Device::SetUtcOffsetSeconds(c.offset);
        std::tm local = Device::LocalTime(ut);
        EXPECT_EQ(local.tm_mday, c.day) << c.offset;
        EXPECT_EQ(local.tm_hour, c.hour) << c.offset;
        EXPECT_EQ(local.tm_min, c.minute) << c.offset;
        EXPECT_EQ(Device::FromLocalTime(local), ut) << c.offset;
    }
    // An offset past 14 hours is clamped rather than refused, and an error is logged.
    Device::SetUtcOffsetSeconds(15 * 3600);
    EXPECT_EQ(Device::UtcOffsetSeconds(), 14 * 3600);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UTC offset"));
}

TEST(DeviceTest, QuitEndsTheHostAfterTheFrame) {
    engine::Host host;
    int frames = 0;
    // The hook's third call quits, and that frame still counts, so RunFrames(10) stops early and
    // returns 3.
    host.AddEndOfFrameHook([&] {
        if (++frames == 3) Device::Quit();
    });
    EXPECT_EQ(host.RunFrames(10), 3);
    EXPECT_TRUE(host.HasQuit());
}

}  // namespace
