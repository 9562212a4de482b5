/*
 * Checks what a unit shows to the player: damage numbers, hit and teleport effects, range circles,
 * body tints, icons and marks. Each test builds units from the parts fixture, calls one display
 * method and reads the result from the effect, decal or material it should have changed. Numbers
 * come from a small shared pool, and one-shot circles are copied into the game manager's effect
 * container, so both depend on managers reached through static pointers. Tables of cases put
 * values on both sides of a limit, and the last test calls the display methods on a unit without
 * any parts.
 */
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"
#include "tests/ui/NumberPool.h"
#include "tests/units/UnitPartsFixture.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"

namespace unittest {
namespace {

class UnitFSMDisplayTest : public UnitPartsFixture {
protected:
    void SetUp() override {
        UnitPartsFixture::SetUp();
        numbers = uitest::MakeNumberPool(4);
    }
    void TearDown() override {
        // The static pointers outlive a test, so both are cleared here; otherwise the next test
        // could find a manager that belonged to this one.
        ObjectManager::instance = nullptr;
        GameManager::instance = nullptr;
        UnitPartsFixture::TearDown();
    }

    // The numbers showing now.
    std::vector<NumbersRenderer*> Shown() const {
        // The pool reuses its blocks, so a number counts as showing when its block is active;
        // empty slots are skipped.
        std::vector<NumbersRenderer*> out;
        for (const auto& b : numbers->dBlocks) {
            if (b && b->ActiveSelf()) out.push_back(b->GetComponent<NumbersRenderer>());
        }
        return out;
    }

