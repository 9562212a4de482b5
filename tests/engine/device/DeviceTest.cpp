#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/log/Log.h"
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

TEST(DeviceTest, QuitEndsTheHostAfterTheFrame) {
    engine::Host host;
    int frames = 0;
    host.AddEndOfFrameHook([&] {
        if (++frames == 3) Device::Quit();
    });
    EXPECT_EQ(host.RunFrames(10), 3);
    EXPECT_TRUE(host.HasQuit());
}

}  // namespace
