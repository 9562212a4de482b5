#include "engine/device/Device.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

struct DeviceState {
    int screenWidth = 1080;  // a portrait phone screen
    int screenHeight = 1920;
    int targetFrameRate = -1;
    int sleepTimeout = kSleepSystemSetting;
    SystemLanguage language = SystemLanguage::English;
    std::string appVersion = "1.0.0";
    bool debugBuild = false;
    bool quitRequested = false;
    std::vector<std::string> openedLinks;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

int Device::ScreenWidth() { return State().screenWidth; }
int Device::ScreenHeight() { return State().screenHeight; }

void Device::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screen size must be positive");
        return;
    }
    State().screenWidth = width;
    State().screenHeight = height;
}

int Device::TargetFrameRate() { return State().targetFrameRate; }
void Device::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }

int Device::SleepTimeout() { return State().sleepTimeout; }
void Device::SetSleepTimeout(int value) { State().sleepTimeout = value; }

SystemLanguage Device::Language() { return State().language; }
void Device::SetLanguage(SystemLanguage language) { State().language = language; }

const std::string& Device::AppVersion() { return State().appVersion; }
void Device::SetAppVersion(std::string version) { State().appVersion = std::move(version); }

bool Device::IsDebugBuild() { return State().debugBuild; }
void Device::SetDebugBuild(bool on) { State().debugBuild = on; }

void Device::Quit() { State().quitRequested = true; }
bool Device::QuitRequested() { return State().quitRequested; }

void Device::OpenLink(const std::string& url) {
    Log::Info("Open link: " + url);
    State().openedLinks.push_back(url);
}

const std::vector<std::string>& Device::OpenedLinks() { return State().openedLinks; }

void Device::Reset() { State() = DeviceState{}; }

}  // namespace engine
