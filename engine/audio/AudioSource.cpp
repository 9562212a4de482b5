/*
 * Models playback as plain state, with no sound made here: Play and Stop set a flag and a
 * position, and Update moves that position on by unscaled frame time until it reaches the clip's
 * length. PlayOneShot stands apart and just adds to a bounded record, leaving the main clip's
 * state alone.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"

namespace engine {

void AudioSource::SetClip(AudioClipHandle next) {
    if (next == clip) return;
    clip = std::move(next);
    playing = false;
    time = 0.0f;
}

// NaN is caught first because std::clamp would hand it back unchanged.
void AudioSource::SetVolume(float value) { volume = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!clip) {
        Log::Warning("Audio source has no clip to play");
        return;
    }
    playing = true;
    time = 0.0f;
}

void AudioSource::Stop() {
    playing = false;
    time = 0.0f;
}

void AudioSource::PlayOneShot(AudioClipHandle shot, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!shot) {
        Log::Warning("PlayOneShot was called with a null clip");
        return;
    }
    // Only the latest are kept: a battle of hit sounds must not grow the record.
    if (oneShots.size() >= kOneShotRecord) oneShots.erase(oneShots.begin());
    oneShots.push_back(OneShot{std::move(shot), volumeScale, static_cast<int64_t>(Time::FrameCount())});
    ++oneShotCount;
}

void AudioSource::Update() {
    // A clip without a positive length never advances, which also keeps fmod below from a zero
    // divisor.
    if (!playing || !clip || clip->length <= 0.0f) return;
    time += Time::UnscaledDeltaTime();
    if (time < clip->length) return;
    if (loop) {
        // Keeps the overshoot, so loops do not drift: 2.3 in a 2.0 second clip becomes 0.3.
        time = std::fmod(time, clip->length);
    } else {
        Stop();
    }
}

void AudioSource::OnDisable() { Stop(); }

void RegisterAudioTypes() { RegisterSceneType<AudioSource>("AudioSource"); }

}  // namespace engine
