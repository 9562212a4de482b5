#pragma once
// Animation components. An Animator plays the clips of its model's template: one
// integer parameter (the game's "aniName") picks the clip, a playback speed scales
// time (0 freezes; below 0 counts as 0), and clip events are sent by method name to
// the animator's object, where a name nobody declares stays silent. An animator
// that is hidden and shown again starts over from its default state: the value it
// woke with, its clip from the start. An Animation plays named clips on simple
// objects (a default clip, or one by name); a cross-fade is a named play that keeps
// its fade length (nothing is blended headless).
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"

namespace engine {

class Animator : public Behaviour {
public:
    std::vector<AnimationClipInfo> clips;
    std::string parameter = "aniName";
    int32_t value = 0;
    float speed = 1.0f;
    FIELDS(clips, parameter, value, speed)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Animator& operator=(const Animator&) = delete;  // copies come from the fields

    // A different value switches to its clip from the start; the same value, or one
    // without a clip, leaves the current clip playing.
    void SetInteger(std::string_view name, int32_t newValue);
    int32_t GetInteger(std::string_view name) const;
    // 0 (logged) for a clip the model does not have.
    float GetClipLength(std::string_view clipName) const;
    const AnimationClipInfo* CurrentClip() const;
    float CurrentTime() const { return player.Time(); }

private:
    void Select();
    ClipPlayer player;
    int playing = -1;
    int32_t defaultValue = 0;
    bool hidden = false;
};

class Animation : public Behaviour {
public:
    std::vector<AnimationClipInfo> clips;
    std::string clip;  // the default clip
    bool playAutomatically = true;
    FIELDS(clips, clip, playAutomatically)

    void OnEnable() override;
    void Update() override;
    Animation& operator=(const Animation&) = delete;

    bool Play();
    // False for a clip the object does not have.
    bool Play(std::string_view name);
    // Plays the clip, fading over `fadeLength` seconds from what played; false for
    // a clip the object does not have.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    float FadeLength() const { return fadeLength; }
    void Stop();
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

private:
    ClipPlayer player;
    int playing = -1;
    float fadeLength = 0.0f;
};

void RegisterAnimTypes();

}  // namespace engine
