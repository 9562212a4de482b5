#pragma once
// Bounds on what the numbers in an answer may make the client allocate. The server is
// outside input: a relic `count` of 32,767 is a valid number, but a few thousand of them
// in one answer would expand into tens of millions of records. An answer past a bound
// is refused whole by the answer error rule (NetUtil.h), as if the server had failed.
#include <cstdint>
#include <string>
#include <vector>

#include "server/NetRecords.h"

struct WWWPacketLoadUserRes;

// The most relic records one answer may expand into (about 400 KB of them).
inline constexpr int64_t kMaxRelicRecords = 100000;

// The records the owned-relic list expands into; a count below zero adds none.
inline int64_t RelicRecordCount(const std::vector<NetRelic>& relics) {
    int64_t total = 0;
    for (const NetRelic& relic : relics) total += relic.count > 0 ? relic.count : 0;
    return total;
}

// Why an answer that reports success must still be refused; empty when it may be applied.
std::string AnswerRefusal(const WWWPacketLoadUserRes& answer);
template <class T>
std::string AnswerRefusal(const T&) {
    return {};
}