    ObjectManager* numbers = nullptr;
};

// A unit kind that takes core reports.
class CoreUnit : public UnitFSM {
public:
    std::vector<int> reports;

protected:
    // Records the amount instead of acting on it, which lets a test see exactly what
    // ReportCoreDamage passes on and what it holds back.
    void ReportCoreHp(int damage) override { reports.push_back(damage); }
};

TEST_F(UnitFSMDisplayTest, ShowDamageFollowsTheSetting) {
    struct Case {
        int status;
        bool shownWhenOn;
        bool shownWhenOff;
        bool healGlow;
    };
    // With the setting off, the statuses from -10 down to -19 still show a number; -9 and -20 lie
    // just outside that band and stay hidden. Of these statuses only 102 lights the heal effect.
    const Case cases[] = {
        {102, true, false, true},   {-10, true, true, false}, {-11, true, true, false}, {-19, true, true, false},
        {-20, true, false, false},  {-9, true, false, false}, {11, true, false, false}, {41, true, false, false},
        {20, true, false, false},
    };
    DataManager* data = GameInstance::DataManager();
    ASSERT_NE(data, nullptr);
    for (bool settingOn : {true, false}) {
        // The setting can only be flipped, not assigned, so it is read first and toggled just when
        // it differs from the wanted value.
        if (data->IsShowDamage() != settingOn) data->ToggleShowDamage();
        for (const Case& c : cases) {
            // A fresh unit for each case keeps a heal effect started by one status from being seen
            // in the next.
            TestUnit u = MakeUnit({1.0f, 0.0f, 2.0f});
            u.fsm->dmgPosOffset = {0.0f, 2.0f, 0.0f};
            host->RunFrame();
            // Counting the difference isolates this call from numbers that are already on the
            // screen.
            const size_t before = Shown().size();
            u.fsm->ShowDamage(35, c.status);
            const bool expected = settingOn ? c.shownWhenOn : c.shownWhenOff;
            EXPECT_EQ(Shown().size() - before, expected ? 1u : 0u) << c.status << " setting " << settingOn;
            EXPECT_EQ(u.effector->heal->IsPlaying(), c.healGlow) << c.status << " setting " << settingOn;
            engine::DestroyNow(u.object);
            // The pool holds four blocks and there are nine cases per setting, so each number has
            // to return to the pool before the next case.
            host->RunSeconds(1.1f);  // the numbers run out
        }
    }
}

TEST_F(UnitFSMDisplayTest, TheNumberStandsAboveTheUnit) {
    TestUnit u = MakeUnit({1.0f, 0.0f, 2.0f});
    u.fsm->dmgPosOffset = {0.0f, 2.0f, 0.0f};
    engine::ScriptedRandom scripted;
    // Two rolls of 0.5 sit in the middle of the random scatter, so the offset is zero and the
    // number stands exactly at the unit's position plus dmgPosOffset: (1, 0, 2) + (0, 2, 0) = (1,
    // 2, 2).
    scripted.PushUnit(0.5f);
    scripted.PushUnit(0.5f);
    engine::Random::SetSource(&scripted);
    u.fsm->ShowDamage(120, 31);
    // Cleared before the assertion below: a failing ASSERT returns at once, and the global source
    // would then point at a local that no longer exists.
    engine::Random::SetSource(nullptr);
    ASSERT_EQ(Shown().size(), 1u);
    NumbersRenderer* n = Shown().front();
    EXPECT_EQ(n->value, 120);
    // The number's benefit is the tens of the status: 31 / 10 = 3 in whole numbers.
    EXPECT_EQ(n->benefit, 3);
    EXPECT_NEAR(glm::distance(n->blockPos, glm::vec3(1.0f, 2.0f, 2.0f)), 0.0f, 1e-5f);
}

TEST_F(UnitFSMDisplayTest, CriticalStatusesPlayTheCriticalSparks) {
    engine::SceneObject* soundObject = engine::CreateObject("Sound");
    soundObject->AddComponent<engine::AudioSource>();
    struct Case {
        int status;
        bool critical;
    };
    // The critical band includes 40 and 69, while 39 and 70 just outside it get the plain effect,
    // as do the low and negative statuses.
    for (const Case& c : {Case{39, false}, Case{40, true}, Case{61, true}, Case{69, true}, Case{70, false},
                          Case{-10, false}, Case{11, false}}) {
        TestUnit u = MakeUnit();
        host->RunFrame();
        u.fsm->ShowHitEffect(c.status);
        EXPECT_EQ(u.effector->criHit->IsPlaying(), c.critical) << c.status;
        // The two effects exclude each other: exactly one of them plays for each status.
        EXPECT_EQ(u.effector->hit->IsPlaying(), !c.critical) << c.status;
        engine::DestroyNow(u.object);
    }
}

TEST_F(UnitFSMDisplayTest, RangeCirclesByUnit) {
    struct Case {
        const char* name;
        UnitFSM::UnitType type;
        int shape;
        float attack;
        float blind;
        bool rangeShown;
        bool blindShown;
    };
    // The first row shows both circles and each later row changes one thing. An attack range of 2
    // or shape 4 hides only the range circle, a blind range of 0 hides only the blind circle, and
    // a monster gets neither.
    const Case cases[] = {
        {"companion", UnitFSM::UnitType::Companion, 0, 5.0f, 1.5f, true, true},
        {"attack range 2", UnitFSM::UnitType::Companion, 0, 2.0f, 1.5f, false, true},
        {"shape 4", UnitFSM::UnitType::Companion, 4, 5.0f, 1.5f, false, true},
        {"no blind range", UnitFSM::UnitType::Player, 0, 5.0f, 0.0f, true, false},
        {"monster", UnitFSM::UnitType::Monster, 0, 5.0f, 1.5f, false, false},
    };
    for (const Case& c : cases) {
        TestUnit u = MakeUnit();
        engine::SceneObject* holder = u.info->circleProjection.Get();
        auto* range = engine::CreateObject("range", holder)->AddComponent<CircleProjection>();
        range->Owner()->AddComponent<engine::DecalProjector>();
        // Each circle is given only the material it is expected to use, so the checks below also
        // tell which kind of circle was drawn.
        range->mtlBase = "base";
        auto* blind = engine::CreateObject("blind", holder)->AddComponent<CircleProjection>();
        blind->Owner()->AddComponent<engine::DecalProjector>();
        blind->mtlBlind = "blind";
        u.fsm->rangeCircle = range;
        u.fsm->blindCircle = blind;
        u.fsm->uType = c.type;
        u.stats->shapeType = c.shape;
        // A frame runs first so that the components just added can start before the unit uses
        // them.
        host->RunFrame();

        u.fsm->SetBaseRangeCircle(c.attack, c.blind);
        EXPECT_EQ(range->Owner()->ActiveSelf(), c.rangeShown) << c.name;
        EXPECT_EQ(blind->Owner()->ActiveSelf(), c.blindShown) << c.name;
        if (c.rangeShown) {
            EXPECT_EQ(range->circle->material, "base") << c.name;
            // The decal is sized by diameter, not radius: an attack range of 5 gives 10 by 10.
            EXPECT_EQ(range->circle->size, glm::vec2(c.attack * 2.0f)) << c.name;
        }
        if (c.blindShown) EXPECT_EQ(blind->circle->material, "blind") << c.name;
        engine::DestroyNow(u.object);
    }
}

TEST_F(UnitFSMDisplayTest, OneShotCirclesAreCopiesUnderTheEffectContainer) {
    auto* world = engine::CreateObject("GameManager")->AddComponent<GameManager>();
    world->effContainer = engine::CreateObject("Effects");
    TestUnit u = MakeUnit({3.0f, 0.0f, 4.0f});
    auto* range = engine::CreateObject("range", u.info->circleProjection.Get())->AddComponent<CircleProjection>();
    u.fsm->rangeCircle = range;
    u.fsm->SetLateCircle(CircleProjection::DrawType::RangeHeal, 3.0f);
    EXPECT_EQ(world->effContainer->ChildCount(), 0);  // no one-shot template: nothing

    engine::SceneObject* shot = engine::CreateObject("localProjection", u.object);
    // The template is inactive, so making a shot also has to switch its copy on, as checked below.
    shot->SetActive(false);
    auto* inner = engine::CreateObject("circle", shot)->AddComponent<CircleProjection>();
    inner->Owner()->AddComponent<engine::DecalProjector>();
    inner->mtlRangeHeal = "heal";
    range->localProjection = shot;
    host->RunFrame();

    // The late circle takes the unit's own position, (3, 0, 4), while the impact circle is told
    // where to go. Each call adds one child to the container, in call order, which is why the
    // children can be read by index.
    u.fsm->SetLateCircle(CircleProjection::DrawType::RangeHeal, 3.0f);
    u.fsm->SetImpactCircle(CircleProjection::DrawType::RangeImpact, 0.0f, {9.0f, 0.0f, 9.0f});
    ASSERT_EQ(world->effContainer->ChildCount(), 2);
    engine::SceneObject* late = world->effContainer->Child(0);
    EXPECT_TRUE(late->ActiveSelf());
    EXPECT_NEAR(glm::distance(late->Position(), glm::vec3(3.0f, 0.0f, 4.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(late->Child(0)->GetComponent<engine::DecalProjector>()->material, "heal");
    // Held by Ref because the object is destroyed during the next frame: the Ref then tests false,
    // where a plain pointer would dangle.
    engine::Ref<engine::SceneObject> impact = world->effContainer->Child(1);
    host->RunFrame();
    EXPECT_FALSE(impact);  // a radius of 0 removes the copy
    // The copy with radius 3 outlives the frame that removed the other one.
    EXPECT_EQ(world->effContainer->ChildCount(), 1);
}

TEST_F(UnitFSMDisplayTest, ConditionTintsAreUndoneWithTheGhostAlpha) {
    TestUnit u = MakeUnit();
    // Collects the body's materials and keeps their own colour in bodyColor, which later serves as
    // the colour to return to.
    u.fsm->InitBodyMaterials();
    ASSERT_EQ(u.fsm->bodyMats.size(), 2u);
    const glm::vec4 own{0.8f, 0.7f, 0.6f, 1.0f};
    EXPECT_EQ(u.fsm->bodyColor, own);

    // A tint goes to the materials only. If it also overwrote bodyColor, the unit's own colour
    // would be lost and could not be restored.
    u.fsm->SetConditionColor({0.2f, 0.4f, 1.0f, 1.0f}, true);
    for (const auto& body : u.fsm->bodyMats) EXPECT_EQ(body->color, glm::vec4(0.2f, 0.4f, 1.0f, 1.0f));
    u.fsm->bodyColor.a = 0.35f;  // turned ghost meanwhile
    // Undoing ignores the white passed in and writes bodyColor back, so an alpha changed during
    // the tint survives: (0.8, 0.7, 0.6) with 0.35.
    u.fsm->SetConditionColor(glm::vec4(1.0f), false);
    for (const auto& body : u.fsm->bodyMats) EXPECT_EQ(body->color, glm::vec4(0.8f, 0.7f, 0.6f, 0.35f));
}

TEST_F(UnitFSMDisplayTest, ConditionIconBindsTheStatsFirst) {
    TestUnit u = MakeUnit();
    // Cleared so that the pointer checked below has to be found again rather than being the one
    // MakeUnit left.
    u.fsm->myParam = nullptr;
    host->RunFrame();
    u.fsm->SetConditionIcon(ActionIcon::ActionList::Fear, false);
    EXPECT_EQ(u.fsm->myParam.Get(), u.stats);
    EXPECT_TRUE(u.info->actionIcon->action->IsEnabled());
    // None is the way to take an icon down: it disables the image instead of showing an empty one.
    u.fsm->SetConditionIcon(ActionIcon::ActionList::None, false);
    EXPECT_FALSE(u.info->actionIcon->action->IsEnabled());
}

TEST_F(UnitFSMDisplayTest, SelectionMarkAndLoadDisplay) {
    TestUnit u = MakeUnit();
    host->RunFrame();
    u.fsm->SetSelection(true);
    EXPECT_TRUE(u.info->selectMark->ActiveSelf());
    // The mark and the effect are both on before InitGUI runs, so finding them off afterwards
    // shows that it resets them.
    u.effector->hit->Play();
    u.fsm->InitGUI();
    EXPECT_FALSE(u.info->selectMark->ActiveSelf());
    EXPECT_FALSE(u.effector->hit->IsPlaying());
}

TEST_F(UnitFSMDisplayTest, TeleportFlashAndItsSound) {
    struct Case {
        const char* name;
        UnitFSM::UnitType type;
        bool stealth;
        bool flash;
        bool sound;
    };
    // Stealth suppresses both flash and sound. The avatar keeps the flash but stays silent, so the
    // sound depends on the unit type as well.
    const Case cases[] = {
        {"companion", UnitFSM::UnitType::Companion, false, true, true},
        {"avatar", UnitFSM::UnitType::Player, false, true, false},
        {"stealthy", UnitFSM::UnitType::Monster, true, false, false},
    };
    for (const Case& c : cases) {
        TestUnit u = MakeUnit();
        // The sound sits on the same object as the teleport effect, which is where the unit has to
        // look for it.
        auto* sound = u.effector->teleport->Owner()->AddComponent<engine::AudioSource>();
        sound->SetClip(std::make_shared<engine::AudioClip>(engine::AudioClip{"warp", "Sounds/warp", 1.0f}));
        u.fsm->uType = c.type;
        u.stats->isStealth = c.stealth;
        host->RunFrame();
        u.fsm->ShowTeleportEffect();
        EXPECT_EQ(u.effector->teleport->IsPlaying(), c.flash) << c.name;
        EXPECT_EQ(sound->IsPlaying(), c.sound) << c.name;
        engine::DestroyNow(u.object);
    }
}

TEST_F(UnitFSMDisplayTest, CoreReportsOnlyFromCores) {
    engine::SceneObject* o = engine::CreateObject("Core");
    auto* core = o->AddComponent<CoreUnit>();
    // Before SetIsCore the report is dropped without reaching the override.
    core->ReportCoreDamage(30);
    EXPECT_TRUE(core->reports.empty());
    // The type must be set before SetIsCore, which reads it to decide whether this is a spawner's
    // core: a monster's is, the companion tower's below is not.
    core->uType = UnitFSM::UnitType::Monster;
    core->SetIsCore();
    EXPECT_TRUE(core->isSpawnerCore);
    core->ReportCoreDamage(30);
    // Negative amounts pass through with their sign; they are neither clamped nor dropped.
    core->ReportCoreDamage(-12);
    EXPECT_EQ(core->reports, (std::vector<int>{30, -12}));

    auto* tower = engine::CreateObject("Tower")->AddComponent<CoreUnit>();
    tower->uType = UnitFSM::UnitType::Companion;
    tower->SetIsCore();
    EXPECT_TRUE(tower->isCore);
    EXPECT_FALSE(tower->isSpawnerCore);
}

TEST_F(UnitFSMDisplayTest, SmallSwitches) {
    TestUnit u = MakeUnit();
    auto* light = u.object->AddComponent<engine::Light>();
    // Turned off first, so that finding it on afterwards can only come from the calls in between.
    light->SetEnabled(false);
    u.fsm->nightLight = light;
    host->RunFrame();
    u.fsm->SetNightLight();
    EXPECT_TRUE(light->IsEnabled());
    u.fsm->ShowGetItemEffect();
    EXPECT_TRUE(u.effector->getItem->IsPlaying());

    // No effector, display or light: every operation does nothing.
    engine::SceneObject* bare = engine::CreateObject("Bare");
    auto* fsm = bare->AddComponent<UnitFSM>();
    fsm->ShowDamage(5, 11);
    fsm->ShowHitEffect(41);
    fsm->SetBaseRangeCircle(5.0f, 1.0f);
    fsm->SetLateCircle(CircleProjection::DrawType::RangeHeal, 2.0f);
    fsm->InitBodyMaterials();
    fsm->SetConditionIcon(ActionIcon::ActionList::Chase, true);
    fsm->SetReactionBuff(DataManager::BuffsTag::atkSpeed);
    fsm->SetSelection(true);
    fsm->InitGUI();
    fsm->ShowTeleportEffect();
    fsm->ShowGetItemEffect();
    fsm->SetNightLight();
    // Without a muzzle of its own to offer, the unit falls back to its own object, so callers
    // still get a place to fire from.
    EXPECT_EQ(fsm->GetBulletTransform(), bare);
    // Doing nothing also means staying quiet: a missing part is an accepted setup and must not be
    // logged as an error.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

}  // namespace
}  // namespace unittest
