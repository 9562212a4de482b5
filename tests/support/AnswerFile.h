#pragma once
// Standing answers for the loopback game server read from a file, so that one client
// run plays against a player of its own:
//   # a comment
//   == load-user
//   {"err": 0,
//    "plants": [...]}        (the body runs to the next "== " line or the end)
// Each body must be one JSON value; the path must be a game path.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

class LoopbackGameServer;

struct AnswerFileParse {
    // Path and body, in file order.
    std::vector<std::pair<std::string, std::string>> answers;
    // "line N: reason"; nothing is used while there is one.
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

AnswerFileParse ParseAnswerFile(std::string_view text);

// Reads the file and sets each answer as its path's standing answer; false with the
// reasons in `error` (and no answer set) when the file cannot be read or used.
bool LoadAnswerFile(const std::string& file, LoopbackGameServer& game, std::string& error);

}  // namespace testsupport
