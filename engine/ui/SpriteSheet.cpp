/*
 * Turns JSON lists into sheets of named, sized sprites and shares one sheet per path across the
 * process. A lookup by path and name goes through Load, which reads and parses the resource on
 * first use, and then asks the sheet itself. Parsing drops bad entries one by one, while text that
 * is no JSON array leaves the sheet empty. Failures are logged and give an empty sheet or sprite.
 */
#include "engine/ui/SpriteSheet.h"

#include <fmt/format.h>

#include <memory>
#include <optional>

#include "engine/json/Document.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

// std::less<> lets a string_view be looked up without first building a std::string.
std::map<std::string, std::unique_ptr<SpriteSheet>, std::less<>>& Sheets() {
    static std::map<std::string, std::unique_ptr<SpriteSheet>, std::less<>> sheets;
    return sheets;
}

// A missing size becomes the default, but one that is present and wrong gives nullopt, which makes
// ReadEntry reject the whole entry. Both ends of the range, 0 and 65536, are accepted.
std::optional<float> SizeOf(const json::Value& entry, std::string_view key) {
    json::Value value = entry.Find(key);
    if (!value) return SpriteSheet::kDefaultSize;
    if (!value.IsNumber() || value.AsDouble() < 0.0 || value.AsDouble() > 65536.0) return std::nullopt;
    return static_cast<float>(value.AsDouble());
}

std::optional<Sprite> ReadEntry(const std::string& sheet, const json::Value& entry) {
    if (entry.IsString() && !entry.AsString().empty()) {
        return Sprite(sheet, std::string(entry.AsString()), SpriteSheet::kDefaultSize, SpriteSheet::kDefaultSize);
    }
    // An empty string also ends up here and is refused, because a sprite without a name would
    // count as none.
    if (!entry.IsObject()) return std::nullopt;
    json::Value name = entry.Find("name");
    if (!name || !name.IsString() || name.AsString().empty()) return std::nullopt;
    std::optional<float> width = SizeOf(entry, "width");
    std::optional<float> height = SizeOf(entry, "height");
    if (!width || !height) return std::nullopt;
    return Sprite(sheet, std::string(name.AsString()), *width, *height);
}

}  // namespace

const SpriteSheet& SpriteSheet::Load(std::string_view path) {
    auto& sheets = Sheets();
    auto found = sheets.find(path);
    if (found != sheets.end()) return *found->second;
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->path = std::string(path);
    if (std::optional<std::string> text = Resources::LoadText(path)) {
        sheet->Parse(path, *text);
    } else {
        Log::Error(fmt::format("Sprite sheet {} could not be loaded", path));
    }
    // A sheet that failed to load is stored as well, so later calls return the empty one without
    // another read or log line. The reference stays valid until UnloadAll.
    return *sheets.emplace(std::string(path), std::move(sheet)).first->second;
}

Sprite SpriteSheet::Find(std::string_view path, std::string_view name) {
    const SpriteSheet& sheet = Load(path);
    if (!sheet.Contains(name)) {
        Log::Error(fmt::format("Sprite {} is missing in sheet {}", name, path));
        return {};
    }
    return sheet.Get(name);
}

void SpriteSheet::UnloadAll() { Sheets().clear(); }

bool SpriteSheet::Parse(std::string_view sheetPath, std::string_view text) {
    path = std::string(sheetPath);
    // Clearing before parsing means that a sheet parsed again holds nothing old, even when the new
    // text is refused.
    names.clear();
    sprites.clear();
    json::Document document;
    if (!document.Parse(text)) {
        Log::Error(fmt::format("Sprite sheet {} is not valid JSON: {}", path, document.Error()));
        return false;
    }
    json::Value root = document.Root();
    if (!root.IsArray()) {
        Log::Error(fmt::format("Sprite sheet {} is not a list of sprites", path));
        return false;
    }
    // Counts skipped entries too, from zero: in ["a", 5, "b"] the log names entry 1.
    uint32_t position = 0;
    for (json::Value entry : root.Elements()) {
        std::optional<Sprite> sprite = ReadEntry(path, entry);
        if (!sprite) {
            Log::Error(fmt::format("Sprite sheet {}: entry {} is not a sprite, skipped", path, position));
        } else if (sprites.count(sprite->Name()) != 0) {
            Log::Error(fmt::format("Sprite sheet {}: sprite {} is listed twice, first kept", path, sprite->Name()));
        } else {
            // Both containers grow together, after the duplicate check; the vector keeps the
            // listed order, which the sorted map loses.
            names.push_back(sprite->Name());
            sprites.emplace(sprite->Name(), *sprite);
        }
        ++position;
    }
    return true;
}

bool SpriteSheet::Contains(std::string_view name) const { return sprites.find(name) != sprites.end(); }

Sprite SpriteSheet::Get(std::string_view name) const {
    auto found = sprites.find(name);
    return found == sprites.end() ? Sprite() : found->second;
}

}  // namespace engine
