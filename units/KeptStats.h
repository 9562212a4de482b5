#pragma once
// A unit's stats for a check that runs every frame on the same unit (an engaged enemy,
// a beam's target). Looked up again only for another unit or once the kept stats are
// destroyed, so the answer is always the lookup's own.
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class CharacterParams;

// The same for any one part of a unit: its first component of type T. Parts are only
// ever added after the others, so the kept one stays the first while it lives. T needs
// to be complete only where Of is called.
template <class T>
class KeptPart {
public:
    T* Of(const engine::SceneObject* unit) {
        if (!unit) return nullptr;
        T* part = kept.Get();
        if (!part || part->Owner() != unit) {
            part = unit->GetComponent<T>();
            kept = part;
        }
        return part;
    }

private:
    engine::Ref<T> kept;
};

class KeptStats {
public:
    CharacterParams* Of(const engine::SceneObject* unit);
    // A missing unit counts as gone; a unit without stats never dies.
    bool Gone(const engine::SceneObject* unit);

private:
    KeptPart<CharacterParams> kept;
};
