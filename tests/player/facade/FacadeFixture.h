#pragma once
// The application root with its managers over a settings store, a credential file and
// a data folder of the test's own, small tables, and a device clock set by hand.
// Assertions take their release path (logged, no throw).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "engine/files/CredentialStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "tests/support/TempDataFolder.h"

namespace facadetest {

inline constexpr int32_t kNow = 1700000000;

inline constexpr const char* kZoneTable = R"({"zones":[
  {"id":10101,"index":64},{"id":10102,"index":65},{"id":901,"index":-1}]})";

// Unit sizes (weight % 100): 1101 two, 1104 five, 1201 none.
inline constexpr const char* kCompanionTable = R"({"companions":[
  {"id":101,"weight":101},
  {"id":1101,"weight":102},
  {"id":1104,"weight":105},
  {"id":1201,"weight":100}]})";

inline constexpr const char* kStartData = R"({"userData":{
  "player":{"nick":"kim#77","gem":100,"gold":500,"exp":0,"face":101,"farm":901,"bagSize":20,"stamina":30},
  "avatars":[{"id":101,"exp":0,"rank":1,"buff":""},{"id":102,"exp":900,"rank":3,"buff":""}],
  "plants":[{"id":11,"unitId":1101,"exp":0,"rank":2,"buff":"","hold":false,"time":0,"equips":[]},
            {"id":12,"unitId":1104,"exp":5000,"rank":4,"buff":"","hold":false,"time":0,"equips":[]},
            {"id":13,"unitId":1201,"exp":0,"rank":1,"buff":"","hold":false,"time":0,"equips":[]}],
  "zoneClearStars":[],
  "zoneCollection":{"plantLastClears":[0,0,0,0,0],"mineLastClears":[0,0,0,0,0]},
  "gift":{"type":1,"step":1,"used":0},
  "farms":[{"id":901,"lv":1}]}})";

class FacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        savedDebug = DebugUtil::IsDebugBuild();
        DebugUtil::SetDebugBuild(false);
        GameInstance::ResetForNewRun();
        engine::Prefs::Open(folder.File("prefs.db"));
        engine::CredentialStore::SetPath(folder.File("credentials"));
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        auto manual = std::make_unique<engine::ManualClock>(kNow, false);
        clock = manual.get();
        host = std::make_unique<engine::Host>(std::move(manual));
        root = GameInstance::Instance();
        ASSERT_NE(root, nullptr);
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            if (path == "tables/zone_table") return std::string(kZoneTable);
            if (path == "tables/companion_table") return std::string(kCompanionTable);
            if (path == "tables/game_data_table") return std::string(kStartData);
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
        engine::CredentialStore::SetPath("");
        DebugUtil::SetDebugBuild(savedDebug);
    }

    void SetOffline(bool offline) { root->isNetwork = !offline; }
    UserDataManager& User() { return *GameInstance::UserDataManager(); }
    DataManager& Data() { return *GameInstance::DataManager(); }

    testsupport::TempDataFolder folder;
    engine::LogCapture capture;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Host> host;
    GameInstance* root = nullptr;
    bool savedDebug = false;
};

}  // namespace facadetest
