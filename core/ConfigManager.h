#pragma once

class ConfigManager {
public:
    void Start() {}
};
