/*
 * Holds the device settings in one process-wide record that the static accessors read and change.
 * The setters for screen size and UTC offset check their input and keep the old value when they
 * refuse it. LocalTime and FromLocalTime both use the stored offset, so they undo each other as
 * long as it stays the same between the calls.
 */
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
    int32_t utcOffset = 0;
    bool quitRequested = false;
    std::vector<std::string> openedLinks;
};

// Built on first use, so static initialisers in other files can already call Device.
DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

int Device::ScreenWidth() { return State().screenWidth; }
int Device::ScreenHeight() { return State().screenHeight; }

void Device::SetScreenSize(int width, int height) {
    // Both sides are checked before either is stored, so a refused call never leaves half a size
    // behind.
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

int32_t Device::UtcOffsetSeconds() { return State().utcOffset; }

void Device::SetUtcOffsetSeconds(int32_t seconds) {
    constexpr int32_t kWidest = 14 * 3600;  // the world's zones lie within +-14 hours
    // Both ends are allowed: 50400 passes, 50401 is logged and refused.
    if (seconds < -kWidest || seconds > kWidest) {
        Log::Error("UTC offset out of range: " + std::to_string(seconds));
        return;
    }
    State().utcOffset = seconds;
}

int32_t Device::MachineUtcOffsetSeconds() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

std::tm Device::LocalTime(int64_t unixSeconds) {
    // Shifting first lets gmtime_r do the calendar work without the machine's own zone: at offset
    // 3600, Unix time 0 reads 01:00.
    std::time_t shifted = static_cast<std::time_t>(unixSeconds + State().utcOffset);
    std::tm out{};
    gmtime_r(&shifted, &out);
    return out;
}

int64_t Device::FromLocalTime(const std::tm& local) {
    // timegm normalises the fields it is given, so it works on a copy.
    std::tm copy = local;
    return static_cast<int64_t>(timegm(&copy)) - State().utcOffset;
}

void Device::Quit() { State().quitRequested = true; }
bool Device::QuitRequested() { return State().quitRequested; }

void Device::OpenLink(const std::string& url) {
    Log::Info("Open link: " + url);
    State().openedLinks.push_back(url);
}

const std::vector<std::string>& Device::OpenedLinks() { return State().openedLinks; }

// The record is overwritten in place, so references handed out earlier stay valid but show the
// defaults.
void Device::Reset() { State() = DeviceState{}; }

}  // namespace engine
