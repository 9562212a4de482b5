/*
 * Tests the render components as game code sees them: which camera counts as the main one, when
 * particle and line effects read as playing, how gradients evaluate, and how render fields survive
 * scene files and copying. The component tests create objects in the fixture's host and advance
 * time through its frames, while the gradient tests need no host. Device and RenderSettings hold
 * state outside the fixture, so its constructor resets both before each test.
 */
#include "engine/device/Device.h"
#include "engine/json/Document.h"
#include "engine/loop/Host.h"
#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Gradient.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFields.h"
#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Gives component tests a host with a fixed frame of 0.02 s, so that 0.3 s of play is about 15
// frames and timing doesn't depend on the machine.
class RenderComponents : public ::testing::Test {
protected:
    RenderComponents() {
        host.SetFrameDelta(0.02f);
        Device::Reset();
        RenderSettings::Reset();
    }
    // A half-second effect with a looping child system.
    std::pair<ParticleSystem*, ParticleSystem*> Effect() {
        // The child is left at its defaults, which loop and play on awake, so it outlasts the
        // half-second parent. The result is {parent, child}.
        SceneObject* root = SceneObject::Create("effect");
        auto* main = root->AddComponent<ParticleSystem>();
        main->loop = false;
        main->duration = 0.5f;
        SceneObject* child = SceneObject::Create("sparks", root);
        return {main, child->AddComponent<ParticleSystem>()};
    }
    Host host;
};

TEST_F(RenderComponents, MainCameraProjectsOntoTheDeviceScreen) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // This camera is enabled but untagged, and it is created first: being first must not make it
    // the main one.
    SceneObject* other = SceneObject::Create("other");
    other->AddComponent<Camera>();
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    o->SetPosition({0, 10, -10});
    // The look direction runs from the camera's position to the origin, so the origin projects to
    // the middle of the screen.
    o->SetRotation(LookRotation(glm::vec3(0, -10, 10)));
    glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540.0f, 0.01f);  // 1080 x 1920 by default
    EXPECT_NEAR(centre.y, 960.0f, 0.01f);
    Ray ray = camera->ScreenPointToRay({100, 300, 0});
    glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(12.0f));
    EXPECT_NEAR(back.x, 100.0f, 0.05f);
    EXPECT_NEAR(back.y, 300.0f, 0.05f);
    // The camera has to follow the device size at the time of the call: the middle moves from 540
    // to 720 / 2 = 360 without touching the camera.
    Device::SetScreenSize(720, 1280);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 360.0f, 0.01f);
    // A disabled camera doesn't count even though its tag still matches.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderComponents, MainCameraFollowsTagsAndCamerasComingAndGoing) {
    SceneObject* a = SceneObject::Create("a");
    auto* first = a->AddComponent<Camera>();
    SceneObject* b = SceneObject::Create("b");
    b->SetTag("MainCamera");
    auto* second = b->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), second);
    a->SetTag("MainCamera");  // enabled earlier: it comes first
    EXPECT_EQ(Camera::Main(), first);
    // Deactivating the object is enough to pass the role on to the next tagged camera.
    a->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    b->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr);
    b->SetTag("MainCamera");
    // The other tagged camera sits on an inactive object, so once this one is gone there is no
    // candidate until that object is shown again.
    DestroyNow(b);
    EXPECT_EQ(Camera::Main(), nullptr);
    a->SetActive(true);
    EXPECT_EQ(Camera::Main(), first);
}

TEST_F(RenderComponents, ParticlesPlayForTheirDurationWithChildren) {
    auto [main, sparks] = Effect();
    EXPECT_TRUE(main->IsPlaying());  // play on awake
    host.RunSeconds(0.3f);
    main->Play();  // already playing: not a restart
    // 0.6 s have now passed since the start, beyond the 0.5 s duration. Had the second Play
    // restarted the effect, it would stand at 0.3 s and still be playing.
    host.RunSeconds(0.3f);
    // With false the question is about this system alone; by default the children are included,
    // and the same argument has that meaning for Play and Stop.
    EXPECT_FALSE(main->IsPlaying(false));
    EXPECT_TRUE(main->IsPlaying());  // the looping child goes on
    main->Stop();
    EXPECT_FALSE(sparks->IsPlaying());
    main->startColor = {1, 0, 0, 1};
    main->Play(false);
    EXPECT_TRUE(main->IsPlaying(false));
    EXPECT_FALSE(sparks->IsPlaying());
}

