#include "engine/object/World.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/object/Borrowed.h"
#include "engine/object/Guard.h"
#include "engine/object/TypeRegistry.h"

namespace engine {
namespace {

World* currentWorld = nullptr;

// A behaviour list entry's low bit marks one that is enabled and started, so a pass finds
// those to call from the list alone instead of reading every listed behaviour (thousands
// wait disabled, and each read is a cache miss). The next bit marks one that asked to be
// passed by for now (an effect that is not playing): it is called only when due and not
// passed by.
constexpr std::uintptr_t kDueBit = 1;
// Both bits live in the pointer itself, so a Behaviour's address must be a multiple of 4. An entry
// at 0x1000 is stored as 0x1001 once due and as 0x1003 when also passed by.
constexpr std::uintptr_t kPassedByBit = 2;
constexpr std::uintptr_t kTagBits = kDueBit | kPassedByBit;

// Only the exact pattern 01 passes: 0x1001 is due, 0x1003 is not. A hole is a null pointer with no
// bits set, so it fails here too and passes need no null check.
bool IsDue(const Behaviour* entry) { return (reinterpret_cast<std::uintptr_t>(entry) & kTagBits) == kDueBit; }

Behaviour* Untagged(Behaviour* entry) {
    return reinterpret_cast<Behaviour*>(reinterpret_cast<std::uintptr_t>(entry) & ~kTagBits);
}

Behaviour* WithBit(Behaviour* entry, std::uintptr_t bit, bool on) {
    const std::uintptr_t bits = reinterpret_cast<std::uintptr_t>(entry);
    return reinterpret_cast<Behaviour*>(on ? bits | bit : bits & ~bit);
}

template <class List>
void Store(List& list, size_t at, Behaviour* entry) {
    list.items[at] = entry;
    std::uint64_t& word = list.due[at / 64];
    const std::uint64_t bit = std::uint64_t{1} << (at % 64);
    word = IsDue(entry) ? word | bit : word & ~bit;
}

// The due bits of items[from...] anew, after entries moved.
template <class List>
void RedoDueBits(List& list, size_t from) {
    const size_t n = list.items.size();
    list.due.resize((n + 63) / 64);
    for (size_t w = from / 64; w < list.due.size(); ++w) {
        std::uint64_t bits = 0;
        for (size_t i = w * 64; i < std::min(n, w * 64 + 64); ++i) {
            if (IsDue(list.items[i])) bits |= std::uint64_t{1} << (i % 64);
        }
        list.due[w] = bits;
    }
}

// The first due entry at or after `from` and before `end`, else `end`.
// Inlined: a pass calls it twice per due behaviour.
template <class List>
[[gnu::always_inline]] inline size_t NextDue(const List& list, size_t from, size_t end) {
    if (from >= end) return end;
    size_t w = from / 64;
    std::uint64_t bits = list.due[w] & (~std::uint64_t{0} << (from % 64));
    while (bits == 0) {
        if (++w * 64 >= end) return end;
        bits = list.due[w];
    }
    return std::min(end, w * 64 + static_cast<size_t>(std::countr_zero(bits)));
}

// After a behaviour's running or started flag changed, in every list that holds it.
template <class List, size_t N>
void MarkDue(List (&lists)[N], const int* listIndex, bool due) {
    for (size_t list = 0; list < N; ++list) {
        if (const int at = listIndex[list]; at >= 0) {
            const size_t i = static_cast<size_t>(at);
            Store(lists[list], i, WithBit(lists[list].items[i], kDueBit, due));
        }
    }
}

}  // namespace

World::World() {
    // The destroy lists start with room for a battle's busiest frame.
    constexpr size_t kDestroyRoom = 256;
    destroyQueue.reserve(kDestroyRoom);
    delayedDestroys.reserve(kDestroyRoom);
    doomedObjects.reserve(kDestroyRoom);
    doomedComponents.reserve(kDestroyRoom);
    graveObjects.reserve(kDestroyRoom);
    graveComponents.reserve(kDestroyRoom);
    scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, "DontDestroyOnLoad", 0, true)));
    activeScene = CreateScene("");
}

