/*
 * Runs the whole engine on a Host with real scene files, a local HTTP server and a settings store
 * in a temporary folder. The fixture registers the types, points resources and settings at that
 * folder and attaches the engine, after which the tests need only run frames. They check that a
 * frame loads scenes, moves requests along and commits settings, and that physics and navigation
 * have done their work before a tap is handled.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/http/HttpRequest.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/TypeRegistry.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavScene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        RegisterEngineTypes();
        fs::create_directories(fs::path(data.Path()) / "resources/scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a scene can be loaded from it.
        std::ofstream(fs::path(data.Path()) / "resources/scenes/Field.json") << R"({"objects": [
          {"id": 1, "name": "Ground", "layer": 3,
           "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}, {"type": "Camera"}]}]})";
        Resources::SetRoot(data.File("resources"));
        Prefs::Open();
        // Frames here cost nothing: let the host sleep on the sockets rather than spin.
        host.AddFrameStartHook([] { HttpClient::Shared().Wait(2); });
        AttachEngine(host);
    }
    // These services are reached through static calls and outlast the fixture, so they are put
    // back by hand. This runs before the members are destroyed, so the store is closed while its
    // folder still exists.
    void TearDown() override {
        SceneManager::Reset();
        Prefs::Close();
        Resources::SetRoot("");
    }

    // Declared first and therefore destroyed last, after the server and the host.
    testsupport::TempDataFolder data;
    testsupport::LoopbackServer server;
    Host host;
};

TEST_F(PlatformTest, RegistrationListsEveryModuleAndRepeats) {
    // SetUp has registered the types already; this second call must leave every name below still
    // findable.
    RegisterEngineTypes();
    for (const char* name : {"SphereCollider", "Rigidbody", "NavAgent", "NavMeshArea", "Animator", "Camera",
                             "ParticleSystem", "AudioSource", "Canvas", "Button", "PointerHandlers"}) {
        EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
    }
}

TEST_F(PlatformTest, AttachedHostLoadsScenesAnswersRequestsAndCommitsSettings) {
    ASSERT_TRUE(SceneManager::LoadScene("Field"));
    server.On("/hello", testsupport::ScriptedAnswer::Text("hi"));
    HttpRequest request = HttpRequest::Get(server.Url("/hello"));
    request.SetTimeout(5.0f);
    ASSERT_TRUE(request.Send());
    Prefs::SetInt("LocalType", 2);

    // The loaded scene's objects are looked up only after this frame has run.
    host.RunFrame();
    SceneObject* ground = host.GetWorld().Find("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Field");
    // Physics joined the host on its own when the scene's collider arrived.
    auto* box = ground->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    host.RunFrame();
    // The box is 1 high and centred at the origin, so its top is at y = 0.5, where the query
    // sphere is centred. The result must be that one collider.
    EXPECT_EQ(Physics::OverlapSphere(glm::vec3(0, 0.5f, 0), 1.0f), std::vector<Collider*>{box});
    // The frame's end wrote the setting: a copy of the store file taken now holds it.
    EXPECT_FALSE(Prefs::CommitIfDirty());
    std::string copy = data.File("copy.db");
    fs::copy_file(Prefs::Path(), copy);
    // SQLite may hold recent commits only in the write-ahead log beside the database, so a copy
    // without it could miss the new value.
    if (fs::exists(Prefs::Path() + "-wal")) fs::copy_file(Prefs::Path() + "-wal", copy + "-wal");

    // The request completes while frames run, so the host has to be kept going until it reports
    // that it is done.
    EXPECT_TRUE(host.RunUntil([&] { return request.IsDone(); }, 2500));
    EXPECT_EQ(request.Outcome(), HttpOutcome::Success);
    EXPECT_EQ(request.Text(), "hi");

    // Opening the copy makes the value come from what was on disk, not from the store that was
    // open when it was set.
    Prefs::Open(copy);
    EXPECT_EQ(Prefs::GetInt("LocalType"), 2);
}

TEST_F(PlatformTest, UiAndTapsSeeThisFramesPhysicsAndCrowd) {
    // Navigation and physics are first used after the attach: their work still comes
    // before the pointer's, so a tap sees where units stand in this frame.
    host.SetFrameDelta(0.02f);
    SceneObject* ground = SceneObject::Create("ground");
    ground->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
    ground->AddComponent<NavMeshArea>();
    // The ground's collider and its area component have to exist before the build, and the build
    // has to come before a destination is set.
    ASSERT_TRUE(NavScene::For(host.GetWorld()).BuildFromScenes());
    SceneObject* unit = SceneObject::Create("unit");
    unit->SetPosition({-10, 0, 0});
    NavAgent* agent = unit->AddComponent<NavAgent>();
    ASSERT_TRUE(agent->SetDestination({10, 0, 0}));
    // Thirty frames of 0.02 are 0.6 seconds, enough to have the unit walking. It must still be on
    // its way when the tap comes, or the check for movement below would fail.
    host.RunFrames(30);

    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* pad = SceneObject::Create("Pad", canvas);
    pad->SetPosition({100, 100, 0});
    pad->AddComponent<RectTransform>();
    pad->AddComponent<Image>();
    glm::vec3 seen{0.0f};
    // Records where the unit stands at the moment the press is handled. The captured variables
    // live in the test body and outlast the frame that calls this.
    pad->AddComponent<PointerHandlers>()->onDown.AddListener([&] { seen = unit->Position(); });
    Input::SetPlatform(engine::Platform::Desktop);
    glm::vec3 before = unit->Position();
    Input::FeedMousePosition({100, 100});
    // The press is fed before the frame runs, so that same frame has to deliver it to the pad
    // under the pointer.
    Input::FeedMouseButton(0, true);
    host.RunFrame();
    // Being past the old position shows that the agent moved before the handler ran. Being equal
    // to the final position shows that nothing moved the unit afterwards in that frame.
    EXPECT_GT(seen.x, before.x);
    EXPECT_EQ(seen, unit->Position());
}

}  // namespace
