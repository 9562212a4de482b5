#pragma once
// The phone's device settings as state that game code sets and tests read:
// screen size, target frame rate, sleep time-out, system language, quitting,
// opening a link (recorded, never launched), app version, debug-build flag, and the
// time zone local clocks are shown in.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace engine {

enum class SystemLanguage { Unknown, English, Korean, Japanese, Chinese, German, French, Spanish };

inline constexpr int kSleepNever = -1;
inline constexpr int kSleepSystemSetting = -2;

class Device {
public:
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);

    // -1: the platform's default pace.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static int SleepTimeout();
    static void SetSleepTimeout(int value);

    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);

    static const std::string& AppVersion();
    static void SetAppVersion(std::string version);

    static bool IsDebugBuild();
    static void SetDebugBuild(bool on);

    // The device's time zone as an offset from UTC in seconds (east positive). 0
    // unless set: the client sets the machine's at start, tests set what they need.
    static int32_t UtcOffsetSeconds();
    static void SetUtcOffsetSeconds(int32_t seconds);
    // The machine's offset now (daylight saving included).
    static int32_t MachineUtcOffsetSeconds();
    // A Unix time as the device's local calendar time, and back (fields are
    // normalised as timegm does: a day 0 is the last of the month before).
    static std::tm LocalTime(int64_t unixSeconds);
    static int64_t FromLocalTime(const std::tm& local);

    // The host ends after the frame in which quitting was asked.
    static void Quit();
    static bool QuitRequested();

    static void OpenLink(const std::string& url);
    static const std::vector<std::string>& OpenedLinks();

    static void Reset();
};

}  // namespace engine
