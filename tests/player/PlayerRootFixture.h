/*
 * Builds a fresh application root for each test and takes it down again. SetUp() goes from the
 * outside in: debug flag and old root are reset, the settings store is opened, the host gets its
 * clock, and only then are the root and its contents manager created.
 */
#pragma once
// The application root with its managers over a settings store and a data folder of the
// test's own, a device clock set by hand, and tables the test gives through Table().
// Assertions take their release path (logged, no throw).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/prefs/Prefs.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "tests/support/ProductionLinks.h"
#include "tests/support/TempDataFolder.h"

namespace playertest {

inline constexpr int32_t kRootNow = 1700000000;

class PlayerRootFixture : public ::testing::Test {
protected:
    // Called through the text loader during SetUp(), so a derived fixture's tables have to be
    // ready by then.
    virtual std::optional<std::string> Table(std::string_view path) = 0;

    void SetUp() override {
        engine::Log::SetStderr(false);
        savedDebug = DebugUtil::IsDebugBuild();
        DebugUtil::SetDebugBuild(false);
        GameInstance::ResetForNewRun();
        engine::Prefs::Open(folder.File("prefs.db"));
        auto manual = std::make_unique<engine::ManualClock>(kRootNow, false);
        // The raw pointer is taken before the move, which leaves manual empty.
        clock = manual.get();
        host = std::make_unique<engine::Host>(std::move(manual));
        root = GameInstance::Instance();
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([this](std::string_view path) { return Table(path); });
        contents->Start();
        root->contentsManager = std::move(contents);
        // Drops the messages logged during setup, so tests see only their own.
        capture.Clear();
    }
    void TearDown() override {
        // The host goes first and takes the clock with it; the settings store closes only after
        // the root has been reset.
        host.reset();
        GameInstance::ResetForNewRun();
        engine::Prefs::Close();
        DebugUtil::SetDebugBuild(savedDebug);
    }

    void SetOffline(bool offline) { root->isNetwork = !offline; }
    UserDataManager& User() { return *GameInstance::UserDataManager(); }
    DataManager& Data() { return *GameInstance::DataManager(); }

    testsupport::ProductionLinks productionLinks;
    testsupport::TempDataFolder folder;
    engine::LogCapture capture;
    // Not owned: it points into host and is valid only while host lives.
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Host> host;
    GameInstance* root = nullptr;
    bool savedDebug = false;
};

}  // namespace playertest
