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

std::string SourceFile(std::string_view path) {
    return engine::Files::ReadAllText(std::string(FARM_SOURCE_DIR) + "/" + std::string(path)).value_or("");
}

std::string Joined(const std::vector<std::string>& records) {
    std::string input;
    for (const std::string& record : records) input += (input.empty() ? "" : std::string(1, '\0')) + record;
    return input;
}

// The login chain's answers, the player named `nick`.
std::string LoginChain(const char* nick) {
    WWWPacketLoadUserRes loadUser = testsupport::DefaultAnswer<WWWPacketLoadUserRes>();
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

std::string OfflineFile(const UserData& tree) {
    return engine::json::Write(tree, engine::json::Style::Indented, engine::json::LineEnd::CrLf);
}

// The files of a source folder, sorted so that seed names are stable.
std::vector<std::filesystem::path> FolderFiles(std::string_view folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(FARM_SOURCE_DIR) + "/" + std::string(folder), ec)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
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
    seeds.push_back({"load-user-refused", AnswerRecord("load-user", R"({"err":7})")});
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
    seeds.push_back({"every-step",
                     "# one of each\r\nwait 30 frames\r\nwait 1.5 seconds\r\nclick Canvas/Login/Guest\r\ntap Farm/Tree\r\n"
                     "drag 100 200 300.5 -4\r\ntype \"Canvas/Nick Input\" \"Farmer \\\"Joe\\\"\\n2\"\r\n"
                     "expect Canvas/SceneName \"Lobby\"\r\n"});
    seeds.push_back({"carriage-returns-in-a-path", "click Canvas/Ok\r\r\n"});
    return seeds;
}

}  // namespace fuzzing
