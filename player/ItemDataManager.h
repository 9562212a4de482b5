#pragma once

class ItemDataManager {
public:
    void Start() {}
};
