/*
 * Turns script text into a list of steps and turns a step back into script form for reports.
 * ParseScript cuts the text into lines, SplitWords cuts a line into words and resolves quotes, and
 * ReadStep picks a reader by the first word. The readers share one convention: they fill the step
 * and return null, or return the reason as a constant string, in which case the half-filled step
 * is dropped. Errors are collected instead of ending the parse, so one pass reports every bad
 * line. DescribeStep with Word and Quoted goes the other way, using the escapes that SplitWords
 * understands.
 */
#include "engine/ui/script/ScriptSteps.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

namespace engine {
namespace {

// Both limits are inclusive: a wait of exactly this length is accepted.
constexpr int kMaxWaitFrames = 1000000;
constexpr float kMaxWaitSeconds = 86400.0f;

// Splits a line into words; none (with the reason) on an unclosed quote or a bad escape.
std::optional<std::vector<std::string>> SplitWords(std::string_view line, std::string& error) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t') {
            ++at;
            continue;
        }
        std::string word;
        // A quote is special only at the start of a word. `a"b c"` therefore gives the two words
        // `a"b` and `c"`, with the quotes kept as plain characters.
        if (line[at] != '"') {
            while (at < line.size() && line[at] != ' ' && line[at] != '\t') word += line[at++];
            words.push_back(std::move(word));
            continue;
        }
        ++at;
        bool closed = false;
        while (at < line.size()) {
            char c = line[at++];
            if (c == '"') {
                closed = true;
                break;
            }
            if (c != '\\') {
                word += c;
                continue;
            }
            // A backslash as the last character of the line yields '\0' here, which falls through
            // to the bad escape error instead of reading past the end.
            char next = at < line.size() ? line[at++] : '\0';
            if (next == 'n') word += '\n';
            else if (next == '"' || next == '\\') word += next;
            else {
                error = "bad escape in quotes";
                return std::nullopt;
            }
        }
        if (!closed) {
            error = "unclosed quote";
            return std::nullopt;
        }
        // Pushed even when empty, so "" counts as a word; that is how an empty expected text is
        // written. No blank is needed after the closing quote: `"a"b` gives the words a and b.
        words.push_back(std::move(word));
    }
    return words;
}

