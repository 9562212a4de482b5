/*
 * Loads clip descriptions from text resources and shares them through a cache keyed by path. The
 * JSON codec stores a clip as its path and goes through the same Load when reading, so fields
 * naming one path share a clip while it stays cached.
 */
#include "engine/audio/AudioClip.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/scene/Resources.h"

namespace engine {
namespace {

struct ClipFile {
    float length = 0.0f;
    FIELDS(length)
};

// The transparent comparator allows lookup by string_view without building a string.
std::map<std::string, AudioClipHandle, std::less<>>& Loaded() {
    static std::map<std::string, AudioClipHandle, std::less<>> clips;
    return clips;
}

}  // namespace

AudioClipHandle AudioClips::Load(std::string_view path) {
    auto& loaded = Loaded();
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    std::optional<std::string> text = Resources::LoadText(path);
    // Failures are not cached, so a later call tries again.
    if (!text) return nullptr;
    ClipFile file;
    if (json::ReadResult result = json::Read(*text, file); !result) {
        Log::Error("Audio clip " + std::string(path) + ": " + result.error);
        return nullptr;
    }
    // The negated test rejects NaN as well as negative lengths.
    if (!(file.length >= 0.0f)) {
        Log::Error("Audio clip " + std::string(path) + ": negative length");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    // Without a slash, rfind returns npos and adding 1 wraps to 0, so the whole path becomes the
    // name.
    clip->name = clip->path.substr(clip->path.rfind('/') + 1);
    clip->length = file.length;
    loaded.emplace(clip->path, clip);
    return clip;
}

void AudioClips::Clear() { Loaded().clear(); }

}  // namespace engine

namespace engine::json {

bool Codec<engine::AudioClipHandle>::Read(Value value, engine::AudioClipHandle& out, Error& error) {
    if (value.IsNull()) {
        out = nullptr;
        return true;
    }
    if (!value.IsString()) return error.WrongType("clip path", value);
    // A missing clip is logged by the loader and leaves the field empty.
    out = engine::AudioClips::Load(value.AsString());
    return true;
}

void Codec<engine::AudioClipHandle>::Write(Writer& writer, const engine::AudioClipHandle& value) {
    if (value) {
        writer.String(value->path);
    } else {
        writer.Null();
    }
}

}  // namespace engine::json
