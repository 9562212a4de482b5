/*
 * Alternates short client waits and polls on the calling thread until a condition holds or a
 * steady-clock limit passes.
 */
#include "tests/support/HttpPolling.h"

#include <chrono>

namespace testsupport {

bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done, float limitSeconds) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::duration<float>(limitSeconds);
    // The condition is tested before the clock, so one that already holds succeeds whatever the
    // limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        client.Wait(5);
        client.Poll();
    }
    return true;
}

bool PollUntilDone(engine::HttpClient& client, const engine::HttpRequest& request, float limitSeconds) {
    return PollUntil(client, [&request] { return request.IsDone(); }, limitSeconds);
}

}  // namespace testsupport
