/*
 * Lets a test see which calls reached units, spawners, the deck panel and the deploy blocks.
 * Overrides count a call or append its argument to a public list in call order, and the test reads
 * these afterwards. The two state checks of FakeUnit work the other way and answer from flags the
 * test sets.
 */
#pragma once
// Test doubles of the unit, spawner and deck-panel calls the world manager makes.
#include <vector>

#include "stage/GridMainControl.h"
#include "stage/Inventory.h"
#include "stage/Spawner.h"
#include "stage/UnitSpawner.h"
#include "units/UnitFSM.h"

namespace stagetest {

class FakeUnit : public UnitFSM {
public:
    void StopUnit(bool clear) override {
        // The real stop still runs here, unlike in the other recording overrides, which replace
        // the base behaviour.
        UnitFSM::StopUnit(clear);
        stops.push_back(clear);
    }
    void AddToWorldAgain() override { ++reentries; }
    void GetAllyAlert(engine::SceneObject* enemy) override { alerts.push_back(enemy); }
    bool CheckStateMove() const override { return moving; }
    bool CheckStateAttack() const override { return attacking; }

    std::vector<bool> stops;
    std::vector<engine::SceneObject*> alerts;
    int reentries = 0;
    bool moving = false;
    bool attacking = false;
};

class FakeSpawner : public Spawner {
public:
    void StopSpawn() override { ++stops; }
    int stops = 0;
};

class FakeUnitSpawner : public UnitSpawner {
public:
    void StopSpawn(bool clear) override { stops.push_back(clear); }
    void Clear() override { ++clears; }
    std::vector<bool> stops;
    int clears = 0;
};

class FakeInventory : public Inventory {
public:
    void SetAllSlotDelay(float t) override { slotDelays.push_back(t); }
    void SetBattleStartDeck() override { ++deckReady; }
    void SetClearResult(bool win) override { results.push_back(win); }
    std::vector<float> slotDelays;
    int deckReady = 0;
    std::vector<bool> results;
};

class FakeBlocks : public GridMainControl {
public:
    // Stores a copy of the points, so the record outlives the caller's list.
    void InitBlockManager(const std::vector<glm::vec3>& pos) override { inits.push_back(pos); }
    void SetCoverVisible() override { ++coversShown; }
    std::vector<std::vector<glm::vec3>> inits;
    int coversShown = 0;
};

}  // namespace stagetest
