/*
 * Builds the surroundings of each test and takes them down again. SetUp puts settings in a
 * temporary folder, starts the application root with a manual clock, loads the tables through
 * LoadTable and hands the manager empty user data. The helpers then set the level or network mode
 * and look at the saved file, all relying on a finished SetUp. TearDown releases things so that
 * nothing outlives what it points to.
 */
#include "tests/player/resources/PlayerStateFixture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/formulas/GameUtil.h"
#include "engine/files/Files.h"
#include "engine/prefs/Prefs.h"
#include "player/JsonSave.h"

namespace playertest {

namespace {

// The level-2 post grants gems; level 3 has none.
constexpr const char* kPosts = R"({"posts":[
  {"id":1,"type":0,"hostId":1050001,"hostface":1,"item":84,"num":30,"cap":2,"messageId":1050101},
  {"id":4,"type":10,"hostId":1050001,"hostface":1,"item":2,"num":1,"cap":10,"messageId":1050104}]})";

// Farm 901: level 2 adds four cells at 400 each.
constexpr const char* kGardens = R"({"gardens":[
  {"id":901001,"grids":[23,24,25],"pay":0},
  {"id":901002,"grids":[13,14,15,16],"pay":400}]})";

// The tests use 901 and 902 as farm ids and set stars on 10101.
constexpr const char* kZones = R"({"zones":[
  {"id":901,"index":0},{"id":902,"index":1},{"id":10101,"index":2}]})";

// Gives nothing when the file cannot be opened, but an empty string when it is empty.
std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Three tables come from the inline text above; the others are read from disk, so "tables/x"
// becomes resources/tables/x.json below the source folder. The environment variable takes
// precedence over the built-in folder.
std::optional<std::string> LoadTable(std::string_view path)
{
    if (path == "tables/post_table") return std::string(kPosts);
    if (path == "tables/garden_table") return std::string(kGardens);
    if (path == "tables/zone_table") return std::string(kZones);
    const char* dir = std::getenv("FARM_SOURCE_DIR");
    std::string root = dir ? dir : FARM_SOURCE_DIR_DEFAULT;
    // Drops everything up to the first slash. Without a slash, find returns npos, and npos + 1 is
    // 0, so the whole path is kept.
    std::string name(path.substr(path.find('/') + 1));
    return ReadFile(root + "/resources/tables/" + name + ".json");
}

}  // namespace

void PlayerStateTest::SetUp()
{
    engine::Log::SetStderr(false);
    savedDebug = DebugUtil::IsDebugBuild();
    DebugUtil::SetDebugBuild(false);
    GameUtil::MakeSeed();
    folder = std::make_unique<testsupport::TempDataFolder>();
    // The store lives inside the temporary folder, so the folder has to exist first.
    engine::Prefs::Open(folder->File("prefs.db"));
    GameInstance::ResetForNewRun();
    auto manual = std::make_unique<engine::ManualClock>(static_cast<double>(kNow), false);
    // The raw pointer is taken before ownership moves to the host. It stays usable for SetClock
    // only while the host lives.
    clock = manual.get();
    host = std::make_unique<engine::Host>(std::move(manual));
    GameInstance* root = GameInstance::Instance();
    ASSERT_NE(root, nullptr);
    auto contents = std::make_unique<ContentsManager>();
    // The loader has to be in place before Start, which reads the tables.
    contents->SetTextLoader(&LoadTable);
    // The inline tables need not agree with the rest of the shipped set.
    contents->Start();
    root->contentsManager = std::move(contents);
    ASSERT_NE(ContentsManager::Posts(), nullptr);
    ASSERT_NE(ContentsManager::Gardens(), nullptr);
    user = GameInstance::UserDataManager();
    ASSERT_NE(user, nullptr);
    user->userData = std::make_unique<UserData>();
    engine::Random::SetSource(&random);
    // Drops messages logged during start-up, so tests find only those of their own calls.
    capture.Clear();
}

void PlayerStateTest::TearDown()
{
    // The source points at a member of this fixture, so it is detached before the fixture goes
    // away.
    engine::Random::SetSource(nullptr);
    host.reset();
    GameInstance::ResetForNewRun();
    // The settings store is closed before its folder is removed.
    engine::Prefs::Close();
    folder.reset();
    DebugUtil::SetDebugBuild(savedDebug);
}

void PlayerStateTest::GoOffline()
{
    // The call below is a toggle, so without this check a second GoOffline would switch back
    // online.
    if (!GameInstance::IsOffline()) GameInstance::ToggleNetworkMode();
}

void PlayerStateTest::SetLevel(int32_t level)
{
    // Entry 0 belongs to level 1, so level must be at least 1; 0 would turn into a huge index. The
    // exp is written directly and nothing is saved.
    user->userData->player.exp = GameUtil::userLevelCaps[static_cast<size_t>(level - 1)];
}

bool PlayerStateTest::SavedFileExists() const
{
    return engine::Files::Exists(JsonSave::GetGameDataPath(SaveKey::USER_DATA));
}

void PlayerStateTest::RemoveSavedFile() const
{
    // The result is ignored, so it does not matter if no file exists.
    std::remove(JsonSave::GetGameDataPath(SaveKey::USER_DATA).c_str());
}

std::optional<UserData> PlayerStateTest::SavedTree() const
{
    std::optional<UserData> tree;
    JsonSave::LoadGameData(SaveKey::USER_DATA, tree);
    return tree;
}

}  // namespace playertest
