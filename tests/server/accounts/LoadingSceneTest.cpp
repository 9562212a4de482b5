/*
 * Follows a change of scene that goes by way of "Loading". LoadingSceneManager::LoadScene notes
 * the target and an optional extra scene in static fields, and the manager component in the
 * loading scene then fills the bar and hands over to the target. The tests watch the active scene
 * from frame to frame, for a normal target, a missing one and a damaged loading scene.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/object/World.h"
#include "stage/ZoneManager.h"
#include "tests/server/accounts/AccountsFixture.h"

using accountstest::AccountsTest;

namespace {

// Null when no manager exists, which the caller has to allow for.
LoadingSceneManager* LoadingComponent() {
    std::vector<LoadingSceneManager*> found = engine::FindObjectsOfType<LoadingSceneManager>();
    return found.empty() ? nullptr : found.front();
}

}  // namespace

TEST_F(AccountsTest, ReturningToTheTitleKeepsTheZoneManagersScene) {
    // The first value is there to be replaced: the call with an extra scene overwrites it, while
    // the later call without one empties only addNextScene.
    GameInstance::ZoneManager()->addScene = "farm_9001";
    LoadingSceneManager::LoadScene("Title", "zone_10101");
    EXPECT_EQ(GameInstance::ZoneManager()->addScene, "zone_10101");
    LoadingSceneManager::LoadScene("Title");
    EXPECT_EQ(LoadingSceneManager::nextScene, "Title");
    EXPECT_TRUE(LoadingSceneManager::addNextScene.empty());
    EXPECT_EQ(GameInstance::ZoneManager()->addScene, "zone_10101");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }));
}

// The fixture scenes load at once: the bar still climbs over several frames and is full
// before the next scene takes over.
TEST_F(AccountsTest, AnInstantLoadStillFillsTheBarBeforeActivation) {
    LoadingSceneManager::LoadScene("Lobby", "farm_9001");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }));
    std::vector<float> bar;
    // The limit of 500 frames ends the loop if the bar never finishes. The bar is sampled before
    // each frame runs, so the last sample is the state just before the next scene takes over.
    for (int frame = 0; frame < 500 && ActiveScene() == "Loading"; ++frame) {
        if (LoadingSceneManager* loading = LoadingComponent()) {
            bar.push_back(loading->BarValue());
            ASSERT_TRUE(loading->progressBar);
            EXPECT_EQ(loading->progressBar->value, loading->BarValue());
        }
        host->RunFrames(1);
    }
    EXPECT_EQ(ActiveScene(), "Lobby");
    // A bar that jumps from 0 to 1 leaves `between` at 0 and fails. Samples of 0, 0.2, 0.4, 0.6,
    // 0.8 and 1 would just pass, with six samples and four of them in between.
    ASSERT_GT(bar.size(), 5u);
    EXPECT_EQ(bar.back(), 1.0f);
    int between = 0;
    for (size_t i = 1; i < bar.size(); ++i) {
        EXPECT_GE(bar[i], bar[i - 1]);
        if (bar[i] > 0.0f && bar[i] < 1.0f) ++between;
    }
    EXPECT_GT(between, 3);
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Loading"), nullptr);
}

TEST_F(AccountsTest, ALoadOfAMissingSceneStaysOnTheLoadingScene) {
    LoadingSceneManager::LoadScene("NoSuchScene");
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Loading"; }));
    host->RunFrames(5);
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_TRUE(capture.Contains("no scene \"NoSuchScene\""));
}

// A loading scene that lost its root object (and with it the manager), only the manager,
// or its whole list of objects: the error names the file and the game goes on to the
// scene asked for.
TEST_F(AccountsTest, ALoadingSceneWithoutItsManagerIsLoggedAndSkipped) {
    // The targets alternate because the test starts on "Title" and each case ends on its own
    // target. With the same target twice in a row, the wait below would be met at once by the
    // scene already active.
    struct Case {
        const char* loading;
        const char* next;
    } cases[] = {
        {R"({"objects": [{"id": 2, "name": "Canvas", "components": []}]})", "Lobby"},
        {R"({"objects": [{"id": 1, "name": "LoadingScene", "components": []}]})", "Title"},
        {R"({"scene": []})", "Lobby"},
    };
    // The cases overwrite Loading.json, so they work on a copy in the test's folder; the two
    // target scenes are copied because the new root must hold them too.
    const std::filesystem::path root = std::filesystem::path(folder.Path()) / "resources";
    std::filesystem::create_directories(root / "scenes");
    for (const char* name : {"Lobby.json", "Title.json"}) {
        std::filesystem::copy_file(std::filesystem::path(ACCOUNTS_FIXTURE_DIR) / "scenes" / name, root / "scenes" / name);
    }
    engine::Resources::SetRoot(root.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loading);
        // The stream is a temporary: it is closed at the end of this statement, so the text is on
        // file before the load reads it. Opening it also empties the file of the case before.
        std::ofstream(root / "scenes/Loading.json") << c.loading;
        // Cleared for each case, or the error of an earlier one would satisfy the check.
        capture.Clear();
        LoadingSceneManager::LoadScene(c.next);
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == c.next; }));
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "scenes/Loading.json: no LoadingSceneManager"));
        host->RunFrames(2);
    }
    engine::Resources::SetRoot(std::string(ACCOUNTS_FIXTURE_DIR));
}
