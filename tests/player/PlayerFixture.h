/*
 * Supplies the two tables that the root fixture asks for through Table(), and small helpers to
 * reach the loaded start data and the save file in the test's own data folder. A test compares the
 * live player state with Start() and the file on disk with FileText().
 */
#pragma once
// The player-state fixture: small start-data and zone tables on the shared root fixture.
#include <optional>
#include <string>
#include <string_view>

#include "core/content/ContentsManager.h"
#include "core/content/GameDataContents.h"
#include "engine/files/Files.h"
#include "tests/player/PlayerRootFixture.h"

namespace playertest {

inline constexpr int32_t kNow = kRootNow;

// Zone keys: index 64 + bit. 991 and below and 11700 and up never raise the last clear.
inline constexpr const char* kZoneTable = R"({"zones":[
  {"id":101,"index":0},
  {"id":10101,"index":64},
  {"id":10102,"index":65},
  {"id":10201,"index":66},
  {"id":11701,"index":67},
  {"id":901,"index":-1}]})";

// The gold is 2^53 + 1, which shows up any detour through a double.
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

class PlayerFixture : public PlayerRootFixture {
protected:
    // Any other path yields nullopt, meaning that table does not exist.
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/zone_table") return std::string(kZoneTable);
        if (path == "tables/game_data_table") return startData;
        return std::nullopt;
    }

    // Returns a reference into the loaded table, so copy it before changing anything.
    const UserData& Start() { return ContentsManager::GameData()->userData; }
    std::string FilePath() const { return engine::Files::DataPath("user_data.json"); }
    std::string FileText() const { return engine::Files::ReadAllText(FilePath()).value_or(""); }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    void WriteFile(std::string_view text) { ASSERT_TRUE(engine::Files::WriteAllText(FilePath(), text)); }

    std::string startData = kStartData;
};

}  // namespace playertest