TEST_F(RenderComponents, PooledEffectsPlayAgainWhenShownAndStopWhenHidden) {
    auto [main, sparks] = Effect();
    SceneObject* root = main->Owner();
    SceneObject* child = sparks->Owner();
    // Turning the flag off doesn't stop a system that is already playing, hence the explicit Stop.
    sparks->playOnAwake = false;
    sparks->Stop(false);
    host.RunSeconds(0.6f);
    EXPECT_FALSE(main->IsPlaying());
    // Shown again: a play-on-awake system starts over, the others stay still.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(main->IsPlaying(false));
    // Exactly zero, because no frame has run since the object was shown; an old time carried over
    // would show here.
    EXPECT_EQ(main->Time(), 0.0f);
    EXPECT_FALSE(sparks->IsPlaying());
    // Hidden: nothing reads as playing, and a play does not reach a hidden child.
    main->Play();
    // An explicit Play on the parent starts a visible child whatever its playOnAwake says.
    EXPECT_TRUE(sparks->IsPlaying());
    child->SetActive(false);
    EXPECT_FALSE(sparks->IsPlaying());
    // Stopped first so that the next Play is a real start and not ignored as already playing.
    main->Stop();
    main->Play();
    EXPECT_FALSE(sparks->IsPlaying());
    root->SetActive(false);
    EXPECT_FALSE(main->IsPlaying());
}

TEST_F(RenderComponents, BodyIsTheFirstSkinnedMeshAmongTheChildren) {
    SceneObject* model = SceneObject::Create("model");
    // The weapon is created before the body, so it comes first in the search. The skinned search
    // must pass over it, while the general Renderer search stops at it.
    SceneObject* weapon = SceneObject::Create("weapon", model);
    weapon->AddComponent<MeshRenderer>()->material = "Sword";
    SceneObject* body = SceneObject::Create("body", model);
    body->AddComponent<SkinnedMeshRenderer>()->material = "Slime";
    EXPECT_EQ(model->GetComponentInChildren<SkinnedMeshRenderer>()->Owner(), body);
    EXPECT_EQ(model->GetComponentInChildren<MeshRenderer>()->Owner(), weapon);
    EXPECT_EQ(model->GetComponentInChildren<Renderer>()->Owner(), weapon);  // every kind is a renderer
    EXPECT_EQ(weapon->GetComponentInChildren<SkinnedMeshRenderer>(), nullptr);
}

TEST(ColourGradient, EvaluatesBetweenAndOutsideItsKeys) {
    Gradient sun;
    // Keys out of time order, as a hand-edited file may have them.
    sun.colorKeys = {{{1, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}};
    // Alpha has its own keys and falls from 1 to 0 over the whole range, independently of the
    // colour keys: at 0.25 it is 0.75.
    sun.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    struct Case {
        float t;
        GradientMode mode;
        glm::vec4 expected;
    };
    // In Blend, 0.25 lies halfway between blue at 0 and yellow at 0.5, giving grey. In Fixed, a
    // time takes the first key at or after it: 0.25 gets the yellow of 0.5 and the alpha of 1,
    // which is 0, while a time exactly on a key gets that key. Times outside the keys take the
    // nearest end.
    const Case cases[] = {
        {0.0f, GradientMode::Blend, {0, 0, 1, 1}},       {0.25f, GradientMode::Blend, {0.5f, 0.5f, 0.5f, 0.75f}},
        {0.5f, GradientMode::Blend, {1, 1, 0, 0.5f}},     {1.0f, GradientMode::Blend, {0, 0, 1, 0}},
        {-2.0f, GradientMode::Blend, {0, 0, 1, 1}},       {7.0f, GradientMode::Blend, {0, 0, 1, 0}},
        {0.25f, GradientMode::Fixed, {1, 1, 0, 0}},       {0.5f, GradientMode::Fixed, {1, 1, 0, 0}},
        {0.75f, GradientMode::Fixed, {0, 0, 1, 0}},       {0.0f, GradientMode::Fixed, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        sun.mode = c.mode;
        glm::vec4 got = sun.Evaluate(c.t);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.expected[i], 1e-6f) << "t " << c.t << " channel " << i;
    }
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), glm::vec4(1.0f));  // no keys: opaque white
    Gradient one;
    one.colorKeys = {{{0.2f, 0.4f, 0.6f, 0.0f}, 0.7f}};
    // One key holds for every time. Its own fourth component, 0 here, is ignored: alpha comes from
    // the alpha keys, and with none it is 1.
    EXPECT_EQ(one.Evaluate(0.1f), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
}

// Smallest struct with a gradient field, so the reader is tested through FIELDS as scene data
// would use it.
struct DayColours {
    Gradient baseTod;
    FIELDS(baseTod)
};

