/*
 * Formats the game's diagnostic text and passes it, with debug lines and rays, to the engine,
 * behind two file-wide switches that can change at run time. A log format is first tried whole;
 * only when fmt rejects it is it rebuilt placeholder by placeholder, so a bad format costs some
 * text but not the line. The log switch gates writing, drawing and assertions alike, while the
 * debug switch matters to assertions alone.
 */
#include "core/DebugUtil.h"

#include <iterator>

#include <fmt/format.h>

#include "engine/log/DebugDraw.h"
#include "engine/log/Log.h"
#include "engine/object/Room.h"

namespace {

#ifdef FARM_DEBUG_ASSERT
bool debugBuild = true;
#else
bool debugBuild = false;
#endif

#ifdef ENABLE_LOG
bool logEnabled = true;
#else
bool logEnabled = false;
#endif

// Only fmt's format errors turn into empty text; anything else thrown while formatting an argument
// still reaches the caller.
std::string FormatOne(std::string_view placeholder, fmt::format_args args) {
    try {
        return fmt::vformat(fmt::string_view(placeholder.data(), placeholder.size()), args);
    } catch (const fmt::format_error&) {
        return {};
    }
}

// The slow road, taken only when the whole format failed: every placeholder is
// formatted on its own and one that fails (missing argument, bad format) stays empty.
std::string FormatEach(std::string_view format, fmt::format_args args) {
    // With the single argument 5, "{0} of {1}" becomes "5 of ".
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Doubled braces must be tested before a placeholder is looked for: "{{0}}" then yields
        // the literal "{0}" instead of the first argument.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        size_t close = format.find('}', i);
        // A brace that is never closed keeps the rest of the format as plain text.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        out += FormatOne(format.substr(i, close - i + 1), args);
        i = close + 1;
    }
    return out;
}

}  // namespace

bool DebugUtil::IsDebugBuild() { return debugBuild; }
void DebugUtil::SetDebugBuild(bool on) { debugBuild = on; }
bool DebugUtil::IsLogEnabled() { return logEnabled; }
void DebugUtil::SetLogEnabled(bool on) { logEnabled = on; }

void DebugUtil::VFormatTo(std::string& out, std::string_view format, fmt::format_args args) {
    out.clear();
    try {
        fmt::vformat_to(std::back_inserter(out), fmt::string_view(format.data(), format.size()), args);
    } catch (const fmt::format_error&) {
        // The failed attempt may have left a partial line in the buffer, so the result replaces it
        // rather than being appended.
        out = FormatEach(format, args);
    }
}

void DebugUtil::WriteFormatted(Severity severity, std::string_view format, fmt::format_args args) {
    if (!logEnabled) return;
    // A line logged while one is formatted or written (by a formatter or a log sink)
    // gets a text of its own.
    static std::string kept = engine::WithRoom<std::string>(1024);  // longer than a battle's lines
    static bool busy = false;
    if (busy) {
        Write(severity, VFormat(format, args));
        return;
    }
    // Set only after the nested case has returned, so an inner line cannot release the outer one's
    // buffer. The destructor clears the flag even if formatting or a sink throws.
    struct Busy {
        Busy() { busy = true; }
        ~Busy() { busy = false; }
    } hold;
    VFormatTo(kept, format, args);
    Write(severity, kept);
}

std::string DebugUtil::VFormat(std::string_view format, fmt::format_args args) {
    try {
        return fmt::vformat(fmt::string_view(format.data(), format.size()), args);
    } catch (const fmt::format_error&) {
        return FormatEach(format, args);
    }
}

void DebugUtil::Write(Severity severity, std::string_view text) {
    if (!logEnabled) return;
    switch (severity) {
        case Severity::Info: engine::Log::Info(text); break;
        case Severity::Warning: engine::Log::Warning(text); break;
        case Severity::Error: engine::Log::Error(text); break;
    }
}

void DebugUtil::DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour, float duration,
                         bool depthTest) {
    if (!logEnabled) return;
    engine::DebugDraw::Line(start, end, colour, duration, depthTest);
}

void DebugUtil::DrawRay(const glm::vec3& start, const glm::vec3& direction, const glm::vec4& colour,
                        float duration, bool depthTest) {
    if (!logEnabled) return;
    engine::DebugDraw::Ray(start, direction, colour, duration, depthTest);
}

void DebugUtil::LogException(const std::exception& exception) {
    if (!logEnabled) return;
    // The exception's text goes in as an argument, so braces inside it are not parsed as
    // placeholders.
    LogError(fmt::format("Exception: {}", exception.what()));
}

void DebugUtil::Assert(bool condition) {
    // With logging off, a false condition passes silently even in a debug build.
    if (!logEnabled || !debugBuild || condition) return;
    throw AssertException();
}

void DebugUtil::Assert(bool condition, std::string_view log) {
    if (!logEnabled || !debugBuild || condition) return;
    // Logged before the throw because the exception itself carries no text.
    LogError(log);
    throw AssertException();
}
