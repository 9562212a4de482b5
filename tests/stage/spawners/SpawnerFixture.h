#pragma once
// A battle world for monster spawners: the shipped tables and monster templates, a
// world manager with its monster container, a UI hub with its clock, a zone root
// whose row the test sets, and ground with its navigation mesh. Frames last 0.01 s.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Random.h"
#include "engine/nav/NavScene.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/object/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Graphics.h"
#include "player/DataManager.h"
#include "skills/SkillTypes.h"
#include "stage/GameManager.h"
#include "stage/ItemManager.h"
#include "stage/MainUpdate.h"
#include "stage/Spawner.h"
#include "stage/ZoneInit.h"
#include "stage/ZoneManager.h"
#include "stage/ZoneParam.h"
#include "tests/player/PlayerRootFixture.h"
#include "ui/UIManager.h"
#include "units/MonsterControl.h"
#include "units/MonsterParams.h"
#include "units/UnitTypes.h"

namespace spawnertest {

inline constexpr float kFrame = 0.01f;

class SpawnerFixture : public playertest::PlayerRootFixture {
protected:
    // The zone table the test gives; every other table is the shipped one.
    virtual std::string ZoneTable() const { return R"({"zones":[{"id":10101,"type":4,"scene":"Zone_101_01"}]})"; }
    std::optional<std::string> Table(std::string_view path) override {
        if (path == "tables/zone_table") return ZoneTable();
        return engine::Resources::LoadText(path);
    }
    void SetUp() override {
        savedRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        PlayerRootFixture::SetUp();
        engine::RegisterEngineTypes();
        RegisterUnitTypes();
        RegisterSkillTypes();
        RegisterStageTypes();
        engine::Random::SetSource(&random);
        host->SetFrameDelta(kFrame);
        Data().SetCurrentPlayType(ZonePlayType::Adventure);
        Data().InitSpecParams();
        Data().SetCurrentZoneSpec(3, 1);
        engine::SceneObject* o = engine::SceneObject::Create("GameManager");
        o->SetActive(false);
        world = o->AddComponent<GameManager>();
        world->uType = GameManager::UseType::Test;
        world->monContainer = engine::SceneObject::Create("monContainer");
        world->effContainer = engine::SceneObject::Create("effContainer");
        world->movingPointer = engine::SceneObject::Create("movingPointer");
        world->unitContainer = engine::SceneObject::Create("unitContainer");
        engine::SceneObject::Create("ItemManager")->AddComponent<ItemManager>();
        o->SetActive(true);
        // The zone root stays asleep: the test sets its row by hand.
        engine::SceneObject* root = engine::SceneObject::Create("ZoneRoot");
        root->SetActive(false);
        zone = root->AddComponent<ZoneParam>();
        zoneRoot = root->AddComponent<ZoneInit>();
        zoneRoot->param = zone;
        world->SetCurZoneBase(zoneRoot);
        if (WithGround()) MakeGround();
        host->RunFrame();
    }
    // Monsters walk: a field of ground with its navigation mesh around the origin.
    virtual bool WithGround() const { return true; }
    void MakeGround() {
        engine::SceneObject* ground = engine::SceneObject::Create("Terrain");
        ground->SetLayer(engine::kGroundLayer);
        ground->SetPosition({0.0f, 100.0f, 0.0f});
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->center = {0.0f, -0.5f, 0.0f};
        box->size = {200.0f, 1.0f, 200.0f};
        ground->AddComponent<engine::NavMeshArea>();
        engine::NavScene::For(host->GetWorld()).BuildFromScenes();
    }
    void TearDown() override {
        // A spawner at work logs no error. The monsters' skill effect templates are not
        // authored yet: their loads are logged and left out here.
        int errors = 0;
        for (const engine::LogEntry& e : capture.Entries()) {
            const bool effect = e.text.find("Resource not found: Effect/skill/") != std::string::npos;
            errors += e.level == engine::LogLevel::Error && !effect ? 1 : 0;
        }
        EXPECT_EQ(errors, 0) << capture.Joined();
        GameManager::instance = nullptr;
        UIManager::instance = nullptr;
        ItemManager::instance = nullptr;
        engine::Random::SetSource(nullptr);
        PlayerRootFixture::TearDown();
        engine::Templates::UnloadAll();
        engine::Resources::SetRoot(savedRoot);
    }

    // A spawner of kind T at `at`, set up at the next frame.
    template <class T>
    T& Make(glm::vec3 at = {0.0f, 100.0f, 0.0f}, engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = engine::SceneObject::Create("Spawner", parent);
        o->SetPosition(at);
        return *o->AddComponent<T>();
    }
    static MonsterControl* Control(const engine::Ref<engine::SceneObject>& mon) {
        return mon ? mon->GetComponent<MonsterControl>() : nullptr;
    }
    // The monster dies and is removed, as its own death routine ends.
    static void Kill(engine::SceneObject* mon) {
        MonsterControl* control = mon->GetComponent<MonsterControl>();
        if (MonsterParams* params = mon->GetComponent<MonsterParams>()) params->isDead = true;
        control->CheckCore();
        control->RemoveMe();
    }
    // The first defense stage as current, with a hidden hub whose clock the tides read.
    static MainUpdate* OpenFirstDefenseStage() {
        ZoneManager& zm = *GameInstance::ZoneManager();
        zm.SetCurrentZoneID(60101);
        zm.curDefDatas[0] = DefenseZoneData{601, 60101, 1, 1, 3, 30, 0, 4};
        zm.SetCurrentDefenseData(0);
        engine::SceneObject* hubObject = engine::SceneObject::Create("UIManager");
        hubObject->SetActive(false);
        UIManager::instance = hubObject->AddComponent<UIManager>();
        engine::SceneObject* clockObject = engine::SceneObject::Create("MainUpdate");
        clockObject->SetActive(false);
        MainUpdate* clock = clockObject->AddComponent<MainUpdate>();
        clock->startDelayCountT = engine::SceneObject::Create("startDelayCountT", clockObject)->AddComponent<engine::Text>();
        UIManager::instance->mu = clock;
        return clock;
    }
    static std::vector<bool> Shown(const Spawner& sp) {
        std::vector<bool> out;
        for (const auto& mon : sp.monsters) out.push_back(mon && mon->ActiveSelf());
        return out;
    }

    engine::ScriptedRandom random;
    std::string savedRoot;
    GameManager* world = nullptr;
    ZoneInit* zoneRoot = nullptr;
    ZoneParam* zone = nullptr;
};

}  // namespace spawnertest