TEST(ColourGradient, ReadsItsSceneFileForm) {
    DayColours day;
    // Mode is stored as a number, 1 for Fixed, and the members of a key may come in either order.
    // At 0.3 the Fixed mode then takes the colour key at 0.5.
    json::ReadResult r = json::Read(R"({"baseTod": {"mode": 1, "alphaKeys": [{"time": 0, "alpha": 0.5}],
        "colorKeys": [{"color": [0, 0, 0, 1], "time": 0}, {"time": 0.5, "color": [1, 0.5, 0.25, 1]}]}})", day);
    ASSERT_TRUE(r) << r.error;
    ASSERT_EQ(day.baseTod.colorKeys.size(), 2u);
    EXPECT_EQ(day.baseTod.mode, GradientMode::Fixed);
    EXPECT_EQ(day.baseTod.Evaluate(0.3f), glm::vec4(1, 0.5f, 0.25f, 0.5f));
    // A colour must be an array of numbers; a name makes the whole read fail.
    EXPECT_FALSE(json::Read(R"({"baseTod": {"colorKeys": [{"color": "red"}]}})", day));
}

TEST_F(RenderComponents, LineEffectFollowsItsEndsForItsDuration) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    b->SetPosition({5, 0, 0});
    auto* bolt = SceneObject::Create("bolt")->AddComponent<LineEffect>();
    bolt->Begin(a, b, 0.5f, true);
    EXPECT_TRUE(bolt->IsPlaying());
    EXPECT_TRUE(bolt->FirstRay());
    b->SetPosition({6, 0, 0});
    // The moved end is picked up while a frame runs, so the new position can be expected after
    // one.
    host.RunFrames(1);
    EXPECT_EQ(bolt->EndPoint(), glm::vec3(6, 0, 0));
    DestroyNow(b);
    EXPECT_EQ(bolt->To(), nullptr);
    EXPECT_EQ(bolt->EndPoint(), glm::vec3(6, 0, 0));  // last known place
    // Together with the frame above this makes 0.52 s, past the 0.5 s the line was given.
    host.RunSeconds(0.5f);
    EXPECT_FALSE(bolt->IsPlaying());
    // An effect may begin without a target, and Stop ends it before its second is over.
    bolt->Begin(a, nullptr, 1.0f, false);
    bolt->Stop();
    EXPECT_FALSE(bolt->IsPlaying());
}

TEST_F(RenderComponents, StateIsPlainFieldsAndFogIsSceneWide) {
    auto* r = SceneObject::Create("r")->AddComponent<Renderer>();
    r->color = {0.5f, 0.5f, 0.5f, 1};
    r->mainTextureOffset = {0.25f, 0};
    r->material = "Hit";
    // Plain assignment carries the material and offset over to a component on another object.
    auto* copy = SceneObject::Create("c")->AddComponent<Renderer>();
    *copy = *r;
    EXPECT_EQ(copy->material, "Hit");
    EXPECT_EQ(copy->mainTextureOffset, glm::vec2(0.25f, 0));
    RenderSettings::State().fog = true;
    RenderSettings::State().ambientLight = {1, 1, 1, 1};
    EXPECT_TRUE(RenderSettings::State().fog);
    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::State().fog);
    EXPECT_EQ(RenderSettings::State().fogMode, FogMode::ExponentialSquared);
    EXPECT_EQ(RenderSettings::State().ambientIntensity, 1.0f);
}

TEST_F(RenderComponents, SceneFilesSetFieldsAndCopiesTakeThem) {
    // Component types are looked up by the names in the document, so they must be registered
    // before it is built.
    RegisterRenderTypes();
    json::Document document;
    ASSERT_TRUE(document.Parse(R"({"objects": [{"id": 1, "name": "Effect", "components": [
      {"type": "Renderer", "fields": {"material": "Glow", "color": [1, 0, 0, 1], "mainTextureOffset": [0.5, 0]}},
      {"type": "ParticleSystem", "fields": {"duration": 2, "loop": false, "startColor": [0, 1, 0, 1]}},
      {"type": "Camera", "fields": {"fieldOfView": 40}},
      {"type": "DecalProjector", "fields": {"size": [3, 4]}}]}]})"));
    BuiltDocument built = BuildDocument(document.Root(), "effect", host.GetWorld(), nullptr);
    ASSERT_TRUE(built.ok);
    built.Activate();
    SceneObject* copy = Instantiate(built.roots[0]);
    // The same checks run on the built object and on its copy, so a field that loads but isn't
    // copied fails too.
    for (SceneObject* o : {built.roots[0], copy}) {
        auto* r = o->GetComponent<Renderer>();
        EXPECT_EQ(r->material, "Glow");
        EXPECT_EQ(r->color, glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(r->mainTextureOffset, glm::vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(o->GetComponent<ParticleSystem>()->duration, 2.0f);
        EXPECT_FALSE(o->GetComponent<ParticleSystem>()->loop);
        EXPECT_EQ(o->GetComponent<ParticleSystem>()->startColor, glm::vec4(0, 1, 0, 1));
        EXPECT_FLOAT_EQ(o->GetComponent<Camera>()->fieldOfView, 40.0f);
        EXPECT_EQ(o->GetComponent<DecalProjector>()->size, glm::vec2(3, 4));
    }
}

}  // namespace
}  // namespace engine
