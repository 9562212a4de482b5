#pragma once

#include <gtest/gtest.h>

#include "core/DebugUtil.h"
#include "core/formulas/GameUtil.h"
#include "engine/log/Log.h"

// Seeded level tables, release-build assertions (the fallback results are what the
// guards promise) and a capture of the error lines.
class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderr(false);
        savedDebug = DebugUtil::IsDebugBuild();
        DebugUtil::SetDebugBuild(false);
        GameUtil::MakeSeed();
        capture.Clear();
    }
    void TearDown() override { DebugUtil::SetDebugBuild(savedDebug); }

    engine::LogCapture capture;
    bool savedDebug = false;
};
