/*
 * Reports answers that the error rule turns down or shortens: cuts are logged as warnings,
 * refusals as errors. An answer over a bound logs two lines, its reason first and then "error: -1"
 * from `Refuse`, which also opens the popup outside the title.
 */
#include "server/NetUtil.h"

#include "core/DebugUtil.h"
#include "server/ReturnTitlePopup.h"

void NetUtil::Refuse(const std::string& typeName, int32_t err, bool isTitle) {
    if (!isTitle) OpenReturnTitlePopup();
    DebugUtil::LogError(typeName + " error: " + std::to_string(err));
}

void NetUtil::LogRefusal(const std::string& typeName, const std::string& refusal) {
    DebugUtil::LogError(typeName + " refused: " + refusal);
}

void NetUtil::LogCut(const std::string& typeName, const std::string& cut) {
    DebugUtil::LogWarning(typeName + " cut: " + cut);
}
