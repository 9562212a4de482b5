#pragma once
// A floating-number pool as a battle scene holds it: a block template under the pool,
// wired before the pool wakes.
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"

namespace uitest {

inline ObjectManager* MakeNumberPool(int blocks) {
    engine::SceneObject* o = engine::CreateObject("ObjectManager");
    o->SetActive(false);
    engine::SceneObject* block = engine::CreateObject("damageBlock", o);
    block->AddComponent<NumbersRenderer>();
    auto* pool = o->AddComponent<ObjectManager>();
    pool->damageBlock = block;
    pool->initDamBlock = blocks;
    o->SetActive(true);
    block->SetActive(false);
    return pool;
}

}  // namespace uitest
