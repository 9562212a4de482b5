/*
 * Builds the starting inputs as named byte strings, each in the format its harness reads. Answer
 * seeds are records made by AnswerRecord and joined by NUL bytes, offline file seeds are fixtures
 * or player trees written as JSON, and script seeds are plain text. The helpers at the top read
 * files of the source tree and assemble inputs, and the three public functions collect the results
 * into lists. The names become file names when a list is written out, so they must differ within a
 * list.
 */
#include "fuzz/FuzzSeeds.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "core/content/GameDataContents.h"
#include "engine/files/Files.h"
#include "engine/json/Fields.h"
#include "fuzz/AnswerHarness.h"
#include "server/AccountPackets.h"
#include "tests/support/DefaultAnswers.h"
#include "tests/support/Nicknames.h"

namespace fuzzing {
namespace {

// The path is relative to the source tree. A file that cannot be read gives an empty text and not
// an error, so a moved file shows up as an empty seed.
std::string SourceFile(std::string_view path) {
    return engine::Files::ReadAllText(std::string(FARM_SOURCE_DIR) + "/" + std::string(path)).value_or("");
}

std::string Joined(const std::vector<std::string>& records) {
    std::string input;
    // The separator is built as std::string(1, '\0') because the literal "\0" would convert to an
    // empty string. It is left out while input is still empty, which is right only for the first
    // record; records from AnswerRecord hold at least a newline, so later ones do get it.
    for (const std::string& record : records) input += (input.empty() ? "" : std::string(1, '\0')) + record;
    return input;
}

// The login chain's answers, the player named `nick`.
std::string LoginChain(const char* nick) {
    WWWPacketLoadUserRes loadUser = testsupport::DefaultAnswer<WWWPacketLoadUserRes>();
    // The nickname is set in the packet before writing, so the JSON writer takes care of any
    // quoting it needs.
    loadUser.player.nick = nick;
    return Joined({AnswerRecord("login", testsupport::DefaultAnswerBody("login")),
                   AnswerRecord("load-user", engine::json::Write(loadUser)),
                   AnswerRecord("load-league", testsupport::DefaultAnswerBody("load-league"))});
}

// The shipped start data as the offline mode writes it.
UserData StartData() {
    GameDataContents table;
    engine::json::Read(SourceFile("resources/tables/game_data_table.json"), table);
    return table.userData;
}

// The style and the line ends are part of the seed's bytes, so they have to follow the offline
// mode's own writer.
std::string OfflineFile(const UserData& tree) {
    return engine::json::Write(tree, engine::json::Style::Indented, engine::json::LineEnd::CrLf);
}

// The files of a source folder, sorted so that seed names are stable.
std::vector<std::filesystem::path> FolderFiles(std::string_view folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // With the error_code overload a missing folder gives an empty list, and so no seeds, instead
    // of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(FARM_SOURCE_DIR) + "/" + std::string(folder), ec)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Gives the inside of a JSON list: Repeat("x", 3) is "x,x,x", and a count of 0 gives an empty
// text, which is still valid between brackets.
std::string Repeat(const std::string& item, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}

// A signed-in player's answers: the login chain, then these.
std::string SignedIn(const std::vector<std::string>& records) {
    std::string input = LoginChain("farmer#1");
    // The chain is never empty, so a NUL goes before each added record. With one record the input
    // holds four answers: login, load-user, load-league and the new one.
    for (const std::string& record : records) input += std::string(1, '\0') + record;
    return input;
}

// The answers that once took gigabytes or minutes: each list or count far past what
// the game can use, through the handler that takes it.
std::vector<SeedInput> BoundSeeds() {
    const std::string buff(100000, '3');
    // The raw string ends at )" so the quote just before it belongs to the JSON: it opens the buff
    // value, and the next piece begins with the quote that closes it.
    const std::string unit = R"({"id":2001,"exp":0,"rank":1,"buff":")" + buff + R"("})";
    const std::string raid = R"({"uid":7,"face":1101,"robEl":1,"robGold":2,"nick":"raider#1"})";
    std::vector<SeedInput> seeds;
    // One unit and 5000 grid entries that all name index 0 and slot 44. At the harness limit of
    // 20000 behaviours, more than four objects for each entry would already be a finding.
    seeds.push_back({"scan-grids-past-the-board",
                     SignedIn({AnswerRecord("scan", R"({"err":0,"gold":-1,"units":[)" + unit + R"(],"grids":[)" +
                                                        Repeat(R"({"idx":0,"slot":44})", 5000) + "]}")})});
    // All 5000 avatars share the id 1, so the list also tests how duplicates are taken.
    seeds.push_back({"scan-avatar-hoard",
                     SignedIn({AnswerRecord("scan", R"({"err":0,"gold":-1,"avatars":[)" +
                                                        Repeat(R"({"id":1,"exp":0,"rank":1,"buff":"11"})", 5000) + "]}")})});
    seeds.push_back({"load-user-bag-size-32767",
                     AnswerRecord("load-user", R"({"err":0,"serverUt":1767225600,"player":{"nick":"farmer#1","bagSize":32767}})")});
    // Sent without the login chain, like the other load-user seeds here, so the handler meets a
    // player state fresh from Reset.
    seeds.push_back({"load-user-100000-decks",
                     AnswerRecord("load-user", R"({"err":0,"serverUt":1767225600,"decks":[)" + Repeat(R"({"idx":1})", 100000) + "]}")});
    seeds.push_back({"load-user-20000-plants",
                     AnswerRecord("load-user", R"({"err":0,"serverUt":1767225600,"player":{"nick":"farmer#1","bagSize":150},"plants":[)" +
                                                   [] {
                                                       std::string plants;
                                                       for (int i = 0; i < 20000; ++i) {
                                                           // Each plant gets an id of its own, from 100 to
                                                           // 20099, so none can be merged as a duplicate. With
                                                           // 20000 plants, one behaviour for each plus a single
                                                           // other one passes the harness limit.
                                                           plants += (i ? "," : "") + std::string(R"({"id":)") +
                                                                     std::to_string(100 + i) + R"(,"unitId":1101,"rank":1})";
                                                       }
                                                       return plants;
                                                   }() + "]}")});
    seeds.push_back({"load-user-buff-100000",
                     AnswerRecord("load-user", R"({"err":0,"serverUt":1767225600,"plants":[{"id":5,"unitId":1101,"rank":1,"buff":")" +
                                                   buff + R"("}],"avatars":[{"id":1,"buff":")" + buff + R"("}]})")});
    // The chain already holds a load-league answer, so this one is the second in the input;
    // harvest then brings another 5000 reports.
    seeds.push_back({"league-and-harvest-raid-reports",
                     SignedIn({AnswerRecord("load-league", R"({"err":0,"score":350,"battles":[)" + Repeat(raid, 5000) + "]}"),
                               AnswerRecord("harvest", R"({"err":0,"el":-1,"gold":-1,"harvestEl":0,"harvestGold":0,"harvestUt":1,"productUt":1,"battles":[)" +
                                                           Repeat(raid, 5000) + "]}")})});
    seeds.push_back({"adventure-drop-gem-2e9",
                     SignedIn({AnswerRecord("adventure", R"({"err":0,"gold":100,"dropGem":2000000000,"dropTStone":2000000000})")})});
    // The element count of 2000000000 still fits a signed 32-bit integer, whose largest value is
    // 2147483647, while the gold of 5000000000 does not fit 32 bits at all.
    seeds.push_back({"harvest-2e9-element-5e9-gold",
                     SignedIn({AnswerRecord("harvest", R"({"err":0,"battles":[],"el":2000000000,"gold":5000000000,"harvestEl":0,"harvestGold":0,"harvestUt":1,"productUt":1})")})});
    seeds.push_back({"rank-up-buff-100000", SignedIn({AnswerRecord("rank-up", R"({"err":0,"gold":-1,"magicStone":-1,"buff":")" + buff + R"("})")})});
    return seeds;
}

}  // namespace

std::vector<SeedInput> AnswerSeeds() {
    std::vector<SeedInput> seeds;
    for (const testsupport::DefaultRoute& route : testsupport::DefaultGameAnswers()) {
        seeds.push_back({"answer-" + route.path, AnswerRecord(route.path, route.body)});
    }
    for (const testsupport::NicknameCase& c : testsupport::kNicknameCases) {
        seeds.push_back({"login-chain-nick-" + std::to_string(c.bytes), LoginChain(c.nick)});
    }
    seeds.push_back({"load-user-relic-hoard", AnswerRecord("load-user", testsupport::LoadUserRelicHoardAnswer())});
    // Holds an error code and no player, unlike the other load-user seeds, whose err is 0 where it
    // is spelled out here.
    seeds.push_back({"load-user-refused", AnswerRecord("load-user", R"({"err":7})")});
    // The loop keeps the returned list alive until it ends, so the large strings can be moved out
    // of it and need no copy.
    for (SeedInput& seed : BoundSeeds()) seeds.push_back(std::move(seed));
    return seeds;
}

std::vector<SeedInput> OfflineFileSeeds() {
    std::vector<SeedInput> seeds;
    for (const std::filesystem::path& file : FolderFiles("tests/app/fixtures")) {
        seeds.push_back({file.stem().string(), SourceFile("tests/app/fixtures/" + file.filename().string())});
    }
    UserData start = StartData();
    seeds.push_back({"start-data", OfflineFile(start)});
    for (const testsupport::NicknameCase& c : testsupport::kNicknameCases) {
        // A fresh copy for each case, so a nickname does not carry over into the next seed or into
        // start.
        UserData named = start;
        named.player.nick = c.nick;
        seeds.push_back({"nick-" + std::to_string(c.bytes), OfflineFile(named)});
    }
    seeds.push_back({"empty", ""});
    return seeds;
}

std::vector<SeedInput> ScriptSeeds() {
    std::vector<SeedInput> seeds;
    for (const std::filesystem::path& file : FolderFiles("tests/app/scripts")) {
        seeds.push_back({file.stem().string(), SourceFile("tests/app/scripts/" + file.filename().string())});
    }
    // The doubled backslashes reach the script as single ones, so the typed text holds escaped
    // quotes and an escaped line break. The path before it is quoted because it contains a space.
    seeds.push_back({"every-step",
                     "# one of each\r\nwait 30 frames\r\nwait 1.5 seconds\r\nclick Canvas/Login/Guest\r\ntap Farm/Tree\r\n"
                     "drag 100 200 300.5 -4\r\ntype \"Canvas/Nick Input\" \"Farmer \\\"Joe\\\"\\n2\"\r\n"
                     "expect Canvas/SceneName \"Lobby\"\r\n"});
    // Of the two carriage returns only one belongs to the line end, which leaves the other at the
    // end of the path.
    seeds.push_back({"carriage-returns-in-a-path", "click Canvas/Ok\r\r\n"});
    return seeds;
}

}  // namespace fuzzing
