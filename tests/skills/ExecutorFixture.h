/*
 * Gives skill tests a small world to fight in. SetUp puts the scripted random source and the world
 * manager into their global places, and TearDown clears both before the base fixture ends. Unit
 * builds a target with its parts, and Attacker extends one with a SkillDefault that is ready to
 * strike. Tests read the outcome from the parts held in each Fighter.
 */
#pragma once
// An attacker with its executor and a few units around it, with real colliders so the
// area hits run the physics queries; a world manager with an effect container; a
// scripted random source.
#include <string>

#include <glm/vec3.hpp>

#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "skills/SkillDefault.h"
#include "stage/GameManager.h"
#include "tests/units/UnitPartsFixture.h"
#include "units/CharacterParams.h"
#include "units/ConditionHandler.h"
#include "units/UnitFSM.h"

namespace skilltest {

// Plain pointers to the parts of one unit, owning none of them. The skill stays null unless
// Attacker made the unit.
struct Fighter {
    engine::SceneObject* object = nullptr;
    CharacterParams* stats = nullptr;
    UnitFSM* fsm = nullptr;
    ConditionHandler* conditions = nullptr;
    SkillDefault* skill = nullptr;
};

class ExecutorFixture : public unittest::UnitPartsFixture {
protected:
    void SetUp() override {
        UnitPartsFixture::SetUp();
        // The source points at a member of this fixture, so it must be taken out again before the
        // fixture is gone.
        engine::Random::SetSource(&draws);
        engine::SceneObject* w = engine::CreateObject("GameManager");
        container = engine::CreateObject("effContainer");
        world = w->AddComponent<GameManager>();
        world->effContainer = container;
        GameManager::instance = world;
    }
    void TearDown() override {
        engine::Random::SetSource(nullptr);
        GameManager::instance = nullptr;
        UnitPartsFixture::TearDown();
    }

    Fighter Unit(const std::string& tag, glm::vec3 at, UnitFSM::UnitType type = UnitFSM::UnitType::Monster) {
        Fighter f;
        f.object = engine::CreateObject(tag + "Unit");
        f.object->SetTag(tag);
        f.object->SetPosition(at);
        auto* capsule = f.object->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 2.0f;
        f.stats = f.object->AddComponent<CharacterParams>();
        f.stats->curHp = f.stats->maxHp = 1000;
        f.stats->unitVar = 2;
        f.fsm = f.object->AddComponent<UnitFSM>();
        f.fsm->uType = type;
        f.conditions = f.object->AddComponent<ConditionHandler>();
        return f;
    }
    // The attacker at the origin: two blows per attack, its executor set up.
    Fighter Attacker(UnitFSM::UnitType type = UnitFSM::UnitType::Player, float atkImpact = 0.0f) {
        // A monster attacker carries the Enemy tag, and any other type the Player tag.
        Fighter a = Unit(type == UnitFSM::UnitType::Monster ? "Enemy" : "Player", {0, 0, 0}, type);
        a.stats->atkCount = 2;
        a.stats->atkImpact = atkImpact;
        a.skill = a.object->AddComponent<SkillDefault>();
        // The new parts get one frame to start before Init runs. Units the test made earlier pass
        // through that frame too.
        host->RunFrame();
        a.skill->Init(type);
        return a;
    }
    // Damage taken since the unit was made, added up over all blows.
    static int Lost(const Fighter& f) { return f.stats->maxHp - f.stats->curHp; }

    engine::ScriptedRandom draws;
    GameManager* world = nullptr;
    engine::SceneObject* container = nullptr;
};

}  // namespace skilltest
