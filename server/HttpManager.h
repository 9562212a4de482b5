#pragma once
// The game-server client. Every request leaves through it as a routine of this
// scene-surviving component: the answer callback waits in `resDic` under the request's
// sequence number and runs when its exchange completes, in completion order. The
// server's cookie is taken from each answer before its callback runs, so a request the
// callback sends carries it. `WaitResponse` raises the waiting cover for each request
// and lowers it for each handled answer (not counted).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/DictionaryWrapper.h"
#include "core/SingletonComponent.h"
#include "engine/http/HttpRequest.h"
#include "engine/json/Fields.h"
#include "engine/json/Form.h"
#include "engine/routine/Routine.h"
#include "server/NetTypeName.h"
#include "server/WWWPacket.h"
#include "server/WWWRequest.h"

class HttpManager : public SingletonComponent<HttpManager> {
public:
    using Params = engine::json::FormPairs;

    // The waiting-cover hook: true when a request leaves, false once an answer is handled.
    static inline std::function<void(bool)> WaitResponse;
    // Called when a request was lost and the scene has no UI hub to offer the way back
    // (the title sets it so that its buttons come back).
    static inline std::function<void()> OnLostWithoutHub;
    // Seconds a game request may take; tests shorten it.
    static inline float timeoutSeconds = 60.0f;

    // Posts to the base address; false (nothing sent) while there is no base address.
    template <class TPacket>
    static bool RequestPost(const TPacket& packet, WWWResponseDelegate OnResponse, bool isJson = true,
                            bool isDev = false) {
        std::string addr = GetServerAddress(isDev);
        if (addr.empty()) return false;
        BeginRequest();
        HttpManager* manager = Instance();
        if (!manager) return false;
        if (isJson) return manager->PostJson(addr + packet.ApiPath(), packet, std::move(OnResponse));
        return manager->Post(addr + packet.ApiPath(), packet, std::move(OnResponse));
    }

    // Posts "enter2" to the entry address; leaves the idle deadline alone.
    template <class TPacket>
    static bool PreRequestPost(const TPacket& packet, WWWResponseDelegate OnResponse) {
        serverAddr = EntryAddress();
        if (WaitResponse) WaitResponse(true);
        HttpManager* manager = Instance();
        if (!manager) return false;
        return manager->PostJson(serverAddr + packet.ApiPath(), packet, std::move(OnResponse));
    }

    // The base of every request but "enter2", with "api/" or "dev/"; empty when there is none.
    static std::string GetServerAddress(bool isDev);
    static std::string EntryAddress();
    static int32_t LastSentUt() { return lastSentUt; }
    static const std::string& URL() { return url; }
    // The base address from the server; refused (logged, false) unless it is http or https.
    static bool SetURL(std::string address);
    static const std::string& ServerAddr() { return serverAddr; }
    // Replaces the entry address in use (the live one in this build); http or https only.
    static bool SetEntryAddress(std::string address);
    static bool IsWebAddress(std::string_view address);
    // A new run: the addresses of the build, no base, no deadline, no hook.
    static void ResetForNewRun();

    // The answer object, or none for an empty or unreadable body (the latter logged).
    template <class T>
    static std::optional<T> GetPacket(std::string_view json) {
        if (json.empty()) return std::nullopt;
        T packet;
        engine::json::ReadResult read = engine::json::Read(json, packet);
        if (!read) {
            LogUnreadable(NetTypeName<T>(), read.error);
            return std::nullopt;
        }
        return packet;
    }

    template <class TPacket>
    bool PostJson(const std::string& addr, const TPacket& packet, WWWResponseDelegate OnResponse) {
        return PostJsonText(addr, engine::json::Write(packet), std::move(OnResponse));
    }
    // The packet's fields as form fields.
    template <class TPacket>
    bool Post(const std::string& addr, const TPacket& packet, WWWResponseDelegate OnResponse) {
        Params form;
        MakeParams(form, packet);
        return PostForm(addr, form, std::move(OnResponse), true);
    }
    // Plain form fields in order; no cookie and the HTTP client's own settings.
    bool Post(const std::string& addr, const Params& param, WWWResponseDelegate OnResponse) {
        return PostForm(addr, param, std::move(OnResponse), false);
    }
    // A GET with the pairs as (escaped) query parameters; no cookie, the client's settings.
    bool Get(const std::string& addr, const Params& param, WWWResponseDelegate OnResponse);

    template <class T>
    static void MakeParams(Params& form, const T& obj) {
        Params fields = engine::json::ToFormPairs(obj);
        form.insert(form.end(), fields.begin(), fields.end());
    }

    engine::Routine WaitForResponse(uint32_t seq, engine::HttpRequest wr);

    const std::string& Cookie() const { return cookie; }
    void SetCookie(std::string value) { cookie = std::move(value); }
    uint32_t Seq() const { return seq; }
    int PendingCount() const { return resDic.Count(); }

    void OnDestroy() override;

private:
    static void BeginRequest();
    static void LogUnreadable(const std::string& typeName, const std::string& error);

    bool PostJsonText(const std::string& addr, std::string json, WWWResponseDelegate OnResponse);
    bool PostForm(const std::string& addr, const Params& form, WWWResponseDelegate OnResponse, bool gameSettings);
    void Keep(WWWResponseDelegate OnResponse);
    void Launch(engine::HttpRequest wr);
    void ApplyGameSettings(engine::HttpRequest& wr) const;
    void OnTransportFailure(uint32_t requestSeq, const engine::HttpRequest& wr);
    void Dispatch(uint32_t requestSeq, const engine::HttpRequest& wr);

    static inline int32_t lastSentUt = 0;
    static std::string devAddr;
    static std::string liveAddr;
    static inline std::string url;
    static inline std::string serverAddr;

    DictionaryWrapper<uint32_t, std::shared_ptr<WWWRequest>> resDic;
    uint32_t seq = 0;
    std::string cookie;
};
