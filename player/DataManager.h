#pragma once

class DataManager {
public:
    bool IsDebugMode() const { return debugMode; }
    void SetIsDebugMode(bool value);

private:
    bool debugMode = false;
};