World::~World() {
    DestroyAll();
    // What is left goes with the scenes after the moved list: none is listed again.
    for (SceneObject* o : movedObjects) o->moveMarked = false;
    movedObjects.clear();
    tracksMoves = false;
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }
void World::SetCurrent(World* world) { currentWorld = world; }

void World::TakeMovedObjects(std::vector<SceneObject*>& out) {
    out.clear();
    out.swap(movedObjects);
    for (SceneObject* o : out) o->moveMarked = false;
}

void World::SetActiveScene(Scene* scene) {
    if (scene && !scene->permanent) activeScene = scene;
}

Scene* World::CreateScene(std::string name) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), nextSceneId++, false)));
    return scenes.back().get();
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes) {
        if (!s->permanent && s->name == name) return s.get();
    }
    return nullptr;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes) out.push_back(s.get());
    return out;
}

void World::UnloadScene(Scene* scene) {
    if (!scene || scene->permanent) {
        Log::Error("The permanent scene cannot be unloaded");
        return;
    }
    // Destroyed callbacks may create roots here again; a few rounds settle it.
    for (int round = 0; round < 4 && !scene->roots.empty(); ++round) {
        // Destroying a root changes scene->roots, so the loop walks a copy. Refs are used because
        // one root's callback may destroy another root before its turn.
        std::vector<Ref<SceneObject>> roots;
        for (const auto& r : scene->roots) roots.emplace_back(r.get());
        for (const auto& r : roots) {
            if (r) DestroyNow(r.Get());
        }
    }
    // Anything still left moves to the permanent scene rather than dangling.
    while (!scene->roots.empty()) MoveToScene(scene->roots.front().get(), &PermanentScene());
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == scenes.end()) return;
    scenes.erase(it);
    if (activeScene == scene) {
        // With more than one scene left the last is never the permanent one, which stands first.
        // For example, unloading active A from permanent, A, B makes B active; with only the
        // permanent scene left, a new unnamed scene is created.
        activeScene = scenes.size() > 1 ? scenes.back().get() : CreateScene("");
    }
}

SceneObject* World::CreateObject(std::string name, SceneObject* parent, Scene* scene) {
    // A parent being destroyed already reads as null.
    if (parent && parent->destroying) parent = nullptr;
    ObjectPtr object(new SceneObject(*this, std::move(name)));
    SceneObject* raw = object.get();
    // A parent decides the scene, and the scene argument counts only without one. With neither,
    // the object becomes a root of the active scene.
    Scene* target = parent ? parent->scene : (scene ? scene : activeScene);
    Insert(std::move(object), parent, target);
    raw->activeInHierarchy = parent ? parent->activeInHierarchy : true;
    return raw;
}

World::ObjectPtr World::Detach(SceneObject* object) {
    // The object must be in the list chosen here, as the search result is used without a check for
    // the end. Ownership passes to the caller, while object->scene keeps its old value until
    // Insert sets it.
    auto& list = object->parent ? object->parent->children : object->scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const ObjectPtr& p) { return p.get() == object; });
    listSteps += static_cast<uint64_t>(it - list.begin()) + 1;
    ObjectPtr out = std::move(*it);
    list.erase(it);
    // Needs the old parent, so it comes before the pointer is cleared. Insert adds the same count
    // to the new parent.
    if (object->parent) object->parent->CountPoseCopy(-object->poseCopies);
    object->parent = nullptr;
    object->ForgetWorldPose();
    return out;
}

void World::Insert(ObjectPtr object, SceneObject* parent, Scene* scene) {
    SceneObject* raw = object.get();
    raw->parent = parent;
    raw->ForgetWorldPose();
    raw->SetSceneRecursive(scene);
    if (parent) {
        // A new object has none to count: its parents are not walked.
        if (raw->poseCopies != 0) parent->CountPoseCopy(raw->poseCopies);
        parent->children.push_back(std::move(object));
    } else {
        scene->roots.push_back(std::move(object));
    }
}

void World::MoveToScene(SceneObject* root, Scene* scene) { Insert(Detach(root), nullptr, scene); }

