/*
 * Drives two components that each own a clip list and a ClipPlayer. Animator picks a clip by
 * integer value, Animation by name; both advance in Update through PlayAndSend, which delivers
 * crossed events as messages to the owner. The player points into the clip list, so both Updates
 * compare that pointer with the list before advancing and restart or stop when it no longer
 * matches.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/object/Borrowed.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"

namespace engine {
namespace {

int FindClip(const std::vector<AnimationClipInfo>& clips, std::string_view name) {
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Advances and sends the passed events; a receiver may disable or destroy the
// sender, so every send checks it is still running.
void PlayAndSend(Behaviour& self, ClipPlayer& player, float step) {
    if (player.Coast(step)) return;
    Borrowed<const AnimationEventInfo*> fired;
    player.Advance(step, fired.items);
    Borrowed<std::string> names;
    // Names are copied before the first send, because a receiver may replace the clip list and
    // leave the event pointers dangling.
    for (const AnimationEventInfo* e : fired.items) names.items.push_back(e->functionName);
    Ref<Behaviour> alive(&self);
    for (const std::string& name : names.items) {
        // The reference is tested first, since self may not be touched once it is destroyed.
        if (!alive || !self.IsActiveAndEnabled()) return;
        self.Owner()->SendMessage(name);
    }
}

}  // namespace

// The first clip with a matching value wins; with no match the player is left without a clip.
void Animator::Select() {
    playing = -1;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].value == value) {
            playing = static_cast<int>(i);
            break;
        }
    }
    player.Start(playing >= 0 ? &clips[playing] : nullptr);
}

void Animator::Awake() { defaultValue = value; }

void Animator::OnEnable() {
    // Only a return from being disabled resets the value; the first enable keeps it and selects a
    // clip if none is set.
    if (hidden) {
        hidden = false;
        value = defaultValue;
        Select();
    } else if (!player.Clip()) {
        Select();
    }
}

void Animator::OnDisable() { hidden = true; }

void Animator::Update() {
    // The clip list is plain data a loader may replace: follow it.
    if (playing < 0 || playing >= static_cast<int>(clips.size()) || player.Clip() != &clips[playing]) {
        Select();
    }
    PlayAndSend(*this, player, Time::DeltaTime() * std::max(speed, 0.0f));
}

void Animator::SetInteger(std::string_view name, int32_t newValue) {
    if (name != parameter) {
        Log::Warning(fmt::format("Animator of \"{0}\" has no parameter \"{1}\"", Owner()->Name(), name));
        return;
    }
    bool hasClip = std::any_of(clips.begin(), clips.end(), [&](const AnimationClipInfo& c) { return c.value == newValue; });
    bool changed = newValue != value || !player.Clip();
    // Stored even when no clip matches, so GetInteger reports the new value while the old clip
    // continues.
    value = newValue;
    // A value without a clip of its own has no transition: the current clip plays on.
    if (changed && hasClip) {
        Select();
    }
}

int32_t Animator::GetInteger(std::string_view name) const { return name == parameter ? value : 0; }

float Animator::GetClipLength(std::string_view clipName) const {
    int index = FindClip(clips, clipName);
    if (index < 0) {
        Log::Warning(fmt::format("Animator of \"{0}\" has no clip \"{1}\"", Owner()->Name(), clipName));
        return 0.0f;
    }
    return clips[index].length;
}

const AnimationClipInfo* Animator::CurrentClip() const { return player.Clip(); }

void Animation::OnEnable() {
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::Update() {
    // An index of -1 passes both tests, so an idle component is left alone.
    if (playing >= static_cast<int>(clips.size()) || (playing >= 0 && player.Clip() != &clips[playing])) {
        Stop();  // the clip list was replaced under it
    }
    PlayAndSend(*this, player, Time::DeltaTime());
}

bool Animation::Play() { return Play(clip); }

bool Animation::Play(std::string_view name) {
    int index = FindClip(clips, name);
    if (index < 0) {
        Log::Warning(fmt::format("Animation of \"{0}\" has no clip \"{1}\"", Owner()->Name(), name));
        return false;
    }
    playing = index;
    player.Start(&clips[index]);
    // Plain playback clears the fade, which is why CrossFade sets its length only after Play
    // succeeds.
    fadeLength = 0.0f;
    return true;
}

bool Animation::CrossFade(std::string_view name, float length) {
    if (!Play(name)) return false;
    fadeLength = std::max(length, 0.0f);
    return true;
}

void Animation::Stop() {
    playing = -1;
    player.Stop();
}

bool Animation::IsPlaying() const { return player.IsPlaying(); }

bool Animation::IsPlaying(std::string_view name) const {
    // The playing test comes first because Clip() may be null.
    return player.IsPlaying() && player.Clip()->name == name;
}

void RegisterAnimTypes() {
    RegisterSceneType<Animator>("Animator");
    RegisterSceneType<Animation>("Animation");
}

}  // namespace engine
