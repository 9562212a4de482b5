#pragma once
// The answer of a request that is only sent online, read by the error rule (NetUtil.h):
// none when the rule refuses it, and none offline, where such an answer cannot come (a
// debug assertion names the answer's type).
#include <optional>
#include <string_view>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "server/NetTypeName.h"
#include "server/NetUtil.h"

template <class T>
std::optional<T> ReadOnlineAnswer(std::string_view text, bool isTitle) {
    if (GameInstance::IsOffline()) {
        DebugUtil::Assert(false, NetTypeName<T>() + ": an answer came in offline mode");
        return std::nullopt;
    }
    T answer = NetUtil::GetPacket<T>(text, isTitle);
    if (answer.err != 0) return std::nullopt;
    return answer;
}
