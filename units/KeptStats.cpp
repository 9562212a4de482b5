/*
 * Both queries share one kept lookup, so asking about alternating units repeats it.
 */
#include "units/KeptStats.h"

#include "engine/object/SceneObject.h"
#include "units/CharacterParams.h"

CharacterParams* KeptStats::Of(const engine::SceneObject* unit) { return kept.Of(unit); }

bool KeptStats::Gone(const engine::SceneObject* unit) {
    // Of accepts a null unit, so the null test can wait.
    const CharacterParams* stats = Of(unit);
    return !unit || (stats && stats->isDead);
}
