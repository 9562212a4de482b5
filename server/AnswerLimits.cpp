#include "server/AnswerLimits.h"

#include "server/AccountPackets.h"

std::string AnswerRefusal(const WWWPacketLoadUserRes& answer) {
    int64_t relics = RelicRecordCount(answer.relics);
    if (relics <= kMaxRelicRecords) return {};
    return std::to_string(relics) + " relic records, more than " + std::to_string(kMaxRelicRecords);
}
