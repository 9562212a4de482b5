#pragma once
// Runs UI script steps (ScriptSteps.h) on a host, printing each step and what it
// saw. The run stops at the first step that fails: an expectation that does not
// hold, or a click, type or drag that the driver refuses.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/ui/script/ScriptSteps.h"

namespace engine {

class Host;
class UiDriver;

class ScriptRunner {
public:
    ScriptRunner(Host& host, UiDriver& driver, std::ostream& out);

    // True when every step passed.
    bool Run(const std::vector<ScriptStep>& steps);

private:
    // What the step saw, and whether it passed.
    bool RunStep(const ScriptStep& step, std::string& saw);
    // An Expect, Shown or Hidden step, now; and run a frame at a time until it holds.
    bool Check(const ScriptStep& step, std::string& saw) const;
    bool CheckTint(const ScriptStep& step, std::string& saw) const;
    bool WaitUntil(const ScriptStep& step, std::string& saw);

    Host& host;
    UiDriver& driver;
    std::ostream& out;
};

// Exit status of a script run: every step passed, a step failed, or the script
// could not be read or has lines that are not steps (nothing is run then).
enum class ScriptStatus { Passed = 0, Failed = 1, Unusable = 2 };

ScriptStatus RunScriptText(Host& host, const std::string& text, std::ostream& out);
ScriptStatus RunScriptFile(Host& host, const std::string& path, std::ostream& out);

}  // namespace engine
