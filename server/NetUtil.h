#pragma once
// The error rule of every answer handler: only an answer with `err` 0 reaches the
// handler with the server's values; anything else (another code, no `err`, an empty or
// unreadable body) gives a fresh answer with `err` -1, an error line and, unless the
// handler belongs to the title or the login chain, the return-to-title popup. An answer
// with `err` 0 whose numbers pass a bound (AnswerLimits.h) is refused the same way, or
// has its lists cut to the bound first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "server/AnswerLimits.h"
#include "server/HttpManager.h"
#include "server/NetTypeName.h"

class NetUtil {
public:
    template <class T>
    static T GetPacket(std::string_view json, bool isTitle) {
        std::optional<T> packet = HttpManager::GetPacket<T>(json);
        if (packet && packet->err == 0) {
            std::string refusal = AnswerRefusal(*packet);
            if (refusal.empty()) {
                std::string cut = AnswerCut(*packet);
                if (!cut.empty()) LogCut(NetTypeName<T>(), cut);
                return std::move(*packet);
            }
            LogRefusal(NetTypeName<T>(), refusal);
            packet->err = -1;
        }
        Refuse(NetTypeName<T>(), packet ? packet->err : -1, isTitle);
        return T{};
    }

private:
    static void Refuse(const std::string& typeName, int32_t err, bool isTitle);
    static void LogRefusal(const std::string& typeName, const std::string& refusal);
    static void LogCut(const std::string& typeName, const std::string& cut);
};