void World::RefreshHierarchy(SceneObject* object) {
    bool parentActive = object->parent ? object->parent->activeInHierarchy : true;
    if (object->destroying) return;
    Borrowed<Ref<SceneObject>> changed;
    // All active flags of the subtree are updated before the first callback, so a callback sees
    // the final state throughout. Refs guard against callbacks that destroy objects or components
    // still waiting in the copies.
    CollectChanged(object, parentActive, changed.items);
    for (const Ref<SceneObject>& ref : changed.items) {
        SceneObject* o = ref.Get();
        if (!o || o->destroying) continue;
        Borrowed<Ref<Component>> components;
        for (const auto& c : o->components) components.items.emplace_back(c.get());
        for (const Ref<Component>& c : components.items) {
            if (!c || c->destroying) continue;
            // Read again for each component, because an earlier callback may have switched the
            // object once more. Activate and Disable do nothing for a component already in the
            // wanted state.
            if (o->activeInHierarchy) {
                Activate(c.Get());
            } else {
                Disable(c.Get());
            }
        }
        if (!o->activeInHierarchy) StopRoutinesOf(o);
    }
}

void World::CollectChanged(SceneObject* o, bool parentActive, std::vector<Ref<SceneObject>>& out) {
    bool now = parentActive && o->activeSelf;
    // Children depend only on this combined value, so an unchanged one ends the descent. A child
    // with activeSelf off stays inactive when its parent is switched on, and nothing below it is
    // visited.
    if (now == o->activeInHierarchy) return;
    o->activeInHierarchy = now;
    out.emplace_back(o);
    for (auto& child : o->children) CollectChanged(child.get(), now, out);
}

void World::OnAttached(Component* c) {
    // Added to an object already being destroyed: it goes with it, unseen.
    if (c->owner->destroying) {
        c->destroying = true;
        c->Invalidate();
        return;
    }
    // Listed before activation, since Enable marks the entries through listIndex.
    if (auto* b = c->AsBehaviour()) List(b);
    if (c->owner->activeInHierarchy) Activate(c);
}

void World::List(Behaviour* b) {
    const TypeInfo* type = b->type;
    b->declaredCalls = type && type->cppType && *type->cppType == typeid(*b) ? type->calls : kCallsAll;
    const unsigned wanted[kBehaviourLists] = {0, kCallsUpdate, kCallsLateUpdate, kCallsFixedUpdate};
    for (int list = 0; list < kBehaviourLists; ++list) {
        if (list != kAllBehaviours && !b->Declares(wanted[list])) continue;
        BehaviourList& to = lists[list];
        const size_t at = to.items.size();
        b->listIndex[list] = static_cast<int>(at);
        Behaviour* entry = WithBit(b, kDueBit, b->running && b->started);
        to.items.push_back(nullptr);
        if (to.due.size() * 64 < to.items.size()) to.due.push_back(0);
        Store(to, at, list == kUpdating ? WithBit(entry, kPassedByBit, b->updatesPassedBy) : entry);
    }
    ++behaviourCount;
}

void World::Unlist(Behaviour* b) {
    if (b->listIndex[kAllBehaviours] < 0) return;
    for (int list = 0; list < kBehaviourLists; ++list) {
        int& at = b->listIndex[list];
        if (at < 0) continue;
        Store(lists[list], static_cast<size_t>(at), nullptr);
        lists[list].firstHole = std::min(lists[list].firstHole, static_cast<size_t>(at));
        at = -1;
    }
    --behaviourCount;
}

// Only what stands after the first hole moves; effects come and go at the end. Every
// behaviour that moves learns its new place, a cache miss each, so the lists close their
// holes only once those are an eighth of all entries (every behaviour is in the first list,
// so no list has more holes than that one), or when a list nears its room: holes are
// skipped by the due bits and keep the order, so the passes call the same behaviours.
void World::CompactLists() {
    const size_t allListed = lists[kAllBehaviours].items.size();
    const bool manyHoles = (allListed - behaviourCount) * 8 > allListed;
    for (int list = 0; list < kBehaviourLists; ++list) {
        std::vector<Behaviour*>& items = lists[list].items;
        const size_t from = lists[list].firstHole;
        if (from >= items.size()) continue;
        if (!manyHoles && items.size() * 8 <= items.capacity() * 7) continue;
        items.erase(std::remove(items.begin() + static_cast<long>(from), items.end(), nullptr), items.end());
        // Every behaviour after the hole learns its new place: ask for one a few ahead.
        constexpr size_t kAhead = 8;
        const size_t n = items.size();
        for (size_t i = from; i < n; ++i) {
            if (i + kAhead < n) __builtin_prefetch(Untagged(items[i + kAhead])->listIndex, 1);
            Untagged(items[i])->listIndex[list] = static_cast<int>(i);
        }
        RedoDueBits(lists[list], from);
        lists[list].firstHole = SIZE_MAX;
    }
}

