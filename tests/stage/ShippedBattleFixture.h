#pragma once
// A battle as the client plays it: the shipped tables, templates and scenes, the battle
// scene loaded by name with a zone scene of the "zones" bundle on top, offline, frames of
// 1/60 s, and the UI driver for the player's taps and drags.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Platform.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiHost.h"
#include "flow/LoadingSceneManager.h"
#include "flow/TitleManager.h"
#include "skills/SkillTypes.h"
#include "tests/stage/StageFixture.h"
#include "ui/UITypes.h"
#include "units/UnitTypes.h"

namespace stagetest {

class ShippedBattleFixture : public StageFixture {
protected:
    std::optional<std::string> Table(std::string_view path) override {
        return engine::Resources::LoadText(std::string(path));
    }
    void SetUp() override {
        engine::Resources::SetRoot(std::string(STAGE_SOURCE_DIR) + "/resources");
        StageFixture::SetUp();
        engine::RegisterEngineTypes();
        RegisterFlowTypes();
        RegisterTitleTypes();
        RegisterUITypes();
        RegisterUnitTypes();
        RegisterSkillTypes();
        engine::SceneManager::Reset();
        host->SetFrameDelta(1.0f / 60.0f);
        host->AddFrameStartHook(&engine::SceneManager::Tick);
        // Pointer input reaches the event system each frame, as on the client.
        engine::AttachUi(*host);
        savedStreaming = engine::AssetBundle::StreamingAssetsPath();
        engine::AssetBundle::SetStreamingAssetsPath(std::string(STAGE_SOURCE_DIR) + "/streaming");
        engine::AssetBundle::LoadFromFileAsync(engine::AssetBundle::StreamingAssetsPath() + "/zones");
        SetOffline(true);
        // The player-state start of a login: items, zones, stat tables.
        Data().Init();
    }
    void TearDown() override {
        engine::AssetBundle::UnloadAll();
        engine::SceneManager::Reset();
        engine::AssetBundle::SetStreamingAssetsPath(savedStreaming);
        StageFixture::TearDown();
    }

    // The battle scene, then the zone scene on top, as the loading flow loads them.
    void LoadBattle(const char* zoneScene) {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Main"));
        host->RunFrames(2);
        ASSERT_TRUE(engine::SceneManager::LoadScene(zoneScene, engine::LoadSceneMode::Additive));
        host->RunFrames(3);
        ASSERT_TRUE(GameManager::instance);
    }

    std::string savedStreaming;
    engine::UiDriver driver{[this](int n) { host->RunFrames(n); }};
};

}  // namespace stagetest
