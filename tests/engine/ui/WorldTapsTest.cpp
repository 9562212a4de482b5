/*
 * Presses and releases the pointer over sphere colliders in front of a downward camera and checks
 * which mouse callbacks arrive, in what order. World positions are turned into screen points
 * through the camera, the driver sends the pointer there, and every unit's TapLog writes into one
 * shared list. The later tests let the driver find its targets by object path and check the
 * warning it logs when it refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiHost.h"
#include "engine/ui/WorldTaps.h"

using namespace engine;

namespace {

using Strings = std::vector<std::string>;

// Writes the owner's name with each callback, so one list shows both the order of events and who
// received them. Set out before the first tap, since the callbacks use it unchecked.
class TapLog : public Behaviour {
public:
    Strings* out = nullptr;
    void OnMouseDown() override { out->push_back(Owner()->Name() + ":down"); }
    void OnMouseUp() override { out->push_back(Owner()->Name() + ":up"); }
    void OnMouseUpAsButton() override { out->push_back(Owner()->Name() + ":click"); }
};

// A camera 10 above the ground looking straight down: screen centre is (0, 0, 0).
class WorldTapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        Device::Reset();
        Input::SetPlatform(Platform::Desktop);
        AttachUi(host);
        SceneObject* eye = SceneObject::Create("Main Camera");
        eye->SetTag("MainCamera");
        eye->SetPosition({0, 10, 0});
        // The view runs along -y, so the up vector has to be another axis; z is used, as an up
        // parallel to the view would leave the roll undefined.
        eye->SetRotation(LookRotation(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)));
        camera = eye->AddComponent<Camera>();
        host.RunFrames(1);
    }
    // With radius 1, a unit at x = 0 covers -1 to 1 on the ground and one at x = 4 covers 3 to 5,
    // which leaves x = 8 empty.
    SceneObject* Unit(const char* name, glm::vec3 at) {
        SceneObject* o = SceneObject::Create(name);
        o->SetPosition(at);
        o->AddComponent<SphereCollider>()->radius = 1.0f;
        o->AddComponent<TapLog>()->out = &log;
        return o;
    }
    // Drops the depth, as the driver takes plain screen points.
    glm::vec2 ScreenOf(glm::vec3 p) const {
        glm::vec3 s = camera->WorldToScreenPoint(p);
        return {s.x, s.y};
    }

    Host host;
    Camera* camera = nullptr;
    Strings log;
    UiDriver driver{[this](int frames) { host.RunFrames(frames); }};
};

TEST_F(WorldTapsTest, PressReleaseAndClickOnTheSameCollider) {
    Unit("slime", {0, 0, 0});
    Unit("goblin", {4, 0, 0});
    host.RunFrames(1);
    driver.PressAt(ScreenOf({0, 0, 0}));
    EXPECT_EQ(WorldTaps::Current().Pressed()->Owner()->Name(), "slime");
    // Half a unit off centre is still inside the slime's sphere, so a click needs the same
    // collider and not the same point.
    driver.ReleaseAt(ScreenOf({0.5f, 0, 0}));
    EXPECT_EQ(log, (Strings{"slime:down", "slime:up", "slime:click"}));

    // Released on another collider, or on nothing: an up, no click.
    log.clear();
    driver.PressAt(ScreenOf({0, 0, 0}));
    driver.ReleaseAt(ScreenOf({4, 0, 0}));
    driver.PressAt(ScreenOf({4, 0, 0}));
    driver.ReleaseAt(ScreenOf({8, 0, 0}));
    driver.PressAt(ScreenOf({8, 0, 0}));
    driver.ReleaseAt(ScreenOf({4, 0, 0}));
    // The up goes to the collider that was pressed, not to the one under the release. The third
    // gesture starts on empty ground, so its release over the goblin logs nothing.
    EXPECT_EQ(log, (Strings{"slime:down", "slime:up", "goblin:down", "goblin:up"}));
}

TEST_F(WorldTapsTest, RayLayersHiddenObjectsAndTheUi) {
    SceneObject* slime = Unit("slime", {0, 0, 0});
    host.RunFrames(1);
    // Layers off the default ray layers are not tapped.
    slime->SetLayer(kIgnoreRaycastLayer);
    driver.PressAt(ScreenOf({0, 0, 0}));
    driver.ReleaseAt(ScreenOf({0, 0, 0}));
    EXPECT_TRUE(log.empty());
    // Back on the default layer, so that the slime can be hit again in the next part.
    slime->SetLayer(kDefaultLayer);

    // A button over the unit does not block the tap; the game asks itself.
    SceneObject* canvas = SceneObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* button = SceneObject::Create("Skill", canvas);
    // The button is placed on the slime's own screen point, so a single press meets both.
    glm::vec2 at = ScreenOf({0, 0, 0});
    button->SetPosition({at.x, at.y, 0});
    button->AddComponent<RectTransform>();
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    bool overUi = false;
    driver.PressAt(at);
    // Asked between press and release, the moment at which a game would decide whether to ignore
    // the tap.
    overUi = EventSystem::Current().IsPointerOverUI();
    driver.ReleaseAt(at);
    EXPECT_TRUE(overUi);
    EXPECT_EQ(log, (Strings{"slime:down", "slime:up", "slime:click"}));

    // Destroyed while pressed: the release reaches nobody.
    log.clear();
    driver.PressAt(ScreenOf({0, 0, 0}));
    Destroy(slime);
    // A frame runs between Destroy and the release, so the pressed object is gone when the pointer
    // comes up. The down logged earlier stays the sole entry.
    host.RunFrames(1);
    driver.ReleaseAt(ScreenOf({0, 0, 0}));
    EXPECT_EQ(log, Strings{"slime:down"});
}

TEST_F(WorldTapsTest, DriverTapsAnObjectByPath) {
    Unit("slime", {2, 0, 1});
    host.RunFrames(1);
    EXPECT_TRUE(driver.TapWorld("slime"));
    EXPECT_EQ(log, (Strings{"slime:down", "slime:up", "slime:click"}));

    LogCapture capture;
    // At x = 500 the unit has a collider but lies outside the camera's view, so its position is
    // the reason for the refusal.
    SceneObject* far = Unit("far", {500, 0, 0});
    SceneObject::Create("plain");
    host.RunFrames(1);
    struct Case {
        const char* path;
        const char* why;
    } cases[] = {
        {"nobody", "no such object"},
        {"plain", "no collider"},
        {"far", "not on the screen"},
    };
    // The capture keeps growing over the loop. The expected reasons differ from one another, so a
    // warning from an earlier case cannot satisfy a later one.
    for (const Case& c : cases) {
        EXPECT_FALSE(driver.TapWorld(c.path)) << c.path;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.why)) << c.path;
    }
    // Moved into view first, so the disabled camera is what is left to refuse the tap.
    far->SetPosition({0, 0, 0});
    camera->SetEnabled(false);
    EXPECT_FALSE(driver.TapWorld("far"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no main camera"));
}

// A drag by paths presses on one object's collider and releases on another's.
TEST_F(WorldTapsTest, DriverDragsFromOneObjectOntoAnother) {
    Unit("slime", {0, 0, 0});
    Unit("goblin", {2, 0, 0});
    host.RunFrames(1);
    EXPECT_TRUE(driver.DragOnto("slime", "goblin", 2));
    // The pointer comes up on the goblin, yet the slime gets the up, and there is no click because
    // the colliders differ.
    EXPECT_EQ(log, (Strings{"slime:down", "slime:up"}));
    // An object without a collider is taken where it stands.
    SceneObject::Create("spot")->SetPosition({2, 0, 0});
    // The spot stands at the goblin's position, so the release lands there again and the same two
    // entries are expected.
    log.clear();
    EXPECT_TRUE(driver.DragOnto("slime", "spot", 2));
    EXPECT_EQ(log, (Strings{"slime:down", "slime:up"}));
    LogCapture capture;
    EXPECT_FALSE(driver.DragOnto("slime", "nobody"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "drag onto nobody refused: no such object"));
}

}  // namespace
