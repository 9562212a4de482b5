/*
 * Builds complete units in code, so their parts can be tested together without a template or any
 * game table. SetUp starts the application root and registers the component types; MakeUnit then
 * creates the body, calls MakeEffector and MakeInfo, and joins the parts through their pointers.
 * Those two helpers store what they built in the TestUnit they are given, so the links to the
 * display and the effects are made after them. The objects live in the scene, and TestUnit holds
 * plain pointers to them.
 */
#pragma once
// The application root with the game's component types at a fixed frame time, and a
// builder for a unit object with its model, effect holder and head-up display wired as
// a unit template wires them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Graphics.h"
#include "skills/SkillTypes.h"
#include "tests/player/PlayerRootFixture.h"
#include "ui/UITypes.h"
#include "units/CharacterParams.h"
#include "units/UnitAni.h"
#include "units/UnitEffector.h"
#include "units/UnitFSM.h"
#include "units/UnitInfo.h"
#include "units/UnitTypes.h"

namespace unittest {

// The parts of one built unit.
struct TestUnit {
    // The capsule, stats and fsm sit on this object and the other parts hang below it, so
    // destroying it leaves the pointers here dangling.
    engine::SceneObject* object = nullptr;
    engine::CapsuleCollider* capsule = nullptr;
    CharacterParams* stats = nullptr;
    UnitFSM* fsm = nullptr;
    engine::SceneObject* model = nullptr;
    engine::Animator* animator = nullptr;
    UnitAni* ani = nullptr;
    UnitEffector* effector = nullptr;
    UnitInfo* info = nullptr;
};

class UnitPartsFixture : public playertest::PlayerRootFixture {
protected:
    // Every table request is answered with nothing, so a unit's numbers come from MakeUnit and the
    // components' defaults.
    std::optional<std::string> Table(std::string_view) override { return std::nullopt; }
    void SetUp() override {
        // Set before the base SetUp, so that anything it loads is already looked up in the source
        // tree.
        engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
        PlayerRootFixture::SetUp();
        host->SetFrameDelta(0.02f);
        engine::RegisterEngineTypes();
        RegisterUnitTypes();
        RegisterSkillTypes();
        RegisterUITypes();
        // Comes last, so messages from the start-up do not count in a test's log checks.
        capture.Clear();
    }

    static engine::ParticleSystem* Effect(engine::SceneObject* parent, const std::string& name) {
        engine::SceneObject* o = engine::CreateObject(name, parent);
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        // Too late for the first wake, which Stop undoes, but it keeps the effect quiet if its
        // object wakes again later.
        ps->playOnAwake = false;
        ps->Stop();  // it woke (and played) when it was added
        return ps;
    }

    // A unit at `at` with a capsule of height h and radius r, two body renderers, every
    // effect of the holder and a full head-up display.
    TestUnit MakeUnit(glm::vec3 at = {0, 0, 0}, float h = 2.0f, float r = 0.5f) {
        TestUnit u;
        u.object = engine::CreateObject("Unit");
        u.object->SetPosition(at);
        u.capsule = u.object->AddComponent<engine::CapsuleCollider>();
        u.capsule->height = h;
        u.capsule->radius = r;
        u.stats = u.object->AddComponent<CharacterParams>();
        u.stats->moveSpeed = 3.0f;
        u.fsm = u.object->AddComponent<UnitFSM>();
        u.fsm->uType = UnitFSM::UnitType::Companion;

        u.model = engine::CreateObject("Model", u.object);
        u.animator = u.model->AddComponent<engine::Animator>();
        for (int i = 0; i < 7; ++i) {
            engine::AnimationClipInfo clip;
            clip.name = "clip" + std::to_string(i);
            clip.value = i;
            // Each clip has its own value and length, from 0.5 s for clip0 to 0.5 + 0.25 × 6 = 2 s
            // for clip6, so a test can tell from the time which one ran.
            clip.length = 0.5f + 0.25f * static_cast<float>(i);
            u.animator->clips.push_back(clip);
        }
        // Added once the clips are in the animator, so they are there when this component wakes.
        u.ani = u.model->AddComponent<UnitAni>();
        for (const char* name : {"Body", "Hat"}) {
            auto* body = engine::CreateObject(name, u.model)->AddComponent<engine::SkinnedMeshRenderer>();
            body->color = {0.8f, 0.7f, 0.6f, 1.0f};
        }
        u.fsm->myAni = u.ani;

        MakeEffector(u);
        MakeInfo(u);
        // u.info and u.effector are null until the two calls above have filled them, so these
        // links cannot be made earlier.
        u.stats->uInfo = u.info;
        u.fsm->myParam = u.stats;
        u.fsm->uEffect = u.effector;
        return u;
    }

    static void MakeEffector(TestUnit& u) {
        engine::SceneObject* holder = engine::CreateObject("Effector", u.object);
        auto* e = holder->AddComponent<UnitEffector>();
        e->bulletTr = engine::CreateObject("bulletTr", holder);
        e->bulletTr->SetLocalPosition({0.0f, 3.0f, 0.0f});
        // Each slot gets a particle system of its own, but they share the name "effect", so a test
        // has to tell them apart by the slot's pointer.
        for (UnitEffector::Effect* slot :
             {&e->hit, &e->criHit, &e->teleport, &e->getItem, &e->foot, &e->heal, &e->shield, &e->aroundEff,
              &e->ringBuff, &e->ringCurse, &e->despell, &e->buffTarget, &e->ice, &e->ccBurst, &e->stun,
              &e->poison, &e->curse, &e->blind, &e->slow, &e->downSight, &e->straitEff, &e->pointEff,
              &e->smashEff, &e->spinEff}) {
            *slot = Effect(holder, "effect");
        }
        // The names all differ, so a test can see which entry of a list was chosen.
        e->shieldMtls = {"shieldA", "shieldB", "shieldC"};
        e->aroundMtls = {"aura1", "aura2", "aura3", "aura4", "aura5", "aura6"};
        u.effector = e;
    }

    static void MakeInfo(TestUnit& u) {
        engine::SceneObject* canvas = engine::CreateObject("Info", u.object);
        auto* info = canvas->AddComponent<UnitInfo>();
        engine::SceneObject* bar = engine::CreateObject("hpBar", canvas);
        info->hpBack = engine::CreateObject("hpBack", bar)->AddComponent<engine::Image>();
        info->hpFront = engine::CreateObject("hpFront", bar)->AddComponent<engine::Image>();
        info->castBar = engine::CreateObject("castBar", canvas)->AddComponent<engine::Image>();
        engine::SceneObject* head = engine::CreateObject("head", canvas);
        head->SetLocalPosition({0.0f, 0.3f, 0.0f});
        info->nameT = engine::CreateObject("nameT", head)->AddComponent<engine::Text>();
        info->selectMark = engine::CreateObject("selectMark", canvas);
        info->bossMark = engine::CreateObject("bossMark", canvas);
        info->circleProjection = engine::CreateObject("circleProjection", canvas);
        engine::SceneObject* icon = engine::CreateObject("actionIcon", canvas);
        icon->SetActive(false);  // wired before it wakes, as a template is
        icon->SetLocalPosition({0.0f, 0.5f, 0.0f});
        info->actionIcon = icon->AddComponent<ActionIcon>();
        info->actionIcon->action = engine::CreateObject("action", icon)->AddComponent<engine::SpriteRenderer>();
        icon->SetActive(true);
        u.info = info;
    }
};

}  // namespace unittest
