#pragma once
// Game-server answers through the handlers that take them. An input is one or more
// answers, each "<path>\n<body>" ("load-user\n{...}"), joined by a NUL byte, handled in
// order on one player state, so that a sequence such as the login chain's "login",
// "load-user", "load-league" reaches what the last answer does with the earlier ones.
// An answer type whose handler the client does not have yet goes through the answer
// reader and its error rule alone.
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// Every answer path the harness knows, in the order of the request index.
const std::vector<std::string>& AnswerPaths();
// One answer record of an input.
std::string AnswerRecord(std::string_view path, std::string_view body);

void FuzzAnswers(std::string_view input);

}  // namespace fuzzing
