#include "core/content/JsonHelper.h"

#include "core/DebugUtil.h"
#include "engine/files/Files.h"
#include "engine/scene/Resources.h"

std::optional<std::string> JsonHelper::LoadText(const std::string& filePath) {
    std::optional<std::string> text = engine::Resources::LoadText(filePath);
    if (!text || text->empty()) {
        ReportMissing(filePath);
        return std::nullopt;
    }
    return text;
}

void JsonHelper::ReportMissing(const std::string& filePath) {
    DebugUtil::LogError("failed to load json:" + filePath);
    DebugUtil::Assert(false);
}

void JsonHelper::ReportParseError(const std::string& filePath, std::string_view error) {
    DebugUtil::LogError("failed to load json:" + filePath + ": " + std::string(error));
    DebugUtil::Assert(false);
}

bool JsonHelper::SaveText(const std::string& filePath, const std::string& json) {
    std::optional<std::string> file = engine::Resources::FilePath("tables/" + filePath);
    if (!file || !engine::Files::WriteAllText(*file, json)) return false;
    DebugUtil::Log("save to json:" + *file);
    return true;
}
