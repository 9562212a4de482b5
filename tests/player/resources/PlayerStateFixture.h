#pragma once
// A player state on a fresh application root: a manual device clock, an empty data
// folder (settings store and user-data file), the shipped tables with small inline
// post, garden and zone tables over them, scripted random draws and release-build
// assertions (the fallback results are what callers get).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "tests/support/ProductionLinks.h"
#include "tests/support/TempDataFolder.h"

namespace playertest {

// 2026-01-01 00:00:00 UTC.
constexpr int32_t kNow = 1767225600;

class PlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Offline every change is written to the user-data file.
    void GoOffline();
    // Exp at the first point of that level.
    void SetLevel(int32_t level);
    void SetClock(int64_t ut) { clock->Set(static_cast<double>(ut)); }

    bool SavedFileExists() const;
    void RemoveSavedFile() const;
    // The tree as the file holds it; none without a readable file.
    std::optional<UserData> SavedTree() const;

    testsupport::ProductionLinks productionLinks;
    std::unique_ptr<testsupport::TempDataFolder> folder;
    std::unique_ptr<engine::Host> host;
    engine::ManualClock* clock = nullptr;
    engine::ScriptedRandom random;
    engine::LogCapture capture;
    UserDataManager* user = nullptr;
    bool savedDebug = false;
};

}  // namespace playertest
