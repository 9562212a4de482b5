#pragma once
// Drives an HttpClient the way the frame loop does, for tests that have no host.
#include <functional>

#include "engine/http/HttpRequest.h"

namespace testsupport {

// Polls until `done` holds; false when `limitSeconds` of real time pass first. The
// limit only guards against a hung test, it never decides an outcome.
bool PollUntil(engine::HttpClient& client, const std::function<bool()>& done, float limitSeconds = 10.0f);
// Polls until the request has completed.
bool PollUntilDone(engine::HttpClient& client, const engine::HttpRequest& request, float limitSeconds = 10.0f);

}  // namespace testsupport
