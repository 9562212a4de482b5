/*
 * Serves the player data layer from JSON strings in memory, so unit tests work on known numbers.
 * Table answers requests by path, and SetUp runs Data().Init() offline, then replaces the balance
 * rows and clears the log. The tables refer to one another by id, so changing an id in one means
 * changing it in the others.
 */
#pragma once
// The play-state facade offline over small unit tables, a start-data player with one
// avatar and two plants, and a balance table of 17 equal rows (types 0 to 16).
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Resources.h"
#include "player/DataManager.h"
#include "tests/player/PlayerRootFixture.h"
#include "units/SpecParams.h"

namespace unittest {

// Avatar 1 and plants 1101 (standing melee), 1102 (moving cannon), 1103 (shape 6),
// band units 520, 650 and 950; monsters 2001 (packed columns of every kind), 2002
// (changes into 2001) and 2016 (spec type 16).
inline constexpr const char* kCompanionTable = R"({"companions":[
  {"id":1,"weight":101,"rangeV":150080,"speedV":120300,"atkV":10000,"elValue":1,"unitV":0,"setType":1,
   "modify":0,"rankCap":5,"subNum":40,"sPrefab":"1","body":"Avatar_01","spawn":"spawn_avatar","face":1,
   "skills":[5001],"skLvs":[1]},
  {"id":1101,"weight":102,"rangeV":250030,"speedV":100000,"atkV":1234567,"elValue":13,"unitV":211,"setType":3,
   "modify":2,"rankCap":3,"body":"Sprout_1","spawn":"spawn_plant","face":1101,"skills":[5101,0],"skLvs":[1,0]},
  {"id":1102,"weight":201,"rangeV":200030,"speedV":100200,"elValue":21,"setType":1,"modify":-2,
   "body":"Cactus_2","face":1102,"skills":[],"skLvs":[]},
  {"id":1103,"weight":101,"rangeV":200030,"elValue":16,"body":"Odd_1"},
  {"id":520,"weight":101,"rangeV":10000,"speedV":10000,"elValue":2,"body":"Tower_520"},
  {"id":650,"weight":101,"rangeV":10000,"speedV":10000,"elValue":3,"body":"Guard_650"},
  {"id":950,"weight":101,"rangeV":10000,"speedV":10000,"elValue":4,"body":"Dummy_950"}]})";

// Monster 2001 fills in the skill columns while 2002 and 2016 leave most columns out, which
// exercises the defaults for absent ones. Rskills and RskLevs have the same length and hold 0 in
// the same second slot; keep them aligned when editing.
inline constexpr const char* kMonsterTable = R"({"monsters":[
  {"id":2001,"name":"Slime","weight":101,"rangeV":80060,"speedV":100250,"atkV":10000,"element":1,"cool":35,
   "unitV":0,"setType":1,"modify":0,"body":"Mon_Slime","spawn":"spawn_smoke","change":0,"face":2001,
   "sPrefab":"mon_0","skills":[6001],"skLevs":[1],"Nskills":[6011],"NskLevs":[2],
   "Rskills":[6003,0,6004,6005],"RskLevs":[1,0,3,4]},
  {"id":2002,"name":"King","weight":203,"element":5,"unitV":111,"body":"Mon_King","change":2001,"face":2002},
  {"id":2016,"name":"Giant","weight":1603,"speedV":10000,"element":3,"body":"Mon_Giant","face":2016}]})";

// The avatar's id and each plant's unitId name rows of the companion table, while 5011 to 5013
// identify the owned plants themselves. The buff strings have different lengths, one of them
// empty, and the player's farm 901 is listed under farms.
inline constexpr const char* kStartData = R"({"userData":{
  "player":{"nick":"kim#77","gem":100,"gold":500,"exp":0,"face":1,"farm":901,"bagSize":20,"stamina":30},
  "avatars":[{"id":1,"exp":0,"rank":3,"buff":"31"}],
  "plants":[{"id":5011,"unitId":1101,"exp":0,"rank":2,"buff":"4152","hold":false,"time":0,"equips":[]},
            {"id":5012,"unitId":1102,"exp":0,"rank":4,"buff":"7","hold":false,"time":0,"equips":[]},
            {"id":5013,"unitId":1103,"exp":0,"rank":1,"buff":"","hold":false,"time":0,"equips":[]}],
  "zoneClearStars":[],
  "zoneCollection":{"plantLastClears":[0,0,0,0,0],"mineLastClears":[0,0,0,0,0]},
  "gift":{"type":1,"step":1,"used":0},
  "farms":[{"id":901,"lv":1}]}})";

// The ids equal 100000 plus a companion id: 100001 for avatar 1 and 101101 for plant 1101. The
// other companions have no text here.
inline constexpr const char* kTexts = R"({"textList":[
  {"id":100001,"type":0,"value":["Farmer Mia"]},{"id":101101,"type":0,"value":["Fire Sprout"]}]})";

// The shipped first row: 2 attack per 5 levels, 1 per level, 5 more; 10 hit points per
// 5 levels, 3 per level, 40 more.
inline SpecParam PlainRow() { return SpecParam{100, 5, 2, 5, 300, 5, 10, 40}; }

class UnitFixture : public playertest::PlayerRootFixture {
protected:
    // Paths not listed yield nullopt. English is the one language with texts, so a test that needs
    // another table or language must override this and fall back to it.
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/companion_table") return std::string(kCompanionTable);
        if (path == "tables/monster_table") return std::string(kMonsterTable);
        if (path == "tables/game_data_table") return std::string(kStartData);
        if (path == "tables/text_table_en") return std::string(kTexts);
        return std::nullopt;
    }
    // The order matters. The resource root is set before the parent's SetUp, and offline mode
    // before Init, so that both are in place when loading starts.
    void SetUp() override {
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        PlayerRootFixture::SetUp();
        SetOffline(true);
        Data().Init();
        // Must follow Init, so that the plain rows replace whatever it loaded. Seventeen rows give
        // the indices 0 to 16, and monster 2016 needs the last one.
        Data().specs.specParams.assign(17, PlainRow());
        // Drops what the setup logged, so a test counts just its own messages.
        capture.Clear();
    }
};

}  // namespace unittest
