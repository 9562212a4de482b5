/*
 * Finds table files under the source folder and serves their text to ContentsManager through a
 * callback that tries an overlay folder first and the shipped set second.
 */
#include "tests/core/content/TableFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tablefixture {

std::string SourceDir() {
    const char* dir = std::getenv("FARM_SOURCE_DIR");
    return dir ? dir : FARM_SOURCE_DIR_DEFAULT;
}

std::string ShippedTables() { return SourceDir() + "/resources/tables"; }

std::string FixtureDir(const std::string& name) { return SourceDir() + "/tests/core/content/fixtures/" + name; }

std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file still counts as read and yields empty text, since nullopt is kept for a failed
    // open.
    text << in.rdbuf();
    return text.str();
}

ContentsManager::TextLoader Loader(const std::string& overlay, std::set<std::string> removed) {
    return [overlay, removed](std::string_view path) -> std::optional<std::string> {
        std::string key(path);
        // Checked before either folder, so a removed path stays missing even when the overlay
        // holds a file for it.
        if (removed.count(key)) return std::nullopt;
        // "tables/zone_table" becomes "zone_table.json"; without a slash, npos + 1 wraps to 0 and
        // the whole key is kept.
        std::string name = key.substr(key.find('/') + 1) + ".json";
        if (!overlay.empty()) {
            if (auto text = ReadFile(FixtureDir(overlay) + "/" + name)) return text;
        }
        return ReadFile(ShippedTables() + "/" + name);
    };
}

}  // namespace tablefixture
