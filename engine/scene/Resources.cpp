/*
 * Turns resource paths into JSON files under one root folder and reads their text. FilePath checks
 * a path before JoinChecked builds the file name; LoadTextInto adds the existence test and the
 * read, and LoadText wraps it. The root is shared by all calls and settled on first use unless
 * SetRoot came earlier.
 */
#include "engine/scene/Resources.h"

#include <cstdlib>

#include "engine/files/Files.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

std::string& RootSetting() {
    static std::string root;
    return root;
}

std::string DefaultRoot() {
    const char* source = std::getenv("FARM_SOURCE_DIR");
    if (source && *source) return std::string(source) + "/resources";
    return "resources";
}

// Checks nothing itself: callers must have passed path through IsSafeRelativePath. With the root
// "resources", "tables/zone_table" gives "resources/tables/zone_table.json".
std::string JoinChecked(std::string_view path) {
    std::string file = Resources::Root();
    if (!file.empty() && file.back() != '/') file += '/';
    file += path;
    file += ".json";
    return file;
}

}  // namespace

void Resources::SetRoot(std::string path) { RootSetting() = std::move(path); }

const std::string& Resources::Root() {
    if (RootSetting().empty()) RootSetting() = DefaultRoot();
    return RootSetting();
}

std::optional<std::string> Resources::FilePath(std::string_view path) {
    if (!Files::IsSafeRelativePath(path)) {
        Log::Error("Resource path refused: \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    return JoinChecked(path);
}

bool Resources::Exists(std::string_view path) {
    // Repeats the check instead of calling FilePath, which would log a refusal.
    return Files::IsSafeRelativePath(path) && Files::Exists(JoinChecked(path));
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    std::string text;
    if (!LoadTextInto(path, text)) return std::nullopt;
    return text;
}

bool Resources::LoadTextInto(std::string_view path, std::string& out) {
    // Cleared first, so a refused or missing path does not leave the previous text in out.
    out.clear();
    std::optional<std::string> file = FilePath(path);
    if (!file) return false;
    if (!Files::Exists(*file)) {
        Log::Error("Resource not found: " + std::string(path));
        return false;
    }
    return Files::ReadAllTextInto(*file, out);
}

}  // namespace engine
