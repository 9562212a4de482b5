/*
 * Sets frame rate, screen size and sleep time once at start, then installs the waiting hook. The
 * hook is a static function that looks up the current GameLinks at each call, so it depends on no
 * ConfigManager object.
 */
#include "core/ConfigManager.h"

#include "core/GameLinks.h"
#include "engine/device/Device.h"

void ConfigManager::Start() {
    InitConfig();
    GameLinks::Current().SetWaitResponse(&ConfigManager::ShowConnectingScreen);
}

void ConfigManager::InitConfig() {
    engine::Device::SetTargetFrameRate(TargetFrameRate);
    int w = engine::Device::ScreenWidth();
    int h = engine::Device::ScreenHeight();
    if (w > MaxResolutionWidth) {
        // Both sides are divided by the same ratio to keep the aspect: 1080 x 1920 gives r = 1.5
        // and becomes 720 x 1280. Narrower screens keep their size.
        float r = static_cast<float>(w) / static_cast<float>(MaxResolutionWidth);
        w = static_cast<int>(static_cast<float>(w) / r);
        h = static_cast<int>(static_cast<float>(h) / r);
    }
    engine::Device::SetScreenSize(w, h);
    engine::Device::SetSleepTimeout(SleepTimeoutSeconds);
}

void ConfigManager::SetSleepTimeout(bool isBattle) {
    engine::Device::SetSleepTimeout(isBattle ? engine::kSleepNever : SleepTimeoutSeconds);
}

void ConfigManager::ShowConnectingScreen(bool show) { GameLinks::Current().ShowConnectingScreen(show); }

void ConfigManager::ShowReturnTitleMessage() { GameLinks::Current().ShowReturnTitleConfirm(); }
