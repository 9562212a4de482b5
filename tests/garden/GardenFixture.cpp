/*
 * Supplies the JSON tables for the garden tests, built as strings and picked by path. A path it
 * does not know gives an empty string, which the fixture's loader takes as a sign to ask the
 * general UI tables.
 */
#include "tests/garden/GardenFixture.h"

namespace gardentest {

namespace {

// The size is written as a weight of 100 + size, so size 8 becomes 108. The id doubles as the face
// number.
std::string Companion(int32_t id, int32_t size, int32_t rankCap) {
    return R"({"id":)" + std::to_string(id) + R"(,"weight":)" + std::to_string(100 + size) +
           R"(,"elValue":1,"rankCap":)" + std::to_string(rankCap) +
           R"(,"profit":6015,"body":"GardenBody","face":)" + std::to_string(id) + "}";
}

}  // namespace

std::string GardenTable(std::string_view path) {
    if (path == "tables/companion_table") {
        return R"({"companions":[)" + Companion(2001, 1, 5) + "," + Companion(2002, 2, 5) + "," +
               Companion(2008, 8, 5) + "," + Companion(2009, 9, 5) + "," + Companion(9101, 1, 5) + "]}";
    }
    if (path == "tables/garden_table") {
        // The free first row is the 5 x 5 block from 23 to 67; the later rows add the cells that
        // have to be paid for.
        return R"({"gardens":[
            {"id":901001,"grids":[23,24,25,26,27,33,34,35,36,37,43,44,45,46,47,53,54,55,56,57,63,64,65,66,67],"pay":0},
            {"id":901002,"grids":[13,14,15,16],"pay":400},
            {"id":901003,"grids":[17,28,38,48],"pay":900}]})";
    }
    if (path == "tables/craft_table") {
        // 10004 costs an item that is no counted resource.
        return R"({"crafts":[
            {"id":10001,"product":93,"criVar":5,"sourceA":74,"sourceANum":10,"sourceB":0,"sourceBNum":0},
            {"id":10002,"product":96,"criVar":10,"sourceA":84,"sourceANum":5,"sourceB":43,"sourceBNum":100},
            {"id":10003,"product":86,"criVar":3,"sourceA":101,"sourceANum":2,"sourceB":0,"sourceBNum":0},
            {"id":10004,"product":86,"criVar":3,"sourceA":85,"sourceANum":1,"sourceB":0,"sourceBNum":0}]})";
    }
    if (path == "tables/text_table_en") {
        std::string texts = uitest::TextTable();
        // Inserts before the last two characters, so the base table must end in its closing
        // bracket and brace with nothing after them. The leading commas need at least one row in
        // front.
        texts.insert(texts.size() - 2, R"(,{"id":1011401,"type":0,"value":["bonus {0}%"]})"
                                       R"(,{"id":1010325,"type":0,"value":["Upgrade"]})"
                                       R"(,{"id":1010326,"type":0,"value":["Upgrade now"]})");
        return texts;
    }
    return {};
}

}  // namespace gardentest
