#pragma once
// Game-server answers through the handlers that take them. An input is one or more
// answers, each "<path>\n<body>" ("load-user\n{...}"), joined by a NUL byte, handled in
// order on one player state, so that a sequence such as the login chain's "login",
// "load-user", "load-league" reaches what the last answer does with the earlier ones.
// A screen's answer reaches the handler of that screen's component in the shipped
// scene it lives in (the lobby or the battle), loaded for the input when first needed;
// after each answer the frames run on a little. An answer type whose handler the client
// does not have yet goes through the answer reader and its error rule alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// Every answer path the harness knows, in the order of the request index.
const std::vector<std::string>& AnswerPaths();
// One answer record of an input.
std::string AnswerRecord(std::string_view path, std::string_view body);

// Frames run after each answer.
inline constexpr int kFramesPerAnswer = 3;
// Behaviours alive at once that an input may leave: a screen of the game holds a few
// thousand; far more means an answer made objects in proportion to its numbers.
inline constexpr size_t kMaxBehaviours = 20000;

struct AnswerOutcome {
    size_t answers = 0;
    size_t mostBehaviours = 0;  // the most alive after any answer
    bool playerWhole = false;   // a player state stands at the end

    bool Bounded() const { return mostBehaviours <= kMaxBehaviours; }
};

AnswerOutcome FuzzAnswers(std::string_view input);

}  // namespace fuzzing
