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
class ClipPlayer {
public:
    void Start(const AnimationClipInfo* clip);
    void Stop() { clip = nullptr; }
    // Clip time advances by `step` (delta time already scaled by the speed; 0 or less
    // freezes). Passed events are appended to `fired` in the order they are reached.
    void Advance(float step, std::vector<const AnimationEventInfo*>& fired);

    const AnimationClipInfo* Clip() const { return clip; }
    float Time() const { return time; }
    // Playing: a clip is set and, unless it loops, has not reached its end.
    bool IsPlaying() const { return clip != nullptr && !finished; }
    int Loops() const { return loops; }

private:
    void FireBetween(float from, float to, bool includeFrom, bool toEnd,
                     std::vector<const AnimationEventInfo*>& fired) const;

    const AnimationClipInfo* clip = nullptr;
    float time = 0.0f;
    bool atLoopStart = false;
    bool finished = false;
    int loops = 0;
};

}  // namespace engine
