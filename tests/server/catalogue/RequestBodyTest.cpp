// Every request of the catalogue, sent over HTTP to the loopback game server: the
// body the server records is compared byte for byte with the expected JSON, which
// shows each sender's arguments landing in their fields, in declaration order.
#include <algorithm>
#include <string>
#include <vector>

#include "server/AccountPackets.h"
#include "server/WWWPacketRequester.h"
#include "tests/server/catalogue/CatalogueHelpers.h"

namespace {

using testsupport::kBigPlantId;
using testsupport::kHugePlantId;

// One request to send and the exact text the server should receive. The body is written out by
// hand, not produced by the JSON writer, so a fault in the writer cannot hide on both sides.
struct RequestCase {
    std::string path;
    std::function<void(WWWResponseDelegate)> send;
    std::string body;
};

// Wraps a filled packet as a send step. The packet is captured by value because the builder's
// result is gone by the time the case is run; isDev picks the developer base over the game base.
template <class T>
std::function<void(WWWResponseDelegate)> Post(T packet, bool isDev = false) {
    return [packet, isDev](WWWResponseDelegate del) { HttpManager::RequestPost(packet, std::move(del), true, isDev); };
}

// Gives each field its own value, so two fields written in each other's place would change the
// body.
WWWPacketRegister Register() {
    WWWPacketRegister p;
    p.email = "farmer@example.com";
    p.currency = "KRW";
    p.nick = "Sprout";
    p.os = 1;
    p.token = "id-token.1";
    return p;
}

WWWPacketLogin Login() {
    WWWPacketLogin p;
    p.account = "guest-1";
    p.password = "s3cret";
    return p;
}

// The token differs from the one in Register, so a body built from the wrong packet cannot match.
WWWPacketRegisterGoogle RegisterGoogle() {
    WWWPacketRegisterGoogle p;
    p.email = "farmer@example.com";
    p.token = "id-token.2";
    return p;
}

WWWPacketLoginGoogle LoginGoogle() {
    WWWPacketLoginGoogle p;
    p.email = "farmer@example.com";
    return p;
}

// The type is not 0, so a field that was never filled or written would show in the body.
WWWPacketChangeGoogle ChangeGoogle() {
    WWWPacketChangeGoogle p;
    p.email = "farmer@example.com";
    p.guest = "guest-1";
    p.type = 2;
    return p;
}

WWWPacketDevLogin DevLogin() {
    WWWPacketDevLogin p;
    p.id = 4242;
    return p;
}

using R = WWWPacketRequester;

// These packets are filled and posted directly through HttpManager, unlike the later groups, which
// go through WWWPacketRequester. The enter request has its own lambda because it uses
// PreRequestPost, which Post does not call.
std::vector<RequestCase> AccountCases() {
    WWWPacketEnter enter;
    enter.version = 3;
    return {
        {"enter2", [enter](WWWResponseDelegate del) { HttpManager::PreRequestPost(enter, std::move(del)); },
         R"({"version":3})"},
        {"register", Post(Register()),
         R"({"email":"farmer@example.com","currency":"KRW","nick":"Sprout","os":1,"token":"id-token.1"})"},
        {"login", Post(Login()), R"({"account":"guest-1","password":"s3cret"})"},
        {"load-user", Post(WWWPacketLoadUser{}), "{}"},
        {"load-league", Post(WWWPacketLoadLeague{}), "{}"},
        {"register-google", Post(RegisterGoogle()), R"({"email":"farmer@example.com","token":"id-token.2"})"},
        {"login-google", Post(LoginGoogle()), R"({"email":"farmer@example.com"})"},
        {"change-google", Post(ChangeGoogle()), R"({"email":"farmer@example.com","guest":"guest-1","type":2})"},
        {"dev-login", Post(DevLogin(), true), R"({"id":4242})"},
    };
}

// The senders' argument order often differs from the field order, and that is what these rows pin
// down. BattleClear(5000, 300) must give gold 5000 and el 300 although el is written first. "rank"
// appears twice to show that false becomes 0 and true becomes 1.
std::vector<RequestCase> BattleCases() {
    return {
        {"adventure", [](auto del) { R::Adventure(1203, del); }, R"({"zoneId":1203})"},
        // The sender's order is chip, el, exp, gem, tStone, star; mStone is always 0.
        {"adventure-clear", [](auto del) { R::AdventureClear(11, 22, 33, 44, 55, -3, del); },
         R"({"chip":11,"el":22,"exp":33,"gem":44,"mStone":0,"star":-3,"tStone":55})"},
        {"adventure-pass", [](auto del) { R::AdventurePass(1204, del); }, R"({"zoneId":1204})"},
        {"battle", [](auto del) { R::Battle(del); }, "{}"},
        {"battle-clear", [](auto del) { R::BattleClear(5000, 300, del); }, R"({"el":300,"gold":5000})"},
        {"scan", [](auto del) { R::Scan(-2, del); }, R"({"uid":-2})"},
        {"rank", [](auto del) { R::Rank(false, del); }, R"({"type":0})"},
        {"rank", [](auto del) { R::Rank(true, del); }, R"({"type":1})"},
    };
}

// Large values guard the number widths: 40000000000 does not fit in 32 bits, and the plant ids
// must appear as plain JSON numbers with every digit kept. Empty lists are still written, as [],
// and the 0 in the middle of the deck keeps its position instead of being dropped. The "defense"
// and "deck" lambdas ignore the callback because those senders take none.
std::vector<RequestCase> GardenCases() {
    return {
        {"harvest", [](auto del) { R::Harvest(40000000000, 2250000, del); },
         R"({"el":2250000,"gold":40000000000})"},
        {"defense", [](auto) { R::Defense({12, 14}, {kBigPlantId, kHugePlantId}, {3}); },
         R"({"addSlots":[12,14],"addPlants":[9007199254740993,9223372036854775807],"delSlots":[3]})"},
        {"defense", [](auto) { R::Defense({}, {}, {3, 7}); }, R"({"addSlots":[],"addPlants":[],"delSlots":[3,7]})"},
        {"deck", [](auto) { R::Deck(2, {kBigPlantId, 0, kHugePlantId}); },
         R"({"idx":2,"plants":[9007199254740993,0,9223372036854775807]})"},
        {"farm-level", [](auto del) { R::FarmLevel(del); }, "{}"},
        {"first-gift", [](auto del) { R::FirstGift(del); }, "{}"},
        {"level-up", [](auto del) { R::LevelUp(kBigPlantId, {kBigPlantId + 2, kBigPlantId + 4}, del); },
         R"({"id":9007199254740993,"plants":[9007199254740995,9007199254740997]})"},
        {"rank-up", [](auto del) { R::RankUp(kHugePlantId, del); }, R"({"id":9223372036854775807})"},
        {"unit-hold", [](auto del) { R::UnitHold(kBigPlantId, 1, del); }, R"({"plant":9007199254740993,"hold":1})"},
        {"face", [](auto del) { R::Face(2003, del); }, R"({"unitId":2003})"},
        {"avatar-change", [](auto del) { R::AvatarChange(65535, del); }, R"({"avatarId":65535})"},
        {"seed-open", [](auto del) { R::SeedOpen(5, del); }, R"({"slot":5})"},
        {"seed-sell", [](auto del) { R::SeedSell(6, del); }, R"({"slot":6})"},
        {"revolutionize-seed", [](auto del) { R::RevolutionizeSeed({1, 2, 3}, del); }, R"({"slots":[1,2,3]})"},
        {"craft", [](auto del) { R::Craft(17, 4, del); }, R"({"craft":17,"count":4})"},
        {"summon", [](auto del) { R::Summon(18, 10, del); }, R"({"craft":18,"count":10})"},
    };
}

// In the "shop-google" row the C++ literal stands for a token with one quote and one backslash.
// JSON puts a backslash before each, and the raw string shows those escaped bytes as they travel.
// Equality fails if the token is escaped twice or not at all.
std::vector<RequestCase> ShopCases() {
    return {
        {"shop", [](auto del) { R::Shop(101, del); }, R"({"shopId":101})"},
        {"shop-check", [](auto del) { R::ShopCheck(111, del); }, R"({"shopId":111})"},
        // The purchase token goes out exactly as the store gave it, escaped only as JSON needs.
        {"shop-google", [](auto del) { R::ShopGoogle(105, "GPA.33-12/ab\"c\\d", del); },
         R"({"shopId":105,"token":"GPA.33-12/ab\"c\\d"})"},
        {"shop-delivery", [](auto del) { R::ShopDelivery(107, del); }, R"({"shopId":107})"},
        {"daily-gift", [](auto del) { R::DailyGift(del); }, "{}"},
        {"roulette-ads", [](auto del) { R::RouletteAds(84, 30, del); }, R"({"token":84,"num":30})"},
        {"post-reward", [](auto del) { R::PostReward(1700000001, del); }, R"({"postId":1700000001})"},
        {"coupon", [](auto del) { R::Coupon("SPRING-2026", del); }, R"({"coupon":"SPRING-2026"})"},
    };
}

