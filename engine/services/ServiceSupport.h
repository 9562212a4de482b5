#pragma once
// What every phone-service simulator shares: callbacks that arrive on a later frame,
// as the phone's services deliver them, and the state a service keeps across launches
// in the persistent data folder. Internal to engine/services.
#include <functional>
#include <string>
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

// A missing file is a first launch; a broken one is logged and read as empty.
template <class T>
T LoadState(const std::string& fileName) {
    T state{};
    std::string path = Files::DataPath(fileName);
    if (!Files::Exists(path)) return state;
    std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) return state;
    if (json::ReadResult result = json::Read(*text, state); !result) {
        Log::Error("services: ignoring broken " + fileName + ": " + result.error);
    }
    return state;
}

template <class T>
bool SaveState(const std::string& fileName, const T& state) {
    return Files::WriteAllText(Files::DataPath(fileName), json::Write(state, json::Style::Indented), 0600);
}

}  // namespace engine::services
