#include "server/WWWRequest.h"

#include "engine/http/HttpRequest.h"

void WWWRequest::Invoke(const engine::HttpRequest& wr) {
    if (!response) return;
    // Dropped before the call, so a callback that sends again cannot run twice.
    WWWResponseDelegate callback = std::move(response);
    response = nullptr;
    callback(wr.Text());
}

void WWWRequest::Dispose(bool) { response = nullptr; }
