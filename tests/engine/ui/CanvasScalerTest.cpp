/*
 * Checks how a canvas made for 1080 x 1920 is scaled to other screens, first by calling ScaleFor
 * directly and then on a built layout. Load parses a layout text, builds and activates its objects
 * and runs a frame, after which positions, scale and clicks can be read. The screen size is global
 * device state: a test sets it before Load, or changes it later and runs a frame. TearDown puts it
 * back for the next test.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/ui/Rect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A layout made for 1080 x 1920: a panel standing at the middle and, under it, a
// button laid out at (200, 300), written relative to the panel.
constexpr const char* kLayout = R"({"objects": [
  {"id": 1, "name": "Handler", "components": [{"type": "Recorder", "id": 2}]},
  {"id": 10, "name": "Canvas", "components": [
    {"type": "Canvas", "id": 11, "fields": {"scale": [1, 1]}},
    {"type": "CanvasScaler", "id": 12, "fields": {"referenceResolution": [1080, 1920]}},
    {"type": "RectTransform", "id": 13, "fields": {"size": [1080, 1920]}}]},
  {"id": 20, "name": "Panel", "parent": 10, "transform": {"position": [540, 960, 0]},
   "components": [{"type": "RectTransform", "id": 21, "fields": {"size": [1080, 1920]}}]},
  {"id": 30, "name": "Ok", "parent": 20, "transform": {"position": [-340, -660, 0]},
   "components": [
    {"type": "RectTransform", "id": 31, "fields": {"size": [150, 90]}},
    {"type": "Image", "id": 32},
    {"type": "Button", "id": 33, "fields": {"onClick": [{"target": "Handler", "method": "Add", "int": 1}]}}]}
]})";

class CanvasScalerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        // Component types are looked up by the names in the layout, so they are registered before
        // Load builds it.
        RegisterUiTypes();
        RegisterSceneType<uitest::Recorder>("Recorder");
        AttachUi(host);
        Input::SetPlatform(Platform::Desktop);
    }
    // FollowsAScreenThatChangesAfterItWakes sets no size before Load and expects scale 1, so a 720
    // x 1280 screen must not leak into it.
    void TearDown() override { Device::Reset(); }

    // Returns void because the ASSERT macros need it. A failed one leaves Load but does not stop
    // the calling test.
    void Load(const char* text) {
        ASSERT_TRUE(document.Parse(text)) << document.Error();
        BuiltDocument built = BuildDocument(document.Root(), "layout", host.GetWorld(), nullptr);
        ASSERT_TRUE(built.ok);
        built.Activate();
        host.RunFrames(1);
        recorder = UiDriver::Find("Handler")->GetComponent<uitest::Recorder>();
    }

    Host host;
    json::Document document;
    // The driver has no frame loop of its own; it advances the host through this callback so that
    // its input gets handled.
    UiDriver driver{[this](int frames) { host.RunFrames(frames); }};
    uitest::Recorder* recorder = nullptr;
};

TEST(CanvasScaler, ScaleForScreens) {
    struct Case {
        glm::vec2 screen;
        float match;
        float scale;
    };
    // Match 0 takes the width ratio and 1 the height ratio. Where both agree, as on 720 x 1280,
    // the match makes no difference. Halfway on the square screen is the square root of 1 x
    // 0.5625, which is 0.75; a plain average would give 0.78125.
    const Case cases[] = {
        {{1080.0f, 1920.0f}, 0.0f, 1.0f},
        {{720.0f, 1280.0f}, 0.0f, 720.0f / 1080.0f},
        {{720.0f, 1280.0f}, 0.5f, 720.0f / 1080.0f},
        {{1440.0f, 2560.0f}, 1.0f, 1440.0f / 1080.0f},
        // A square screen: 1 by its width, 0.5625 by its height, 0.75 halfway in log space.
        {{1080.0f, 1080.0f}, 0.0f, 1.0f},
        {{1080.0f, 1080.0f}, 1.0f, 0.5625f},
        {{1080.0f, 1080.0f}, 0.5f, 0.75f},
    };
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.matchWidthOrHeight = c.match;
        EXPECT_FLOAT_EQ(scaler.ScaleFor(c.screen), c.scale) << c.screen.x << " x " << c.screen.y << " match " << c.match;
    }
}

TEST_F(CanvasScalerTest, PressOnTheScaledScreenHitsTheLaidOutControl) {
    Device::SetScreenSize(720, 1280);
    Load(kLayout);
    // The button lies at 540 - 340 = 200 and 960 - 660 = 300 in the layout. Times 2/3 that is
    // (133.3, 200) on the screen, and its 150 x 90 becomes 100 x 60.
    const float s = 720.0f / 1080.0f;
    EXPECT_FLOAT_EQ(UiDriver::Find("Canvas")->GetComponent<Canvas>()->ScaleFactor(), s);
    ScreenRect ok = UiDriver::Find("Canvas/Panel/Ok")->GetComponent<RectTransform>()->Screen();
    EXPECT_NEAR(ok.Center().x, 200.0f * s, 1e-3f);
    EXPECT_NEAR(ok.Center().y, 300.0f * s, 1e-3f);
    EXPECT_NEAR(ok.Size().x, 100.0f, 1e-3f);
    EXPECT_NEAR(ok.Size().y, 60.0f, 1e-3f);
    // The scaled button spans about 83 to 183 across and 170 to 230 up, so this point is inside it
    // and (200, 300) is not.
    driver.PressAt({133.0f, 200.0f});
    driver.ReleaseAt({133.0f, 200.0f});
    EXPECT_EQ(recorder->clicks, 1);
    // At the layout point itself the screen holds nothing.
    driver.PressAt({200.0f, 300.0f});
    driver.ReleaseAt({200.0f, 300.0f});
    EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(CanvasScalerTest, FollowsAScreenThatChangesAfterItWakes) {
    Load(kLayout);
    SceneObject* canvas = UiDriver::Find("Canvas");
    EXPECT_FLOAT_EQ(canvas->LocalScale().x, 1.0f);
    Device::SetScreenSize(720, 1280);
    host.RunFrames(1);
    EXPECT_FLOAT_EQ(canvas->LocalScale().x, 720.0f / 1080.0f);
    EXPECT_FLOAT_EQ(canvas->LocalScale().y, 720.0f / 1080.0f);
}

TEST_F(CanvasScalerTest, NoReferenceResolutionIsLoggedAndKeepsTheScale) {
    std::string text = kLayout;
    // The first match is the scaler's referenceResolution, since the RectTransform sizes come
    // later in the text. The 12 characters replaced are the array itself; the two braces are in
    // the search to pin it down and stay in place.
    text.replace(text.find("[1080, 1920]}}"), 12, "[0, 1920]");
    Device::SetScreenSize(720, 1280);
    LogCapture capture;
    Load(text.c_str());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << capture.Joined();
    // A working reference would have given 2/3 on this screen; 1 is the scale from the layout.
    EXPECT_FLOAT_EQ(UiDriver::Find("Canvas")->LocalScale().x, 1.0f);
    host.RunFrames(2);
    // Two more frames add no error, so the problem is reported once and not on each update.
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

}  // namespace
