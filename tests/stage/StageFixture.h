#pragma once
// The application root with a battle or lobby scene built in code: a world manager,
// a drop manager, and a UI hub with its six stars, debug line and a fake deck panel.
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/SceneObject.h"
#include "engine/ui/Graphics.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"
#include "stage/ItemManager.h"
#include "stage/MainUpdate.h"
#include "tests/player/PlayerRootFixture.h"
#include "tests/stage/StageFakes.h"
#include "ui/StageClearStar.h"
#include "ui/UIManager.h"
#include "units/CharacterParams.h"

namespace stagetest {

inline constexpr const char* kTexts = R"({"textList":[
  {"id":1019,"type":0,"value":["GO!"]},
  {"id":1020,"type":0,"value":["A big wave is coming!"]}]})";

class StageFixture : public playertest::PlayerRootFixture {
protected:
    std::optional<std::string> Table(std::string_view path) override {
        if (path.starts_with("tables/text_table")) return std::string(kTexts);
        if (path == "tables/zone_table") return std::string(R"({"zones":[{"id":901,"scene":"Farm_901"}]})");
        return std::nullopt;
    }
    void SetUp() override {
        PlayerRootFixture::SetUp();
        RegisterStageTypes();
        host->SetFrameDelta(0.25f);
        Data().SetCurrentPlayType(ZonePlayType::Adventure);
    }
    void TearDown() override {
        GameManager::instance = nullptr;
        UIManager::instance = nullptr;
        ItemManager::instance = nullptr;
        PlayerRootFixture::TearDown();
    }

    // The hub of a battle scene; its deck panel is a fake.
    UIManager& MakeHub() {
        engine::SceneObject* o = engine::SceneObject::Create("UIManager");
        hub = o->AddComponent<UIManager>();
        hub->clearStars.resize(6);
        for (size_t i = 0; i < hub->clearStars.size(); ++i) {
            hub->clearStars[i] = engine::SceneObject::Create("star" + std::to_string(i), o)->AddComponent<StageClearStar>();
        }
        hub->activeUnitNumT = engine::SceneObject::Create("activeUnitNumT", o)->AddComponent<engine::Text>();
        deck = engine::SceneObject::Create("Inventory", o)->AddComponent<FakeInventory>();
        hub->inven = deck;
        return *hub;
    }
    // A world manager of that use type, with a moving pointer, an input manager and
    // a unit container; its scene start runs at the next frame.
    GameManager& MakeWorld(GameManager::UseType type) {
        engine::SceneObject* o = engine::SceneObject::Create("GameManager");
        o->SetActive(false);
        gm = o->AddComponent<GameManager>();
        gm->uType = type;
        gm->movingPointer = engine::SceneObject::Create("movingPointer");
        gm->unitContainer = engine::SceneObject::Create("unitContainer");
        gm->clkm = engine::SceneObject::Create("ClickManager")->AddComponent<ClickManager>();
        drops = engine::SceneObject::Create("ItemManager")->AddComponent<ItemManager>();
        o->SetActive(true);
        return *gm;
    }
    // A unit with the behaviour and stats components.
    FakeUnit& MakeUnit(const std::string& name, const std::string& tag, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = engine::SceneObject::Create(name, parent);
        o->SetTag(tag);
        o->AddComponent<CharacterParams>();
        return *o->AddComponent<FakeUnit>();
    }

    UIManager* hub = nullptr;
    FakeInventory* deck = nullptr;
    GameManager* gm = nullptr;
    ItemManager* drops = nullptr;
};

}  // namespace stagetest