// The whole word as a number, or none.
template <class T>
std::optional<T> ReadWhole(const std::string& word) {
    T value{};
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end has to be compared too:
    // "30x" parses 30 but stops at the x and is refused. Values outside the range of T come back
    // as an error in `ec`.
    if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" for floating types; neither is usable as a time, a
        // position or a colour, and a NaN would slip through the range tests in ReadWait.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

std::optional<float> ReadNumber(const std::string& word) { return ReadWhole<float>(word); }
std::optional<int> ReadCount(const std::string& word) { return ReadWhole<int>(word); }

// Declared ahead because ReadUntil and ReadDrag hand over to it. It returns null on success,
// otherwise the reason to print.
const char* ReadPathStep(const std::vector<std::string>& words, std::size_t first, ScriptStep& step);

// "0.5 0.5 0.5 1": exactly four numbers.
bool ReadTint(const std::string& text, float (&tint)[4]) {
    std::string error;
    // The four numbers arrive as one word, since the outer split has already removed the quotes;
    // this second split separates them. Its own error text is dropped because the caller gives a
    // reason that names the tint format.
    std::optional<std::vector<std::string>> parts = SplitWords(text, error);
    if (!parts || parts->size() != 4) return false;
    for (int i = 0; i < 4; ++i) {
        std::optional<float> value = ReadNumber((*parts)[i]);
        if (!value) return false;
        tint[i] = *value;
    }
    return true;
}

// "wait until" and the check it waits for.
const char* ReadUntil(const std::vector<std::string>& words, ScriptStep& step) {
    std::vector<std::string> check(words.begin() + 2, words.end());
    // The short form has no verb, so one is put in: `wait until Canvas/SceneName "Lobby"` becomes
    // expect, Canvas/SceneName, Lobby. With shown or hidden in front, two words are already a
    // complete check.
    if (check.size() == 2 && check[0] != "shown" && check[0] != "hidden") check.insert(check.begin(), "expect");
    constexpr const char* kUsage = "wait until takes a path and a text, shown/hidden and a path, or near/far and two paths";
    if (check.size() != 3 && check.size() != 2) return kUsage;
    const char* reason = ReadPathStep(check, 0, step);
    // ReadPathStep accepts actions and other checks as well, so `wait until type A b` parses up to
    // here. Only the kinds that ScriptRunner::Check can repeat are let through.
    if (reason == nullptr && step.kind != ScriptStepKind::Expect && step.kind != ScriptStepKind::Shown &&
        step.kind != ScriptStepKind::Hidden && step.kind != ScriptStepKind::Near && step.kind != ScriptStepKind::Far) {
        reason = kUsage;
    }
    step.until = true;
    return reason;
}

const char* ReadWait(const std::vector<std::string>& words, ScriptStep& step) {
    if (words.size() >= 2 && words[1] == "until") return ReadUntil(words, step);
    if (words.size() != 3) return "wait takes a number and \"frames\" or \"seconds\"";
    if (words[2] == "frames" || words[2] == "frame") {
        std::optional<int> frames = ReadCount(words[1]);
        // The empty test must come first, as the other two read the value. Words such as "1.5"
        // fail in ReadCount, because frames are whole numbers.
        if (!frames || *frames < 0 || *frames > kMaxWaitFrames) return "bad frame count";
        step.kind = ScriptStepKind::WaitFrames;
        step.frames = *frames;
        return nullptr;
    }
    if (words[2] == "seconds" || words[2] == "second") {
        std::optional<float> seconds = ReadNumber(words[1]);
        if (!seconds || *seconds < 0.0f || *seconds > kMaxWaitSeconds) return "bad number of seconds";
        step.kind = ScriptStepKind::WaitSeconds;
        step.seconds = *seconds;
        return nullptr;
    }
    return "wait takes \"frames\" or \"seconds\"";
}

const char* ReadDrag(const std::vector<std::string>& words, ScriptStep& step) {
    // The word count alone picks the form: two arguments are object paths, four are coordinates.
    // `drag 100 200` is thus read as two objects named 100 and 200.
    if (words.size() == 3) return ReadPathStep(words, 0, step);
    if (words.size() != 5) return "drag takes four numbers (from x y, to x y) or two object paths";
    // The order of the pointers is the order of the arguments, so words[1] goes to fromX and
    // words[4] to toY.
    float* targets[4] = {&step.fromX, &step.fromY, &step.toX, &step.toY};
    for (int i = 0; i < 4; ++i) {
        std::optional<float> value = ReadNumber(words[i + 1]);
        if (!value) return "drag takes four numbers: from x y, to x y";
        *targets[i] = *value;
    }
    step.kind = ScriptStepKind::Drag;
    return nullptr;
}

// No object is named with a control character, and one (a stray carriage return)
// would print as something other than what was read.
bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes of 0x80 and above are negative and would compare as less
        // than 0x20. The cast keeps UTF-8 names from being taken for control characters.
        auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7f;
    });
}

bool IsPath(const std::string& word) { return !HasControlCharacter(word); }

// A step on object paths, its verb at words[first].
const char* ReadPathStep(const std::vector<std::string>& words, std::size_t first, ScriptStep& step) {
    // `first` must be a valid index. The count includes the verb, so one argument means a count of
    // 2 and two arguments a count of 3.
    const std::string& verb = words[first];
    const std::size_t count = words.size() - first;
    if (verb == "click" || verb == "tap" || verb == "shown" || verb == "hidden") {
        if (count != 2) return "takes one object path";
        step.kind = verb == "click"   ? ScriptStepKind::Click
                    : verb == "tap"   ? ScriptStepKind::Tap
                    : verb == "shown" ? ScriptStepKind::Shown
                                      : ScriptStepKind::Hidden;
    } else if (verb == "type" || verb == "expect" || verb == "expect-sprite" || verb == "expect-not") {
        if (count != 3) return "takes an object path and one (quoted) text";
        step.kind = verb == "type"         ? ScriptStepKind::Type
                    : verb == "expect"     ? ScriptStepKind::Expect
                    : verb == "expect-not" ? ScriptStepKind::ExpectOther
                                           : ScriptStepKind::ExpectSprite;
        step.text = words[first + 2];
    } else if (verb == "expect-tint") {
        if (count != 3) return "takes an object path and four numbers in quotes";
        if (!ReadTint(words[first + 2], step.tint)) return "takes four numbers in quotes: red green blue alpha";
        step.kind = ScriptStepKind::ExpectTint;
        // The original words are kept beside the parsed numbers so that DescribeStep can print the
        // tint as it was written.
        step.text = words[first + 2];
    } else if (verb == "drag" || verb == "near" || verb == "far") {
        if (count != 3) return "takes two object paths";
        // Here the second argument is a path and gets the same test as the first. The texts of
        // type and expect are not tested, since they may contain a line break.
        if (!IsPath(words[first + 2])) return "control character in the object path";
        step.kind = verb == "drag" ? ScriptStepKind::DragObjects
                    : verb == "near" ? ScriptStepKind::Near
                                     : ScriptStepKind::Far;
        step.text = words[first + 2];
    } else {
        return "unknown step";
    }
    // Shared by every verb above. The kind may already be set at this point, which does no harm
    // because a step with a reason is not added to the list.
    if (!IsPath(words[first + 1])) return "control character in the object path";
    step.path = words[first + 1];
    return nullptr;
}