void World::Activate(Component* c) {
    if (c->destroying) return;
    if (!c->awoken) {
        c->awoken = true;
        Guarded(c, "Awake", [c] { c->Awake(); });
        // Awake may have destroyed the component or switched its object off, so both are checked
        // again before enabling. Awake itself runs even for a component that is not enabled.
        if (c->destroying || !c->owner->activeInHierarchy) return;
    }
    if (c->IsEnabled() && !c->running) Enable(c);
}

void World::Enable(Component* c) {
    if (c->running || c->destroying) return;
    // Set before OnEnable, so a nested call from the callback returns at once.
    c->running = true;
    auto* b = c->AsBehaviour();
    if (b) MarkDue(lists, b->listIndex, b->started);
    if (b && !b->started) {
        // A behaviour disabled before its Start keeps its slot, and enabling it again only makes
        // that slot ready. It therefore starts in the order of its first enabling.
        if (!b->startQueued) {
            b->startQueued = true;
            b->startSlot = static_cast<unsigned>(pendingStart.size());
            pendingStart.push_back(b);
        }
        MarkStartReady(b);
    }
    Guarded(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::Disable(Component* c) {
    if (!c->running) return;
    c->running = false;
    // The due bit goes before OnDisable runs, so a pass in progress no longer calls this
    // behaviour.
    if (auto* b = c->AsBehaviour()) MarkDue(lists, b->listIndex, false);
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::PassUpdatesBy(Behaviour* b, bool passBy) {
    if (const int at = b->listIndex[kUpdating]; at >= 0) {
        const size_t i = static_cast<size_t>(at);
        Store(lists[kUpdating], i, WithBit(lists[kUpdating].items[i], kPassedByBit, passBy));
    }
}

void World::StopRoutinesOf(SceneObject* object) {
    for (const auto& c : object->components) {
        auto* b = c->AsBehaviour();
        // Routines are stopped by owner id, and the flag spares the scheduler a call for
        // behaviours that never started one.
        if (b && b->everStartedRoutine) routines.StopOwner(b->InstanceId());
    }
}

void World::SetTimes(double scaled, double real) {
    scaledNow = scaled;
    invokes.SetNow(scaled);
    routines.SetTimes(scaled, real);
}

void World::MarkStartReady(Behaviour* b) {
    // With std::greater the heap keeps the lowest slot at the front. Enabling twice before a start
    // pass can leave the same slot in it twice, which RunStarts tolerates.
    readyStarts.push_back(b->startSlot);
    std::push_heap(readyStarts.begin(), readyStarts.end(), std::greater<>());
}

// Slot order is queue order. A behaviour enabled during the pass starts in it only when
// its slot lies ahead of the one starting and within the count the pass began with.
void World::RunStarts() {
    const size_t n = pendingStart.size();
    size_t passed = 0;  // slots below this were already visited
    startsLater.clear();
    while (!readyStarts.empty() && readyStarts.front() < n) {
        std::pop_heap(readyStarts.begin(), readyStarts.end(), std::greater<>());
        const unsigned slot = readyStarts.back();
        readyStarts.pop_back();
        // Say the pass began with 5 slots and slot 2 has just started, so passed is 3. If its
        // Start enables slot 4, that one starts now; slot 1 is put aside, and a new slot 5 waits
        // in the heap. Putting slot 1 straight back would make the loop pop it again without end.
        if (slot < passed) {
            startsLater.push_back(slot);
            continue;
        }
        Behaviour* b = pendingStart[slot];
        if (b && b->destroying) pendingStart[slot] = nullptr;
        if (!b || b->destroying || !b->running) continue;  // gone, started, or disabled again
        passed = slot + 1;
        pendingStart[slot] = nullptr;
        b->startQueued = false;
        // Start state is complete before the callback, so disabling and enabling inside Start does
        // not queue the behaviour a second time.
        b->started = true;
        MarkDue(lists, b->listIndex, true);
        Guarded(b, "Start", [b] { b->Start(); });
    }
    for (unsigned slot : startsLater) {
        readyStarts.push_back(slot);
        std::push_heap(readyStarts.begin(), readyStarts.end(), std::greater<>());
    }
    // After a compaction that kept 100 entries, the next comes above 264. Growing the limit with
    // the kept count keeps the repeated copying cheap.
    if (pendingStart.size() > 2 * pendingStartKept + 64) CompactStarts();
}

void World::CompactStarts() {
    pendingStart.erase(std::remove(pendingStart.begin(), pendingStart.end(), nullptr), pendingStart.end());
    // Compaction changes slot numbers, so old heap entries are worthless. The heap is rebuilt from
    // the behaviours running now; the others are added when they are enabled.
    readyStarts.clear();
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Behaviour* b = pendingStart[i];
        b->startSlot = static_cast<unsigned>(i);
        if (b->running) readyStarts.push_back(b->startSlot);
    }
    std::make_heap(readyStarts.begin(), readyStarts.end(), std::greater<>());
    pendingStartKept = pendingStart.size();
}

// Indexed, not iterated: behaviours added during the pass grow the list and wait
// for the next one. The due bits are read afresh after each call, which may enable
// or disable others further on.
template <class Fn>
void World::RunPass(int list, const char* callback, Fn call) {
    const BehaviourList& from = lists[list];
    const size_t n = from.items.size();
    // Behaviours lie all over the heap: ask for the one a few due places ahead while
    // this runs (only a hint, so a switch since then does no harm).
    constexpr int kAhead = 4;
    size_t ahead = NextDue(from, 0, n);
    for (int k = 0; k < kAhead && ahead < n; ++k, ahead = NextDue(from, ahead + 1, n)) {
        __builtin_prefetch(Untagged(from.items[ahead]));
    }
    // Due entries are a tenth of the list or fewer, and the calls between them push the
    // list out of the cache: its own lines are asked for too, well beyond the behaviours'.
    constexpr size_t kListAhead = 128;
    for (size_t i = NextDue(from, 0, n); i < n; i = NextDue(from, i + 1, n)) {
        if (i + kListAhead + 8 < n) {
            __builtin_prefetch(&from.items[i + kListAhead]);
            __builtin_prefetch(&from.items[i + kListAhead + 8]);
        }
        if (ahead <= i) ahead = NextDue(from, i + 1, n);
        if (ahead < n) {
            __builtin_prefetch(Untagged(from.items[ahead]));
            ahead = NextDue(from, ahead + 1, n);
        }
        Behaviour* b = Untagged(from.items[i]);
        Guarded(b, callback, [b, &call] { call(b); });
    }
}

void World::RunFixedUpdate() {
    RunPass(kFixedUpdating, "FixedUpdate", [](Behaviour* b) { b->FixedUpdate(); });
}

void World::RunUpdate() {
    RunPass(kUpdating, "Update", [](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdate() {
    RunPass(kLateUpdating, "LateUpdate", [](Behaviour* b) { b->LateUpdate(); });
}

template <class Fn>
void World::ForEachBehaviour(Fn fn) {
    const std::vector<Behaviour*>& behaviours = lists[kAllBehaviours].items;
    size_t n = behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = Untagged(behaviours[i]);
        // Tests running and not the due bit, which would leave out behaviours that are enabled but
        // have not had Start yet.
        if (b && b->running) fn(b);
    }
}

void World::SendApplicationQuit() {
    ForEachBehaviour([](Behaviour* b) { Guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); }); });
}

void World::SendApplicationPause(bool paused) {
    ForEachBehaviour(
        [paused](Behaviour* b) { Guarded(b, "OnApplicationPause", [b, paused] { b->OnApplicationPause(paused); }); });
}

}  // namespace engine
