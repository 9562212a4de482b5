/*
 * Fetches JSON text from the resources for the templates in the header, writes it back for the
 * development tool, and reports failures. LoadText passes through LoadTextInto, so both treat
 * missing and empty text alike.
 */
#include "core/content/JsonHelper.h"

#include "core/DebugUtil.h"
#include "engine/files/Files.h"
#include "engine/scene/Resources.h"

std::optional<std::string> JsonHelper::LoadText(const std::string& filePath) {
    std::string text;
    if (!LoadTextInto(filePath, text)) return std::nullopt;
    return text;
}

bool JsonHelper::LoadTextInto(const std::string& filePath, std::string& out) {
    if (!engine::Resources::LoadTextInto(filePath, out) || out.empty()) {
        ReportMissing(filePath);
        return false;
    }
    return true;
}

void JsonHelper::ReportMissing(const std::string& filePath) {
    // Logged before the assertion, so the line is out even if the assertion stops the program.
    DebugUtil::LogError("failed to load json:" + filePath);
    DebugUtil::Assert(false);
}

void JsonHelper::ReportParseError(const std::string& filePath, std::string_view error) {
    // The view is copied into a string because it cannot be joined to one with plus.
    DebugUtil::LogError("failed to load json:" + filePath + ": " + std::string(error));
    DebugUtil::Assert(false);
}

bool JsonHelper::SaveText(const std::string& filePath, const std::string& json) {
    std::optional<std::string> file = engine::Resources::FilePath("tables/" + filePath);
    if (!file || !engine::Files::WriteAllText(*file, json)) return false;
    DebugUtil::Log("save to json:" + *file);
    return true;
}
