#include "engine/log/Log.h"

#include <algorithm>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    LogLevel minLevel = LogLevel::Info;
    bool toStderr = true;
    std::ofstream file;
    std::vector<LogSink*> sinks;
    // The outermost line's entry and list of sinks, kept for the next line.
    LogEntry entry;
    std::vector<LogSink*> walking;
    int writing = 0;
    LogState() { entry.text.reserve(1024); }  // longer than the lines a battle logs
};

LogState& State() {
    static LogState state;
    return state;
}

// One entry is one line: a line break or another control character inside a value
// (a server's text, a player's name) is written as an escape, so no value can end the
// line and forge the next.
void EscapeInto(std::string_view text, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.clear();
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (level < state.minLevel) return;
    // A line written from inside a sink has an entry and a list of its own; the
    // outermost reuses the state's, so a line allocates nothing once they have grown.
    LogEntry own;
    std::vector<LogSink*> ownSinks;
    const bool outer = state.writing == 0;
    LogEntry& entry = outer ? state.entry : own;
    entry.level = level;
    EscapeInto(text, entry.text);
    if (state.toStderr) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level).data(), entry.text.c_str());
    }
    if (state.file.is_open()) {
        state.file << '[' << LogLevelName(level) << "] " << entry.text << '\n';
        state.file.flush();
    }
    // A sink may remove itself while writing: walk a copy.
    std::vector<LogSink*>& sinks = outer ? state.walking : ownSinks;
    sinks.assign(state.sinks.begin(), state.sinks.end());
    struct Depth {
        int& n;
        explicit Depth(int& count) : n(count) { ++n; }
        ~Depth() { --n; }
    } depth(state.writing);
    for (LogSink* sink : sinks) sink->Write(entry);
}

void Log::SetMinLevel(LogLevel level) { State().minLevel = level; }
LogLevel Log::MinLevel() { return State().minLevel; }
void Log::SetStderr(bool on) { State().toStderr = on; }

bool Log::OpenFile(const std::string& path) {
    LogState& state = State();
    if (state.file.is_open()) state.file.close();
    if (path.empty()) return true;
    state.file.open(path, std::ios::app);
    return state.file.is_open();
}

void Log::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

LogCapture::LogCapture() { Log::AddSink(this); }
LogCapture::~LogCapture() { Log::RemoveSink(this); }

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [&](const LogEntry& e) { return e.level == level; }));
}

std::string LogCapture::Joined() const {
    std::string out;
    for (const LogEntry& e : entries) {
        out += LogLevelName(e.level);
        out += ": ";
        out += e.text;
        out += '\n';
    }
    return out;
}

}  // namespace engine
