#pragma once
// A unit's stats for a check that runs every frame on the same unit (an engaged enemy,
// a beam's target). Looked up again only for another unit or once the kept stats are
// destroyed, so the answer is always the lookup's own.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class CharacterParams;
namespace engine {
class SceneObject;
}

class KeptStats {
public:
    CharacterParams* Of(const engine::SceneObject* unit);
    // A missing unit counts as gone; a unit without stats never dies.
    bool Gone(const engine::SceneObject* unit);

private:
    // The stats, held as their base so this header needs no stats.
    engine::Ref<engine::Component> kept;
};
