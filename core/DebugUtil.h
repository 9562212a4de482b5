#pragma once
// The game's one path to the engine log. Formats use positional placeholders
// ("{0}", "{1:02}"); a placeholder whose argument is missing is left empty, so a
// wrong format never fails a caller.
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/core.h>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Object;
}

class DebugUtil {
public:
    // What a failed assertion throws in a debug build; it carries no message.
    class AssertException : public std::exception {
    public:
        const char* what() const noexcept override { return ""; }
    };

    // True when assertions stop the program. The build option FARM_DEBUG_ASSERT
    // gives the default; tests switch it to check both paths.
    static bool IsDebugBuild();
    static void SetDebugBuild(bool on);

    // The diagnostics switch: the build option FARM_ENABLE_LOG (on as shipped) gives the
    // default. Off, every operation below returns before it formats, writes, draws or
    // asserts; a text the caller builds itself is still built, as the gate sits here
    // rather than at every call site. Tests switch it to check both states.
    static bool IsLogEnabled();
    static void SetLogEnabled(bool on);

    static void Log(std::string_view message) { Write(Severity::Info, message); }
    static void LogWarning(std::string_view message) { Write(Severity::Warning, message); }
    static void LogError(std::string_view message) { Write(Severity::Error, message); }

    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void Log(const T& message) {
        if (IsLogEnabled()) Write(Severity::Info, fmt::format("{}", message));
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogWarning(const T& message) {
        if (IsLogEnabled()) Write(Severity::Warning, fmt::format("{}", message));
    }
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static void LogError(const T& message) {
        if (IsLogEnabled()) Write(Severity::Error, fmt::format("{}", message));
    }

    // The line is formatted into a buffer kept for the next one: a frame's log lines
    // allocate nothing once it has grown.
    template <class... Args>
    static void LogFormat(std::string_view format, const Args&... args) {
        if (IsLogEnabled()) WriteFormatted(Severity::Info, format, fmt::make_format_args(args...));
    }
    template <class... Args>
    static void LogWarningFormat(std::string_view format, const Args&... args) {
        if (IsLogEnabled()) Write(Severity::Warning, Format(format, args...));
    }
    template <class... Args>
    static void LogErrorFormat(std::string_view format, const Args&... args) {
        if (IsLogEnabled()) Write(Severity::Error, Format(format, args...));
    }

    // The forms with a context object write the same line; the context is for the reader.
    template <class T>
    static void Log(const T& message, const engine::Object*) { Log(message); }
    template <class T>
    static void LogWarning(const T& message, const engine::Object*) { LogWarning(message); }
    template <class T>
    static void LogError(const T& message, const engine::Object*) { LogError(message); }
    template <class... Args>
    static void LogFormat(const engine::Object*, std::string_view format, const Args&... args) {
        LogFormat(format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(const engine::Object*, std::string_view format, const Args&... args) {
        LogWarningFormat(format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(const engine::Object*, std::string_view format, const Args&... args) {
        LogErrorFormat(format, args...);
    }

    static void LogException(const std::exception& exception);
    static void LogException(const std::exception& exception, const engine::Object*) { LogException(exception); }

    // Colour is red, green, blue, alpha; duration in seconds.
    static void DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour, float duration,
                         bool depthTest);
    static void DrawRay(const glm::vec3& start, const glm::vec3& direction, const glm::vec4& colour,
                        float duration, bool depthTest);

    // A state that must not occur. Debug builds: writes the text (when given) as an
    // error and throws. Release builds: nothing at all; the caller's fallback runs.
    static void Assert(bool condition);
    static void Assert(bool condition, std::string_view log);

    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return VFormat(format, fmt::make_format_args(args...));
    }
    static std::string VFormat(std::string_view format, fmt::format_args args);
    // The same text into `out` (cleared first), which keeps its memory.
    static void VFormatTo(std::string& out, std::string_view format, fmt::format_args args);

private:
    enum class Severity { Info, Warning, Error };
    static void Write(Severity severity, std::string_view text);
    static void WriteFormatted(Severity severity, std::string_view format, fmt::format_args args);
};
