#pragma once
// The application root with a battle or lobby scene built in code: a world manager,
// a drop manager, and a UI hub with its six stars, debug line and a fake deck panel.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/render/Camera.h"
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
    // A collider box; the physics scene sees it at once.
    engine::SceneObject* Box(const std::string& name, glm::vec3 at, glm::vec3 size, const char* tag, int layer) {
        engine::SceneObject* o = engine::SceneObject::Create(name);
        o->SetPosition(at);
        o->SetTag(tag);
        o->SetLayer(layer);
        o->AddComponent<engine::BoxCollider>()->size = size;
        engine::Physics::SyncTransforms();
        return o;
    }
    // The main camera looking straight down from height 150 over a square of ground
    // (tagged "Terrain") at height 100 with a navigation mesh; returns the camera.
    engine::SceneObject* MakeTopDownField(const std::string& groundName, float side) {
        engine::SceneObject* camera = engine::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->SetPosition({0, 150, 0});
        camera->SetEulerAngles({90, 0, 0});
        camera->AddComponent<engine::Camera>();
        engine::SceneObject* ground = Box(groundName, {0, 99.5f, 0}, {side, 1, side}, "Terrain", engine::kGroundLayer);
        ground->AddComponent<engine::NavMeshArea>();
        EXPECT_TRUE(engine::NavScene::For(host->GetWorld()).BuildFromScenes());
        return camera;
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
