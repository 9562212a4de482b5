/*
 * Runs an httplib server on a background thread and answers from a table of routes. Each routed
 * request is copied into a record, matched to an answer by Choose, held back by WaitFor and then
 * written out by Serve. Routes, fallback, record and the stopping flag share one mutex, which is
 * not held while a handler runs. Start-up has to bind, raise the backlog and only then start the
 * listening thread; shutdown has to wake waiting answers before it joins that thread.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for a negative char, which bytes above 127
        // can be.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The first match wins; later entries of the same name are reachable only through the list itself.
std::optional<std::string> Find(const HeaderList& list, std::string_view name) {
    for (const auto& [key, value] : list) {
        if (SameNameIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

// Copies everything, because the record outlives httplib's request object.
ReceivedRequest Record(const httplib::Request& request) {
    ReceivedRequest record;
    record.method = request.method;
    record.path = request.path;
    record.body = request.body;
    for (const auto& [name, value] : request.headers) {
        // httplib adds these itself; they were never on the wire.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
        record.headers.emplace_back(name, value);
    }
    for (const auto& [name, value] : request.params) record.params.emplace_back(name, value);
    return record;
}

// A fresh key and a certificate for 127.0.0.1 signed by that key alone.
std::unique_ptr<httplib::Server> MakeSelfSignedServer() {
    EVP_PKEY* key = EVP_EC_gen("prime256v1");
    X509* cert = X509_new();
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // Valid for 3600 seconds from now; a server that lives longer presents an expired certificate.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject is what makes the certificate self-signed.
    X509_set_issuer_name(cert, name);
    X509_set_pubkey(cert, key);
    // Signing comes last because the signature covers the fields set above.
    X509_sign(cert, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    // The server's TLS context keeps its own references, so the local ones are given up here.
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!server->is_valid()) throw std::runtime_error("LoopbackServer: TLS set-up failed");
    return server;
}

// Choose tries the queue, then the standing answer, then the handler. Each On overload sets one of
// the last two and clears the other, but leaves the queue alone. A route made by Queue alone has
// neither and falls back once its queue is used up.
struct Route {
    std::deque<ScriptedAnswer> queued;
    std::optional<ScriptedAnswer> standing;
    LoopbackServer::Handler handler;
};

}  // namespace

ScriptedAnswer ScriptedAnswer::Json(std::string body) {
    ScriptedAnswer answer;
    answer.body = std::move(body);
    return answer;
}

ScriptedAnswer ScriptedAnswer::Text(std::string body, std::string contentType) {
    ScriptedAnswer answer;
    answer.body = std::move(body);
    answer.contentType = std::move(contentType);
    return answer;
}

// Goes through Text, so the content type is "text/plain" and not the JSON default.
ScriptedAnswer ScriptedAnswer::Status(int status, std::string body) {
    ScriptedAnswer answer = Text(std::move(body));
    answer.status = status;
    return answer;
}

ScriptedAnswer ScriptedAnswer::Redirect(std::string location, int status) {
    ScriptedAnswer answer = Status(status);
    answer.headers.emplace_back("Location", std::move(location));
    return answer;
}

// Its status and body are never sent: Serve sets 503 once the stop ends the wait.
ScriptedAnswer ScriptedAnswer::Silent() {
    ScriptedAnswer answer;
    answer.silent = true;
    return answer;
}

ScriptedAnswer& ScriptedAnswer::WithHeader(std::string name, std::string value) {
    // Appends without replacing, so one name given twice yields two entries.
    headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

ScriptedAnswer& ScriptedAnswer::After(std::chrono::milliseconds wait) {
    // Replaces an earlier delay instead of adding to it.
    delay = wait;
    return *this;
}

std::optional<std::string> ReceivedRequest::Header(std::string_view name) const { return Find(headers, name); }
std::optional<std::string> ReceivedRequest::Param(std::string_view name) const { return Find(params, name); }

// The server callbacks and the listening thread hold a raw pointer to this object, so it must
// outlive both.
struct LoopbackServer::Impl {
    std::unique_ptr<httplib::Server> server;
    bool tls = false;
    std::thread thread;
    int port = -1;
    // Written by the listening thread and read by the constructor, which would otherwise wait
    // forever if listening fails.
    std::atomic<bool> listenEnded{false};

    mutable std::mutex mutex;
    std::condition_variable stopSignal;
    bool stopping = false;
    std::map<std::string, Route, std::less<>> routes;
    ScriptedAnswer fallback = ScriptedAnswer::Status(404, "no route");
    std::vector<ReceivedRequest> received;

    ScriptedAnswer Choose(const ReceivedRequest& request);
    // False when the server stops before the wait is over.
    bool WaitFor(const ScriptedAnswer& answer);
    void Serve(const httplib::Request& request, httplib::Response& response);
};

ScriptedAnswer LoopbackServer::Impl::Choose(const ReceivedRequest& request) {
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Recorded before an answer is chosen, so a request shows up in the record even while its
        // answer is delayed or silent.
        received.push_back(request);
        auto it = routes.find(request.path);
        if (it == routes.end()) return fallback;
        Route& route = it->second;
        if (!route.queued.empty()) {
            ScriptedAnswer answer = std::move(route.queued.front());
            route.queued.pop_front();
            return answer;
        }
        if (route.standing) return *route.standing;
        if (!route.handler) return fallback;
        // A copy, so On or ClearRoutes may change the route while the handler runs.
        handler = route.handler;
    }
    // Outside the lock: a handler may ask the server for its record.
    return handler(request);
}

bool LoopbackServer::Impl::WaitFor(const ScriptedAnswer& answer) {
    std::unique_lock<std::mutex> lock(mutex);
    if (answer.silent) {
        stopSignal.wait(lock, [this] { return stopping; });
        return false;
    }
    if (answer.delay.count() <= 0) return !stopping;
    // wait_for returns the predicate's value, true when stopping, so the result is negated: a
    // delay that runs out in full gives true.
    return !stopSignal.wait_for(lock, answer.delay, [this] { return stopping; });
}

void LoopbackServer::Impl::Serve(const httplib::Request& request, httplib::Response& response) {
    ScriptedAnswer answer = Choose(Record(request));
    if (!WaitFor(answer)) {
        response.status = 503;
        return;
    }
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    response.set_content(answer.body, answer.contentType);
}

LoopbackServer::LoopbackServer(Transport transport) : impl(std::make_unique<Impl>()) {
    Impl* self = impl.get();
    self->tls = transport == Transport::HttpsSelfSigned;
    self->server = self->tls ? MakeSelfSignedServer() : std::make_unique<httplib::Server>();
    auto serve = [self](const httplib::Request& request, httplib::Response& response) {
        self->Serve(request, response);
    };
    // The pattern matches every path, so unknown ones reach Serve and get the scripted fallback.
    // Methods not registered here, such as PATCH, are neither served by it nor recorded.
    self->server->Get(".*", serve);
    self->server->Post(".*", serve);
    self->server->Put(".*", serve);
    self->server->Delete(".*", serve);
    // Enough workers for many exchanges in flight, each possibly delayed or silent.
    self->server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // One request per connection: an idle kept-alive connection would hold a worker
    // and make stopping wait for its time-out.
    self->server->set_keep_alive_max_count(1);
    self->server->set_tcp_nodelay(true);
    // httplib listens with a backlog of 5; a burst of parallel connections then loses
    // SYNs that the client resends a second later. The listening socket passes through
    // this hook before bind, so its backlog can be raised once it listens.
    int listening = -1;
    self->server->set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        // Keeps only the first socket the hook sees.
        if (listening < 0) listening = sock;
    });
    self->port = self->server->bind_to_any_port("127.0.0.1");
    if (self->port <= 0) throw std::runtime_error("LoopbackServer: no free port on 127.0.0.1");
    // A second listen call on a listening socket just updates its backlog, here to 128.
    if (listening >= 0) ::listen(listening, 128);
    // The hook refers to a local variable of this constructor, so it has to be removed before that
    // goes out of scope.
    self->server->set_socket_options(nullptr);
    self->thread = std::thread([self] {
        self->server->listen_after_bind();
        self->listenEnded = true;
    });
    while (!self->server->is_running() && !self->listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!self->server->is_running()) {
        // The destructor does not run when a constructor throws, and destroying a joinable thread
        // ends the program, so join first.
        self->thread.join();
        throw std::runtime_error("LoopbackServer: listening failed");
    }
}

// Waiting answers must give up before the join, since httplib's listening call returns only after
// its workers finish.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard<std::mutex> lock(impl->mutex);
        impl->stopping = true;
    }
    impl->stopSignal.notify_all();
    impl->server->stop();
    if (impl->thread.joinable()) impl->thread.join();
}

bool LoopbackServer::IsRunning() const { return impl->server->is_running(); }
int LoopbackServer::Port() const { return impl->port; }
std::string LoopbackServer::BaseUrl() const {
    return (impl->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl->port) + "/";
}

std::string LoopbackServer::Url(std::string_view path) const {
    // Drops one slash, because BaseUrl already ends in one: "/api/login" and "api/login" give the
    // same address.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    return BaseUrl() + std::string(path);
}

void LoopbackServer::On(std::string path, ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(impl->mutex);
    Route& route = impl->routes[std::move(path)];
    route.standing = std::move(answer);
    route.handler = nullptr;
}

void LoopbackServer::On(std::string path, Handler handler) {
    std::lock_guard<std::mutex> lock(impl->mutex);
    Route& route = impl->routes[std::move(path)];
    route.standing.reset();
    route.handler = std::move(handler);
}

void LoopbackServer::Queue(std::string path, ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->routes[std::move(path)].queued.push_back(std::move(answer));
}

void LoopbackServer::SetFallback(ScriptedAnswer answer) {
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->fallback = std::move(answer);
}

// Removes queued answers too, but keeps the fallback and the record.
void LoopbackServer::ClearRoutes() {
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->routes.clear();
}

// Returns a copy, so the caller can walk it while new requests arrive.
std::vector<ReceivedRequest> LoopbackServer::Requests() const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    return impl->received;
}

std::vector<ReceivedRequest> LoopbackServer::RequestsTo(std::string_view path) const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    std::vector<ReceivedRequest> found;
    for (const auto& request : impl->received) {
        // Compares the full path, so "/api/login" is found and "login" is not.
        if (request.path == path) found.push_back(request);
    }
    return found;
}

std::size_t LoopbackServer::RequestCount() const {
    std::lock_guard<std::mutex> lock(impl->mutex);
    return impl->received.size();
}

// Takes no lock itself: RequestsTo locks the same non-recursive mutex.
std::size_t LoopbackServer::RequestCount(std::string_view path) const { return RequestsTo(path).size(); }

void LoopbackServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(impl->mutex);
    impl->received.clear();
}

}  // namespace testsupport
