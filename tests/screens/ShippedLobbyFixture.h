#pragma once
// The lobby scene as shipped, read with the shipped tables: the panels at the paths a
// player and the scripts reach them by.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "flow/LoadingSceneManager.h"
#include "flow/TitleManager.h"
#include "skills/SkillTypes.h"
#include "stage/GameManager.h"
#include "tests/support/ProductionLinks.h"
#include "tests/ui/UiFixture.h"
#include "units/UnitTypes.h"

namespace screentest {

inline std::string ShippedPath(std::string_view relative) {
    return std::string(SCREENS_SOURCE_DIR) + "/resources/" + std::string(relative);
}

class ShippedLobbyFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The rest of the client's types, as the client registers them.
        RegisterFlowTypes();
        RegisterTitleTypes();
        RegisterUnitTypes();
        RegisterSkillTypes();
        RegisterStageTypes();
        // The plain fixture's tables leave lines of their own.
        log.Clear();
        auto contents = std::make_unique<ContentsManager>();
        contents->SetTextLoader([](std::string_view path) -> std::optional<std::string> {
            return engine::Files::ReadAllText(ShippedPath(std::string(path) + ".json"));
        });
        contents->Start();
        root->contentsManager = std::move(contents);
        engine::SceneManager::Reset();
        savedRoot = engine::Resources::Root();
        engine::Resources::SetRoot(ShippedPath(""));
        Data().InitialData();
        host->AddFrameStartHook(&engine::SceneManager::Tick);
        SetOffline(true);
        SkipLobbyTutorial();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
        Frames(2);
        hub = UIManager::instance.Get();
        ASSERT_NE(hub, nullptr);
    }
    void TearDown() override {
        UiFixture::TearDown();
        engine::SceneManager::Reset();
        engine::Resources::SetRoot(savedRoot);
    }

    // Nothing the lobby or its panels did logged an error.
    void ExpectNoErrors() { EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Joined(); }

    // The ids of the language's shipped text table.
    static std::set<int32_t> ShippedTextIds(std::string_view lang);
    // Every id has a row in each shipped language.
    static void ExpectShippedInEveryLanguage(const std::vector<int32_t>& ids);

    std::string savedRoot;
    testsupport::ProductionLinks productionLinks;
    engine::LogCapture log;
};

}  // namespace screentest
