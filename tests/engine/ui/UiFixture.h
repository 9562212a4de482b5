/*
 * Takes a scene from JSON text through parsing, building and activation and runs one frame, so
 * that a test starts with live controls. The test then acts through the driver, which runs frames
 * on the host, and reads the outcome from the recorder that the controls call by method name.
 * Resource root and sprite sheets are static engine state, so they are set before and dropped
 * after each test.
 */
#pragma once
// The fixture layout of the UI tests: tests/engine/ui/fixtures/scenes/ui_fixture.json
// on a headless host with the UI attached. "Handler" carries a Recorder that the
// layout's controls are bound to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/json/Document.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFields.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiHost.h"

namespace uitest {

class Recorder : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    int total = 0;
    int clicks = 0;
    std::vector<std::string> events;

    // Clicks count calls while total sums amounts: Add(5) twice gives total 10 and the label
    // "Clicked 2". The label may be unset.
    void Add(int amount) {
        total += amount;
        ++clicks;
        if (label) label->text = "Clicked " + std::to_string(clicks);
    }
    void Record(std::string what) { events.push_back(std::move(what)); }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("Add", &Recorder::Add);
        t.Add("Record", &Recorder::Record);
    }
    FIELDS(label)
};

inline std::string FixtureRoot() {
    // Without the variable the path is relative, so the tests must then run from the source root.
    const char* source = std::getenv("FARM_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/engine/ui/fixtures";
}

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        engine::Resources::SetRoot(FixtureRoot());
        engine::SpriteSheet::UnloadAll();
        engine::RegisterUiTypes();
        // Types must be registered before BuildDocument, which meets them by name in the JSON.
        engine::RegisterSceneType<Recorder>("Recorder");
        engine::AttachUi(host);
        engine::Input::SetPlatform(engine::Platform::Desktop);
        std::optional<std::string> text = engine::Resources::LoadText("scenes/ui_fixture");
        ASSERT_TRUE(text.has_value());
        ASSERT_TRUE(document.Parse(*text)) << document.Error();
        // Capturing from here makes errors of the build, the activation and the first frame fail
        // the setup.
        engine::LogCapture capture;
        engine::BuiltDocument built =
            engine::BuildDocument(document.Root(), "ui_fixture", host.GetWorld(), nullptr);
        ASSERT_TRUE(built.ok);
        built.Activate();
        host.RunFrames(1);
        ASSERT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
        recorder = engine::UiDriver::Find("Handler")->GetComponent<Recorder>();
        ASSERT_NE(recorder, nullptr);
    }
    // GoogleTest calls this even after a failed assertion in SetUp, so the static state is reset
    // either way.
    void TearDown() override {
        engine::SpriteSheet::UnloadAll();
        engine::Resources::SetRoot("");
    }

    engine::SceneObject* Object(const char* path) { return engine::UiDriver::Find(path); }

    engine::Host host;
    engine::json::Document document;
    engine::UiDriver driver{[this](int frames) { host.RunFrames(frames); }};
    Recorder* recorder = nullptr;
};

}  // namespace uitest
