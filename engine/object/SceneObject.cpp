/*
 * Rearranges the tree of scene objects and attaches and messages their components. An object is
 * owned by its parent's child list or, as a root, by its scene's list; SetParent moves that
 * ownership through the world's Detach and Insert, then has the world refresh the active states.
 * Counts of pose copies are kept up the parent chain, so a move is listed in the world only when
 * something at or below the object needs it. Activating, reparenting and attaching can run
 * component callbacks before they return.
 */
#include "engine/object/SceneObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/Borrowed.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

namespace engine {

SceneObject::SceneObject(World& w, std::string n) : world(&w), name(std::move(n)) {}

SceneObject::~SceneObject() {
    // The world lists moved objects by plain pointer: a listed one takes itself off, in
    // place, and one on its way out is never listed again.
    if (moveMarked) std::erase(world->movedObjects, this);
    moveMarked = true;
}

// A parent decides the world; only a root needs a current one. The tree owns the result, not the
// caller.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent) {
    World* w = parent ? &parent->GetWorld() : World::Current();
    if (!w) {
        Log::Error("SceneObject::Create without a world: " + name);
        return nullptr;
    }
    return w->CreateObject(std::move(name), parent);
}

void SceneObject::SetActive(bool on) {
    if (activeSelf == on) return;
    activeSelf = on;
    // Under an inactive parent the effective state does not change, so no callback runs and only
    // the flag is kept.
    world->RefreshHierarchy(this);
}

void SceneObject::SetSurvivesSceneLoad(bool on) {
    if (parent) {
        Log::Warning("Only a root object survives scene loads: " + name);
        return;
    }
    if (survivesSceneLoad == on) return;
    survivesSceneLoad = on;
    Scene* target = on ? &world->PermanentScene() : world->ActiveScene();
    if (target && target != scene) world->MoveToScene(this, target);
}

SceneObject* SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent) o = o->parent;
    return o;
}

SceneObject* SceneObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children[static_cast<size_t>(index)].get();
}

// An object counts as its own child, so SetParent refuses the object itself along with its
// descendants. A null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent) {
        if (o == ancestor) return true;
    }
    return false;
}

void SceneObject::SetTag(std::string value) {
    // Copies set the tag they already have; caches keyed on tag changes stay valid.
    if (tag == value) return;
    tag = std::move(value);
    ++world->tagChanges;
}

// The count of an object covers its whole subtree, so a change goes to every ancestor too. Detach
// and Insert pass a moved subtree's total in one call.
void SceneObject::CountPoseCopy(int delta) {
    for (SceneObject* o = this; o; o = o->parent) o->poseCopies += delta;
}

void SceneObject::AddPoseCopy(Component& component) {
    // Before the first listed one that comes later among the components.
    auto at = poseCopiesHere.begin();
    // With components A, B, C and A, C listed, adding B steps past A, stops at B and inserts
    // before C.
    for (const auto& c : components) {
        if (c.get() == &component) break;
        if (at != poseCopiesHere.end() && *at == c.get()) ++at;
    }
    poseCopiesHere.insert(at, &component);
    CountPoseCopy(1);
}

void SceneObject::RemovePoseCopy(Component& component) {
    auto it = std::find(poseCopiesHere.begin(), poseCopiesHere.end(), &component);
    if (it == poseCopiesHere.end()) return;
    poseCopiesHere.erase(it);
    CountPoseCopy(-1);
}

