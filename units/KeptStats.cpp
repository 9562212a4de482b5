/*
 * Answers per-frame questions about one unit from a kept component, which counts only while its
 * owner is the unit asked about.
 */
#include "units/KeptStats.h"

#include "engine/object/SceneObject.h"
#include "units/CharacterParams.h"

CharacterParams* KeptStats::Of(const engine::SceneObject* unit) {
    if (!unit) return nullptr;
    auto* stats = static_cast<CharacterParams*>(kept.Get());
    // Null is kept for a unit without stats, so each call for it searches again.
    if (!stats || stats->Owner() != unit) {
        stats = unit->GetComponent<CharacterParams>();
        kept = stats;
    }
    return stats;
}

bool KeptStats::Gone(const engine::SceneObject* unit) {
    const CharacterParams* stats = Of(unit);
    return !unit || (stats && stats->isDead);
}
