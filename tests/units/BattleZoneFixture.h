#pragma once
// A small battle zone for the decision tests: a 40 x 40 ground named "Terrain" on the
// "Ground" layer with its top at y = 100 and a built navigation mesh, a wall across
// x = 0 from z = -6 to 6, and a pool of water 0.3 deep around (12, 100, 12). Units
// stand on their side's layer; the movers get a navigation agent.
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/physics/Layers.h"
#include "tests/units/ControlFixture.h"

namespace unittest {

class BattleZoneFixture : public ControlFixture {
protected:
    static constexpr float kGround = 100.0f;

    void SetUp() override {
        ControlFixture::SetUp();
        terrain = Block("Terrain", {0, kGround - 0.5f, 0}, {40, 1, 40}, engine::kGroundLayer, true);
        wall = Block("Obstacle", {0, kGround + 1.5f, 0}, {1, 3, 12}, engine::kDefaultLayer, false);
        wall->SetTag("Obstacle");
        engine::SceneObject* water = engine::CreateObject("Water");
        water->SetPosition({12, kGround, 12});
        water->SetLayer(engine::kWaterLayer);
        auto* pool = water->AddComponent<engine::BoxCollider>();
        pool->size = {6, 0.6f, 6};
        pool->isTrigger = true;  // units wade in it
        ASSERT_TRUE(engine::NavScene::For(host->GetWorld()).BuildFromScenes());
    }

    engine::SceneObject* Block(const std::string& name, glm::vec3 at, glm::vec3 size, int layer, bool walkable) {
        engine::SceneObject* o = engine::CreateObject(name);
        o->SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<engine::BoxCollider>()->size = size;
        o->AddComponent<engine::NavMeshArea>()->walkable = walkable;
        return o;
    }

    static glm::vec3 At(float x, float z) { return {x, kGround, z}; }

    // Ranges as a battle unit of that kind has them; loaded.
    template <class F>
    void Arm(F& f, float sight, float speed, bool walker) {
        f.stats->sightRange = sight;
        f.stats->moveSpeed = speed;
        f.object->SetLayer(f.object->CompareTag("Player") ? engine::kPlayerLayer : engine::kEnemyLayer);
        if (walker) f.object->template AddComponent<engine::NavAgent>()->radius = 0.4f;
        Ready(f);
    }
    PlayerUnit Companion(glm::vec3 at, float sight = 8.0f, float speed = 0.0f) {
        PlayerUnit u = Player(at);
        u.control->uType = UnitFSM::UnitType::Companion;
        Arm(u, sight, speed, speed > 0.0f);
        return u;
    }
    MonsterUnit Enemy(glm::vec3 at, float sight = 8.0f, float speed = 0.0f) {
        MonsterUnit u = Monster(at);
        Arm(u, sight, speed, speed > 0.0f);
        return u;
    }
    // A companion that takes no decisions of its own: something to chase or flee.
    PlayerUnit Target(glm::vec3 at) {
        PlayerUnit t = Companion(at);
        t.control->isLock = true;
        return t;
    }
    static float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }
    static int StateOf(const UnitFSM* u) { return u->stateHandler->GetCurrentStateId(); }
    static constexpr int Id(UnitFSM::State s) { return static_cast<int>(s); }

    engine::SceneObject* terrain = nullptr;
    engine::SceneObject* wall = nullptr;
};

}  // namespace unittest