// Joins the groups in one list, in the order they are sent.
std::vector<RequestCase> AllCases() {
    std::vector<RequestCase> all;
    // The braces hold function pointers, and auto must deduce one type for them, so a new group
    // function needs the same signature: no arguments, returning a vector of RequestCase.
    for (auto* group : {&AccountCases, &BattleCases, &GardenCases, &ShopCases}) {
        for (RequestCase& c : (*group)()) all.push_back(std::move(c));
    }
    return all;
}

// An empty subclass, so that both tests below run under this file's own suite name.
class RequestBodyTest : public CatalogueFixture {};

TEST_F(RequestBodyTest, EveryRequestIsPostedWithItsExactBody) {
    std::vector<RequestCase> cases = AllCases();
    std::vector<std::string> paths;
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.path + " " + c.body);
        // The server's record grows over the whole test, so the wait looks for one request more
        // than before this case, not for a fixed total.
        size_t before = game.Requests().size();
        std::string answer;
        c.send([&answer](const std::string& text) { answer = text; });
        // Two waits are needed. The first ends when the server has the request, which may be
        // before the client has handled the answer; the second ends when nothing is pending or in
        // flight, so answer has been filled and the next case starts with an idle client.
        ASSERT_TRUE(RunUntil([&] { return game.Requests().size() == before + 1; }));
        ASSERT_TRUE(RunUntilAnswered());
        // Since each case finishes before the next starts, the last recorded request is the one
        // just sent.
        testsupport::ReceivedRequest got = game.Requests().back();
        EXPECT_EQ(got.method, "POST");
        EXPECT_EQ(got.path, RoutePath(c.path));
        EXPECT_EQ(got.Header("Content-Type").value_or(""), "application/json");
        EXPECT_EQ(got.body, c.body);
        // "deck" and "defense" answer to the requester's own handlers.
        if (c.path != "deck" && c.path != "defense") {
            // The enter answer contains the server's own address, so it does not equal the fixed
            // default text; for that path it is enough that some answer arrived.
            if (c.path != "enter2") {
                EXPECT_EQ(answer, testsupport::DefaultAnswerBody(c.path));
            }
            EXPECT_FALSE(answer.empty());
        }
        paths.push_back(c.path);
    }
    // std::unique removes only neighbouring duplicates, so the paths are sorted first. The 41
    // cases cover 39 paths, because "rank" and "defense" are each sent twice. Removing the last
    // case of a path, or adding a new path, changes this count.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    EXPECT_EQ(paths.size(), 39u);
    // The default answers carry no error, so an error line here means that a handler rejected one.
    // This also covers "deck" and "defense", whose answers are not compared above.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

