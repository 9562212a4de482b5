/*
 * Gives the facade tests three small tables, answered by path from string constants, and a
 * credential file in the test's own folder. SetUp sets the credential path and the resource root
 * before the base fixture starts, and TearDown lets the base finish before it resets the path.
 * Expected numbers in the tests come from these tables, so editing an entry means checking the
 * tests that use it.
 */
#pragma once
// The facade fixture: a credential file and small tables on the shared root fixture.
#include <optional>
#include <string>
#include <string_view>

#include "core/content/ContentsManager.h"
#include "engine/files/CredentialStore.h"
#include "engine/scene/Resources.h"
#include "tests/player/PlayerRootFixture.h"

namespace facadetest {

inline constexpr int32_t kNow = playertest::kRootNow;

inline constexpr const char* kZoneTable = R"({"zones":[
  {"id":10101,"index":64},{"id":10102,"index":65},{"id":901,"index":-1}]})";

// Unit sizes (weight % 100): 1101 two, 1104 five, 1201 none.
inline constexpr const char* kCompanionTable = R"({"companions":[
  {"id":101,"weight":101},
  {"id":1101,"weight":102},
  {"id":1104,"weight":105},
  {"id":1201,"weight":100}]})";

// The face 101 is also an owned avatar, and the plants' units have sizes two, five and none in
// that order; the avatar list and capacity tests depend on both.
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

class FacadeTest : public playertest::PlayerRootFixture {
protected:
    // Paths are matched exactly, and one without a table here gives an empty optional.
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/zone_table") return std::string(kZoneTable);
        if (path == "tables/companion_table") return std::string(kCompanionTable);
        if (path == "tables/game_data_table") return std::string(kStartData);
        return std::nullopt;
    }
    void SetUp() override {
        engine::CredentialStore::SetPath(folder.File("credentials"));
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        PlayerRootFixture::SetUp();
    }
    void TearDown() override {
        PlayerRootFixture::TearDown();
        engine::CredentialStore::SetPath("");
    }
};

}  // namespace facadetest
