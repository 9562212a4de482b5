#pragma once

class StructDataManager {
public:
    void Start() {}
};
