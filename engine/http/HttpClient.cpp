/*
 * Runs HTTP exchanges side by side, without blocking, on one curl multi handle. Start wraps a
 * request's shared state in a Transfer and hands it to curl; Poll drives the transfers, during
 * which OnBody and OnHeader fill that state. Finish then sorts the outcome and frees the curl
 * side, and Poll runs the caller's callback last. Transfers move on only inside Poll, so it has to
 * be called regularly, for which PollEachFrame offers a frame hook.
 */
#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpState.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"

namespace engine {
namespace {

// One exchange on the wire: the curl side that HttpRequest::State stays free of.
struct Transfer {
    // Shared ownership: the callback still reads the answer through it after this Transfer is
    // erased.
    std::shared_ptr<HttpRequest::State> state;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // curl keeps a pointer to this buffer, so a Transfer must not move while its handle lives; the
    // map therefore holds it by unique_ptr.
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

void InitCurlOnce() {
    // A local static is initialised once even when threads arrive together, and curl's global
    // set-up has to precede its other calls.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return text;
}

// Past the cap the transfer stops at once (curl ends it on a short write), so memory
// never grows beyond the cap whatever the server sends.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpRequest::State*>(user);
    size_t bytes = size * count;
    // Comparing with the room left avoids overflow in a sum, and the min keeps the unsigned
    // subtraction from wrapping. With a cap of 100 and 90 held, a chunk of 10 fits and one of 11
    // stops the transfer.
    if (bytes > state->maxAnswerBytes - std::min(state->text.size(), state->maxAnswerBytes)) {
        state->answerTooLong = true;
        return 0;
    }
    state->text.append(data, bytes);
    return bytes;
}

// curl hands over the headers of every answer on the way (redirects, interim 1xx);
// a status line starts a new answer, so only the final one's headers remain.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpRequest::State*>(user);
    std::string_view line = Trim(std::string_view(data, size * count));
    if (line.rfind("HTTP/", 0) == 0) {
        state->statusLine = std::string(line);
        state->responseHeaders.clear();
    } else if (size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
        // Split at the first colon, so a value may contain more: "X: a:b" gives "X" and "a:b". The
        // blank line that ends the headers has no colon and is dropped.
        state->responseHeaders.emplace_back(std::string(Trim(line.substr(0, colon))),
                                            std::string(Trim(line.substr(colon + 1))));
    }
    // Ignored lines count as taken too, since any other number makes curl abort the transfer.
    return size * count;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Header text goes on the wire as is, so a value with a line break could smuggle
// further headers; such a request is refused.
bool BuildHeaders(Transfer& transfer) {
    for (const auto& [name, value] : transfer.state->requestHeaders) {
        // A colon inside the name would shift where the value begins. On refusal the lines added
        // so far stay in the list, and Start frees them through Release.
        if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos) {
            return false;
        }
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headers = curl_slist_append(transfer.headers, line.c_str());
    }
    // No 100-continue handshake before a body.
    transfer.headers = curl_slist_append(transfer.headers, "Expect:");
    return true;
}

void SetMethod(CURL* easy, HttpRequest::State& state) {
    if (state.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so the body must stay unchanged until the
        // transfer ends; the Transfer's share of the state keeps it alive. The explicit size lets
        // it contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, state.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

void SetTransport(CURL* easy, const HttpRequest::State& state) {
    // Stops curl from using signals for its time-outs, which are unsuited to programs with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Addresses come from server answers: nothing but http and https, redirects included.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The two checks complement each other: this one verifies the certificate's chain, the next
    // that the certificate belongs to the host asked for.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // With a limit of 0 curl reports a redirect as an ordinary finished answer, which Classify
    // then turns into the same error as too many hops.
    if (state.redirectLimit > 0) {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(state.redirectLimit));
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    }
    if (state.timeoutSeconds > 0.0f) {
        // Rounded up so that a tiny limit does not become 0, which curl takes as no limit: 0.0004
        // seconds gives 0.4 and then 1 ms.
        long ms = static_cast<long>(std::ceil(static_cast<double>(state.timeoutSeconds) * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    }
}

void Configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    HttpRequest::State& state = *transfer.state;
    curl_easy_setopt(easy, CURLOPT_URL, state.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    SetMethod(easy, state);
    SetTransport(easy, state);
}

bool IsUnfollowedRedirect(const HttpRequest::State& state) {
    // 304 says that the caller's cached copy is still good, so it is no redirect.
    if (state.status < 300 || state.status >= 400 || state.status == 304) return false;
    for (const auto& header : state.responseHeaders) {
        // Header names ignore case. The size test is needed because only 8 characters are
        // compared, which "Location-Extra" would pass too.
        if (header.first.size() == 8 && curl_strnequal(header.first.c_str(), "Location", 8)) return true;
    }
    return false;
}

void Classify(Transfer& transfer, CURLcode result) {
    HttpRequest::State& state = *transfer.state;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &state.status);
    // Asked before the curl result: stopping at the cap makes curl report a write error, which
    // would otherwise count as a connection failure.
    if (state.answerTooLong) {
        state.outcome = HttpOutcome::ProtocolError;
        state.error = "Answer longer than " + std::to_string(state.maxAnswerBytes) + " bytes";
        state.text.clear();
        state.text.shrink_to_fit();
        Log::Error("HttpRequest: " + state.error + ": " + state.url);
    } else if (result == CURLE_TOO_MANY_REDIRECTS || (result == CURLE_OK && IsUnfollowedRedirect(state))) {
        state.outcome = HttpOutcome::ProtocolError;
        state.error = "Redirect limit exceeded";
    } else if (result != CURLE_OK) {
        state.outcome = HttpOutcome::ConnectionError;
        // The buffer holds the more detailed text but can be empty, hence the general one as a
        // fallback.
        state.error = transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(result);
    } else if (state.status >= 400) {
        state.outcome = HttpOutcome::ProtocolError;
        state.error = state.statusLine.empty() ? "HTTP error " + std::to_string(state.status) : state.statusLine;
    } else if (state.status == 0) {
        state.outcome = HttpOutcome::ConnectionError;
        state.error = "No answer";
    } else {
        state.outcome = HttpOutcome::Success;
    }
}

// The handle goes first, as it still points at the header list. Both curl calls accept null, which
// covers a Transfer that never got a handle or a header.
void Release(Transfer& transfer) {
    curl_easy_cleanup(transfer.easy);
    curl_slist_free_all(transfer.headers);
    transfer.easy = nullptr;
    transfer.headers = nullptr;
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers;
    // Requests refused before reaching the wire; they complete at the next poll
    // like any other, so a caller never sees a result inside Send.
    std::vector<std::shared_ptr<HttpRequest::State>> refused;

    void Finish(CURL* easy, CURLcode result, std::vector<std::shared_ptr<HttpRequest::State>>& done);
};

void HttpClient::Impl::Finish(CURL* easy, CURLcode result, std::vector<std::shared_ptr<HttpRequest::State>>& done) {
    auto it = transfers.find(easy);
    if (it == transfers.end()) return;
    Transfer& transfer = *it->second;
    // Order matters: the handle leaves the multi before its clean-up, and Classify reads the
    // status from it before Release frees it.
    curl_multi_remove_handle(multi, easy);
    Classify(transfer, result);
    Release(transfer);
    // Moved out before the erase, which destroys the Transfer and leaves the reference dangling.
    done.push_back(std::move(transfer.state));
    transfers.erase(it);
}

HttpClient::HttpClient() : impl(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Requests cut off here get an outcome but no callback; whoever still holds the state can read
    // the error.
    for (auto& [easy, transfer] : impl->transfers) {
        curl_multi_remove_handle(impl->multi, easy);
        Release(*transfer);
        transfer->state->outcome = HttpOutcome::ConnectionError;
        transfer->state->error = "Request aborted";
    }
    for (auto& state : impl->refused) {
        state->outcome = HttpOutcome::ConnectionError;
        state->error = "Request aborted";
    }
    curl_multi_cleanup(impl->multi);
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

bool HttpClient::Start(const std::shared_ptr<HttpRequest::State>& state) {
    auto transfer = std::make_unique<Transfer>();
    transfer->state = state;
    transfer->easy = curl_easy_init();
    if (!transfer->easy || !BuildHeaders(*transfer)) {
        Log::Error("HttpRequest: refused (bad request header): " + state->url);
        Release(*transfer);
        state->error = "Invalid request header";
        impl->refused.push_back(state);
        // A refused request counts as started too: its failure arrives through Poll, like any
        // other result.
        return true;
    }
    Configure(*transfer);
    // Read before the move below empties the pointer. The same handle is the map key by which
    // Finish finds the transfer again.
    CURL* easy = transfer->easy;
    impl->transfers.emplace(easy, std::move(transfer));
    curl_multi_add_handle(impl->multi, easy);
    return true;
}

void HttpClient::Poll() {
    std::vector<std::shared_ptr<HttpRequest::State>> done;
    // The swap empties the refused list, so a request refused during a callback below waits for
    // the next Poll.
    done.swap(impl->refused);
    for (auto& state : done) state->outcome = HttpOutcome::ConnectionError;
    if (!impl->transfers.empty()) {
        int running = 0;
        curl_multi_perform(impl->multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(impl->multi, &left)) {
            // Handle and result are passed by value, because the message is no longer valid once
            // Finish removes the handle.
            if (message->msg == CURLMSG_DONE) impl->Finish(message->easy_handle, message->data.result, done);
        }
    }
    // Callbacks run after the bookkeeping, so one may send the next request at once.
    for (auto& state : done) {
        // Taken out of the state before the call, so it runs at most once, and a callback that
        // captured its own request does not keep the state alive in a cycle.
        HttpRequest::Callback onDone = std::move(state->onDone);
        state->onDone = nullptr;
        if (onDone) onDone(HttpRequest(state));
    }
}

void HttpClient::Wait(int maxMilliseconds) {
    // A refused request already has its result waiting for Poll, so sleeping would only delay it.
    if (impl->transfers.empty() || !impl->refused.empty()) return;
    // Returns early on network activity; the work itself is left to the next Poll.
    curl_multi_poll(impl->multi, nullptr, 0, maxMilliseconds, nullptr);
}

int HttpClient::PollEachFrame(Host& host) {
    // The hook captures a bare pointer, so this client has to outlive it.
    return host.AddFrameStartHook([this] { Poll(); });
}

// Refused requests count until Poll takes them, as their callbacks are still to come.
int HttpClient::InFlight() const { return static_cast<int>(impl->transfers.size() + impl->refused.size()); }

}  // namespace engine
