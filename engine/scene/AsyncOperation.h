#pragma once
// The handle of a load that completes on a later frame (scene loads, bundle loads).
// Progress runs from 0 to 1; a scene load whose activation is held stops at 0.9
// until activation is allowed, as game code expects.
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;

    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    // False when the operation ended without its result (logged when it happened).
    bool Succeeded() const { return succeeded; }

    bool AllowSceneActivation() const { return allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation = allow; }

    // Runs once when the operation is done (at once when it already is).
    void OnCompleted(std::function<void(AsyncOperation&)> callback) {
        if (done) callback(*this);
        else completed.push_back(std::move(callback));
    }

    // For the engine's loaders.
    void SetProgress(float value) { progress = value; }
    void Finish(bool ok) {
        progress = 1.0f;
        done = true;
        succeeded = ok;
        std::vector<std::function<void(AsyncOperation&)>> callbacks;
        callbacks.swap(completed);
        for (auto& callback : callbacks) callback(*this);
    }

private:
    float progress = 0.0f;
    bool done = false;
    bool succeeded = false;
    bool allowSceneActivation = true;
    std::vector<std::function<void(AsyncOperation&)>> completed;
};

}  // namespace engine
