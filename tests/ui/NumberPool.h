/*
 * Builds by hand the object tree that ObjectManager needs, so tests can use floating numbers
 * without loading a scene. MakeNumberPool creates an inactive parent, hangs the template block
 * with its digits and marks under it, adds the pool component and only then activates the parent.
 * That order matters, because the pool must find its template and block count already set when it
 * wakes.
 */
#pragma once
// A floating-number pool as a battle scene holds it: a block template under the pool
// with its five digit places, marks and the even-count anchor, wired before the pool
// wakes.
#include <string>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderState.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"

namespace uitest {

inline engine::SpriteRenderer* NumberMark(const std::string& name, engine::SceneObject* block, float x) {
    engine::SceneObject* o = engine::CreateObject(name, block);
    o->SetLocalPosition({x, 0.0f, 0.0f});
    auto* mark = o->AddComponent<engine::SpriteRenderer>();
    // The sprite carries the object's own name, so a test can tell the marks apart by sprite.
    mark->sprite = name;
    return mark;
}

inline ObjectManager* MakeNumberPool(int blocks) {
    engine::SceneObject* o = engine::CreateObject("ObjectManager");
    o->SetActive(false);
    engine::SceneObject* block = engine::CreateObject("damageBlock", o);
    auto* number = block->AddComponent<NumbersRenderer>();
    for (int i = 0; i < NumbersRenderer::kPlaces; ++i) {
        engine::SceneObject* digit = engine::CreateObject("digit" + std::to_string(i), block);
        // Spreads the places evenly around the block's centre: with five, i = 0 sits at -0.2, i =
        // 2 at 0 and i = 4 at 0.2.
        digit->SetLocalPosition({0.1f * static_cast<float>(i - 2), 0.0f, 0.0f});
        auto* place = digit->AddComponent<NumberRenderer>();
        place->image = digit->AddComponent<engine::SpriteRenderer>();
        // The index in the list equals the digit, so sprites[7] is "n7".
        for (int d = 0; d < 10; ++d) place->sprites.push_back("n" + std::to_string(d));
        number->numberRenderers.emplace_back(place);
    }
    number->missBlock = NumberMark("miss", block, 0.0f);
    number->expBlock = NumberMark("exp", block, 0.0f);
    number->combo = NumberMark("combo", block, 0.0f);
    number->criBack = NumberMark("criBack", block, 0.02f);
    number->up = NumberMark("up", block, 0.0f);
    number->down = NumberMark("down", block, 0.0f);
    number->heal = NumberMark("heal", block, 0.0f);
    number->bPos = engine::CreateObject("bPos", block);
    number->bPos->SetLocalPosition({0.05f, 0.0f, 0.0f});
    auto* pool = o->AddComponent<ObjectManager>();
    pool->damageBlock = block;
    pool->initDamBlock = blocks;
    o->SetActive(true);
    // The template is switched off only after the pool has woken with it active.
    block->SetActive(false);
    return pool;
}

}  // namespace uitest
