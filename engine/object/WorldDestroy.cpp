#include <algorithm>

#include "engine/object/Borrowed.h"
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
    Borrowed<SceneObject*> borrowed;
    std::vector<SceneObject*>& subtree = borrowed.items;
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
    auto* b = c->AsBehaviour();
    if (b && b->everStartedRoutine) routines.StopOwner(b->InstanceId());
    Forget(c);
    if (c->awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    c->Invalidate();
    doomedComponents.push_back(c);
}

void World::Forget(Component* c) {
    auto* b = c->AsBehaviour();
    if (!b) return;
    Unlist(b);
    // Its slot in the start queue becomes a hole at once: the slot is known, so neither
    // a search per destroyed behaviour nor a pass over the whole queue (thousands wait
    // there disabled before their Start) is needed.
    if (b->startQueued) {
        b->startQueued = false;
        if (b->startSlot < pendingStart.size() && pendingStart[b->startSlot] == b) pendingStart[b->startSlot] = nullptr;
    }
}

void World::FinishDestroys() {
    auto covered = [](const SceneObject* o) {
        for (const SceneObject* p = o->parent; p; p = p->parent) {
            if (p->destroying) return true;
        }
        return false;
    };
    Borrowed<SceneObject*> borrowedTops;
    std::vector<SceneObject*>& tops = borrowedTops.items;
    for (SceneObject* o : doomedObjects) {
        if (!covered(o)) tops.push_back(o);
    }
    Borrowed<Component*> borrowedParts;
    std::vector<Component*>& parts = borrowedParts.items;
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
    DetachAll(tops);
}

// Siblings leave their list in one pass: a search per object would be quadratic when a
// parent loses many children at once. Graves keep the order of the lists.
void World::DetachAll(const std::vector<SceneObject*>& tops) {
    if (tops.size() == 1) {
        graveObjects.push_back(Detach(tops.front()));
        return;
    }
    // Sorted lists searched by halves, not hash sets: nothing to allocate once the
    // borrowed lists have grown.
    Borrowed<const SceneObject*> borrowedLeaving;
    std::vector<const SceneObject*>& leaving = borrowedLeaving.items;
    leaving.assign(tops.begin(), tops.end());
    std::sort(leaving.begin(), leaving.end());
    // Each list once, in the order of its first leaving object.
    Borrowed<std::pair<ObjectList*, size_t>> borrowedLists;
    auto& lists = borrowedLists.items;
    for (size_t i = 0; i < tops.size(); ++i) {
        SceneObject* o = tops[i];
        lists.emplace_back(o->parent ? &o->parent->children : &o->scene->roots, i);
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                lists.end());
    std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [list, first] : lists) {
        size_t keep = 0;
        listSteps += list->size();
        for (size_t i = 0; i < list->size(); ++i) {
            SceneObject* o = (*list)[i].get();
            if (std::binary_search(leaving.begin(), leaving.end(), o)) {
                if (o->parent) o->parent->CountPoseCopy(-o->poseCopies);
                o->parent = nullptr;
                o->ForgetWorldPose();
                graveObjects.push_back(std::move((*list)[i]));
            } else {
                if (keep != i) (*list)[keep] = std::move((*list)[i]);
                ++keep;
            }
        }
        list->resize(keep);
    }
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
    // One finish for the whole queue, so that the objects leave their lists together.
    ++destroyDepth;
    for (size_t i = 0; i < destroyQueue.size(); ++i) {
        Object* target = destroyQueue[i].Get();
        if (target) DestroyNow(target);
    }
    --destroyDepth;
    if (destroyDepth == 0) FinishDestroys();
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
