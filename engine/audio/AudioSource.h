#pragma once
// An audio source as state that tests and game code read: its clip, loop flag, volume,
// whether it plays and how far, and a record of the latest one-shot clips played on
// it with a count of them all. A
// playing source moves on in real time (the time scale does not slow sound); a clip
// without loop stops at its end, a clip of unknown length plays until stopped. Like
// the phone engine's sources, one that is disabled or inactive stops and refuses to
// start.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/object/Component.h"

namespace engine {

struct OneShot {
    AudioClipHandle clip;
    float volumeScale = 1.0f;
    int64_t frame = 0;
};

class AudioSource : public Behaviour {
public:
    const AudioClipHandle& Clip() const { return clip; }
    // A new clip stops the old one.
    void SetClip(AudioClipHandle next);
    bool Loop() const { return loop; }
    void SetLoop(bool on) { loop = on; }
    float Volume() const { return volume; }
    // Kept within 0 to 1.
    void SetVolume(float value);

    // From the start of the clip; refused (logged) without a clip or while inactive.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }
    float PlaybackTime() const { return time; }

    static constexpr size_t kOneShotRecord = 64;

    // Plays over whatever the source plays; needs no clip of the source's own.
    void PlayOneShot(AudioClipHandle shot, float volumeScale = 1.0f);
    // The latest kOneShotRecord one-shots, oldest first.
    const std::vector<OneShot>& OneShots() const { return oneShots; }
    // Every one-shot since the start or the last clear.
    int64_t OneShotCount() const { return oneShotCount; }
    void ClearOneShots() {
        oneShots.clear();
        oneShotCount = 0;
    }

    void Update() override;
    void OnDisable() override;

    FIELDS(clip, loop, volume)

private:
    AudioClipHandle clip;
    bool loop = false;
    float volume = 1.0f;
    bool playing = false;
    float time = 0.0f;
    std::vector<OneShot> oneShots;
    int64_t oneShotCount = 0;
};

void RegisterAudioTypes();

}  // namespace engine
