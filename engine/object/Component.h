#pragma once
// Component: a piece of state on a scene object. Behaviour: a component with an
// enabled flag and the per-frame callbacks, routines and named calls.
//
// Callback order: Awake when the object is first active in the hierarchy (a
// component added to an inactive object waits), OnEnable, Start before the
// first Update, then each frame FixedUpdate (per fixed step), Update,
// LateUpdate; OnDisable, OnDestroy. Never keep a raw pointer to a component
// across frames: keep a Ref.
#include <string>
#include <string_view>

#include "engine/object/Methods.h"
#include "engine/object/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;
class World;
class Collider;
struct TypeInfo;
class RefRemap;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject* Owner() const { return owner; }
    const TypeInfo& Type() const { return *type; }
    // The registered type name ("" when the type was never registered).
    const std::string& TypeName() const;

    // Active in the hierarchy, enabled, awake and not destroyed.
    bool IsActiveAndEnabled() const { return running; }
    virtual bool IsEnabled() const { return true; }
    // This component as a behaviour, or null: the world's passes ask it for every
    // component they switch or destroy, and a cast costs a walk of the type tree.
    Behaviour* AsBehaviour();
    const Behaviour* AsBehaviour() const;

    // Lifecycle, overridable by every component.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // After a copy (instantiate): move references that point into the copied
    // tree onto the copies.
    virtual void RemapReferences(const RefRemap&) {}

protected:
    // Copying field values keeps the copy's own identity and owner.
    Component& operator=(const Component&) { return *this; }

    // Marked by Destroy and waiting for the end of the frame.
    bool DestroyPending() const { return destroyPending; }

private:
    friend class World;
    friend class SceneObject;
    friend class Behaviour;
    SceneObject* owner = nullptr;
    const TypeInfo* type = nullptr;
    bool awoken = false;
    bool running = false;
    bool destroyPending = false;
    bool destroying = false;
    bool behaviour = false;
};

class Behaviour : public Component {
public:
    Behaviour() { behaviour = true; }

    bool IsEnabled() const override { return enabled; }
    void SetEnabled(bool on);

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    // World taps on this object's collider (see engine/ui/WorldTaps.h): pressed on
    // it, released after that press, released on it again (a click).
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}

    // Routines belong to their behaviour: they stop when it is destroyed or its
    // object deactivated; on an inactive object they do not start (logged).
    RoutineId StartRoutine(Routine routine);
    // By declared name: the id of the started routine, none (logged) for a name
    // without a routine or an inactive object. Stopping by name stops every routine
    // this behaviour started under the name (by StartRoutine, SendMessage or a
    // named call).
    RoutineId StartRoutine(std::string_view name);
    RoutineId StartRoutine(std::string_view name, const MethodArg& arg);
    void StopRoutine(RoutineId id);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed calls of methods declared by name (scaled seconds).
    void Invoke(std::string_view name, float delay);
    void InvokeRepeating(std::string_view name, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Calls a named method of this behaviour now; false (and an error line) when
    // it has none of that name or the argument does not fit.
    bool CallMethod(std::string_view name, const MethodArg& arg = {});
    bool HasMethod(std::string_view name) const;

    // False when this behaviour's type keeps the empty callbacks of `calls` (a set of
    // BehaviourCalls bits), so calling them would do nothing.
    bool Declares(unsigned calls) const { return (declaredCalls & calls) != 0; }

protected:
    // While set, the frame pass does not call Update (nor read this behaviour): for one
    // whose Update has nothing to do until something else changes, such as an effect
    // that is not playing. Cheap to call with the value it already has.
    void PassUpdatesBy(bool passBy) {
        if (passBy != updatesPassedBy) SetUpdatesPassedBy(passBy);
    }

    Behaviour& operator=(const Behaviour& other) {
        enabled = other.enabled;
        return *this;
    }

private:
    friend class World;
    friend void StartNamedRoutine(Behaviour& self, Routine routine);
    World& OwnerWorld() const;
    void SetUpdatesPassedBy(bool passBy);
    RoutineId StartRoutineAs(Routine routine, std::string_view name);
    bool CallMethodFor(std::string_view name, const MethodArg& arg, RoutineId& started);
    bool enabled = true;
    bool started = false;
    bool startQueued = false;
    bool everStartedRoutine = false;
    bool updatesPassedBy = false;
    unsigned char declaredCalls = 0xff;
    // Place in the world's start queue while startQueued.
    unsigned startSlot = 0;
    // Places in the world's lists of all behaviours and of those with Update,
    // LateUpdate and FixedUpdate.
    int listIndex[4] = {-1, -1, -1, -1};
};

inline Behaviour* Component::AsBehaviour() { return behaviour ? static_cast<Behaviour*>(this) : nullptr; }
inline const Behaviour* Component::AsBehaviour() const {
    return behaviour ? static_cast<const Behaviour*>(this) : nullptr;
}

}  // namespace engine
