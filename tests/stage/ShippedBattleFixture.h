#pragma once
// A battle as the client plays it: the shipped tables, templates and scenes, the battle
// scene loaded by name with a zone scene of the "zones" bundle on top, offline, frames of
// 1/60 s, the UI driver for the player's taps and drags, and on request the loopback
// game server.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/HttpRequest.h"
#include "core/CoreTypes.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiHost.h"
#include "flow/LoadingSceneManager.h"
#include "flow/TitleManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "server/HttpManager.h"
#include "skills/SkillTypes.h"
#include "stage/GridMainControl.h"
#include "stage/Inventory.h"
#include "tests/stage/StageFixture.h"
#include "tests/support/GameServer.h"
#include "ui/Slot.h"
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
        RegisterCoreTypes();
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
        if (game) HttpManager::ResetForNewRun();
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

    // Against the loopback game server: its answers decide fees, caps and totals.
    void GoOnline() {
        game = std::make_unique<testsupport::LoopbackGameServer>();
        SetOffline(false);
        engine::HttpClient::Shared().PollEachFrame(*host);
        ASSERT_TRUE(HttpManager::SetEntryAddress(game->EntryAddress()));
        ASSERT_TRUE(HttpManager::SetURL(game->BaseAddress()));
        // The answers come within the frames that wait for them.
        host->AddFrameStartHook([] { engine::HttpClient::Shared().Wait(2); });
    }

    // A player with the first avatar and empty decks.
    void MakePlayer() {
        User().userData = std::make_unique<UserData>();
        User().AddAvatar(1);
        User().SetDecks({});
    }

    // `count` plants of one unit in the first deck.
    void Deck(int32_t unitId, int count, int32_t exp, int8_t rank) {
        std::vector<int64_t> ids;
        for (int i = 0; i < count; ++i) {
            PlantData plant;
            plant.id = 1000001 + i;
            plant.unitId = unitId;
            plant.exp = exp;
            plant.rank = rank;
            ASSERT_TRUE(User().SetPlant(plant));
            ids.push_back(plant.id);
        }
        User().SetDeck(0, ids);
    }

    // One group of every filled card of the first page, dropped `ahead` metres past the
    // entrance.
    void DeployDeck(float ahead = 12.0f) {
        const engine::Camera* cam = engine::Camera::Main();
        ASSERT_NE(cam, nullptr);
        const glm::vec3 entrance = GameManager::instance->blockManager->Owner()->Position();
        const Inventory& deck = *UIManager::instance->inven;
        for (size_t i = 0; i < 10 && i < deck.unitButtons.size(); ++i) {
            engine::SceneObject* card = deck.unitButtons[i].Get();
            const Slot* slot = card->GetComponent<Slot>();
            if (!card->ActiveInHierarchy() || !slot || !slot->IsFilled()) continue;
            const glm::vec3 spot = entrance + glm::vec3(2.0f * static_cast<float>(i % 5) - 4.0f, 0.0f, ahead);
            const glm::vec3 drop = cam->WorldToScreenPoint(spot);
            const glm::vec2 from = card->GetComponent<engine::RectTransform>()->Screen().Center();
            driver.Drag(from, glm::vec2(drop));
            host->RunSeconds(0.3f);
        }
    }

    // Frames until the result shows, at most `seconds`.
    bool PlayToTheResult(float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60.0f); ++f) {
            host->RunFrame();
            if (UIManager::instance && UIManager::instance->GetShowResult()) return true;
        }
        return false;
    }

    // The countdown after the board's start, and the cards' forced cool time.
    void WaitForTheStart() { host->RunSeconds(6.0f); }

    std::string savedStreaming;
    std::unique_ptr<testsupport::LoopbackGameServer> game;
    engine::UiDriver driver{[this](int n) { host->RunFrames(n); }};
};

}  // namespace stagetest
