#pragma once
// Sound clips by resource path. There is no audio output here: a clip is its name and
// length, read from the clip's resource file ("Sounds/hit" is resources/Sounds/hit.json,
// {"length": seconds}). Clips are shared and loaded once per path. In scene and
// template files a clip field holds the resource path, or null for none.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"

namespace engine {

struct AudioClip {
    std::string name;  // the last piece of the path
    std::string path;
    float length = 0.0f;  // seconds; 0 plays until stopped
};

using AudioClipHandle = std::shared_ptr<const AudioClip>;

class AudioClips {
public:
    // None (logged) when the path is refused, the file is missing or unreadable.
    static AudioClipHandle Load(std::string_view path);
    // Forgets loaded clips (the sources holding one keep it).
    static void Clear();
};

}  // namespace engine

namespace engine::json {

template <>
struct Codec<engine::AudioClipHandle> {
    static bool Read(Value value, engine::AudioClipHandle& out, Error& error);
    static void Write(Writer& writer, const engine::AudioClipHandle& value);
};

}  // namespace engine::json
