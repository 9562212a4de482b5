#include <algorithm>

#include "engine/object/Guard.h"
#include "engine/object/World.h"

namespace engine {
namespace {
constexpr double kDueSlack = 1e-6;
}

void World::Destroy(Object* target, float delay) {
    if (!target || !target->Alive()) return;
    if (delay > 0.0f) {
        delayedDestroys.push_back({scaledNow + delay, Ref<Object>(target)});
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (o->destroyPending || o->destroying) return;
        o->destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroyPending || c->destroying) return;
        c->destroyPending = true;
    }
    destroyQueue.emplace_back(target);
}

void World::DestroyNow(Object* target) {
    if (!target || !target->Alive()) return;
    // Destroyed callbacks may destroy more (even an ancestor): memory is only
    // freed once the outermost call has run every callback.
    ++destroyDepth;
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        BeginDestroy(o);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        BeginDestroy(c);
    }
    --destroyDepth;
    if (destroyDepth == 0) FinishDestroys();
}

void World::BeginDestroy(SceneObject* object) {
    if (object->destroying) return;
    std::vector<SceneObject*> subtree;
    subtree.push_back(object);
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying = true;
        for (const auto& child : subtree[i]->children) {
            if (!child->destroying) subtree.push_back(child.get());
        }
    }
    for (SceneObject* o : subtree) {
        for (size_t i = 0; i < o->components.size(); ++i) Disable(o->components[i].get());
        o->activeInHierarchy = false;
    }
    for (SceneObject* o : subtree) {
        StopRoutinesOf(o);
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (c->destroying) continue;
            c->destroying = true;
            Forget(c);
            if (c->awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
        }
    }
    for (SceneObject* o : subtree) {
        for (const auto& c : o->components) c->Invalidate();
        o->Invalidate();
    }
    doomedObjects.push_back(object);
}

void World::BeginDestroy(Component* c) {
    if (c->destroying || c->owner->destroying) return;
    Disable(c);
    c->destroying = true;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b && b->everStartedRoutine) routines.StopOwner(b->InstanceId());
    Forget(c);
    if (c->awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->Invalidate();
    doomedComponents.push_back(c);
}

void World::Forget(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    Unlist(b);
    if (b->startQueued) {
        std::replace(pendingStart.begin(), pendingStart.end(), b, static_cast<Behaviour*>(nullptr));
        b->startQueued = false;
    }
}

void World::FinishDestroys() {
    auto covered = [](const SceneObject* o) {
        for (const SceneObject* p = o->parent; p; p = p->parent) {
            if (p->destroying) return true;
        }
        return false;
    };
    std::vector<SceneObject*> tops;
    for (SceneObject* o : doomedObjects) {
        if (!covered(o)) tops.push_back(o);
    }
    std::vector<Component*> parts;
    for (Component* c : doomedComponents) {
        if (!c->owner->destroying) parts.push_back(c);
    }
    doomedObjects.clear();
    doomedComponents.clear();
    for (Component* c : parts) {
        auto& list = c->owner->components;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it == list.end()) continue;
        graveComponents.push_back(std::move(*it));
        list.erase(it);
    }
    for (SceneObject* o : tops) graveObjects.push_back(Detach(o));
}

void World::Sweep() {
    size_t keep = 0;
    for (size_t i = 0; i < delayedDestroys.size(); ++i) {
        if (delayedDestroys[i].due <= scaledNow + kDueSlack) {
            Destroy(delayedDestroys[i].target.Get());
        } else {
            if (keep != i) delayedDestroys[keep] = std::move(delayedDestroys[i]);
            ++keep;
        }
    }
    delayedDestroys.resize(keep);
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* target = destroyQueue[i].Get();
        if (target) DestroyNow(target);
    }
    destroyQueue.clear();
    // Memory of what was destroyed lives until here, so a callback or routine that
    // destroyed its own object at once can still return through it.
    graveComponents.clear();
    graveObjects.clear();
    CompactLists();
}

void World::DestroyAll() {
    for (int round = 0; round < 4; ++round) {
        std::vector<Ref<SceneObject>> roots;
        for (const auto& s : scenes) {
            for (const auto& r : s->roots) roots.emplace_back(r.get());
        }
        if (roots.empty()) break;
        for (const auto& r : roots) {
            if (r) DestroyNow(r.Get());
        }
    }
    destroyQueue.clear();
    delayedDestroys.clear();
    routines.StopAll();
    Sweep();
}

}  // namespace engine
