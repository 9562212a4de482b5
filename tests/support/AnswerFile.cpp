/*
 * Turns a text file of scripted answers into standing answers on a LoopbackGameServer. The parser
 * walks the text line by line and gathers one answer at a time in a Pending; a new header or the
 * end of the text closes it through Finish, which either stores the answer or records an error.
 * Loading installs the answers only after the whole file has parsed without errors.
 */
#include "tests/support/AnswerFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/json/Document.h"
#include "tests/support/GameServer.h"

namespace testsupport {
namespace {

// The space belongs to the marker, and the test is made on the untrimmed line, so an indented
// header is read as body text.
constexpr std::string_view kHeader = "== ";

bool IsGamePath(std::string_view path) {
    const std::vector<std::string>& paths = GamePaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// Returns a view into the given text, not a copy. Dropping '\r' lets files with Windows line ends
// parse alike.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The answer being gathered, with the line of its header for error messages. An empty path means
// that none is open.
struct Pending {
    FileAnswer answer;
    int line = 0;
};

// Does nothing when no answer is open, as at the first header. `path` refers into `pending`, so
// messages are built before the answer is moved out or reset.
void Finish(Pending& pending, AnswerFileParse& out) {
    const std::string& path = pending.answer.path;
    if (path.empty()) return;
    engine::json::Document document;
    if (Trimmed(pending.answer.body).empty()) {
        out.errors.push_back("line " + std::to_string(pending.line) + ": no answer for " + path);
    } else if (!document.Parse(std::string_view(pending.answer.body))) {
        out.errors.push_back("line " + std::to_string(pending.line) + ": the answer for " + path +
                             " is not JSON: " + document.Error());
    } else {
        out.answers.push_back(std::move(pending.answer));
    }
    pending = Pending{};
}

}  // namespace

AnswerFileParse ParseAnswerFile(std::string_view text) {
    AnswerFileParse out;
    Pending pending;
    int number = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // The last line may lack its line break.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (line.substr(0, kHeader.size()) == kHeader) {
            Finish(pending, out);
            const std::string_view header = Trimmed(line.substr(kHeader.size()));
            const size_t space = header.find(' ');
            const std::string path(header.substr(0, space));
            if (!IsGamePath(path)) {
                out.errors.push_back("line " + std::to_string(number) + ": no game path \"" + path + "\"");
                // No answer is open after an unknown path, so content lines below it are reported
                // as well until the next good header.
                continue;
            }
            pending.answer.path = path;
            pending.line = number;
            if (space != std::string_view::npos) {
                // "type=1" gives field "type" with value "1"; "token" gives the field alone with
                // no value; "type=" gives an empty value, which differs from none.
                const std::string_view condition = Trimmed(header.substr(space + 1));
                const size_t equals = condition.find('=');
                pending.answer.field = std::string(condition.substr(0, equals));
                if (equals != std::string_view::npos) pending.answer.value = std::string(condition.substr(equals + 1));
            }
            continue;
        }
        const std::string_view content = Trimmed(line);
        // Blank lines and lines starting with '#' are dropped inside a body too.
        if (content.empty() || content.front() == '#') continue;
        if (pending.answer.path.empty()) {
            out.errors.push_back("line " + std::to_string(number) + ": an answer before any \"== path\" line");
            continue;
        }
        pending.answer.body.append(line).push_back('\n');
    }
    // The last answer has no header after it to close it.
    Finish(pending, out);
    return out;
}

bool LoadAnswerFile(const std::string& file, LoopbackGameServer& game, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const AnswerFileParse parse = ParseAnswerFile(text.str());
    if (!parse.Ok()) {
        error.clear();
        for (const std::string& reason : parse.errors) error += file + ": " + reason + "\n";
        return false;
    }
    // Reached only with an empty error list, so a bad file never leaves part of its answers set.
    for (const FileAnswer& answer : parse.answers) {
        if (answer.field.empty()) {
            game.Answer(answer.path, ScriptedAnswer::Json(answer.body));
        } else {
            game.AnswerWhen(answer.path, answer.field, answer.value, ScriptedAnswer::Json(answer.body));
        }
    }
    return true;
}

}  // namespace testsupport
