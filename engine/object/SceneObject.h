#pragma once
// A scene object: name, tag, layer, active flag, a transform (local position,
// rotation and scale under an optional parent, children in order) and its
// components. Objects are owned by their parent, roots by their scene; create
// them with SceneObject::Create and end them with Destroy (see World.h).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/memory/Kept.h"
#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/object/Scene.h"
#include "engine/object/TypeRegistry.h"

namespace engine {

class World;

using ComponentList = std::vector<std::unique_ptr<Component>, KeptAllocator<std::unique_ptr<Component>>>;
using PoseCopyList = std::vector<Component*, KeptAllocator<Component*>>;

class SceneObject : public Object {
public:
    // A new active root in the world's active scene, or a child of `parent`.
    static SceneObject* Create(std::string name = "New Object", SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value);
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) {
        layer = value;
        MarkMoved();
    }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool on);

    // Only a root survives scene loads (it moves to the permanent scene).
    bool SurvivesSceneLoad() const { return survivesSceneLoad; }
    void SetSurvivesSceneLoad(bool on);

    Scene* GetScene() const { return scene; }
    World& GetWorld() const { return *world; }
    // Marked by Destroy and waiting for the end of the frame.
    bool DestroyPending() const { return destroyPending; }

    // Hierarchy.
    SceneObject* Parent() const { return parent; }
    SceneObject* Root();
    int ChildCount() const { return static_cast<int>(children.size()); }
    SceneObject* Child(int index) const;
    // keepWorld: keep the world position, rotation and scale under the new parent.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    bool IsChildOf(const SceneObject* ancestor) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Descendant by name or "a/b/c" path below this object, active or not.
    SceneObject* Find(std::string_view path) const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component), TypeInfoOf<T>());
        return raw;
    }
    // By registered type name; null (logged) when unknown.
    Component* AddComponent(std::string_view typeName);
    // Of a type found already, one that can be created; null when it makes none.
    Component* AddComponent(const TypeInfo& type);
    // Room for a copy's parts, made one after another.
    void ReserveParts(size_t componentCount, size_t childCount) {
        components.reserve(componentCount);
        children.reserve(childCount);
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = Usable<T>(c.get())) return t;
        }
        return nullptr;
    }
    // In kept memory: lists walked once and dropped, on most frames of a battle.
    template <class T>
    KeptList<T*> GetComponents() const {
        KeptList<T*> out;
        for (const auto& c : components) {
            if (auto* t = Usable<T>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Self first, then children depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Whether a component GetComponentsInChildren would list passes `pass`; the walk
    // ends at the first that does.
    template <class T, class Pass>
    bool AnyInChildren(const Pass& pass, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return false;
        if (AnyHere<T>(pass)) return true;
        for (const auto& child : children) {
            if (child->AnyInChildren<T>(pass, includeInactive)) return true;
        }
        return false;
    }
    // The same among this object's own components.
    template <class T, class Pass>
    bool AnyHere(const Pass& pass) const {
        for (const auto& c : components) {
            if (T* t = Usable<T>(c.get()); t && pass(*t)) return true;
        }
        return false;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const ComponentList& Components() const { return components; }

    // Components at or below this object that keep a copy of their world pose (colliders
    // in a physics world). Only such subtrees are listed as moved and walked to catch up.
    int PoseCopiesBelow() const { return poseCopies; }
    void CountPoseCopy(int delta);
    // Those on this object itself, in component order, so a moved unit's copies are found
    // without looking through all its behaviours. Adding or removing one counts it too.
    const PoseCopyList& PoseCopiesHere() const { return poseCopiesHere; }
    void AddPoseCopy(Component& component);
    void RemovePoseCopy(Component& component);

    // Calls the named method on every behaviour here that declares it; silent
    // when none does. Returns how many were called.
    int SendMessage(std::string_view method, const MethodArg& arg = {});

    // Transform. Rotations are quaternions; euler angles in degrees.
    const glm::vec3& LocalPosition() const { return localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition = p;
        TransformChanged();
    }
    const glm::quat& LocalRotation() const { return localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation = q;
        TransformChanged();
    }
    const glm::vec3& LocalScale() const { return localScale; }
    void SetLocalScale(const glm::vec3& s) {
        localScale = s;
        TransformChanged();
    }
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const {
        if (!parent) return localPosition;
        return stale & kStalePosition ? ComputePosition() : worldPosition;
    }
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const {
        if (!parent) return localRotation;
        return stale & kStaleRotation ? ComputeRotation() : worldRotation;
    }
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const {
        if (!parent) return localScale;
        return stale & kStaleScale ? ComputeScale() : worldScale;
    }

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    void SetForward(const glm::vec3& direction);

    glm::mat4 LocalMatrix() const;
    const glm::mat4& LocalToWorld() const;
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // relativeToSelf: along the object's own axes, else the world's.
    void Translate(const glm::vec3& delta, bool relativeToSelf = true);
    void Rotate(const glm::vec3& eulerDegrees, bool relativeToSelf = true);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    friend class World;
    friend class Scene;
    SceneObject(World& world, std::string name);

    template <class T>
    static T* Usable(Component* c) {
        if (c->destroying) return nullptr;
        return dynamic_cast<T*>(c);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (const auto& c : components) {
            if (auto* t = Usable<T>(c.get())) out.push_back(t);
        }
        for (const auto& child : children) child->CollectInChildren(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    // Moves and layer changes: the world lists the object once, for the modules
    // that keep copies of poses (physics) to catch up before they answer.
    void MarkMoved() {
        if (!moveMarked && poseCopies > 0) NoteMoved();
    }
    void NoteMoved();
    void TransformChanged() {
        ForgetWorldPose();
        MarkMoved();
    }
    // The cached world pose of this object and everything below it is stale. The walk
    // goes only where something was cached since the last one (see freshBelow), so a
    // unit moved every frame with dozens of unread parts costs one step.
    void ForgetWorldPose() const {
        if (stale != kStaleAll || freshBelow) ForgetWorldPoseBelow();
    }
    void ForgetWorldPoseBelow() const;
    glm::vec3 ComputePosition() const;
    glm::quat ComputeRotation() const;
    glm::vec3 ComputeScale() const;
    // This object cached part of its world pose: its ancestors have something below
    // them to forget at their next change.
    void NoteCached() const {
        for (const SceneObject* o = parent; o && !o->freshBelow; o = o->parent) o->freshBelow = true;
    }
    void SetSceneRecursive(Scene* s);

    World* world;
    Scene* scene = nullptr;
    SceneObject* parent = nullptr;
    ObjectList children;
    PoseCopyList poseCopiesHere;  // outlives the components, which leave it as they go
    ComponentList components;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool survivesSceneLoad = false;
    bool destroyPending = false;
    bool destroying = false;
    bool moveMarked = false;
    int poseCopies = 0;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // The world pose, computed on first use after a change here or above, by the same
    // arithmetic as an uncached walk up the parents (so the numbers are the same).
    enum : unsigned char {
        kStaleMatrix = 1,
        kStaleInverse = 2,
        kStaleRotation = 4,
        kStalePosition = 8,
        kStaleScale = 16,
        kStaleAll = 31
    };
    mutable unsigned char stale = kStaleAll;
    // Some object below may hold a cached pose; when false the whole subtree is stale.
    // Set up the parent chain on caching (a set flag's ancestors are set), cleared by
    // the walk that makes the subtree stale.
    mutable bool freshBelow = false;
    mutable glm::vec3 worldPosition{0.0f};
    mutable glm::quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale{1.0f};
    mutable glm::mat4 worldMatrix{1.0f};
    mutable glm::mat4 worldInverse{1.0f};
};

}  // namespace engine
