/*
 * Sends requests over HTTP and hands the answers to the callbacks kept for them. A send stores its
 * callback under the current `seq`, builds the request and launches a routine under that same
 * number, after which `seq` moves on. The routine ends in Dispatch, which finds the callback by
 * number and runs it, or in OnTransportFailure, which drops it. The addresses are static, while
 * the cookie and the table of pending callbacks belong to the component.
 */
#include "server/HttpManager.h"

#include <algorithm>
#include <limits>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "server/ReturnTitlePopup.h"

#ifndef FARM_LIVE_ENTRY_ADDR
// Loopback default for a build that defines no address: it reaches only a server on the same
// machine.
#define FARM_LIVE_ENTRY_ADDR "http://127.0.0.1:8080/"
#endif
#ifndef FARM_DEV_ENTRY_ADDR
#define FARM_DEV_ENTRY_ADDR "http://127.0.0.1:8081/"
#endif

namespace {

constexpr int32_t kIdleSeconds = 1800;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string HttpManager::devAddr = FARM_DEV_ENTRY_ADDR;
std::string HttpManager::liveAddr = FARM_LIVE_ENTRY_ADDR;

bool HttpManager::IsWebAddress(std::string_view address) {
    return StartsWith(address, "http://") || StartsWith(address, "https://");
}

std::string HttpManager::EntryAddress() { return GameInstance::IsLive() ? liveAddr : devAddr; }

// The override wins over the base address and yields the same path whatever `isDev` is. Otherwise
// the suffix is joined as is, so the base has to bring its own trailing slash.
std::string HttpManager::GetServerAddress(bool isDev) {
    const std::optional<std::string>& override = GameInstance::ServerAddress;
    if (override && !override->empty()) return "http://" + *override + "/tz2/api/";
    if (url.empty()) return "";
    return url + (isDev ? "dev/" : "api/");
}

bool HttpManager::SetURL(std::string address) {
    if (!IsWebAddress(address)) {
        DebugUtil::LogError("Refused server base address: " + address);
        return false;
    }
    // An entry reached over https must not hand the session (the password of "login"
    // included) to a plain http server.
    if (StartsWith(EntryAddress(), "https://") && !StartsWith(address, "https://")) {
        DebugUtil::LogError("Refused server base address that is not https after an https entry: " + address);
        return false;
    }
    url = std::move(address);
    return true;
}

bool HttpManager::SetEntryAddress(std::string address) {
    if (!IsWebAddress(address)) {
        DebugUtil::LogError("Refused entry address: " + address);
        return false;
    }
    // Every path is appended to it.
    if (address.back() != '/') address += '/';
    (GameInstance::IsLive() ? liveAddr : devAddr) = std::move(address);
    return true;
}

void HttpManager::ResetForNewRun() {
    SingletonComponent<HttpManager>::ResetForNewRun();
    WaitResponse = nullptr;
    OnLostWithoutHub = nullptr;
    timeoutSeconds = 60.0f;
    lastSentUt = 0;
    devAddr = FARM_DEV_ENTRY_ADDR;
    liveAddr = FARM_LIVE_ENTRY_ADDR;
    url.clear();
    serverAddr.clear();
}

void HttpManager::BeginRequest() {
    // The value kept is the idle deadline, not the send time: a request at 1000000 stores 1001800.
    // The sum is done in 64 bits and capped, so it cannot overflow the 32-bit field.
    int64_t deadline = static_cast<int64_t>(CommonUtil::NowUt()) + kIdleSeconds;
    lastSentUt = static_cast<int32_t>(std::min<int64_t>(deadline, std::numeric_limits<int32_t>::max()));
    if (WaitResponse) WaitResponse(true);
}

void HttpManager::LogUnreadable(const std::string& typeName, const std::string& error) {
    DebugUtil::LogError(typeName + " unreadable answer: " + error);
}

bool HttpManager::PostJsonText(const std::string& addr, std::string json, WWWResponseDelegate OnResponse) {
    Keep(std::move(OnResponse));
    engine::HttpRequest wr = engine::HttpRequest::Post(addr, std::move(json), "application/json");
    ApplyGameSettings(wr);
    Launch(wr);
    return true;
}

bool HttpManager::PostForm(const std::string& addr, const Params& form, WWWResponseDelegate OnResponse,
                           bool gameSettings) {
    Keep(std::move(OnResponse));
    engine::HttpRequest wr = engine::HttpRequest::PostForm(addr, form);
    if (gameSettings) ApplyGameSettings(wr);
    Launch(wr);
    return true;
}

bool HttpManager::Get(const std::string& addr, const Params& param, WWWResponseDelegate OnResponse) {
    Keep(std::move(OnResponse));
    // Escaped, so a value cannot add parameters or end the query.
    std::string query = engine::json::EncodeForm(param);
    engine::HttpRequest wr = engine::HttpRequest::Get(query.empty() ? addr : addr + "?" + query);
    Launch(wr);
    return true;
}

void HttpManager::Keep(WWWResponseDelegate OnResponse) {
    // Must run before Launch, which advances `seq`; otherwise the answer would look for its
    // callback under the wrong number.
    if (OnResponse) resDic.Set(seq, std::make_shared<WWWRequest>(std::move(OnResponse)));
}

void HttpManager::ApplyGameSettings(engine::HttpRequest& wr) const {
    if (!cookie.empty()) wr.SetRequestHeader("Cookie", cookie);
    // No redirect is followed, so the cookie and the body are not passed on to another address.
    wr.SetRedirectLimit(0);
    wr.SetTimeout(timeoutSeconds);
}

void HttpManager::Launch(engine::HttpRequest wr) {
    StartRoutine(WaitForResponse(seq, wr));
    ++seq;
}

// `wr` is taken by value so that the coroutine frame holds it while suspended; a reference to
// Launch's parameter would dangle once Launch returns.
engine::Routine HttpManager::WaitForResponse(uint32_t seq, engine::HttpRequest wr) {
    wr.Send();
    co_await wr;
    if (wr.Outcome() == engine::HttpOutcome::Success) {
        Dispatch(seq, wr);
    } else {
        OnTransportFailure(seq, wr);
    }
}

void HttpManager::OnTransportFailure(uint32_t requestSeq, const engine::HttpRequest& wr) {
    DebugUtil::LogError("web url: " + wr.Url());
    DebugUtil::LogError("web error: " + wr.Error());
    // The callback is dropped without being run, so a caller learns of the loss only through the
    // hooks or the popup.
    resDic.Remove(requestSeq);
    // No answer will come: rather than leave the cover up until the idle deadline, give
    // the player the way back to the title now.
    if (WaitResponse) WaitResponse(false);
    if (!OpenReturnTitlePopup() && OnLostWithoutHub) OnLostWithoutHub();
}

void HttpManager::Dispatch(uint32_t requestSeq, const engine::HttpRequest& wr) {
    std::optional<std::string> setCookie = wr.ResponseHeader("Set-cookie");
    if (setCookie && !setCookie->empty()) cookie = *setCookie;
    std::shared_ptr<WWWRequest> record;
    if (!resDic.GetValue(requestSeq, record)) {
        DebugUtil::LogError("Can not find request sequence: " + std::to_string(requestSeq));
        DebugUtil::Assert(false);
        return;
    }
    // Out of the table before the callback runs, so a callback that fails leaves no stale record.
    resDic.Remove(requestSeq);
    // The local shared_ptr keeps the record alive here although the table has let go of it.
    record->Invoke(wr);
    record->Dispose();
    if (WaitResponse) WaitResponse(false);
}

void HttpManager::OnDestroy() { resDic.Clear(); }