void SceneObject::NoteMoved() {
    if (!world->tracksMoves) return;
    // Stays set until the world hands out its moved list, so further moves before then add no
    // second entry.
    moveMarked = true;
    world->movedObjects.emplace_back(this);
    // The next query catches the copies up, often within the same agent's move; their
    // memory is cold by then (a unit's collider is read once a frame).
    constexpr std::size_t kCopyBytes = 256;
    for (const Component* c : poseCopiesHere) {
        const char* at = reinterpret_cast<const char*>(c);
        for (std::size_t line = 0; line < kCopyBytes; line += 64) __builtin_prefetch(at + line);
    }
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent an object under itself or its children: " + name);
        return;
    }
    if (destroying || (newParent && newParent->destroying)) return;
    // Read before Detach clears the parent: without one, these getters return the local values.
    glm::vec3 position = Position();
    glm::quat rotation = Rotation();
    glm::vec3 scale = LossyScale();
    Scene* targetScene = newParent ? newParent->scene : scene;
    world->Insert(world->Detach(this), newParent, targetScene);
    // Only roots carry this flag.
    if (newParent) survivesSceneLoad = false;
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
        glm::vec3 parentScale = newParent ? newParent->LossyScale() : glm::vec3(1.0f);
        // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
        // gives a local 3. An axis where the parent is 0 takes the world scale as it is.
        for (int i = 0; i < 3; ++i) localScale[i] = parentScale[i] != 0.0f ? scale[i] / parentScale[i] : scale[i];
        // The scale was written directly, not through SetLocalScale, so cached poses here and
        // below are dropped by hand.
        ForgetWorldPose();
    }
    // Without keepWorld no setter has run, and Insert only drops cached poses; this lists the move
    // for the pose copies.
    MarkMoved();  // the world pose follows the new parent
    // Last, because it can run Awake, OnEnable or OnDisable, which then see the final parent and
    // pose.
    world->RefreshHierarchy(this);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent ? parent->children : scene->roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent ? parent->children : scene->roots;
    int from = SiblingIndex();
    // Past this point the list holds at least this object, so the clamp's upper bound is never
    // below 0.
    if (from < 0) return;
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto it = list.begin();
    // Shifts those between by one place and keeps their order: in A, B, C, D, moving A to 2 gives
    // B, C, A, D, and moving D to 1 gives A, D, B, C.
    if (from < to) {
        std::rotate(it + from, it + from + 1, it + to + 1);
    } else if (to < from) {
        std::rotate(it + to, it + from, it + from + 1);
    }
}

void SceneObject::SetAsLastSibling() {
    const auto& list = parent ? parent->children : scene->roots;
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Each part is matched against direct children only, and the first of that name is taken without
// trying a later namesake. Empty parts are skipped, so "a//b" equals "a/b", and a path with no
// names gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : at->children) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        at = next;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

Component* SceneObject::AddComponent(std::string_view typeName) {
    // One lookup: every copied component of a spawned unit comes through here.
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info || !info->create) {
        (void)TypeRegistry::Create(typeName);  // says why it cannot
        return nullptr;
    }
    return AddComponent(*info);
}

Component* SceneObject::AddComponent(const TypeInfo& info) {
    std::unique_ptr<Component> component = info.create();
    if (!component) return nullptr;
    Component* raw = component.get();
    Attach(std::move(component), info);
    return raw;
}

// Owner, type and list entry must be in place before OnAttached, which reads the first two and, on
// an active object, runs Awake and OnEnable at once.
void SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* raw = component.get();
    raw->owner = this;
    raw->type = &type;
    components.push_back(std::move(component));
    world->OnAttached(raw);
}

int SceneObject::SendMessage(std::string_view method, const MethodArg& arg) {
    // Animation events send on most frames; a receiver may send again.
    Borrowed<Ref<Behaviour>> receivers;
    // Receivers are gathered first because a called method may add or remove components, which
    // would upset a walk of the list itself. The Ref is tested again before its call.
    for (const auto& c : components) {
        auto* b = c->AsBehaviour();
        if (b && !c->destroying && b->HasMethod(method)) receivers.items.emplace_back(b);
    }
    int called = 0;
    for (const Ref<Behaviour>& r : receivers.items) {
        if (r && r->CallMethod(method, arg)) ++called;
    }
    return called;
}

void SceneObject::SetSceneRecursive(Scene* s) {
    scene = s;
    for (auto& child : children) child->SetSceneRecursive(s);
}

}  // namespace engine
