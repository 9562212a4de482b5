#pragma once
// The world: every loaded scene and its objects, the behaviour list the frame
// passes walk, the destroy queue, delayed calls and routines. The host owns one
// and makes it current; the free functions below act on the current world.
//
// Passes take the behaviour count at their start, so a behaviour created during
// a pass is first seen in the next one. Destroy only marks; the sweep at the end
// of the frame runs OnDisable and OnDestroy, stops routines and frees memory.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/InvokeQueue.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static void SetCurrent(World* world);

    // Scenes. The permanent scene always exists; the active one receives new roots.
    Scene& PermanentScene() { return *scenes.front(); }
    Scene* ActiveScene() const { return activeScene; }
    void SetActiveScene(Scene* scene);
    Scene* CreateScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    std::vector<Scene*> Scenes() const;
    // Destroys every root of the scene now and forgets it. Not from inside a pass.
    void UnloadScene(Scene* scene);

    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);

    // Marks for the end of this frame (or after `delay` scaled seconds).
    void Destroy(Object* target, float delay = 0.0f);
    // Destroys at once: callbacks run and Refs read null now; the memory is freed
    // at the end of the frame, so this is safe from the object's own callbacks.
    void DestroyNow(Object* target);
    // Everything, with callbacks (the host's shutdown).
    void DestroyAll();

    // Components of the type on objects active in the hierarchy (or all),
    // scene by scene, roots in order, depth first.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& s : scenes) {
            for (const auto& root : s->roots) {
                std::vector<T*> part = root->GetComponentsInChildren<T>(includeInactive);
                out.insert(out.end(), part.begin(), part.end());
            }
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& s : scenes) {
            for (const auto& root : s->roots) {
                if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
            }
        }
        return nullptr;
    }
    // Active object by name, or by path "a/b/c" ("/a/b" anchors at a root).
    SceneObject* Find(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;

    // Frame passes, called by the host in this order.
    void SetTimes(double scaledNow, double realNow);
    double ScaledNow() const { return scaledNow; }
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunInvokes() { invokes.Run(); }
    void RunLateUpdate();
    void Sweep();
    void SendApplicationQuit();
    void SendApplicationPause(bool paused);

    // Objects moved or re-layered since the last take, each once (a moved parent
    // stands for its children). Listed only once a module asked for it.
    void TrackMoves() { tracksMoves = true; }
    // `out` is emptied and refilled (buffers swap, nothing is allocated). An object
    // destroyed while listed takes itself off, so the entries taken are live until
    // something can be destroyed again: use them at once.
    void TakeMovedObjects(std::vector<SceneObject*>& out);
    // Counts tag changes, so lookups by tag can keep what they found.
    uint64_t TagChanges() const { return tagChanges; }

    InvokeQueue& Invokes() { return invokes; }
    RoutineScheduler& Routines() { return routines; }
    size_t BehaviourCount() const { return behaviourCount; }
    // Entries the destroy bookkeeping has walked in the object and start lists, for
    // tests that check destroying many objects stays linear.
    uint64_t ListSteps() const { return listSteps; }

private:
    friend class SceneObject;
    friend class Behaviour;

    using ObjectPtr = std::unique_ptr<SceneObject>;
    ObjectPtr Detach(SceneObject* object);
    void Insert(ObjectPtr object, SceneObject* parent, Scene* scene);
    void RefreshHierarchy(SceneObject* object);
    void CollectChanged(SceneObject* o, bool parentActive, std::vector<Ref<SceneObject>>& out);
    void Activate(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void StopRoutinesOf(SceneObject* object);
    void PassUpdatesBy(Behaviour* b, bool passBy);
    void OnAttached(Component* c);
    void BeginDestroy(SceneObject* object);
    void BeginDestroy(Component* c);
    void Forget(Component* c);
    void FinishDestroys();
    void DetachAll(const std::vector<SceneObject*>& tops);
    void MoveToScene(SceneObject* root, Scene* scene);
    template <class Fn>
    void ForEachBehaviour(Fn fn);
    template <class Fn>
    void RunPass(int list, const char* callback, Fn call);
    void List(Behaviour* b);
    void Unlist(Behaviour* b);
    void CompactLists();

    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    int nextSceneId = 1;

    // Behaviours in attach order: all of them, and those whose type has Update,
    // LateUpdate, FixedUpdate. A destroyed one leaves a hole until the sweep.
    enum { kAllBehaviours, kUpdating, kLateUpdating, kFixedUpdating, kBehaviourLists };
    struct BehaviourList {
        std::vector<Behaviour*> items;
        // Bit i stands for items[i] being due (see World.cpp), so a pass steps over the
        // many waiting entries 64 at a time; every write to items goes through Store.
        std::vector<std::uint64_t> due;
        size_t firstHole = SIZE_MAX;  // none
    };
    BehaviourList lists[kBehaviourLists];
    size_t behaviourCount = 0;
    // Behaviours waiting for Start, in the order they were first enabled; a started one
    // leaves a hole, and so does a destroyed one, as it goes (its slot is known).
    // Slots never move between compactions. readyStarts: the slots of those enabled now (a
    // min-heap; an entry may be stale), so the start pass skips the ones disabled
    // before their Start without looking at them.
    std::vector<Behaviour*> pendingStart;
    uint64_t listSteps = 0;
    std::vector<unsigned> readyStarts;
    std::vector<unsigned> startsLater;
    size_t pendingStartKept = 0;  // the queue's length after it last closed its holes
    void MarkStartReady(Behaviour* b);
    void CompactStarts();

    struct DelayedDestroy {
        double due;
        Ref<Object> target;
    };
    std::vector<Ref<Object>> destroyQueue;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<SceneObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    std::vector<ObjectPtr> graveObjects;
    std::vector<std::unique_ptr<Component>> graveComponents;
    int destroyDepth = 0;

    bool tracksMoves = false;
    std::vector<SceneObject*> movedObjects;  // plain: moved units are many, counting each costs
    uint64_t tagChanges = 0;

    double scaledNow = 0.0;
    InvokeQueue invokes;
    // Last member: routines die first, while everything they may touch still exists.
    RoutineScheduler routines;
};

// The current world's operations, for game code.
SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
void Destroy(Object* target, float delay = 0.0f);
void DestroyNow(Object* target);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current()->FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current()->FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
