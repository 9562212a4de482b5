// The plant's effects and the pot's animation relay.
#include "garden/PlantEffector.h"
#include "tests/garden/GardenFixture.h"

namespace gardentest {
namespace {

// The tests call the relay on the model and check the effector on the plant. The two are siblings
// under one pot, and that shared parent is the only link SetUp makes between them.
class PlantLeftoversTest : public GardenFixture {
protected:
    void SetUp() override {
        GardenFixture::SetUp();
        pot = engine::SceneObject::Create("Pot");
        engine::SceneObject* plant = engine::SceneObject::Create("Plant", pot);
        effects = plant->AddComponent<PlantEffector>();
        effects->activeEff = Particles("activeEff", plant);
        effects->buffEff = Particles("buffEff", plant);
        // A child of the buff effect, there to show that the colour reaches nested particles as
        // well. The material is checked on this child.
        inner = Particles("inner", effects->buffEff->Owner());
        effects->vitalWaterEff = Particles("water", plant);
        effects->vitalOrganicEff = Particles("organic", plant);
        effects->baseLight = engine::SceneObject::Create("light", plant)->AddComponent<engine::Light>();
        // Kind n takes entry n - 1, so kind 1 gets "buff1" and kind 6 the last entry.
        effects->buffMtls = {"buff1", "buff2", "buff3", "buff4", "buff5", "buff6"};
        engine::SceneObject* model = engine::SceneObject::Create("model", pot);
        model->AddComponent<engine::Animator>();
        relay = model->AddComponent<PotAni>();
        // Called last, when the pot, the plant with its effector and the model's animator all
        // exist.
        relay->InitAnimator();
    }
    // Each system starts stopped and does not play on waking, so one found playing was started by
    // the code under test. Looping keeps a started one from running out by itself.
    static engine::ParticleSystem* Particles(const char* name, engine::SceneObject* parent) {
        auto* ps = engine::SceneObject::Create(name, parent)->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        ps->loop = true;
        ps->Stop();
        return ps;
    }

    engine::SceneObject* pot = nullptr;
    PlantEffector* effects = nullptr;
    engine::ParticleSystem* inner = nullptr;
    PotAni* relay = nullptr;
};

TEST_F(PlantLeftoversTest, BuffKindsPickTheirMaterialAndColour) {
    const struct {
        int kind;
        glm::vec4 colour;
        const char* material;
    } cases[] = {
        {1, {1, 0, 0, 1}, "buff1"},
        {2, {0.1f, 0.8f, 0.9f, 1}, "buff2"},
        {3, {0, 1, 0, 1}, "buff3"},
        {4, {1, 235.0f / 255.0f, 4.0f / 255.0f, 1}, "buff4"},
        {5, {0.7f, 0, 1, 1}, "buff5"},
        // Beyond five the colour stays as it was.
        {6, {0.7f, 0, 1, 1}, "buff6"},
    };
    // The rows build on each other and must keep their order: kind 6 sets a material but no
    // colour, so it expects the colour left by kind 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        relay->PlayBuffEff(c.kind);
        EXPECT_EQ(effects->buffEff->startColor, c.colour);
        EXPECT_EQ(inner->startColor, c.colour);
        EXPECT_EQ(inner->material, c.material);
        EXPECT_TRUE(effects->buffEff->IsPlaying(false));
    }
    // Kind 0 stops the effect.
    relay->PlayBuffEff(0);
    EXPECT_FALSE(effects->buffEff->IsPlaying(false));
    // A kind with no material of the scene keeps the last one and is reported.
    relay->PlayBuffEff(9);
    // Kind 9 would be entry 8 of a list of six, so "buff6" from the last row is still in place.
    EXPECT_EQ(inner->material, "buff6");
}

TEST_F(PlantLeftoversTest, TheVitalStateSetsItsEffectAndLight) {
    effects->Init();
    EXPECT_EQ(effects->baseLight->color, effects->baseGreen);
    const struct {
        int state;
        bool water, organic, light;
        glm::vec4 colour;
    } cases[] = {
        {2, false, true, true, {0.97f, 0.75f, 0.34f, 1}},
        {1, true, false, true, {0.5f, 0.9f, 0.5f, 1}},
        {7, true, false, true, {0.5f, 0.9f, 0.5f, 1}},  // unknown: unchanged
        {0, false, false, false, {0.5f, 0.9f, 0.5f, 1}},
    };
    // Order matters here too. State 7 follows state 1 and must leave the water effect, light and
    // colour of state 1 as they are. State 0 stops both effects and switches the light off, yet
    // the light keeps its last colour.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        relay->SetVitalEffect(c.state);
        EXPECT_EQ(effects->vitalWaterEff->IsPlaying(false), c.water);
        EXPECT_EQ(effects->vitalOrganicEff->IsPlaying(false), c.organic);
        EXPECT_EQ(effects->baseLight->IsEnabled(), c.light);
        EXPECT_EQ(effects->baseLight->color, c.colour);
    }
    // The grow effect is separate from the vital state: it plays although state 0 has just turned
    // the others off.
    relay->PlayGrowEffect();
    EXPECT_TRUE(effects->activeEff->IsPlaying(false));
    // The relay passes the animation on by writing its number to the animator's "aniName" integer,
    // which is read back here.
    relay->ChangePlantAni(PotAni::HarvestAni);
    EXPECT_EQ(relay->anim->GetInteger("aniName"), PotAni::HarvestAni);
}

}  // namespace
}  // namespace gardentest
