/*
 * Checks both directions of the packet layer: how request packets become JSON, form or query text,
 * and how answer text becomes a packet or a refusal. The fixture sends real requests to the
 * loopback server and hands back what arrived there, while the answer tests mostly pass text
 * straight to the readers. Reading works in layers: HttpManager::GetPacket only parses,
 * NetUtil::GetPacket adds the error rule and the size bounds, and ReadOnlineAnswer turns a refused
 * or offline answer into none. A refused answer becomes a packet with err -1, and the reason is
 * found in the log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "server/AccountPackets.h"
#include "server/AnswerLimits.h"
#include "server/BattlePackets.h"
#include "server/GardenPackets.h"
#include "server/HttpManager.h"
#include "server/NetUtil.h"
#include "server/OnlineAnswer.h"
#include "server/WWWPacket.h"
#include "tests/server/ServerFixture.h"

using testsupport::ScriptedAnswer;

namespace {

// Covers integers of each width and sign, plus a flag, texts, lists, a nested record and a list of
// records, so that one body shows how each is written.
struct WWWPacketEveryKind : WWWPost {
    int8_t small = 0;
    uint8_t tiny = 0;
    int16_t shortValue = 0;
    uint16_t ushortValue = 0;
    int32_t zoneId = 0;
    uint32_t time = 0;
    int64_t plantId = 0;
    uint64_t big = 0;
    bool hold = false;
    std::string nick;
    std::string empty;
    std::vector<int64_t> ids;
    std::vector<int32_t> none;
    NetNewPlant plant;
    std::vector<TokenData> tokens;

    std::string ApiPath() const override { return "harvest"; }
    // This order, not the order of assignment in EveryKind, is the order of members in the body.
    FIELDS(small, tiny, shortValue, ushortValue, zoneId, time, plantId, big, hold, nick, empty, ids, none, plant,
           tokens)
};

struct WWWPacketBattleProbe : WWWPost {
    std::string ApiPath() const override { return "battle"; }
    FIELDS()
};

// Has a number, a flag, a list of numbers and a list of records, since the form variant writes
// each of them differently.
struct WWWPacketFormProbe : WWWPost {
    int32_t zoneId = 0;
    bool hold = false;
    std::vector<int64_t> ids;
    std::vector<TokenData> tokens;
    std::string ApiPath() const override { return "seed-sell"; }
    FIELDS(zoneId, hold, ids, tokens)
};

struct WWWPacketShopProbe : WWWPost {
    std::string ApiPath() const override { return "shop"; }
    FIELDS()
};

// err is inherited from WWWPacketRes but has to be named in FIELDS to be read. Left out, it would
// keep its default of -1.
struct WWWPacketGoldRes : WWWPacketRes {
    int32_t gold = 0;
    std::string nick;
    std::vector<NetNewPlant> plants;
    FIELDS(err, gold, nick, plants)
};

// Fills the integer fields mostly with limits of their types, where a wrong width or sign would
// change the text.
WWWPacketEveryKind EveryKind() {
    WWWPacketEveryKind packet;
    packet.small = -128;
    packet.tiny = 255;
    packet.shortValue = -32768;
    packet.ushortValue = 65535;
    packet.zoneId = 12;
    packet.time = 4294967295u;
    // This is 2^53 + 1, the first whole number a double cannot hold. Passing through a double
    // would turn it into 9007199254740992.
    packet.plantId = 9007199254740993;
    packet.big = std::numeric_limits<uint64_t>::max();
    packet.hold = true;
    // The quote and the backslash must be escaped in JSON, while the two UTF-8 bytes of the last
    // letter go out unchanged.
    packet.nick = "Kim \"K\"\\\xc3\xbc";
    packet.ids = {9223372036854775807, -1};
    packet.plant = {1, 2, -3};
    packet.tokens = {{43, 5000000000}, {84, 7}};
    return packet;
}

class PacketTest : public ServerFixture {
protected:
    // Sends the packet and returns the body the server received.
    template <class T>
    testsupport::ReceivedRequest SendAndReceive(const T& packet, bool isJson = true) {
        // Earlier requests are dropped, so the count of one below is about this packet alone.
        game.ClearRequests();
        bool done = false;
        EXPECT_TRUE(HttpManager::RequestPost(packet, [&](const std::string&) { done = true; }, isJson));
        EXPECT_TRUE(RunUntil([&] { return done; }));
        std::vector<testsupport::ReceivedRequest> requests = game.Requests();
        EXPECT_EQ(requests.size(), 1u);
        // The failed check above does not stop the function, so an empty list has to be handled
        // here rather than read from.
        return requests.empty() ? testsupport::ReceivedRequest{} : requests.front();
    }
};

TEST_F(PacketTest, RequestBodyIsCompactJsonOfEveryFieldInDeclarationOrder) {
    testsupport::ReceivedRequest request = SendAndReceive(EveryKind());
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/api/harvest");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    // With an Expect header the client could wait for an interim answer before it sends the body.
    EXPECT_FALSE(request.Header("Expect"));
    EXPECT_EQ(request.body,
              "{\"small\":-128,\"tiny\":255,\"shortValue\":-32768,\"ushortValue\":65535,\"zoneId\":12,"
              "\"time\":4294967295,\"plantId\":9007199254740993,\"big\":18446744073709551615,\"hold\":true,"
              "\"nick\":\"Kim \\\"K\\\"\\\\\xc3\xbc\",\"empty\":\"\",\"ids\":[9223372036854775807,-1],\"none\":[],"
              "\"plant\":{\"id\":1,\"unit\":2,\"rank\":-3},"
              "\"tokens\":[{\"type\":43,\"num\":5000000000},{\"type\":84,\"num\":7}]}");
}

TEST_F(PacketTest, RequestWithoutFieldsIsAnEmptyObject) {
    // A packet with no fields still sends a JSON object, not an empty body.
    EXPECT_EQ(SendAndReceive(WWWPacketBattleProbe{}).body, "{}");
}

TEST_F(PacketTest, FormVariantSendsFieldsWithTheGameSettings) {
    HttpManager::Instance()->SetCookie("sid=1");
    WWWPacketFormProbe packet;
    packet.zoneId = 7;
    packet.hold = true;
    packet.ids = {5, 6};
    packet.tokens = {{43, 9}};
    testsupport::ReceivedRequest request = SendAndReceive(packet, false);
    // A flag is written as "True", and a list repeats its name with "[]", here in escaped form.
    // Records are flattened: the token {43, 9} becomes two entries, 43 and then 9.
    EXPECT_EQ(request.body, "zoneId=7&hold=True&ids%5B%5D=5&ids%5B%5D=6&tokens%5B%5D=43&tokens%5B%5D=9");
    // The packet's form variant carries the cookie, unlike the plain Post and Get of the next
    // test.
    EXPECT_EQ(request.Header("Cookie"), "sid=1");
}

TEST_F(PacketTest, PlainFormAndGetCarryNoCookie) {
    HttpManager* manager = HttpManager::Instance();
    manager->SetCookie("sid=1");
    int answers = 0;
    auto count = [&](const std::string&) { ++answers; };
    // Post and Get take a full address and name-value pairs instead of a packet.
    manager->Post(game.BaseAddress() + "api/coupon", {{"code", "A B"}, {"n", "1"}}, count);
    manager->Get(game.BaseAddress() + "api/rank", {{"page", "2"}, {"q", "a&b=c"}}, count);
    ASSERT_TRUE(RunUntil([&] { return answers == 2; }));

    std::vector<testsupport::ReceivedRequest> posts = game.RequestsTo("coupon");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "code=A+B&n=1");
    EXPECT_FALSE(posts[0].Header("Cookie"));
    std::vector<testsupport::ReceivedRequest> gets = game.RequestsTo("rank");
    ASSERT_EQ(gets.size(), 1u);
    EXPECT_EQ(gets[0].method, "GET");
    EXPECT_EQ(gets[0].Param("page"), "2");
    // Escaped: the value stays one parameter.
    EXPECT_EQ(gets[0].Param("q"), "a&b=c");
    // Had the "&" in the value gone out unescaped, the server would have seen a second parameter
    // named "b".
    EXPECT_FALSE(gets[0].Param("b"));
    EXPECT_FALSE(gets[0].Header("Cookie"));
}

struct RuleCase {
    const char* name;
    std::string body;
    // Tells the reader that the title screen is asking. A refusal is then still logged, but opens
    // no popup.
    bool isTitle;
    bool valid;
    int32_t gold;
    const char* errorLine;  // nullptr: none
};

TEST_F(PacketTest, ErrorRuleOverTheWire) {
    // Only an answer that parses and has err 0 is valid. Each of the others gives an empty packet,
    // even if part of it was readable: in the last case gold 5 is lost because one rank of 300
    // does not fit its field.
    const RuleCase cases[] = {
        {"err 7 with gold", R"({"err":7,"gold":5})", false, false, 0, "WWWPacketGoldRes error: 7"},
        {"err 7 on the title", R"({"err":7,"gold":5})", true, false, 0, "WWWPacketGoldRes error: 7"},
        {"only err 0", R"({"err":0})", false, true, 0, nullptr},
        {"unknown members", R"({"gold":5,"extra":{"a":[1,{"b":null}]},"err":0,"more":"x"})", false, true, 5, nullptr},
        {"no err member", R"({"gold":5})", false, false, 0, "WWWPacketGoldRes error: -1"},
        {"empty body", "", false, false, 0, "WWWPacketGoldRes error: -1"},
        {"empty body on the title", "", true, false, 0, "WWWPacketGoldRes error: -1"},
        {"not json", "<html>busy</html>", false, false, 0, "WWWPacketGoldRes error: -1"},
        {"not an object", "[0]", false, false, 0, "WWWPacketGoldRes error: -1"},
        {"value does not fit", R"({"err":0,"gold":5,"plants":[{"id":1,"unit":2,"rank":300}]})", false, false, 0,
         "WWWPacketGoldRes error: -1"},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        MessagePanel* panel = AddUiHub();
        // Scripted for one request only, so each case gets its own body.
        game.AnswerOnce("shop", ScriptedAnswer::Json(c.body));
        capture.Clear();
        std::optional<WWWPacketGoldRes> got;
        bool isTitle = c.isTitle;
        HttpManager::RequestPost(WWWPacketShopProbe{}, [&got, isTitle](const std::string& text) {
            got = NetUtil::GetPacket<WWWPacketGoldRes>(text, isTitle);
        });
        ASSERT_TRUE(RunUntil([&] { return got.has_value(); }));

        EXPECT_EQ(got->IsValid(), c.valid);
        // The server's own code is not passed on: err 7 shows up in the log line, but the packet
        // holds -1.
        EXPECT_EQ(got->err, c.valid ? 0 : -1);
        EXPECT_EQ(got->gold, c.gold);
        EXPECT_TRUE(got->nick.empty());
        EXPECT_TRUE(got->plants.empty());
        bool popup = !c.valid && !c.isTitle;
        EXPECT_EQ(panel->curState, popup ? MessagePanel::State::ReturnTitle : MessagePanel::State::Close);
        if (c.errorLine) {
            EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, c.errorLine)) << capture.Joined();
        } else {
            EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
        }
        engine::DestroyNow(panel->Owner()->Parent());
    }
}

// A screen's answer handler: the error rule's refusal and an answer that comes offline
// both read as no answer.
TEST_F(PacketTest, OnlineAnswerIsNoneWhenRefusedOrOffline) {
    const std::optional<WWWPacketGoldRes> valid = ReadOnlineAnswer<WWWPacketGoldRes>(R"({"err":0,"gold":5})", true);
    ASSERT_TRUE(valid.has_value());
    EXPECT_EQ(valid->gold, 5);
    EXPECT_FALSE(ReadOnlineAnswer<WWWPacketGoldRes>(R"({"err":7,"gold":5})", true));
    GameInstance* root = GameInstance::Instance();
    ASSERT_NE(root, nullptr);
    // The same text was accepted above, so the network flag alone makes the difference here.
    root->isNetwork = false;
    EXPECT_FALSE(ReadOnlineAnswer<WWWPacketGoldRes>(R"({"err":0,"gold":5})", true));
}

// A "load-user" answer whose relics have these counts, one kind each.
std::string LoadUserWithRelics(const std::vector<int32_t>& counts) {
    std::string relics;
    for (int32_t count : counts) {
        // The comma goes before each entry but the first, so an empty list of counts gives a valid
        // empty array.
        if (!relics.empty()) relics += ",";
        relics += R"({"relic":33554449,"count":)" + std::to_string(count) + "}";
    }
    return R"({"err":0,"serverUt":1700000000,"relics":[)" + relics + "]}";
}

TEST_F(PacketTest, AnswerWhoseRelicsExpandPastTheBoundIsRefused) {
    // The counts below are written for this bound, four times 25000 being exactly 100000. If the
    // bound changes, the build stops here and the cases have to be adapted.
    static_assert(kMaxRelicRecords == 100000);
    struct Case {
        const char* name;
        std::vector<int32_t> counts;
        bool valid;
    };
    // The bound is on the sum of the counts, not on the number of entries. A negative count adds
    // nothing, so it does not make room for others either. In the last case 2000 entries of 32767
    // add up to 65534000 from a fairly short text.
    const Case cases[] = {
        {"at the bound", {25000, 25000, 25000, 25000}, true},
        {"below zero adds nothing", {25000, 25000, 25000, 25000, -32768}, true},
        {"one past it", {25000, 25000, 25000, 25000, 1}, false},
        {"a small answer of full counts", std::vector<int32_t>(2000, 32767), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.Clear();
        WWWPacketLoadUserRes res = NetUtil::GetPacket<WWWPacketLoadUserRes>(LoadUserWithRelics(c.counts), true);
        EXPECT_EQ(res.IsValid(), c.valid);
        // An accepted answer keeps one record per kind, so the size is compared with the number of
        // counts and not with their sum.
        EXPECT_EQ(res.relics.size(), c.valid ? c.counts.size() : 0u);
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error, "WWWPacketLoadUserRes refused:"), !c.valid);
        EXPECT_EQ(capture.Contains(engine::LogLevel::Error, "WWWPacketLoadUserRes error: -1"), !c.valid);
    }
    // The log is cleared at the start of each case, so this line comes from the last one.
    EXPECT_TRUE(capture.Contains("65534000 relic records, more than 100000"));
}

TEST_F(PacketTest, ReaderGivesNoAnswerForAnEmptyBody) {
    EXPECT_FALSE(HttpManager::GetPacket<WWWPacketGoldRes>(""));
    // The bare reader applies no error rule: err 3 and the gold beside it come through as sent.
    std::optional<WWWPacketGoldRes> read = HttpManager::GetPacket<WWWPacketGoldRes>(R"({"err":3,"gold":9})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->err, 3);
    EXPECT_EQ(read->gold, 9);
    // Because err starts at -1, an answer that lacks the member counts as failed and not as a
    // success.
    EXPECT_EQ(WWWPacketGoldRes{}.err, -1);
    EXPECT_EQ(WWWPacketBattleProbe{}.GetHttpProtocol(), eHttpProtocol::POST);
}

TEST_F(PacketTest, WireRecordsKeepSixtyFourBitValuesExact) {
    struct WWWPacketGrantRes : WWWPacketRes {
        std::vector<NetNewPlant> plants;
        std::vector<TokenData> tokens;
        FIELDS(err, plants, tokens)
    };
    WWWPacketGrantRes res = NetUtil::GetPacket<WWWPacketGrantRes>(
        R"({"err":0,"plants":[{"id":9223372036854775807,"unit":3308,"rank":-2}],)"
        R"("tokens":[{"type":43,"num":9007199254740993}]})",
        false);
    ASSERT_TRUE(res.IsValid());
    ASSERT_EQ(res.plants.size(), 1u);
    EXPECT_EQ(res.plants[0].id, 9223372036854775807);
    EXPECT_EQ(res.plants[0].unit, 3308);
    EXPECT_EQ(res.plants[0].rank, -2);
    ASSERT_EQ(res.tokens.size(), 1u);
    // The value is 2^53 + 1 again, this time on the way in: a reader that went through a double
    // would give a number one lower.
    EXPECT_EQ(res.tokens[0].num, 9007199254740993);
}

}  // namespace

namespace {

// Joins the copies with commas and adds no brackets. A count of 0 gives an empty text, which the
// callers' brackets turn into an empty array.
std::string Repeat(const std::string& item, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}

// A skill takes two characters in a buff text, so ten skills make a text of 20.
std::string Buff(size_t skills) { return std::string(2 * skills, '1'); }

}  // namespace

// Every bound of an answer, at the bound and one past it: a hard bound refuses the answer
// whole, a soft one cuts the list to the bound with one warning line.
TEST_F(PacketTest, ListsPastTheirBoundAreCutOrTheAnswerRefused) {
    const std::string unit = R"({"id":2001,"exp":0,"rank":1,"buff":""})";
    const std::string grid = R"({"idx":0,"slot":44})";
    const std::string raid = R"({"uid":7,"robEl":1,"robGold":2,"nick":"r#1"})";
    const std::string deck = R"({"idx":1,"plants":[0,0,0,0,0]})";
    // The buff length applies to the units alone. The avatars are built with empty buffs, so they
    // add nothing to the number of cut texts.
    auto scan = [&](size_t units, size_t grids, size_t avatars, size_t buffSkills) {
        return R"({"err":0,"gold":-1,"units":[)" + Repeat(R"({"id":2001,"buff":")" + Buff(buffSkills) + R"("})", units) +
               R"(],"grids":[)" + Repeat(grid, grids) + R"(],"avatars":[)" + Repeat(unit, avatars) + "]}";
    };
    struct Case {
        const char* name;
        std::string line;  // the warning or refusal line, empty for none
        bool refused;
        // Does the reading as well as the checking, so the log lines of a case appear only once
        // this has been called.
        std::function<bool()> check;  // the answer as the handler gets it
    };
    // The lambdas below capture by reference and fill these packets when the loop calls them.
    WWWPacketScanRes scanRes;
    WWWPacketAdventureRes adventure;
    WWWPacketHarvestRes harvest;
    WWWPacketLoadLeagueRes league;
    WWWPacketLoadUserRes user;
    WWWPacketRankUpRes rankUp;
    const Case cases[] = {
        {"scan at every bound", "", false,
         [&] {
             // All the lists are at their bounds in one answer, which shows that each bound is
             // itself allowed and counted separately.
             scanRes = NetUtil::GetPacket<WWWPacketScanRes>(scan(kMaxBoardCells, kMaxBoardCells, kMaxRaidAvatars, kMaxBuffSkills), true);
             return scanRes.IsValid() && scanRes.grids.size() == kMaxBoardCells && scanRes.avatars.size() == kMaxRaidAvatars &&
                    scanRes.units[0].buff.size() == 2 * kMaxBuffSkills;
         }},
        {"scan grids", "WWWPacketScanRes refused: 101 grid entries, more than 100", true,
         [&] { return !NetUtil::GetPacket<WWWPacketScanRes>(scan(1, kMaxBoardCells + 1, 0, 0), true).IsValid(); }},
        {"scan defenders", "WWWPacketScanRes refused: 101 defenders, more than 100", true,
         [&] { return !NetUtil::GetPacket<WWWPacketScanRes>(scan(kMaxBoardCells + 1, 1, 0, 0), true).IsValid(); }},
        {"scan avatars and buff texts", "WWWPacketScanRes cut: 6 avatars cut to 5; 3 buff texts cut to 10 skills", false,
         [&] {
             // Both cuts are reported in one line: 6 avatars become 5, and the buffs of all 3
             // units go from 11 skills to 10.
             scanRes = NetUtil::GetPacket<WWWPacketScanRes>(scan(3, 3, kMaxRaidAvatars + 1, kMaxBuffSkills + 1), true);
             return scanRes.IsValid() && scanRes.avatars.size() == kMaxRaidAvatars && scanRes.units[2].buff == Buff(kMaxBuffSkills);
         }},
        {"drop boxes", "WWWPacketAdventureRes cut: drop boxes 2000000000 gem and 5 time stone cut to 100 and 0", false,
         [&] {
             // Both kinds of box share one bound of 100. Gems are counted first and use it up, so
             // none of the 5 time stones is left. The gold beside them is unchanged.
             adventure = NetUtil::GetPacket<WWWPacketAdventureRes>(R"({"err":0,"gold":5,"dropGem":2000000000,"dropTStone":5})", true);
             return adventure.IsValid() && adventure.dropGem == kMaxDropBoxes && adventure.dropTStone == 0 && adventure.gold == 5;
         }},
        {"drop boxes at the bound", "", false,
         [&] {
             adventure = NetUtil::GetPacket<WWWPacketAdventureRes>(R"({"err":0,"dropGem":60,"dropTStone":40})", true);
             // 60 and 40 add up to exactly 100, so neither is cut.
             return adventure.dropGem == 60 && adventure.dropTStone == 40;
         }},
        {"harvest raid reports", "WWWPacketHarvestRes cut: 31 raid reports cut to 30", false,
         [&] {
             harvest = NetUtil::GetPacket<WWWPacketHarvestRes>(R"({"err":0,"battles":[)" + Repeat(raid, kMaxRaidReports + 1) + "]}", true);
             return harvest.IsValid() && harvest.battles.size() == kMaxRaidReports;
         }},
        {"league raid reports", "WWWPacketLoadLeagueRes cut: 31 raid reports cut to 30", false,
         [&] {
             league = NetUtil::GetPacket<WWWPacketLoadLeagueRes>(R"({"err":0,"score":9,"battles":[)" + Repeat(raid, kMaxRaidReports + 1) + "]}", true);
             // Cutting the reports leaves the other members as they were, here the score.
             return league.IsValid() && league.battles.size() == kMaxRaidReports && league.score == 9;
         }},
        {"bag size, decks and plant buffs",
         "WWWPacketLoadUserRes cut: bag size 151 cut to 150; 12 decks cut to 10; 1 buff text cut to 10 skills", false,
         [&] {
             // Ten ordinary decks and the two added ones make the 12 of the warning. The bag size
             // is a plain number held to its limit, and the single plant has a buff of 11 skills.
             user = NetUtil::GetPacket<WWWPacketLoadUserRes>(
                 R"({"err":0,"player":{"bagSize":151},"decks":[)" + Repeat(deck, 10) + R"(,{"idx":10,"plants":[]},{"idx":255,"plants":[]}],"plants":[{"id":5,"unitId":2001,"buff":")" +
                     Buff(kMaxBuffSkills + 1) + R"("}]})",
                 true);
             return user.IsValid() && user.player.bagSize == 150 && user.decks.size() == kMaxDecks && user.plants[0].buff == Buff(kMaxBuffSkills);
         }},
        {"plants at the bound", "", false,
         [&] {
             // Exactly 300 plants are read whole, and the next case adds one more. Unlike decks,
             // plants past the bound are not cut: the answer is refused.
             user = NetUtil::GetPacket<WWWPacketLoadUserRes>(R"({"err":0,"plants":[)" + Repeat(R"({"id":5,"unitId":2001})", kMaxOwnedPlants) + "]}", true);
             return user.IsValid() && user.plants.size() == kMaxOwnedPlants;
         }},
        {"one plant past the bound", "WWWPacketLoadUserRes refused: 301 plants, more than 300", true,
         [&] {
             return !NetUtil::GetPacket<WWWPacketLoadUserRes>(R"({"err":0,"plants":[)" + Repeat(R"({"id":5,"unitId":2001})", kMaxOwnedPlants + 1) + "]}", true)
                         .IsValid();
         }},
        {"a hundred thousand decks", "WWWPacketLoadUserRes cut: 100000 decks cut to 10", false,
         [&] {
             // Even a list far past a soft bound is cut rather than refused, and the warning names
             // the original count.
             user = NetUtil::GetPacket<WWWPacketLoadUserRes>(R"({"err":0,"decks":[)" + Repeat(R"({"idx":1})", 100000) + "]}", true);
             return user.IsValid() && user.decks.size() == kMaxDecks;
         }},
        {"rank-up buff", "WWWPacketRankUpRes cut: 1 buff text cut to 10 skills", false,
         [&] {
             // 50000 skills are 100000 characters, which are cut to the first 20.
             rankUp = NetUtil::GetPacket<WWWPacketRankUpRes>(R"({"err":0,"buff":")" + Buff(50000) + R"("})", true);
             return rankUp.IsValid() && rankUp.buff == Buff(kMaxBuffSkills);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        capture.Clear();
        // This has to come before the log checks, since it is the call that reads the answer and
        // writes the lines.
        EXPECT_TRUE(c.check());
        if (c.line.empty()) {
            EXPECT_FALSE(capture.Contains(engine::LogLevel::Warning, " cut: "));
            EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, " refused: "));
        } else {
            // A refusal is logged as an error and a cut as a warning, so the level is checked
            // along with the text.
            EXPECT_TRUE(capture.Contains(c.refused ? engine::LogLevel::Error : engine::LogLevel::Warning, c.line));
        }
    }
}
