#include "core/content/DictionaryContent.h"

#include "core/DebugUtil.h"

void LogMissingContent(const std::string& tableName, int32_t id) {
    DebugUtil::LogError(tableName + " has no row with id " + std::to_string(id));
}

void LogContentLoaded(const std::string& line) { DebugUtil::Log(line); }
