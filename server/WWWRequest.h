#pragma once
// One pending answer callback of the game-server client.
#include <functional>
#include <string>

namespace engine {
class HttpRequest;
}

// Receives the answer body as text.
using WWWResponseDelegate = std::function<void(const std::string&)>;

class WWWRequest {
public:
    explicit WWWRequest(WWWResponseDelegate response) : response(std::move(response)) {}
    virtual ~WWWRequest() = default;

    // Hands the completed request's answer body to the callback, at most once.
    void Invoke(const engine::HttpRequest& wr);
    void Dispose() { Dispose(true); }
    virtual void Dispose(bool disposing);

    WWWResponseDelegate response;
};
