#pragma once
// The application root with its managers, a settings store and a data folder of the
// test's own, small start-data and zone tables, and a device clock set by hand.
// Assertions take their release path (logged, no throw).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/GameDataContents.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/prefs/Prefs.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "tests/support/TempDataFolder.h"

namespace playertest {

inline constexpr int32_t kNow = 1700000000;

// Zone keys: index 64 + bit. 991 and below and 11700 and up never raise the last clear.
inline constexpr const char* kZoneTable = R"({"zones":[
  {"id":101,"index":0},
  {"id":10101,"index":64},
  {"id":10102,"index":65},
  {"id":10201,"index":66},
  {"id":11701,"index":67},
  {"id":901,"index":-1}]})";

inline constexpr const char* kStartData = R"({"userData":{
  "player":{"nick":"","gem":100,"gold":9007199254740993,"exp":0,"magicStone":10,"element":100,
            "face":1,"farm":901,"bagSize":20,"stamina":30},
  "avatars":[{"id":1,"exp":0,"rank":1,"buff":""}],
  "plants":[{"id":1001,"unitId":1101,"exp":0,"rank":1,"buff":"","hold":false,"time":0,"equips":[]},
            {"id":1002,"unitId":1104,"exp":5,"rank":2,"buff":"a;b","hold":true,"time":7,
             "equips":[{"slot":1,"relic":11,"level":2}]}],
  "zoneClearStars":[{"zoneId":10101,"starNum":3}],
  "zoneCollection":{"plantLastClears":[0,1,0,0,0],"mineLastClears":[0,0,0,0,2]},
  "gift":{"type":1,"step":1,"used":0},
  "relics":[{"relic":11,"level":1}],
  "farms":[{"id":901,"lv":1}]}})";

class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        savedDebug = DebugUtil::IsDebugBuild();
        DebugUtil::SetDebugBuild(false);
        GameInstance::ResetForNewRun();
        engine::Prefs::Open(folder.File("prefs.db"));
        auto manual = std::make_unique<engine::ManualClock>(kNow, false);
        clock = manual.get();
        host = std::make_unique<engine::Host>(std::move(manual));
        root = GameInstance::Instance();
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([this](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/zone_table") return std::string(kZoneTable);
            if (path == "tables/game_data_table") return startData;
            return std::nullopt;
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        capture.Clear();
    }
    void TearDown() override {
        host.reset();
        GameInstance::ResetForNewRun();
        engine::Prefs::Close();
        DebugUtil::SetDebugBuild(savedDebug);
    }

    void SetOffline(bool offline) { root->isNetwork = !offline; }
    UserDataManager& User() { return *GameInstance::UserDataManager(); }
    DataManager& Data() { return *GameInstance::DataManager(); }
    const UserData& Start() { return ContentsManager::GameData()->userData; }
    std::string FilePath() const { return engine::Files::DataPath("user_data.json"); }
    std::string FileText() const { return engine::Files::ReadAllText(FilePath()).value_or(""); }
    void WriteFile(std::string_view text) { ASSERT_TRUE(engine::Files::WriteAllText(FilePath(), text)); }

    testsupport::TempDataFolder folder;
    engine::LogCapture capture;
    std::string startData = kStartData;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Host> host;
    GameInstance* root = nullptr;
    bool savedDebug = false;
};

}  // namespace playertest
