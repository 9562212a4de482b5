#pragma once
// What every phone-service simulator shares: callbacks that arrive on a later frame,
// as the phone's services deliver them, and the state a service keeps across launches
// in the persistent data folder. Internal to engine/services.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/Files.h"
#include "engine/json/Fields.h"
#include "engine/log/Log.h"

namespace engine::services {

class Deferred {
public:
    void Add(std::function<void()> call) { calls.push_back(std::move(call)); }
    // Runs what was queued before this call; calls queued meanwhile wait for the next.
    void Deliver() {
        std::vector<std::function<void()>> due;
        due.swap(calls);
        for (auto& call : due) call();
    }
    bool Empty() const { return calls.empty(); }

private:
    std::vector<std::function<void()>> calls;
};

// A missing file is a first launch. A broken one is logged and kept aside under another
// name, so the state saved next cannot replace what it held; its text goes to `broken`
// for a caller that must carry a counter over.
template <class T>
T LoadState(const std::string& fileName, std::string* broken = nullptr) {
    T state{};
    std::string path = Files::DataPath(fileName);
    if (!Files::Exists(path)) return state;
    std::optional<std::string> text = Files::ReadAllText(path);
    json::ReadResult read = text ? json::Read(*text, state) : json::ReadResult{false, "cannot be read"};
    if (read) return state;
    std::string error = read.error;
    state = T{};
    std::optional<std::string> aside = Files::KeepAside(path);
    Log::Error("services: " + fileName + " is broken (" + error + "); " +
               (aside ? "kept as " + *aside : "it cannot be moved aside"));
    if (broken && text) *broken = std::move(*text);
    return state;
}

// The highest number that follows `prefix` anywhere in `text` (0 for none): what a broken
// state file still shows of a counter.
inline int64_t HighestNumberAfter(std::string_view text, std::string_view prefix) {
    int64_t highest = 0;
    for (size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, at + 1)) {
        size_t i = at + prefix.size();
        while (i < text.size() && (text[i] == ' ' || text[i] == ':' || text[i] == '"')) ++i;
        int64_t value = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < INT64_MAX / 10 - 9; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        highest = std::max(highest, value);
    }
    return highest;
}

template <class T>
bool SaveState(const std::string& fileName, const T& state) {
    return Files::WriteAllText(Files::DataPath(fileName), json::Write(state, json::Style::Indented), 0600);
}

}  // namespace engine::services
