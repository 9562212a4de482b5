#pragma once
// Applies the device configuration at start-up and connects the server client's
// waiting hook to the waiting cover of the current scene.
#include <string>

class ConfigManager {
public:
    static constexpr int TargetFrameRate = 30;
    static constexpr int MaxResolutionWidth = 720;
    static constexpr int SleepTimeoutSeconds = 300;

    void Start();
    void InitConfig();
    // A battle keeps the screen awake; elsewhere it sleeps after 300 seconds.
    void SetSleepTimeout(bool isBattle);
    static void ShowConnectingScreen(bool show);
    void ShowReturnTitleMessage();

    const std::string& GetTestFriendName() const { return testFriendName; }
    void SetTestFriendName(std::string value) { testFriendName = std::move(value); }

private:
    std::string testFriendName;
};
