/*
 * Draws the current fill each frame before working out the next, so full cover is seen first; 2
 * seconds into a 10 second cooldown the fill becomes 0.8.
 */
#include "ui/CoolCover.h"

#include <algorithm>

#include "engine/loop/Time.h"

engine::Routine DrainCoolCover(engine::Ref<engine::Image> cover, float duration) {
    float t = 0.0f;
    float f = 1.0f;
    for (;;) {
        engine::NextFrame next;
        co_await next;
        if (cover) cover->SetFillAmount(f);
        t += engine::Time::DeltaTime();
        f = duration > 0.0f ? std::clamp((duration - t) / duration, 0.0f, 1.0f) : 0.0f;
        if (f <= 0.0f) {
            if (cover) cover->SetEnabled(false);
            co_return;
        }
    }
}
