#pragma once
// A spawn introduction: an animated decoration shown where a unit is about to appear.
// The end of its clip ("SpawnEnd") makes the real unit and removes the decoration.
#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "stage/Spawner.h"
#include "stage/UnitSpawner.h"

class UnitDeco : public engine::Behaviour {
public:
    engine::Ref<engine::Animation> curAni;
    // Exactly one of the two is set: a player-side unit's spawner or a monster's.
    engine::Ref<UnitSpawner> spawner;
    engine::Ref<Spawner> monSpawner;

    void Init(UnitSpawner* spn);
    void InitMonster(Spawner* spn);
    void SpawnEnd();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("SpawnEnd", &UnitDeco::SpawnEnd); }
};
