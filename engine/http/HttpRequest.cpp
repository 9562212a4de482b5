/*
 * Builds HTTP requests and hands them to a client, with the handle's methods working on one shared
 * State. Get, Post and PostForm make the State, the setters fill it, and Send marks it sent,
 * stores the callback and passes it to HttpClient::Start. The getters and co_await then read what
 * the exchange has left there. An empty handle has no State: setters do nothing, getters return
 * defaults and Send returns false.
 */
#include "engine/http/HttpRequest.h"

#include <cctype>

#include "engine/http/HttpState.h"
#include "engine/json/Form.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// The getters return references, so an empty handle needs a string that outlives the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The cast matters: std::tolower is undefined for a negative char, which a byte above 127
        // may be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<HttpRequest::State> MakeState(std::string method, std::string url) {
    auto state = std::make_shared<HttpRequest::State>();
    state->method = std::move(method);
    state->url = std::move(url);
    return state;
}

}  // namespace

std::string_view HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::InProgress: return "in progress";
        case HttpOutcome::ConnectionError: return "connection error";
        case HttpOutcome::ProtocolError: return "protocol error";
        case HttpOutcome::Success: return "success";
    }
    return "in progress";
}

HttpRequest HttpRequest::Get(std::string url) { return HttpRequest(MakeState("GET", std::move(url))); }

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType) {
    HttpRequest request(MakeState("POST", std::move(url)));
    request.state->body = std::move(body);
    request.SetRequestHeader("Content-Type", std::move(contentType));
    return request;
}

HttpRequest HttpRequest::PostForm(std::string url, const HttpFields& fields) {
    return Post(std::move(url), json::EncodeForm(fields), "application/x-www-form-urlencoded");
}

// A name already present keeps its place and spelling and gets the new value: after Post, setting
// "content-type" replaces the value under "Content-Type" instead of adding a second header.
void HttpRequest::SetRequestHeader(std::string name, std::string value) {
    if (!state) return;
    for (auto& header : state->requestHeaders) {
        if (SameNameIgnoringCase(header.first, name)) {
            header.second = std::move(value);
            return;
        }
    }
    state->requestHeaders.emplace_back(std::move(name), std::move(value));
}

void HttpRequest::SetRedirectLimit(int limit) {
    // Zero is a real limit and stays; -1 gives 32.
    if (state) state->redirectLimit = limit < 0 ? DefaultRedirectLimit : limit;
}

void HttpRequest::SetTimeout(float seconds) {
    // A negative number or NaN fails the comparison and becomes 0, meaning no time limit.
    if (state) state->timeoutSeconds = seconds > 0.0f ? seconds : 0.0f;
}

void HttpRequest::SetMaxAnswerBytes(size_t bytes) {
    if (state) state->maxAnswerBytes = bytes > 0 ? bytes : DefaultMaxAnswerBytes;
}

bool HttpRequest::Send(Callback onDone) { return Send(HttpClient::Shared(), std::move(onDone)); }

bool HttpRequest::Send(HttpClient& client, Callback onDone) {
    if (!state) {
        Log::Error("HttpRequest: send of an empty request");
        return false;
    }
    if (state->sent) {
        Log::Error("HttpRequest: sent twice: " + state->url);
        return false;
    }
    // Set before Start, because State::completion counts an unsent request as finished and a
    // routine would not wait for it.
    state->sent = true;
    state->onDone = std::move(onDone);
    return client.Start(state);
}

bool HttpRequest::IsSent() const { return state && state->sent; }
bool HttpRequest::IsDone() const { return state && state->outcome != HttpOutcome::InProgress; }
HttpOutcome HttpRequest::Outcome() const { return state ? state->outcome : HttpOutcome::InProgress; }
const std::string& HttpRequest::Method() const { return state ? state->method : Empty(); }
const std::string& HttpRequest::Url() const { return state ? state->url : Empty(); }
const std::string& HttpRequest::RequestBody() const { return state ? state->body : Empty(); }
long HttpRequest::StatusCode() const { return state ? state->status : 0; }
const std::string& HttpRequest::Text() const { return state ? state->text : Empty(); }
const std::string& HttpRequest::Error() const { return state ? state->error : Empty(); }

const HttpFields& HttpRequest::ResponseHeaders() const {
    static const HttpFields none;
    return state ? state->responseHeaders : none;
}

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
    std::optional<std::string> found;
    for (const auto& [key, value] : ResponseHeaders()) {
        if (!SameNameIgnoringCase(key, name)) continue;
        // Tests for presence, not for text, so an empty first value still counts: "" then "b"
        // gives ", b".
        if (found) {
            *found += ", ";
            *found += value;
        } else {
            found = value;
        }
    }
    return found;
}

// The awaiter holds a plain pointer into State, so State must stay alive while the routine waits,
// which a named handle sees to. An empty handle waits on a condition that is already true.
Until::Awaiter HttpRequest::operator co_await() & noexcept {
    static const Until nothingToWaitFor([] { return true; });
    return Until::Awaiter{state ? &state->completion : &nothingToWaitFor};
}

}  // namespace engine
