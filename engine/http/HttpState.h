#pragma once
// The shared record of one exchange, between HttpRequest handles and the client.
// Internal to engine/http.
#include <string>

#include "engine/http/HttpRequest.h"

namespace engine {

struct HttpRequest::State {
    std::string method;
    std::string url;
    std::string body;
    HttpFields requestHeaders;
    int redirectLimit = HttpRequest::DefaultRedirectLimit;
    float timeoutSeconds = 0.0f;
    size_t maxAnswerBytes = HttpRequest::DefaultMaxAnswerBytes;
    bool answerTooLong = false;

    bool sent = false;
    HttpOutcome outcome = HttpOutcome::InProgress;
    long status = 0;
    std::string statusLine;
    std::string text;
    std::string error;
    HttpFields responseHeaders;
    HttpRequest::Callback onDone;
    // What a routine awaiting the request waits on; it lives as long as the exchange.
    Until completion{[this] { return !sent || outcome != HttpOutcome::InProgress; }};
};

}  // namespace engine
