/*
 * Sets up and takes down the process-wide state the tests share: type registration, the root's
 * static state, the preference store and the host with its world. The order matters at the end,
 * where the host goes first so that objects being destroyed still find the store open.
 */
#pragma once
// A headless host with the core and server types registered, a fresh settings
// store and no application root yet.
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreTypes.h"
#include "core/GameInstance.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/prefs/Prefs.h"
#include "server/ServerTypes.h"
#include "tests/support/ProductionLinks.h"
#include "tests/support/TempDataFolder.h"

class RootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        RegisterCoreTypes();
        RegisterServerTypes();
        GameInstance::ResetForNewRun();
        engine::Prefs::Open(folder.File("prefs.db"));
        host = std::make_unique<engine::Host>();
        host->SetFrameDelta(0.25f);
    }
    void TearDown() override {
        host.reset();
        GameInstance::ResetForNewRun();
        GameInstance::SetStartupTrace(nullptr);
        // The store is closed here because its file lies in the folder member, which is destroyed
        // only after TearDown.
        engine::Prefs::Close();
    }

    engine::World& World() { return host->GetWorld(); }

    testsupport::ProductionLinks productionLinks;
    testsupport::TempDataFolder folder;
    engine::LogCapture capture;
    std::unique_ptr<engine::Host> host;
};
