/*
 * Moves a clip's time forward and collects the events it crosses. Advance first tries the cheap
 * Coast; when an event or the end is within reach, Pass walks the step loop by loop, and
 * FindQuietUntil then sets the next limit for coasting.
 */
#include "engine/anim/AnimationClip.h"

namespace engine {
namespace {

// A huge step on a short clip must not spin: past this many loops in one step the
// rest is dropped.
constexpr int kMaxLoopsPerStep = 64;

}  // namespace

void ClipPlayer::Start(const AnimationClipInfo* value) {
    clip = value;
    time = 0.0f;
    atLoopStart = true;
    finished = false;
    loops = 0;
    if (clip) FindQuietUntil();
}

void ClipPlayer::FindQuietUntil() {
    quietUntil = clip->length > 0.0f ? clip->length : 0.0f;
    for (const AnimationEventInfo& e : clip->events) {
        // At a loop's start an event at the current time is still due; later it has already fired.
        bool ahead = atLoopStart ? e.time >= time : e.time > time;
        if (ahead && e.time < quietUntil) quietUntil = e.time;
    }
}

void ClipPlayer::FireBetween(float from, float to, bool includeFrom, bool toEnd,
                             std::vector<const AnimationEventInfo*>& fired) const {
    for (const AnimationEventInfo& e : clip->events) {
        bool afterFrom = includeFrom ? e.time >= from : e.time > from;
        if (afterFrom && (toEnd || e.time <= to)) {
            fired.push_back(&e);
        }
    }
}

void ClipPlayer::Advance(float step, std::vector<const AnimationEventInfo*>& fired) {
    // Coast also returns true when nothing is playing, so Pass can rely on a clip being set.
    if (Coast(step)) return;
    Pass(step, fired);
    if (!finished) FindQuietUntil();
}

void ClipPlayer::Pass(float step, std::vector<const AnimationEventInfo*>& fired) {
    const float length = clip->length > 0.0f ? clip->length : 0.0f;
    for (int guard = 0; guard < kMaxLoopsPerStep && step > 0.0f; ++guard) {
        float end = time + step;
        if (end < length) {
            FireBetween(time, end, atLoopStart, false, fired);
            time = end;
            atLoopStart = false;
            return;
        }
        // Reaching the end fires every event left in this loop, late ones included.
        FireBetween(time, length, atLoopStart, true, fired);
        // A looping clip of zero length ends here too, since its passes would never use up the
        // step.
        if (!clip->loop || length <= 0.0f) {
            time = length;
            finished = true;
            return;
        }
        // The remainder carries over: at 0.75 of a 1 second clip, a step of 0.5 leaves 0.25 for
        // the next loop.
        step -= length - time;
        time = 0.0f;
        atLoopStart = true;
        ++loops;
    }
}

}  // namespace engine
