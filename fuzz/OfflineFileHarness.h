#pragma once
// The developer offline mode's player file: the input is the text of "user_data.json"
// as the title's offline start finds it. Besides the sanitizers, one rule is checked:
// what the start saved must load back into the same player state (anything else is a
// save that loses or changes data, and stops the run).
#include <string_view>

namespace fuzzing {

void FuzzOfflineFile(std::string_view input);

}  // namespace fuzzing
