#pragma once
// Standing answers for the loopback game server read from a file, so that one client
// run plays against a player of its own:
//   # a comment
//   == load-user
//   {"err": 0,
//    "plants": [...]}        (the body runs to the next "== " line or the end)
//   == rank type=1           (only for requests whose JSON body has "type" 1)
//   == login-google token    (only for requests with a non-empty "token")
// Each body must be one JSON value; the path must be a game path. An answer with a
// condition comes before the path's standing one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

class LoopbackGameServer;

struct FileAnswer {
    std::string path;
    std::string body;
    // The request field the answer is for, and the value it must read (any
    // non-empty one when absent); no field for the standing answer.
    std::string field;
    std::optional<std::string> value;
};

struct AnswerFileParse {
    // In file order.
    std::vector<FileAnswer> answers;
    // "line N: reason"; nothing is used while there is one.
    std::vector<std::string> errors;
    bool Ok() const { return errors.empty(); }
};

AnswerFileParse ParseAnswerFile(std::string_view text);

// Reads the file and sets each answer as its path's standing answer; false with the
// reasons in `error` (and no answer set) when the file cannot be read or used.
bool LoadAnswerFile(const std::string& file, LoopbackGameServer& game, std::string& error);

}  // namespace testsupport
