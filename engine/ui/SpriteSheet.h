#pragma once
// Sprites and sprite sheets. There are no pictures here: a sprite is its name and its
// native size in pixels, and a sheet is a resource (resources/<path>.json) listing its
// sprites. An entry is either a name (64 x 64 pixels) or an object
// {"name": "...", "width": w, "height": h}:
//   ["item_1001", {"name": "title", "width": 1280, "height": 720}]
// Sheets are read once per path and kept; a missing sprite is logged and is none.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sprite {
public:
    Sprite() = default;
    Sprite(std::string sheet, std::string name, float width, float height)
        : sheet(std::move(sheet)), name(std::move(name)), width(width), height(height) {}

    // None is the empty sprite (an image showing nothing).
    bool IsNone() const { return name.empty(); }
    explicit operator bool() const { return !IsNone(); }
    const std::string& Name() const { return name; }
    // The resource path of the sheet it came from.
    const std::string& Sheet() const { return sheet; }
    float Width() const { return width; }
    float Height() const { return height; }

    bool operator==(const Sprite& other) const { return sheet == other.sheet && name == other.name; }

private:
    std::string sheet;
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
};

class SpriteSheet {
public:
    static constexpr float kDefaultSize = 64.0f;

    // The sheet at a resource path ("Icons/iconItem"), read on first use. A sheet
    // that is missing or malformed is logged once and stays empty.
    static const SpriteSheet& Load(std::string_view path);
    // The sprite of a sheet by name; logged and none when the sheet lacks it.
    static Sprite Find(std::string_view path, std::string_view name);
    // Forgets every sheet read so far (asset unloading, tests).
    static void UnloadAll();

    // Builds a sheet from JSON text; false (logged, sheet empty) when malformed.
    bool Parse(std::string_view path, std::string_view text);

    const std::string& Path() const { return path; }
    bool Contains(std::string_view name) const;
    // The sprite by name, none without a log line.
    Sprite Get(std::string_view name) const;
    // Names in the order the sheet lists them.
    const std::vector<std::string>& Names() const { return names; }

private:
    std::string path;
    std::vector<std::string> names;
    std::map<std::string, Sprite, std::less<>> sprites;
};

}  // namespace engine
