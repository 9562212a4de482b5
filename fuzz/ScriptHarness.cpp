/*
 * Parses the input once, then prints and reparses its steps one by one, so an input that yields no
 * steps passes.
 */
#include "fuzz/ScriptHarness.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/ui/script/ScriptSteps.h"

namespace fuzzing {
namespace {

// step.line is left out of the comparison: the printed step is parsed as a text of its own, where
// its line number need not match.
bool SameStep(const engine::ScriptStep& a, const engine::ScriptStep& b) {
    return a.kind == b.kind && a.path == b.path && a.text == b.text && engine::DescribeStep(a) == engine::DescribeStep(b);
}

}  // namespace

void FuzzScript(std::string_view input) {
    engine::ScriptParse parse = engine::ParseScript(input);
    for (const engine::ScriptStep& step : parse.steps) {
        std::string line = engine::DescribeStep(step);
        engine::ScriptParse again = engine::ParseScript(line);
        if (again.Ok() && again.steps.size() == 1 && SameStep(again.steps[0], step)) continue;
        std::fprintf(stderr, "script: line %d prints as \"%s\", which does not parse back to it\n", step.line,
                     line.c_str());
        std::abort();
    }
}

}  // namespace fuzzing
