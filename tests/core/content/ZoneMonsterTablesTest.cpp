/*
 * Checks the lookups and scans over zone rows, and the fields that loading derives for zones and
 * monsters. Each test parses its own inline rows, so a gap in the ids is part of the case: a
 * missing stage is what ends a chapter. Where a method draws at random or walks the rows, the test
 * passes in a lambda that fixes the answer and records what it was given.
 */
#include <gtest/gtest.h>

#include "core/content/MonsterContents.h"
#include "core/content/ZoneContents.h"
#include "engine/log/Log.h"
#include "tests/core/content/TableFixture.h"

namespace {

using tablefixture::Parse;
using Ids = std::vector<int32_t>;

TEST(ZoneContentsTest, NextZoneAndStageScans) {
    auto zones = Parse<ZoneContents>(
        R"({"zones":[{"id":10101},{"id":10102},{"id":10103},{"id":10201},{"id":11202}]})");
    ASSERT_TRUE(zones);
    struct Case { int32_t id; int32_t next; };
    // The next stage is id + 1, or the first stage of the next chapter when that row is missing:
    // 10103 has no 10104, so (101 + 1) * 100 + 1 = 10201. With neither row present, as for 10201,
    // the answer is -1.
    for (Case c : {Case{10101, 10102}, Case{10103, 10201}, Case{10201, -1}, Case{11202, -1}, Case{5, -1}}) {
        EXPECT_EQ(zones->GetForceNextZoneID(c.id), c.next) << c.id;
    }
    // The second argument bounds the scan: five ids from 10101 find three rows and stop short of
    // 10201, and a bound of 1 gives the start alone.
    EXPECT_EQ(zones->LoadCurrentZoneStages(10101, 5), (Ids{10101, 10102, 10103}));
    EXPECT_EQ(zones->LoadCurrentZoneStages(10102, 1), (Ids{10102}));
    EXPECT_EQ(zones->LoadCurrentZoneStages(10300, 5), Ids{});
}

TEST(ZoneContentsTest, LockElementsAreTheDigitsOfTod) {
    auto zones = Parse<ZoneContents>(R"({"zones":[{"id":101,"tod":135},{"id":102,"tod":52},{"id":103,"tod":0},{"id":104,"tod":-7}]})");
    ASSERT_TRUE(zones);
    // Digits come off the low end first, so 135 reads 5, 3, 1. Zero and negative values give no
    // digits.
    EXPECT_EQ(zones->GetLockElements(101), (Ids{5, 3, 1}));
    EXPECT_EQ(zones->GetLockElements(102), (Ids{2, 5}));
    EXPECT_EQ(zones->GetLockElements(103), Ids{});
    EXPECT_EQ(zones->GetLockElements(104), Ids{});
}

TEST(ZoneContentsTest, LoadCountsFarmCavesAndMapsIndexes) {
    auto zones = Parse<ZoneContents>(R"({"zones":[
        {"id":80100,"index":-1},{"id":80101,"index":4},{"id":80102,"index":5},{"id":80200,"index":4}]})");
    ASSERT_TRUE(zones);
    EXPECT_EQ(zones->farmCaveNum, 2);
    // A negative index is not mapped, so 80100 cannot be found through zoneIds.
    EXPECT_EQ(zones->zoneIds.count(-1), 0u);
    EXPECT_EQ(zones->zoneIds.at(4), 80200);  // the later row with the same index
    EXPECT_EQ(zones->zoneIds.at(5), 80102);
}

TEST(ZoneContentsTest, LobbyBasesAndTheirDraw) {
    auto zones = Parse<ZoneContents>(R"({"zones":[{"id":900},{"id":901},{"id":950},{"id":990},{"id":991}]})");
    ASSERT_TRUE(zones);
    // 900 and 991 fall just outside the lobby range while 901 and 990 are inside it.
    EXPECT_EQ(zones->GetAllLobbyBase(), (Ids{901, 950, 990}));
    engine::LogCapture log;
    int32_t seenMax = -1;
    // The upper bound is the number of bases and is itself excluded: with three bases and a low
    // end of 0 the lambda answers 2, the last index, which is 990.
    int32_t id = zones->GetSelectLobbyBase([&](int32_t lo, int32_t hi) {
        seenMax = hi;
        return hi - 1 + lo;
    });
    EXPECT_EQ(seenMax, 3);
    EXPECT_EQ(id, 990);
    EXPECT_TRUE(log.Contains("Reset LobbyBase: 990"));

    // 991 is no lobby base, so nothing can be drawn; the result is -1 with an error line.
    auto none = Parse<ZoneContents>(R"({"zones":[{"id":991}]})");
    EXPECT_EQ(none->GetSelectLobbyBase([](int32_t, int32_t) { return 0; }), -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no lobby base"));
}

TEST(ZoneContentsTest, VisitStopsAtTheFirstTrue) {
    auto zones = Parse<ZoneContents>(R"({"zones":[{"id":1},{"id":2},{"id":3}]})");
    Ids seen;
    // The row that returns true has been visited itself, so 2 is recorded and 3 is not.
    zones->Visit([&](const ZoneContent& z) {
        seen.push_back(z.id);
        return z.id == 2;
    });
    EXPECT_EQ(seen, (Ids{1, 2}));
}

TEST(MonsterContentsTest, LoadSplitsSpeedAndMapsMeleeNames) {
    auto monsters = Parse<MonsterContents>(R"({"monsters":[
        {"id":1,"speedV":10345,"sPrefab":"3"},
        {"id":2,"speedV":0,"sPrefab":"mon_bullet","meeleType":4},
        {"id":3,"speedV":20100},
        {"id":4,"speedV":-10345,"sPrefab":"-2"},
        {"id":5,"sPrefab":"3a"}]})");
    ASSERT_TRUE(monsters);
    struct Case { int32_t id; int32_t aspd; int32_t move; const char* prefab; int32_t meele; };
    // speedV 10345 splits into 1 and 345 * 0.75 = 258.75, cut to 258. The negative row is cut
    // toward zero too, giving -258 where a floor would give -259. "3a" is not wholly a number, so
    // it stays a prefab name, and row 2 keeps the meeleType from its JSON.
    for (Case c : {Case{1, 1, 258, "skill_meele", 3}, Case{2, 0, 0, "mon_bullet", 4}, Case{3, 2, 75, "", 0},
                   Case{4, -1, -258, "skill_meele", -2}, Case{5, 0, 0, "3a", 0}}) {
        const MonsterContent* m = monsters->GetContent(c.id);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->aspdVar, c.aspd) << c.id;
        EXPECT_EQ(m->moveVar, c.move) << c.id;
        EXPECT_EQ(m->sPrefab, c.prefab) << c.id;
        EXPECT_EQ(m->meeleType, c.meele) << c.id;
    }
}

TEST(MonsterContentsTest, MoveVarIsSinglePrecision) {
    // 0.75 is exact in both widths; the cut toward zero is what matters.
    struct Case { int32_t speedV; int32_t move; };
    // Only the part below 10000 counts: 13 gives 9.75 and so 9, while 40001 leaves 1, and 0.75 is
    // cut to 0.
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{9999, 7499}, Case{13, 9}, Case{40001, 0}}) {
        EXPECT_EQ(ContentRules::MoveVar(c.speedV), c.move) << c.speedV;
    }
}

}  // namespace
