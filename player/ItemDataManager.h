#pragma once

class ItemDataManager {
public:
    void Start() {}
    // Each start of play; the catalogue itself comes with its own module.
    void LoadItemData() {}
    // Each battle set-up clears what the last battle earned.
    void ResetEarnRewards() {}
};
