#pragma once
// Animation clips as a model's template lists them: a name, a length, a loop flag, the
// animator parameter value that selects the clip and events at times, each naming a
// method sent to the model's object.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"

namespace engine {

struct AnimationEventInfo {
    float time = 0.0f;
    std::string functionName;
    FIELDS(time, functionName)
};

struct AnimationClipInfo {
    std::string name;
    float length = 1.0f;
    bool loop = true;
    int32_t value = 0;  // the animator parameter value that plays this clip
    std::vector<AnimationEventInfo> events;
    FIELDS(name, length, loop, value, events)
};

// Plays one clip forward: keeps its time and reports the events it passes. An event
// fires when the time reaches it, once per loop; events at 0 fire as a loop begins.
// The clip's length and events are read when it starts and as it passes an event or its
// end: a clip is replaced, not edited, while it plays.
class ClipPlayer {
public:
    void Start(const AnimationClipInfo* clip);
    void Stop() { clip = nullptr; }
    // Clip time advances by `step` (delta time already scaled by the speed; 0 or less
    // freezes). Passed events are appended to `fired` in the order they are reached.
    void Advance(float step, std::vector<const AnimationEventInfo*>& fired);
    // The same step when it reaches no event and not the clip's end (nothing to
    // report): true when it was taken. Reads nothing but the player.
    bool Coast(float step) {
        if (!IsPlaying() || !(step > 0.0f)) return true;
        const float end = time + step;
        if (!(end < quietUntil)) return false;
        time = end;
        atLoopStart = false;
        return true;
    }

    const AnimationClipInfo* Clip() const { return clip; }
    float Time() const { return time; }
    // Playing: a clip is set and, unless it loops, has not reached its end.
    bool IsPlaying() const { return clip != nullptr && !finished; }
    int Loops() const { return loops; }

private:
    void FireBetween(float from, float to, bool includeFrom, bool toEnd,
                     std::vector<const AnimationEventInfo*>& fired) const;
    void Pass(float step, std::vector<const AnimationEventInfo*>& fired);
    void FindQuietUntil();

    const AnimationClipInfo* clip = nullptr;
    float time = 0.0f;
    bool atLoopStart = false;
    bool finished = false;
    int loops = 0;
    // The clip's end or the time of the first event that has not fired in this loop,
    // whichever comes first: a step that stays below it has nothing to report.
    float quietUntil = 0.0f;
};

}  // namespace engine
