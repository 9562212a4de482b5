#pragma once
// The UI script given to `client --script`: the input is the script's text. Besides
// the sanitizers, one rule is checked: every step prints as a line that parses back to
// the same step (a printed run must show what was run), or the run stops.
#include <string_view>

namespace fuzzing {

void FuzzScript(std::string_view input);

}  // namespace fuzzing
