#pragma once
// The engine log: three levels and a set of sinks. Everything runs on the main
// thread, so sinks are plain objects; the game reaches this only through DebugUtil.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

std::string_view LogLevelName(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Lines below this level reach no sink (captures included).
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();

    // Standard error is on by default; tests usually turn it off.
    static void SetStderr(bool on);
    // Appends to a file (the client points it into the data folder). Empty path closes it.
    static bool OpenFile(const std::string& path);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

// Records every line written while it lives; tests read it.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override { entries.push_back(entry); }

    const std::vector<LogEntry>& Entries() const { return entries; }
    // True when some line contains the text (at the level, when given).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    // The whole capture as "level: text" lines, for golden comparisons and failures.
    std::string Joined() const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
};

}  // namespace engine