// "deck" and "defense" have no caller waiting: their own handlers apply the error rule,
// so a refused save sends the player back to the title.
TEST_F(RequestBodyTest, RefusedDeckAndDefenseOpenTheReturnToTitlePopup) {
    // The panel has to exist before the answers arrive, since the handlers open the popup on it.
    MessagePanel* panel = AddUiHub();
    for (const char* path : {"deck", "defense"}) {
        SCOPED_TRACE(path);
        // Closed again on each pass; otherwise the state left by "deck" would let "defense" pass
        // without opening anything.
        panel->curState = MessagePanel::State::Close;
        // The scripted refusal is set before sending and replaces the default answer for this
        // path, so the handler sees err 5.
        game.AnswerOnce(path, testsupport::ScriptedAnswer::Json(R"({"err":5})"));
        // Converted to std::string because comparing two char pointers would compare addresses,
        // not text.
        if (std::string(path) == "deck") {
            WWWPacketRequester::Deck(0, {kBigPlantId});
        } else {
            WWWPacketRequester::Defense({1}, {kBigPlantId}, {});
        }
        // These senders take no callback, so the end of the exchange can only be seen from the
        // client having nothing left to handle.
        ASSERT_TRUE(RunUntilAnswered());
        EXPECT_EQ(panel->curState, MessagePanel::State::ReturnTitle);
    }
    // The log is kept across both passes, so the two lines can be checked together; each names its
    // own answer type, which shows that both handlers reported the error.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "WWWPacketDeckRes error: 5"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "WWWPacketDefenseRes error: 5"));
}

}  // namespace
