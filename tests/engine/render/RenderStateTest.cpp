#include "engine/device/Device.h"
#include "engine/json/Document.h"
#include "engine/loop/Host.h"
#include "engine/object/Rotation.h"
#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderState.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class RenderComponents : public ::testing::Test {
protected:
    RenderComponents() {
        host.SetFrameDelta(0.02f);
        Device::Reset();
        RenderSettings::Reset();
    }
    Host host;
};

TEST_F(RenderComponents, MainCameraProjectsOntoTheDeviceScreen) {
    EXPECT_EQ(Camera::Main(), nullptr);
    SceneObject* other = SceneObject::Create("other");
    other->AddComponent<Camera>();
    SceneObject* o = SceneObject::Create("Main Camera");
    o->SetTag("MainCamera");
    auto* camera = o->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    o->SetPosition({0, 10, -10});
    o->SetRotation(LookRotation(glm::vec3(0, -10, 10)));
    glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 540.0f, 0.01f);  // 1080 x 1920 by default
    EXPECT_NEAR(centre.y, 960.0f, 0.01f);
    Ray ray = camera->ScreenPointToRay({100, 300, 0});
    glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(12.0f));
    EXPECT_NEAR(back.x, 100.0f, 0.05f);
    EXPECT_NEAR(back.y, 300.0f, 0.05f);
    Device::SetScreenSize(720, 1280);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 360.0f, 0.01f);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(RenderComponents, ParticlesPlayForTheirDurationWithChildren) {
    SceneObject* root = SceneObject::Create("effect");
    auto* main = root->AddComponent<ParticleSystem>();
    main->loop = false;
    main->duration = 0.5f;
    SceneObject* child = SceneObject::Create("sparks", root);
    auto* sparks = child->AddComponent<ParticleSystem>();
    EXPECT_TRUE(main->IsPlaying());  // play on awake
    host.RunSeconds(0.3f);
    main->Play();  // already playing: not a restart
    host.RunSeconds(0.3f);
    EXPECT_FALSE(main->IsPlaying(false));
    EXPECT_TRUE(main->IsPlaying());  // the looping child goes on
    main->Stop();
    EXPECT_FALSE(sparks->IsPlaying());
    main->startColor = {1, 0, 0, 1};
    main->Play(false);
    EXPECT_TRUE(main->IsPlaying(false));
    EXPECT_FALSE(sparks->IsPlaying());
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
    host.RunFrames(1);
    EXPECT_EQ(bolt->EndPoint(), glm::vec3(6, 0, 0));
    DestroyNow(b);
    EXPECT_EQ(bolt->To(), nullptr);
    EXPECT_EQ(bolt->EndPoint(), glm::vec3(6, 0, 0));  // last known place
    host.RunSeconds(0.5f);
    EXPECT_FALSE(bolt->IsPlaying());
    bolt->Begin(a, nullptr, 1.0f, false);
    bolt->Stop();
    EXPECT_FALSE(bolt->IsPlaying());
}

TEST_F(RenderComponents, StateIsPlainFieldsAndFogIsSceneWide) {
    auto* r = SceneObject::Create("r")->AddComponent<Renderer>();
    r->color = {0.5f, 0.5f, 0.5f, 1};
    r->mainTextureOffset = {0.25f, 0};
    r->material = "Hit";
    auto* copy = SceneObject::Create("c")->AddComponent<Renderer>();
    *copy = *r;
    EXPECT_EQ(copy->material, "Hit");
    EXPECT_EQ(copy->mainTextureOffset, glm::vec2(0.25f, 0));
    RenderSettings::State().fog = true;
    RenderSettings::State().ambientLight = {1, 1, 1, 1};
    EXPECT_TRUE(RenderSettings::State().fog);
    RenderSettings::Reset();
    EXPECT_FALSE(RenderSettings::State().fog);
}

TEST_F(RenderComponents, SceneFilesSetFieldsAndCopiesTakeThem) {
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
