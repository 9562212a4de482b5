/*
 * Builds a new host on a reset GameInstance for each test and takes both down afterwards, so a
 * test starts from no earlier battle.
 */
#pragma once
// A headless host at a fixed frame time with the game's component types.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameInstance.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Resources.h"
#include "skills/SkillTypes.h"

namespace skilltest {

class SkillsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        GameInstance::ResetForNewRun();
        host = std::make_unique<engine::Host>();
        // At 0.02 s a frame, one second is 50 frames, which lets tests look just before and after
        // a timed event.
        host->SetFrameDelta(0.02f);
        engine::RegisterEngineTypes();
        RegisterSkillTypes();
    }
    void TearDown() override {
        // The host goes first, so its objects are gone before the game state is reset.
        host.reset();
        GameInstance::ResetForNewRun();
    }

    engine::LogCapture capture;
    std::unique_ptr<engine::Host> host;
};

}  // namespace skilltest
