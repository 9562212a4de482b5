#pragma once
// The resource store: the app's resources/ folder, read by path without extension
// ("tables/zone_table" is resources/tables/zone_table.json). Paths often come from
// data (tables, scene files), so every one is checked before it touches the disk.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    // The resources/ folder. Default: $FARM_SOURCE_DIR/resources, else "resources".
    static void SetRoot(std::string path);
    static const std::string& Root();

    // The text of a JSON text asset; none when the path is refused or the file is
    // missing (both logged).
    static std::optional<std::string> LoadText(std::string_view path);
    // The same into `out`, reusing its memory; false when there is none.
    static bool LoadTextInto(std::string_view path, std::string& out);
    // True when the file of a resource path exists (nothing logged).
    static bool Exists(std::string_view path);
    // The file of a resource path, or none (logged) when the path is refused.
    static std::optional<std::string> FilePath(std::string_view path);
};

}  // namespace engine
