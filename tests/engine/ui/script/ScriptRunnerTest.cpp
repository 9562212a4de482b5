/*
 * Runs small text scripts against the fixture layout and compares the returned status, the printed
 * report and the effect on the scene. A script is parsed as a whole before its first step runs;
 * then steps run in order until one fails, and each reports under its line number in the script.
 * The scene lives for a whole test, so a second Run sees what the first one changed, while the
 * printed output starts afresh with each Run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/ui/Graphics.h"
#include "engine/ui/script/ScriptRunner.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

class ScriptRunnerTest : public UiFixture {
protected:
    // Empties the stream first, so that a test can compare the whole output of its latest run.
    ScriptStatus Run(const std::string& script) {
        out.str("");
        return RunScriptText(host, script, out);
    }
    std::ostringstream out;
};

TEST_F(ScriptRunnerTest, RunsEveryStepAndPrintsWhatItSaw) {
    // Taken before the run, so the difference at the end counts just the frames that the script
    // itself ran.
    int frame = Time::FrameCount();
    ScriptStatus status = Run(
        "# a short journey\n"
        "wait 2 frames\n"
        "expect Canvas/Status Ready\n"
        "click Canvas/OkButton\n"
        "expect Canvas/Status \"Clicked 1\"\n"
        "drag 200 1000 500 1000\n"
        "type Canvas/NameField \"Farmer Joe\"\n"
        "expect Canvas/NameField \"Farmer Joe\"\n"
        "wait 0.5 seconds\n");
    EXPECT_EQ(status, ScriptStatus::Passed) << out.str();
    EXPECT_EQ(out.str(),
              "line 2: wait 2 frames -> ran 2 frames\n"
              "line 3: expect Canvas/Status \"Ready\" -> saw \"Ready\"\n"
              "line 4: click Canvas/OkButton -> clicked\n"
              "line 5: expect Canvas/Status \"Clicked 1\" -> saw \"Clicked 1\"\n"
              "line 6: drag 200 1000 500 1000 -> dragged\n"
              "line 7: type Canvas/NameField \"Farmer Joe\" -> typed\n"
              "line 8: expect Canvas/NameField \"Farmer Joe\" -> saw \"Farmer Joe\"\n"
              "line 9: wait 0.5 seconds -> ran 30 frames\n"
              "script passed: 8 steps\n");
    // The first eight entries come from the drag, with five moves between down and up; "edited"
    // comes from the type step after it.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "drag", "drag", "drag", "drag", "drag", "up",
                                                           "dragEnd", "edited"}));
    // Two frames for the first wait, seven for the steps between the waits and thirty for the last
    // wait. A change to how many frames a drag takes shows up here.
    EXPECT_EQ(Time::FrameCount() - frame, 2 + 7 + 30);
}

TEST_F(ScriptRunnerTest, FailedExpectationStopsTheRun) {
    ScriptStatus status = Run(
        "click Canvas/OkButton\n"
        "expect Canvas/Status \"Clicked 9\"\n"
        "click Canvas/OkButton\n");
    EXPECT_EQ(status, ScriptStatus::Failed);
    EXPECT_NE(out.str().find("line 2: expect Canvas/Status \"Clicked 9\" -> saw \"Clicked 1\": FAILED\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("line 3"), std::string::npos);
    EXPECT_EQ(recorder->clicks, 1);

    // A path that leads to no object fails the expectation with its own wording instead of
    // matching some empty text.
    EXPECT_EQ(Run("expect Canvas/Nowhere x\n"), ScriptStatus::Failed);
    EXPECT_NE(out.str().find("saw no text there: FAILED"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, ExpectNotHoldsForAnyOtherTextOfAnObjectThatIsThere) {
    // The label starts as "Ready", so the first step holds; after the click it reads "Clicked 1",
    // which still differs from "Clicked 9".
    EXPECT_EQ(Run("expect-not Canvas/Status \"Clicked 1\"\n"
                  "click Canvas/OkButton\n"
                  "expect-not Canvas/Status \"Clicked 9\"\n"),
              ScriptStatus::Passed)
        << out.str();
    // The label still reads "Clicked 1" from the run before, so the same line that passed there
    // now fails.
    EXPECT_EQ(Run("expect-not Canvas/Status \"Clicked 1\"\n"), ScriptStatus::Failed);
    EXPECT_NE(out.str().find("line 1: expect-not Canvas/Status \"Clicked 1\" -> saw \"Clicked 1\": FAILED\n"),
              std::string::npos)
        << out.str();
    // A missing object does not count as showing another text; otherwise a mistyped path would
    // pass unnoticed.
    EXPECT_EQ(Run("expect-not Canvas/Nowhere x\n"), ScriptStatus::Failed);
}

TEST_F(ScriptRunnerTest, SpriteExpectationsReadTheImage) {
    EXPECT_EQ(Run("expect-sprite Canvas/OkButton icon_gold\n"
                  "expect-sprite Canvas/Card \"\"\n"),
              ScriptStatus::Passed)
        << out.str();
    EXPECT_NE(out.str().find("line 2: expect-sprite Canvas/Card \"\" -> saw sprite \"\"\n"), std::string::npos)
        << out.str();
    EXPECT_EQ(Run("expect-sprite Canvas/Card icon_gold\n"), ScriptStatus::Failed);
    // Status has no image, and the report says so instead of naming a sprite.
    EXPECT_EQ(Run("expect-sprite Canvas/Status \"\"\n"), ScriptStatus::Failed);
    EXPECT_EQ(out.str(), "line 1: expect-sprite Canvas/Status \"\" -> no image there: FAILED\n");
}

TEST_F(ScriptRunnerTest, TintExpectationsReadTheColourWithinAHundredth) {
    // Green is asked for as 0.505 against 0.5, off by 0.005 and within the tolerance. The next
    // script is off by 0.1 in alpha, which is too much.
    UiDriver::Find("Canvas/OkButton")->GetComponent<Image>()->color = {0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(Run("expect-tint Canvas/OkButton \"0.5 0.505 0.5 1\"\n"), ScriptStatus::Passed) << out.str();
    EXPECT_EQ(Run("expect-tint Canvas/OkButton \"0.5 0.5 0.5 0.9\"\n"), ScriptStatus::Failed);
    EXPECT_EQ(out.str(), "line 1: expect-tint Canvas/OkButton \"0.5 0.5 0.5 0.9\" -> saw tint \"0.5 0.5 0.5 1\": FAILED\n");
    EXPECT_EQ(Run("expect-tint Canvas/Nowhere \"1 1 1 1\"\n"), ScriptStatus::Failed);
    EXPECT_NE(out.str().find("no image or text there: FAILED"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, RefusedControlFailsTheRun) {
    // An inactive control refuses the click, and the run fails instead of passing over the step.
    // Typing into Status, which is a label and not a field, fails the run too.
    UiDriver::Find("Canvas/OkButton")->SetActive(false);
    EXPECT_EQ(Run("click Canvas/OkButton\n"), ScriptStatus::Failed);
    EXPECT_EQ(out.str(), "line 1: click Canvas/OkButton -> refused: FAILED\n");
    EXPECT_EQ(Run("type Canvas/Status x\n"), ScriptStatus::Failed);
}

TEST_F(ScriptRunnerTest, UnusableScriptRunsNothing) {
    EXPECT_EQ(Run("click Canvas/OkButton\nhop\n"), ScriptStatus::Unusable);
    EXPECT_EQ(out.str(), "script: line 2: hop: unknown step\n");
    EXPECT_EQ(recorder->clicks, 0);
    // A file that cannot be opened ends in the same status as a script that does not parse.
    EXPECT_EQ(RunScriptFile(host, "/nonexistent/journey.txt", out), ScriptStatus::Unusable);
}

// Done after a given number of frames: the status reads "Done" and the OK button goes.
class Later : public Behaviour {
public:
    // Set this before the first Update. Left at 0 it goes to -1 and past the check for zero.
    int frames = 0;
    void Update() override {
        // Acts once, in the Update that reaches zero: with 12 that is the twelfth. Later Updates
        // count on below zero and return here.
        if (--frames != 0) return;
        UiDriver::Find("Canvas/Status")->GetComponent<Text>()->text = "Done";
        UiDriver::Find("Canvas/OkButton")->SetActive(false);
    }
};

TEST_F(ScriptRunnerTest, WaitUntilRunsFramesUntilTheCheckHolds) {
    UiDriver::Find("Handler")->AddComponent<Later>()->frames = 12;
    int frame = Time::FrameCount();
    ScriptStatus status = Run(
        "shown Canvas/OkButton\n"
        "wait until Canvas/Status Done\n"
        "wait until hidden Canvas/OkButton\n"
        "hidden Canvas/OkButton\n"
        "shown Canvas/NameField\n");
    EXPECT_EQ(status, ScriptStatus::Passed) << out.str();
    // Text and button change in the same Update, so once the first wait ends the second already
    // holds. It reports 0 frames because the check is made before a frame is run.
    EXPECT_NE(out.str().find("line 2: wait until Canvas/Status \"Done\" -> saw \"Done\" after 12 frames\n"
                             "line 3: wait until hidden Canvas/OkButton -> hidden after 0 frames\n"),
              std::string::npos)
        << out.str();
    // The total equals the first wait alone, so the shown and hidden checks run no frames of their
    // own.
    EXPECT_EQ(Time::FrameCount() - frame, 12);

    frame = Time::FrameCount();
    EXPECT_EQ(Run("wait until Canvas/Status Never\n"), ScriptStatus::Failed);
    EXPECT_NE(out.str().find("saw \"Done\" for 3600 frames: FAILED"), std::string::npos) << out.str();
    // A wait that never holds gives up after this limit, the 3600 frames named in the report,
    // instead of hanging the test.
    EXPECT_EQ(Time::FrameCount() - frame, kScriptUntilFrames);
    EXPECT_EQ(Run("shown Canvas/OkButton\n"), ScriptStatus::Failed);
    // An object that does not exist counts as hidden, but it cannot count as shown.
    EXPECT_EQ(Run("hidden Canvas/Nowhere\n"), ScriptStatus::Passed);
    EXPECT_EQ(Run("shown Canvas/Nowhere\n"), ScriptStatus::Failed);
    EXPECT_NE(out.str().find("no such object: FAILED"), std::string::npos) << out.str();
}

// Walks one unit a frame along x.
class Walker : public Behaviour {
public:
    void Update() override { Owner()->SetPosition(Owner()->Position() + glm::vec3(1.0f, 0.0f, 0.0f)); }
};

TEST_F(ScriptRunnerTest, NearAndFarMeasureAcrossTheGround) {
    SceneObject* goal = SceneObject::Create("Goal");
    goal->SetPosition({10.0f, 0.0f, 0.5f});
    SceneObject* walker = SceneObject::Create("Walker");
    walker->SetPosition({0.0f, 5.0f, 0.0f});
    EXPECT_EQ(Run("far Walker Goal\n"), ScriptStatus::Passed) << out.str();
    // The distance is taken from x and z: the root of 10² + 0.5² is about 10.01, printed as 10.0.
    // With the height of 5 included it would print 11.2.
    EXPECT_EQ(out.str(), "line 1: far Walker Goal -> 10.0 apart\nscript passed: 1 steps\n");
    EXPECT_EQ(Run("near Walker Goal\n"), ScriptStatus::Failed);
    // Added after the first two checks, so the walker starts the wait from x = 0.
    walker->AddComponent<Walker>();
    // The height between them does not count: 9 units along x and half a unit across.
    EXPECT_EQ(Run("wait until near Walker Goal\nnear Goal Walker\n"), ScriptStatus::Passed) << out.str();
    // After 8 frames the two are about 2.06 apart and after 9 about 1.12, so the limit for near
    // lies between these. The second step swaps the names to show that their order does not
    // matter.
    EXPECT_NE(out.str().find("after 9 frames"), std::string::npos) << out.str();
    EXPECT_EQ(Run("near Walker Nowhere\n"), ScriptStatus::Failed);
    EXPECT_NE(out.str().find("no such object: FAILED"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, DragsFromOneControlOntoAnother) {
    EXPECT_EQ(Run("drag Canvas/Card Canvas/OkButton\n"), ScriptStatus::Passed) << out.str();
    // The same events as for a drag between coordinates: down, five moves, up and dragEnd.
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"down", "drag", "drag", "drag", "drag", "drag", "up",
                                                           "dragEnd"}));
    EXPECT_EQ(Run("drag Canvas/Card Canvas/Nowhere\n"), ScriptStatus::Failed);
}

}  // namespace
