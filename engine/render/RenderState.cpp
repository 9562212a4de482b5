/*
 * Advances the playback of particle systems and line effects, and holds the scene-wide render
 * settings. SetPlaying keeps the playing flag and the opt-out from updates in step, so playback
 * must change through it. Play, Stop and IsPlaying walk the object tree through UntilSystem, whose
 * function either acts on each system it meets or ends the search at the first match. Both effects
 * run on Time::DeltaTime and stop themselves once their duration has passed, unless a particle
 * system loops.
 */
#include "engine/render/RenderState.h"

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"

namespace engine {

// Copies the settings but not playing or time, which belong to the target's own playback.
ParticleSystem& ParticleSystem::operator=(const ParticleSystem& other) {
    Behaviour::operator=(other);
    duration = other.duration;
    loop = other.loop;
    playOnAwake = other.playOnAwake;
    startColor = other.startColor;
    material = other.material;
    return *this;
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    SetPlaying(true);
    time = 0.0f;
}

void ParticleSystem::OnDisable() { SetPlaying(false); }

void ParticleSystem::Update() {
    if (!playing) return;
    time += Time::DeltaTime();
    // time stays where it ended; Play sees playing is false and starts again from zero.
    if (!loop && time >= duration) SetPlaying(false);
}

namespace {

// Each system at or below the object, inactive ones too, until fn says stop. A system
// being destroyed is never playing (it was disabled first), so it needs no skipping.
template <class Fn>
bool UntilSystem(const SceneObject& o, const Fn& fn) {
    for (const auto& c : o.Components()) {
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && fn(*p)) return true;
    }
    for (int i = 0; i < o.ChildCount(); ++i) {
        if (UntilSystem(*o.Child(i), fn)) return true;
    }
    return false;
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    // Playing on is not a restart, as the original engine had it.
    auto play = [](ParticleSystem& p) {
        if (!p.playing && p.IsActiveAndEnabled()) {
            p.SetPlaying(true);
            p.time = 0.0f;
        }
        return false;
    };
    if (withChildren) {
        UntilSystem(*Owner(), play);
    } else {
        play(*this);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    auto stop = [](ParticleSystem& p) {
        p.SetPlaying(false);
        return false;
    };
    if (withChildren) {
        UntilSystem(*Owner(), stop);
    } else {
        stop(*this);
    }
}

bool ParticleSystem::IsPlaying(bool withChildren) const {
    if (!withChildren) return playing;
    return UntilSystem(*Owner(), [](const ParticleSystem& p) { return p.playing; });
}

void LineEffect::Begin(SceneObject* start, SceneObject* end, float duration, bool first) {
    from = start;
    to = end;
    // A null end leaves the point from an earlier call, or the origin at first.
    if (start) lastFrom = start->Position();
    if (end) lastTo = end->Position();
    remaining = duration;
    firstRay = first;
    SetPlaying(duration > 0.0f);
}

void LineEffect::Stop() {
    SetPlaying(false);
    remaining = 0.0f;
}

void LineEffect::Update() {
    if (!playing) return;
    // Refreshed while the object lives, so StartPoint and EndPoint still have its last place once
    // it is gone.
    if (from) lastFrom = from->Position();
    if (to) lastTo = to->Position();
    remaining -= Time::DeltaTime();
    if (remaining <= 0.0f) Stop();
}

glm::vec3 LineEffect::StartPoint() const { return from ? from->Position() : lastFrom; }

glm::vec3 LineEffect::EndPoint() const { return to ? to->Position() : lastTo; }

RenderSettingsState& RenderSettings::State() {
    // Built on first use, so callers during static initialisation still find it ready.
    static RenderSettingsState state;
    return state;
}

void RenderSettings::Reset() { State() = RenderSettingsState{}; }

}  // namespace engine
