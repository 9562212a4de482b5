#pragma once
// The step list of a UI script, as `client --script FILE` runs it. One step a line;
// blank lines and lines starting with "#" are skipped; a word with spaces is written
// in double quotes (\" and \\ inside, \n for a line break):
//   wait 30 frames            wait 1.5 seconds
//   click Canvas/Login/Guest
//   tap Field/Units/Slime     (a tap on the object's collider in the scene)
//   drag 100 200 300 400      (press at 100,200, move to 300,400, release)
//   type Canvas/Popup/Input "Farmer Joe"
//   expect Canvas/Popup/Message "Welcome"
//   expect-not Canvas/Top/Exp "0 / 100"   (a text there that reads anything else)
//   expect-sprite Canvas/Top/Face "Icon/unit:1103"   (an image's sprite; "" for none)
//   expect-tint Canvas/Options/Damage "0.5 0.5 0.5 1"   (an image's or a text's colour,
//                             each part within 0.01)
//   shown Canvas/Popup        hidden Canvas/Popup   (active and drawn, or not; an object
//                             that is not there is hidden)
//   drag Canvas/Bag/Card Field/Block4   (press on one object, release on another; either
//                             may be a control or an object of the scene)
//   near Field/Avatar Field/Block4   far Field/Avatar Field/Block4   (two objects stand
//                             within kScriptNearDistance of each other on the ground, or not)
//   wait until Canvas/SceneName "Lobby"   wait until shown PATH   wait until hidden PATH
//                             wait until near PATH PATH
//                             (a frame at a time until it holds; fails after a minute)
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptStepKind {
    WaitFrames, WaitSeconds, Click, Drag, Type, Expect, Tap, ExpectSprite, ExpectTint, DragObjects, Shown, Hidden,
    ExpectOther, Near, Far
};

// How close two objects stand, across the ground, for a Near step to hold.
inline constexpr float kScriptNearDistance = 1.5f;

// The longest `wait until` runs before it fails: a minute at the fixed frame time.
inline constexpr int kScriptUntilFrames = 3600;

struct ScriptStep {
    ScriptStepKind kind = ScriptStepKind::WaitFrames;
    int line = 0;
    int frames = 0;
    float seconds = 0.0f;
    // An Expect, Shown, Hidden, Near or Far check that waits until it holds.
    bool until = false;
    std::string path;
    // The text expected, or the object a DragObjects step releases on (or a Near or
    // Far step measures to).
    std::string text;
    // The colour an ExpectTint step looks for: red, green, blue, alpha.
    float tint[4] = {};
    float fromX = 0.0f, fromY = 0.0f, toX = 0.0f, toY = 0.0f;
};

// How the step reads back, quoted where needed ("expect A/B \"x y\"").
std::string DescribeStep(const ScriptStep& step);

struct ScriptParse {
    std::vector<ScriptStep> steps;
    // "line N: reason" for every line that is not a step; the script runs only without.
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

ScriptParse ParseScript(std::string_view text);

}  // namespace engine
