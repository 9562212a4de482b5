/*
 * Checks how UnitEffector fits a unit's effects to its body, dresses them by type and plays them.
 * InitLoad does the fitting and sets isLoaded; a melee swing or a step effect triggers it when it
 * has not run yet. Shields, auras, rings and swings are particle systems on the unit that are
 * reused, so each request changes the same object. Explosions, slams and claws are copied from
 * inactive templates to the scene root, where the tests look them up by name.
 */
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "skills/AutoBillboardReposition.h"
#include "skills/ParticleColorHelper.h"
#include "stage/GameManager.h"
#include "stage/ZoneManager.h"
#include "tests/units/UnitPartsFixture.h"

namespace unittest {
namespace {

class UnitEffectorTest : public UnitPartsFixture {
protected:
    // A template held inactive in the unit's document.
    static engine::SceneObject* HeldTemplate(engine::SceneObject* parent, const std::string& name) {
        engine::SceneObject* t = engine::CreateObject(name, parent);
        t->SetActive(false);
        return t;
    }
    // A held template is inactive and a child of the unit, so it is left out twice over and only
    // copies at the scene root are counted.
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (engine::SceneObject* root : engine::World::Current()->ActiveScene()->RootObjects()) {
            if (root->Name() == name && root->ActiveInHierarchy()) ++n;
        }
        return n;
    }
    // Gives the first active root with that name, or null when no copy was made, so callers assert
    // before they use it.
    static engine::SceneObject* FindRoot(const std::string& name) {
        for (engine::SceneObject* root : engine::World::Current()->ActiveScene()->RootObjects()) {
            if (root->Name() == name && root->ActiveInHierarchy()) return root;
        }
        return nullptr;
    }
};

glm::vec3 Local(const UnitEffector::Effect& e) { return e->Owner()->LocalPosition(); }
glm::vec3 Scale(const UnitEffector::Effect& e) { return e->Owner()->LocalScale(); }

TEST_F(UnitEffectorTest, FitsEffectsToTheCapsule) {
    // The unit stands away from the origin, which shows that the effects are placed relative to it
    // and not in world space.
    TestUnit u = MakeUnit({5.0f, 0.0f, 5.0f}, 2.0f, 0.5f);
    UnitEffector& e = *u.effector;
    // Teleport is given a scale of its own beforehand to prove that fitting moves it but does not
    // resize it.
    e.teleport->Owner()->SetLocalScale({2.0f, 2.0f, 2.0f});
    e.InitLoad();

    EXPECT_FLOAT_EQ(e.scaleFactor, 1.45f);
    EXPECT_EQ(e.effScale, glm::vec3(1.45f));
    const glm::vec3 body{0.0f, 1.4f, 0.0f}, head{0.0f, 2.2f, 0.0f}, foot{0.0f, 0.5f, 0.0f};
    const float s = 1.45f;
    struct Case {
        const char* name;
        const UnitEffector::Effect* effect;
        glm::vec3 position;
        float scale;  // 0: unchanged
    };
    // Some effects are enlarged beyond the common factor: criHit to 1.45 * 1.3 = 1.885, ccBurst to
    // 1.74 and despell to 2.175. StraitEff sits half a unit in front of the body.
    const Case cases[] = {
        {"hit", &e.hit, body, s},
        {"criHit", &e.criHit, body, s * 1.3f},
        {"teleport", &e.teleport, body, 0.0f},
        {"heal", &e.heal, body, 0.0f},
        {"shield", &e.shield, body, s},
        {"ccBurst", &e.ccBurst, body, s * 1.2f},
        {"stun", &e.stun, head, s},
        {"blind", &e.blind, head, s},
        {"ringBuff", &e.ringBuff, foot, s},
        {"despell", &e.despell, foot, s * 1.5f},
        {"straitEff", &e.straitEff, body + glm::vec3(0.0f, 0.0f, 0.5f), s},
        {"spinEff", &e.spinEff, body, s},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(glm::distance(Local(*c.effect), c.position), 0.0f, 1e-5f) << c.name;
        // Zero in the table stands for an untouched scale, which is 2 for teleport, as set above,
        // and 1 for the others.
        const glm::vec3 scale = c.scale > 0.0f ? glm::vec3(c.scale) : (c.effect == &e.teleport ? glm::vec3(2.0f) : glm::vec3(1.0f));
        EXPECT_NEAR(glm::distance(Scale(*c.effect), scale), 0.0f, 1e-5f) << c.name;
    }
    // The unit stands at height 0, so these world positions have the same y as the local ones in
    // the table.
    EXPECT_NEAR(e.GetBodyPosition().y, 1.4f, 1e-5f);
    EXPECT_NEAR(e.GetHeadPosition().y, 2.2f, 1e-5f);
    EXPECT_NEAR(e.GetKneePosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(e.GetBodyHeight(), 1.4f, 1e-5f);
    // A mobile unit launches from chest height, ahead by its radius.
    EXPECT_NEAR(glm::distance(e.bulletTr->LocalPosition(), glm::vec3(0.0f, 0.7f, 0.5f)), 0.0f, 1e-5f);
}

TEST_F(UnitEffectorTest, WithoutACapsuleEffectsStayWhereTheTemplatePutThem) {
    TestUnit u = MakeUnit();
    // The capsule must be gone at once, before InitLoad looks for it. Loading still counts as
    // done, but with a scale factor of 0 and with effects and launch point left where they were.
    engine::DestroyNow(u.capsule);
    u.effector->hit->Owner()->SetLocalPosition({0.0f, 9.0f, 0.0f});
    u.effector->InitLoad();
    EXPECT_TRUE(u.effector->isLoaded);
    EXPECT_EQ(u.effector->scaleFactor, 0.0f);
    EXPECT_EQ(Local(u.effector->hit), glm::vec3(0.0f, 9.0f, 0.0f));
    EXPECT_EQ(u.effector->bulletTr->LocalPosition(), glm::vec3(0.0f, 3.0f, 0.0f));
}

TEST_F(UnitEffectorTest, AnImmobileUnitKeepsItsLaunchPoint) {
    TestUnit u = MakeUnit();
    // With no move speed the launch point keeps the template's height of 3, although a capsule to
    // fit it to is present.
    u.stats->moveSpeed = 0.0f;
    u.effector->InitLoad();
    EXPECT_EQ(u.effector->bulletTr->LocalPosition(), glm::vec3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(u.fsm->GetBulletTransform(), u.effector->bulletTr.Get());
    // Without a launch point the unit falls back to its own object, so callers still get a
    // transform.
    u.effector->bulletTr = nullptr;
    EXPECT_EQ(u.fsm->GetBulletTransform(), u.object);
}

TEST_F(UnitEffectorTest, ShieldsAreDressedByType) {
    TestUnit u = MakeUnit();
    UnitEffector& e = *u.effector;
    struct Case {
        int type;
        const char* material;
        glm::vec3 colour;
    };
    // Types 1, 2 and 4 share a material and differ only in colour, while 1 and 3 share the colour
    // and differ in material. Both have to be set on each request, since the one shield still
    // wears the look of the type before.
    const Case cases[] = {
        {1, "shieldA", {0.1f, 0.5f, 0.9f}}, {2, "shieldA", {1.0f, 0.7f, 0.1f}}, {3, "shieldB", {0.1f, 0.5f, 0.9f}},
        {4, "shieldA", {0.43f, 1.0f, 0.1f}}, {5, "shieldC", {0.63f, 0.18f, 0.96f}},
    };
    for (const Case& c : cases) {
        engine::ParticleSystem* shield = e.GetShieldEffect(c.type);
        ASSERT_EQ(shield, e.shield.Get()) << c.type;
        EXPECT_EQ(shield->material, c.material) << c.type;
        EXPECT_EQ(shield->startColor, glm::vec4(c.colour, 0.5f)) << c.type;
        // Dressing the shield does not start it; that is left to the caller.
        EXPECT_FALSE(shield->IsPlaying()) << c.type;
    }
    capture.Clear();
    EXPECT_EQ(e.GetShieldEffect(6), nullptr);
    EXPECT_EQ(e.GetShieldEffect(0), nullptr);
    EXPECT_EQ(e.GetShieldEffect(-7), nullptr);
    // Three types outside 1 to 5 are refused with null, yet only one warning is logged among them.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1) << capture.Joined();

    // A template with fewer looks keeps the material it had.
    e.shieldMtls = {"only"};
    e.shield->material = "before";
    EXPECT_EQ(e.GetShieldEffect(5), e.shield.Get());
    EXPECT_EQ(e.shield->material, "before");
}

TEST_F(UnitEffectorTest, AurasAndRings) {
    TestUnit u = MakeUnit();
    UnitEffector& e = *u.effector;
    for (int type = 1; type <= 6; ++type) {
        ASSERT_EQ(e.GetAroundEffect(type), e.aroundEff.Get()) << type;
        EXPECT_EQ(e.aroundEff->material, "aura" + std::to_string(type));
        // Odd types are green and even ones purple, while each type has its own material.
        EXPECT_EQ(e.aroundEff->startColor, type % 2 ? e.buffGreenC : e.buffPurpleC) << type;
    }
    EXPECT_EQ(e.GetAroundEffect(7), nullptr);
    EXPECT_EQ(e.GetAroundEffect(0), nullptr);
    EXPECT_EQ(e.GetRingBuffEffect(true), e.ringBuff.Get());
    EXPECT_EQ(e.GetRingBuffEffect(false), e.ringCurse.Get());
}

TEST_F(UnitEffectorTest, MeleeSwingsByKind) {
    TestUnit u = MakeUnit();
    UnitEffector& e = *u.effector;
    host->RunFrame();
    const UnitEffector::Effect* swings[] = {&e.straitEff, &e.pointEff, &e.smashEff, &e.spinEff};
    for (int type = 0; type <= 5; ++type) {
        // All four are stopped first, so a swing left over from the previous type cannot pass for
        // the new one.
        for (const auto* s : swings) (*s)->Stop();
        e.ShowMeeleEffect(type);
        // Types 1 to 4 match the array at type - 1, so type 3 plays only swings[2]. Types 0 and 5
        // match none and must leave all four still.
        for (int k = 0; k < 4; ++k) EXPECT_EQ((*swings[k])->IsPlaying(), k + 1 == type) << type << " " << k;
    }
    EXPECT_TRUE(e.isLoaded);  // the first swing fitted the effects
}

TEST_F(UnitEffectorTest, ExplosionsSlamsAndClawsAreCopies) {
    TestUnit u = MakeUnit({2.0f, 0.0f, 0.0f});
    UnitEffector& e = *u.effector;
    e.InitLoad();
    const char* bombs[] = {"fireBomb", "waterBomb", "earthBomb", "holyBomb", "darkBomb"};
    UnitEffector::Template* slots[] = {&e.fireBomb, &e.waterBomb, &e.earthBomb, &e.holyBomb, &e.darkBomb};
    for (int i = 0; i < 5; ++i) *slots[i] = HeldTemplate(e.Owner(), bombs[i]);
    e.bodySlam = HeldTemplate(e.Owner(), "slam");
    e.clawSmash = HeldTemplate(e.Owner(), "claw");
    e.clawSmash->AddComponent<AutoBillboardReposition>();

    // The loop runs one step past the five elements at both ends. A count of exactly one for each
    // bomb shows that 0 and 6 add no copy.
    for (int element = 0; element <= 6; ++element) e.ShowExplosionEffect(element);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CountNamed(bombs[i]), 1) << bombs[i];
    engine::SceneObject* fire = FindRoot("fireBomb");
    ASSERT_NE(fire, nullptr);
    EXPECT_NEAR(glm::distance(fire->Position(), e.GetBodyPosition()), 0.0f, 1e-5f);

    e.ShowSlamEffect();
    engine::SceneObject* slam = FindRoot("slam");
    ASSERT_NE(slam, nullptr);
    EXPECT_NEAR(glm::distance(slam->Position(), e.GetKneePosition()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(slam->Forward(), glm::vec3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);  // lying on the ground
    EXPECT_EQ(slam->LocalScale(), e.effScale);

    engine::SceneObject* camera = engine::CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    // The camera is level with the claw and straight in front of it along z, so the shift towards
    // it shows in z alone: from 0 to -1.45.
    camera->SetPosition({2.0f, 1.0f, -10.0f});
    e.ShowClawEffect({2.0f, 1.0f, 0.0f});
    engine::SceneObject* claw = FindRoot("claw");
    ASSERT_NE(claw, nullptr);
    EXPECT_NEAR(glm::distance(claw->Position(), glm::vec3(2.0f, 1.0f, -1.45f)), 0.0f, 1e-4f);
    EXPECT_EQ(claw->LocalScale(), e.effScale);
}

TEST_F(UnitEffectorTest, RecolouringEffectsPlayOnlyForElements) {
    TestUnit u = MakeUnit();
    UnitEffector& e = *u.effector;
    auto* helper = e.despell->Owner()->AddComponent<ParticleColorHelper>();
    // The helper recolours only the systems in this list, so the despell effect has to be entered.
    helper->particles = {e.despell};
    host->RunFrame();
    // Element 0 has no colour, so the effect is not even started; element 2 colours it with
    // blueEffC and plays it.
    e.ShowDespellEffect(0);
    EXPECT_FALSE(e.despell->IsPlaying());
    e.ShowDespellEffect(2);
    EXPECT_TRUE(e.despell->IsPlaying());
    EXPECT_EQ(glm::vec3(e.despell->startColor), glm::vec3(helper->blueEffC));
    // Without a helper nothing happens.
    e.ShowBuffTargetEffect(1);
    EXPECT_FALSE(e.buffTarget->IsPlaying());
}

TEST_F(UnitEffectorTest, WaterStepAndTeleportTraceComeFromTheResources) {
    ZoneManager* zones = GameInstance::ZoneManager();
    ASSERT_NE(zones, nullptr);
    zones->curZoneID = 10301;
    // The zone's element decides which step effect is loaded, and 3 gives leafStep. It has to be
    // set before the unit asks for its effect.
    zones->curElement = 3;
    auto* world = engine::CreateObject("GameManager")->AddComponent<GameManager>();
    // The teleport trace is placed under this container and not under the unit, so it stays behind
    // when the unit moves on.
    world->effContainer = engine::CreateObject("Effects");
    host->RunFrame();

    TestUnit u = MakeUnit({1.0f, 0.0f, 1.0f});
    // Passing false still loads the effects and creates the step effect as a child of the unit.
    u.effector->SetHuddleEffect(false);
    EXPECT_TRUE(u.effector->isLoaded);
    ASSERT_TRUE(u.effector->huddleEffect);
    engine::SceneObject* step = u.effector->huddleEffect->Owner();
    EXPECT_EQ(step->Name(), "leafStep");
    EXPECT_EQ(step->Parent(), u.effector->Owner());
    EXPECT_EQ(step->LocalPosition(), glm::vec3(0.0f, 0.5f, 0.0f));

    u.effector->ShowRemainTeleportEffect();
    ASSERT_EQ(world->effContainer->ChildCount(), 1);
    engine::SceneObject* trace = world->effContainer->Child(0);
    EXPECT_EQ(trace->Name(), "teleportRemain");
    EXPECT_EQ(trace->Position(), u.effector->Owner()->Position());
}

// Every step effect a zone can name, and the teleport trace, load with a particle system.
TEST_F(UnitEffectorTest, TheSharedEffectTemplatesLoad) {
    const char* paths[] = {"Effect/floor/waterStep", "Effect/floor/sandStep", "Effect/floor/leafStep",
                           "Effect/floor/blindStep", "Effect/floor/swampStep", "Effect/floor/footStep",
                           "Effect/action/teleportRemain"};
    for (const char* path : paths) {
        engine::SceneObject* t = engine::Templates::Load(path);
        // A null template ends the test here and names its path, before the next line would
        // dereference it.
        ASSERT_NE(t, nullptr) << path;
        EXPECT_NE(t->GetComponent<engine::ParticleSystem>(), nullptr) << path;
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

}  // namespace
}  // namespace unittest
