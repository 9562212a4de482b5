/*
 * Builds players and monsters that can be driven without real effects, loot or spawning, and notes
 * what their controls ask for. Make assembles the object and its components, a test may then
 * adjust the stats, and Ready loads the control and runs a frame. Calls to skills, spawners and
 * the item manager land in plain lists that the test reads afterwards. The managers, the random
 * source and the time scale are shared outside the fixture, so TearDown puts them back before the
 * base is taken down.
 */
#pragma once
// Fighting units for the control tests: a capsule, stats with plain numbers, the
// control and a skill executor that records what is handed to it; a world manager
// with a recording drop manager; a scripted random source.
#include <string>
#include <vector>

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "skills/SkillDefault.h"
#include "stage/GameManager.h"
#include "stage/ItemManager.h"
#include "stage/Spawner.h"
#include "stage/UnitSpawner.h"
#include "tests/units/UnitPartsFixture.h"
#include "units/MonsterControl.h"
#include "units/MonsterParams.h"
#include "units/PlayerControl.h"
#include "units/PlayerParams.h"

namespace unittest {

// The launching overrides run the real SkillDefault first and then note the call, so its behaviour
// stays in place. SetPassiveAction is the exception: it only records.
class RecordingSkill : public SkillDefault {
public:
    struct Passive {
        engine::SceneObject* target;
        float knockRange;
    };
    void SetDefaultAttack(engine::SceneObject* target, float speed, const DamageData& damage) override {
        SkillDefault::SetDefaultAttack(target, speed, damage);
        defaults.push_back(target);
    }
    void SetSkillA(engine::SceneObject* target, float speed, const DamageData& damage, int32_t index) override {
        SkillDefault::SetSkillA(target, speed, damage, index);
        launched.push_back("A");
    }
    void SetSkillSelfAttack(float speed, const DamageData& damage, int32_t index) override {
        SkillDefault::SetSkillSelfAttack(speed, damage, index);
        launched.push_back("self");
    }
    void SetSkillSelfRange(engine::SceneObject* target, float speed, const DamageData& damage,
                           int32_t index) override {
        SkillDefault::SetSkillSelfRange(target, speed, damage, index);
        launched.push_back("range");
    }
    void SetBuffTarget(const DamageData& damage, int32_t effectId) override {
        SkillDefault::SetBuffTarget(damage, effectId);
        launched.push_back("buff " + std::to_string(damage.buffStep));
    }
    void SetPassiveAction(engine::SceneObject* target, const DamageData& damage) override {
        // cData may be null here. The range is then stored as -1, which keeps a hit without
        // condition data apart from one with a knock range of 0.
        passives.push_back({target, damage.cData ? damage.cData->knockRange : -1.0f});
    }
    std::vector<engine::SceneObject*> defaults;
    // The different launches share one list, so a test can check their order too. A buff carries
    // its step in the text, for example "buff 2".
    std::vector<std::string> launched;
    std::vector<Passive> passives;
};

// Neither override calls the base, so removing a monster or checking the base attack changes
// nothing but these records.
class RecordingSpawner : public Spawner {
public:
    void RemoveMonster(int32_t spawnId) override { removed.push_back(spawnId); }
    void CheckBaseAttack() override { ++baseAttacks; }
    std::vector<int32_t> removed;
    int baseAttacks = 0;
};

class RecordingUnitSpawner : public UnitSpawner {
public:
    void RemoveCompanion(engine::SceneObject* unit) override { removed.push_back(unit); }
    std::vector<engine::SceneObject*> removed;
};

// The three kinds of drop go into one list as text, which keeps their order: "rush 7", "item 3/2"
// for index 3 at step 2, "mimic 4". Nothing is placed in the world, and the position is not kept.
class RecordingItems : public ItemManager {
public:
    void DropRushItem(glm::vec3, int32_t unitId) override { drops.push_back("rush " + std::to_string(unitId)); }
    void DropItemToPosition(glm::vec3, int32_t index, int32_t step) override {
        drops.push_back("item " + std::to_string(index) + "/" + std::to_string(step));
    }
    void DropMimicItem(glm::vec3, int32_t index) override { drops.push_back("mimic " + std::to_string(index)); }
    std::vector<std::string> drops;
};

// Plain pointers to one object and its components, so that tests need no lookups. They are null
// until Make fills them and must not be used once the object is destroyed.
template <class Stats, class Control>
struct Fighter {
    engine::SceneObject* object = nullptr;
    Stats* stats = nullptr;
    Control* control = nullptr;
    RecordingSkill* skill = nullptr;
};

using PlayerUnit = Fighter<PlayerParams, PlayerControl>;
using MonsterUnit = Fighter<MonsterParams, MonsterControl>;

class ControlFixture : public UnitPartsFixture {
protected:
    void SetUp() override {
        UnitPartsFixture::SetUp();
        engine::Random::SetSource(&draws);
        engine::SceneObject* w = engine::CreateObject("GameManager");
        world = w->AddComponent<GameManager>();
        items = w->AddComponent<RecordingItems>();
        // The managers are reached through static pointers. They are set here to the recording
        // ones, so drops end up in the list.
        ItemManager::instance = items;
        GameManager::instance = world;
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        GameManager::instance = nullptr;
        ItemManager::instance = nullptr;
        // The time scale outlives a test. A test that slows or stops time would otherwise change
        // the frame times of the next one.
        engine::Time::SetTimeScale(1.0f);
        UnitPartsFixture::TearDown();
    }

    template <class Stats, class Control>
    Fighter<Stats, Control> Make(const std::string& tag, glm::vec3 at) {
        Fighter<Stats, Control> f;
        engine::SceneObject* o = engine::CreateObject(tag + "Unit");
        f.object = o;
        o->SetTag(tag);
        o->SetPosition(at);
        auto* capsule = o->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2.0f;
        f.stats = o->AddComponent<Stats>();
        // Round numbers keep expected results easy to work out. A test that needs others changes
        // them before Ready.
        f.stats->curHp = f.stats->maxHp = 1000;
        f.stats->atkPower = 300;
        f.stats->atkSpeed = 1.0f;
        f.stats->attackRange = 1.5f;
        f.stats->atkCount = 3;
        f.stats->element = 1;
        f.skill = o->AddComponent<RecordingSkill>();
        // The control comes last, when collider, stats and skill are already on the object.
        f.control = o->AddComponent<Control>();
        return f;
    }
    PlayerUnit Player(glm::vec3 at = {0, 0, 0}) {
        PlayerUnit u = Make<PlayerParams, PlayerControl>("Player", at);
        u.stats->pType = PlayerParams::PlayType::Attack;
        return u;
    }
    MonsterUnit Monster(glm::vec3 at = {0, 0, 0}) {
        // Monsters carry the tag "Enemy", not their type name, and the object is therefore called
        // "EnemyUnit".
        MonsterUnit u = Make<MonsterParams, MonsterControl>("Enemy", at);
        u.stats->pType = MonsterParams::PlayType::Attack;
        return u;
    }
    // Loads the unit and lets the stats wake, as the loaders and the first frame do.
    template <class F>
    void Ready(F& f) {
        f.control->LoadStatus();
        host->RunFrame();
    }

    engine::ScriptedRandom draws;
    GameManager* world = nullptr;
    RecordingItems* items = nullptr;
};

}  // namespace unittest
