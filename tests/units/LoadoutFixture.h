#pragma once
// Control-test units over the small unit tables and a skill table, with a head-up
// display wired into the stats, for the stat, buff-layer and skill-slot tests.
#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/Rect.h"
#include "tests/units/ControlFixture.h"
#include "tests/units/UnitFixture.h"

namespace unittest {

// 5 and 7 are timed skills an avatar can carry.
inline constexpr const char* kLoadoutSkills = R"({"skills":[
  {"id":5,"type":201,"use":12,"duration":50,"power":20},
  {"id":7,"type":601,"use":12,"duration":30,"power":150,"prefab":"skill_meele"},
  {"id":9001,"power":11},{"id":9011,"power":12},{"id":9021,"power":13},{"id":9031,"power":14},
  {"id":9041,"power":15},{"id":9051,"power":16},{"id":9061,"power":17}]})";

class LoadoutFixture : public ControlFixture {
protected:
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/companion_table") {
            // The avatar carries the skills 5, 0 and 7.
            std::string table = kCompanionTable;
            const std::string own = R"("skills":[5001],"skLvs":[1])";
            table.replace(table.find(own), own.size(), R"("skills":[5,0,7],"skLvs":[1,0,2])");
            return table;
        }
        if (path == "tables/monster_table") return std::string(kMonsterTable);
        if (path == "tables/game_data_table") {
            // No buff skills on the avatar.
            std::string data = kStartData;
            const std::string buff = R"("buff":"31")";
            data.replace(data.find(buff), buff.size(), R"("buff":"")");
            return data;
        }
        if (path == "tables/skill_table") return std::string(kLoadoutSkills);
        return std::nullopt;
    }
    void SetUp() override {
        ControlFixture::SetUp();
        SetOffline(true);
        Data().Init();
        Data().specs.specParams.assign(17, PlainRow());
        capture.Clear();
    }

    // The bar images carry rects of 100 x 12, as the unit templates give them.
    template <class F>
    UnitInfo* WireInfo(F& f) {
        TestUnit t;
        t.object = f.object;
        MakeInfo(t);
        for (engine::Image* image : {t.info->hpFront.Get(), t.info->hpBack.Get()}) {
            image->Owner()->AddComponent<engine::RectTransform>()->size = {100.0f, 12.0f};
        }
        f.stats->uInfo = t.info;
        return t.info;
    }
};

}  // namespace unittest
