/*
 * Starts the offline mode on a player file made of the input, then saves, loads and saves again
 * and compares the two states.
 */
#include "fuzz/OfflineFileHarness.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "core/GameInstance.h"
#include "engine/files/Files.h"
#include "engine/json/Fields.h"
#include "flow/TitleManager.h"
#include "fuzz/FuzzRoot.h"
#include "player/UserDataManager.h"

namespace fuzzing {
namespace {

// The tree as the next start would write it.
UserData SavedTree(UserDataManager& user) {
    user.SaveUserData();
    // Returned as a copy, so the first state stays as it was while InitUserData loads the second.
    return user.UserData() ? *user.UserData() : UserData{};
}

}  // namespace

void FuzzOfflineFile(std::string_view input) {
    FuzzRoot& root = FuzzRoot::Get(true);
    root.Reset();
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before the title reads it.
    std::ofstream(engine::Files::DataPath("user_data.json"), std::ios::binary)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
    root.Title().BeginOfflinePlay();
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user) return;
    UserData first = SavedTree(*user);
    user->InitUserData();
    UserData again = SavedTree(*user);
    // The input itself is not compared, so the start may repair or replace a broken file.
    if (again == first) return;
    std::fprintf(stderr, "offline file: the saved state loads back differently\nsaved:  %s\nloaded: %s\n",
                 engine::json::Write(first).c_str(), engine::json::Write(again).c_str());
    std::abort();
}

}  // namespace fuzzing
