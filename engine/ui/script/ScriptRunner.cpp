/*
 * Executes a parsed script against a running host and reports each step as one output line.
 * RunScriptFile reads the text, RunScriptText parses all of it before anything runs, and Run then
 * walks the steps in order until one fails. RunStep sends each step to the host, which advances
 * frames, or to the UI driver, which acts on or reads objects. Each handler fills `saw` with what
 * was observed, and its return value decides whether the run goes on. Checks marked `until` go
 * through WaitUntil, which repeats Check with one frame run between looks.
 */
#include "engine/ui/script/ScriptRunner.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include "engine/loop/Host.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/UiDriver.h"

namespace engine {
namespace {

// An absent text and an empty one print differently: no value gives `no text there`, while an
// empty string gives a pair of quotes. Line breaks are written as \n so that a step's report stays
// on one line.
std::string Shown(const std::optional<std::string>& text) {
    if (!text) return "no text there";
    std::string out = "\"";
    for (char c : *text) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

}  // namespace

ScriptRunner::ScriptRunner(Host& host, UiDriver& driver, std::ostream& out) : host(host), driver(driver), out(out) {}

bool ScriptRunner::RunStep(const ScriptStep& step, std::string& saw) {
    switch (step.kind) {
        case ScriptStepKind::WaitFrames:
            // The count printed is the one the host returns, not the one the step asked for. Waits
            // pass whatever that count is.
            saw = fmt::format("ran {} frames", host.RunFrames(step.frames));
            return true;
        case ScriptStepKind::WaitSeconds:
            saw = fmt::format("ran {} frames", host.RunSeconds(step.seconds));
            return true;
        case ScriptStepKind::Click: {
            bool clicked = driver.Click(step.path);
            saw = clicked ? "clicked" : "refused";
            return clicked;
        }
        case ScriptStepKind::Tap: {
            bool tapped = driver.TapWorld(step.path);
            saw = tapped ? "tapped" : "refused";
            return tapped;
        }
        // The point-to-point drag gives no result to test, so it passes once it is sent, unlike
        // DragObjects below.
        case ScriptStepKind::Drag:
            driver.Drag({step.fromX, step.fromY}, {step.toX, step.toY});
            saw = "dragged";
            return true;
        case ScriptStepKind::Type: {
            bool typed = driver.Type(step.path, step.text);
            saw = typed ? "typed" : "refused";
            return typed;
        }
        case ScriptStepKind::DragObjects: {
            bool dragged = driver.DragOnto(step.path, step.text);
            saw = dragged ? "dragged" : "refused";
            return dragged;
        }
        case ScriptStepKind::ExpectSprite: {
            std::optional<std::string> sprite = driver.ReadSprite(step.path);
            saw = sprite ? "saw sprite " + Shown(sprite) : "no image there";
            // A missing image fails even when the expected text is empty; expecting "" needs an
            // image that reads back an empty sprite name.
            return sprite && *sprite == step.text;
        }
        case ScriptStepKind::ExpectTint: return CheckTint(step, saw);
        case ScriptStepKind::ExpectOther: {
            std::optional<std::string> text = driver.ReadText(step.path);
            saw = "saw " + Shown(text);
            // The text has to exist and differ. A wrong path therefore fails here instead of
            // counting as "something else".
            return text && *text != step.text;
        }
        case ScriptStepKind::Expect:
        case ScriptStepKind::Shown:
        case ScriptStepKind::Hidden:
        case ScriptStepKind::Near:
        case ScriptStepKind::Far: return step.until ? WaitUntil(step, saw) : Check(step, saw);
    }
    return false;
}

// Takes a single look and runs no frames, so WaitUntil can call it repeatedly. It handles Expect,
// Near, Far, Shown and Hidden only: whatever reaches the end and is not Shown is judged as Hidden.
bool ScriptRunner::Check(const ScriptStep& step, std::string& saw) const {
    if (step.kind == ScriptStepKind::Expect) {
        std::optional<std::string> text = driver.ReadText(step.path);
        saw = "saw " + Shown(text);
        return text && *text == step.text;
    }
    if (step.kind == ScriptStepKind::Near || step.kind == ScriptStepKind::Far) {
        const SceneObject* from = UiDriver::Find(step.path);
        const SceneObject* to = UiDriver::Find(step.text);
        // A missing object fails Far as well as Near, so a mistyped path cannot pass as being far
        // away.
        if (!from || !to) {
            saw = "no such object";
            return false;
        }
        // Height is left out: an offset of (3, 10, 4) measures as hypot(3, 4) = 5.0 apart.
        glm::vec3 apart = to->Position() - from->Position();
        const float distance = std::hypot(apart.x, apart.z);
        saw = fmt::format("{:.1f} apart", distance);
        // The limit itself counts as far: at exactly 1.5 the comparison is false, so Near fails
        // and Far holds.
        return (distance < kScriptNearDistance) == (step.kind == ScriptStepKind::Near);
    }
    // An object that is not there is not shown: a spot the scene never made is hidden.
    bool there = UiDriver::Find(step.path) != nullptr;
    bool shown = there && driver.IsShown(step.path);
    saw = !there ? "no such object" : shown ? "shown" : "hidden";
    return shown == (step.kind == ScriptStepKind::Shown);
}

bool ScriptRunner::CheckTint(const ScriptStep& step, std::string& saw) const {
    std::optional<glm::vec4> tint = driver.ReadTint(step.path);
    if (!tint) {
        saw = "no image or text there";
        return false;
    }
    // Written before the comparison so that a failed step also reports the colour found, in the
    // same four-number form that the script uses.
    saw = fmt::format("saw tint \"{:g} {:g} {:g} {:g}\"", tint->r, tint->g, tint->b, tint->a);
    for (int i = 0; i < 4; ++i) {
        // The first part that is off by more than 0.01 decides. Against an expected 0.5, a part of
        // 0.508 passes and 0.52 fails.
        if (std::fabs((*tint)[i] - step.tint[i]) > 0.01f) return false;
    }
    return true;
}

bool ScriptRunner::WaitUntil(const ScriptStep& step, std::string& saw) {
    // The check comes before the first frame is run, so a condition that already holds passes
    // "after 0 frames". The limit is tested after the check, so the state left by the last
    // permitted frame is still looked at.
    for (int frames = 0;; ++frames) {
        if (Check(step, saw)) {
            saw += fmt::format(" after {} frames", frames);
            return true;
        }
        if (frames == kScriptUntilFrames || host.HasQuit()) break;
        host.RunFrames(1);
    }
    saw += fmt::format(" for {} frames", kScriptUntilFrames);
    return false;
}

bool ScriptRunner::Run(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps) {
        // Tested before each step, because the steps need a live host. A quit during the last step
        // is not seen here, and that step's own result stands.
        if (host.HasQuit()) {
            out << fmt::format("line {}: {} -> the client has quit: FAILED\n", step.line, DescribeStep(step));
            return false;
        }
        std::string saw;
        bool passed = RunStep(step, saw);
        out << fmt::format("line {}: {} -> {}{}\n", step.line, DescribeStep(step), saw, passed ? "" : ": FAILED");
        // Flushing per step keeps the finished lines visible if a later step hangs or ends the
        // process.
        out.flush();
        if (!passed) return false;
    }
    out << fmt::format("script passed: {} steps\n", steps.size());
    return true;
}

ScriptStatus RunScriptText(Host& host, const std::string& text, std::ostream& out) {
    ScriptParse parse = ParseScript(text);
    if (!parse.Ok()) {
        for (const std::string& error : parse.errors) out << "script: " << error << "\n";
        return ScriptStatus::Unusable;
    }
    // The driver gets a callback for running frames and holds the host by reference; driver and
    // runner are locals that end before the host does.
    UiDriver driver([&host](int frames) { host.RunFrames(frames); });
    ScriptRunner runner(host, driver, out);
    return runner.Run(parse.steps) ? ScriptStatus::Passed : ScriptStatus::Failed;
}

ScriptStatus RunScriptFile(Host& host, const std::string& path, std::ostream& out) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        out << "script: cannot read " << path << "\n";
        return ScriptStatus::Unusable;
    }
    std::ostringstream text;
    // An empty file leaves `text` empty, which parses to no steps and no errors, so the run passes
    // with 0 steps.
    text << file.rdbuf();
    return RunScriptText(host, text.str(), out);
}

}  // namespace engine