// Fills the step from a line's words; the reason when they make no step.
const char* ReadStep(const std::vector<std::string>& words, ScriptStep& step) {
    // Needs at least one word; ParseScript skips empty lines before calling this.
    const std::string& verb = words[0];
    if (verb == "wait") return ReadWait(words, step);
    if (verb == "drag") return ReadDrag(words, step);
    return ReadPathStep(words, 0, step);
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Adds the backslash first and lets the character follow below, so a quote comes out as \"
        // and a backslash as \\. A line break is replaced by the two characters \n, which keeps
        // the description on one line.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out + "\"";
}

std::string Word(const std::string& text) {
    // An empty text has to be quoted, or the word would vanish from the line and shift the ones
    // after it. Blanks, quotes, backslashes and line breaks also call for quotes.
    bool plain = !text.empty() && text.find_first_of(" \t\"\\\n") == std::string::npos;
    return plain ? text : Quoted(text);
}

}  // namespace

std::string DescribeStep(const ScriptStep& step) {
    const std::string until = step.until ? "wait until " : "";
    switch (step.kind) {
        case ScriptStepKind::WaitFrames: return fmt::format("wait {} frames", step.frames);
        case ScriptStepKind::WaitSeconds: return fmt::format("wait {} seconds", step.seconds);
        case ScriptStepKind::Click: return "click " + Word(step.path);
        case ScriptStepKind::Tap: return "tap " + Word(step.path);
        case ScriptStepKind::Drag:
            return fmt::format("drag {} {} {} {}", step.fromX, step.fromY, step.toX, step.toY);
        case ScriptStepKind::DragObjects: return "drag " + Word(step.path) + " " + Word(step.text);
        case ScriptStepKind::Type: return "type " + Word(step.path) + " " + Quoted(step.text);
        case ScriptStepKind::Expect:
            // A waiting Expect prints without its verb, matching the short form that ReadUntil
            // accepts. The other waiting checks keep their verb after "wait until".
            return (step.until ? until : "expect ") + Word(step.path) + " " + Quoted(step.text);
        case ScriptStepKind::Shown: return until + "shown " + Word(step.path);
        case ScriptStepKind::Hidden: return until + "hidden " + Word(step.path);
        case ScriptStepKind::Near: return until + "near " + Word(step.path) + " " + Word(step.text);
        case ScriptStepKind::Far: return until + "far " + Word(step.path) + " " + Word(step.text);
        case ScriptStepKind::ExpectSprite: return "expect-sprite " + Word(step.path) + " " + Quoted(step.text);
        case ScriptStepKind::ExpectOther: return "expect-not " + Word(step.path) + " " + Quoted(step.text);
        case ScriptStepKind::ExpectTint: return "expect-tint " + Word(step.path) + " " + Quoted(step.text);
    }
    return {};
}

ScriptParse ParseScript(std::string_view text) {
    ScriptParse parse;
    int lineNumber = 0;
    std::size_t start = 0;
    // With <=, text that is empty or ends in a line break gives one last empty line, which is
    // skipped. The loop ends because start moves past the size: for "a\nb" it goes 0, 2, 4.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Removes the carriage return of a CRLF line ending, which would otherwise stick to the
        // last word and make "frames" unknown.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before any skip, so blank and comment lines are included and the numbers in
        // reports match the file, starting at 1.
        ++lineNumber;
        start = end + 1;
        std::string error;
        std::optional<std::vector<std::string>> words = SplitWords(line, error);
        if (!words) {
            parse.errors.push_back(fmt::format("line {}: {}", lineNumber, error));
            continue;
        }
        if (words->empty() || (*words)[0].starts_with("#")) continue;
        ScriptStep step;
        step.line = lineNumber;
        if (const char* reason = ReadStep(*words, step)) {
            parse.errors.push_back(fmt::format("line {}: {}: {}", lineNumber, (*words)[0], reason));
            continue;
        }
        parse.steps.push_back(std::move(step));
    }
    return parse;
}

}  // namespace engine
