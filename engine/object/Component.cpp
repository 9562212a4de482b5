/*
 * Checks what a behaviour asks for (enabling, routines, delayed and named calls) against its
 * owner, its state and its type's method table, then passes it on to the world and its queues.
 * Named calls meet in CallMethodFor, which finds the method, compares argument kinds and runs it
 * under Guarded. A method that returns a routine comes back through StartNamedRoutine; the two
 * share namedStart, which carries the declared name in and the routine's id out. A behaviour
 * without an owner has no world to reach, so the methods test Owner() before they use
 * OwnerWorld().
 */
#include "engine/object/Component.h"

#include "engine/log/Log.h"
#include "engine/object/Guard.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/object/World.h"

namespace engine {
namespace {

std::string Describe(const Behaviour& b, std::string_view method) {
    std::string type = b.TypeName().empty() ? "Behaviour" : b.TypeName();
    std::string object = b.Owner() ? b.Owner()->Name() : "";
    return type + "." + std::string(method) + " on \"" + object + "\"";
}

// The name a named call starts its routine under, and the id it got. A routine's
// first step may make named calls of its own, so each call keeps its own record.
struct NamedStart {
    std::string_view name;
    RoutineId id;
};
// The named call whose routine is about to start. It points at a local of CallMethodFor, so it
// must not outlast that call.
NamedStart* namedStart = nullptr;

}  // namespace

void ReportCallbackFailure(const Component* c, const char* callback, const char* what) {
    std::string where = c ? (c->TypeName().empty() ? std::string("Component") : c->TypeName()) : std::string("Hook");
    if (c && c->Owner()) where += " on \"" + c->Owner()->Name() + "\"";
    Log::Error(where + ": " + callback + " failed: " + what);
}

const std::string& Component::TypeName() const {
    // Returned by reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return type ? type->name : none;
}

// Reached from the method table's wrappers once the method has returned its routine. The record is
// taken before the start and put back after it, because the routine's first step can run inside
// StartRoutineAs.
void StartNamedRoutine(Behaviour& self, Routine routine) {
    NamedStart* start = namedStart;
    namedStart = nullptr;  // what the first step starts is not this call's routine
    RoutineId id = self.StartRoutineAs(std::move(routine), start ? start->name : std::string_view());
    if (start) start->id = id;
    namedStart = start;
}

// Needs an owner: callers check Owner() first.
World& Behaviour::OwnerWorld() const { return Owner()->GetWorld(); }

void Behaviour::SetUpdatesPassedBy(bool passBy) {
    updatesPassedBy = passBy;
    // Not yet attached: the world reads the flag when it lists this behaviour.
    if (Owner()) OwnerWorld().PassUpdatesBy(this, passBy);
}

void Behaviour::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    // The flag is already stored, so a behaviour that is not yet awake or sits on an inactive
    // object makes no world call here; only an awake one on an active object is switched at once.
    if (!Owner() || destroying || !awoken || !Owner()->ActiveInHierarchy()) return;
    if (on) {
        OwnerWorld().Enable(this);
    } else {
        OwnerWorld().Disable(this);
    }
}

RoutineId Behaviour::StartRoutine(Routine routine) { return StartRoutineAs(std::move(routine), {}); }

RoutineId Behaviour::StartRoutineAs(Routine routine, std::string_view name) {
    if (!Owner() || destroying || !Owner()->ActiveInHierarchy()) {
        Log::Error("Routine not started: object \"" + (Owner() ? Owner()->Name() : std::string()) +
                   "\" is inactive");
        return {};
    }
    // Set before the start, since the first step may already stop or query routines by name, and
    // those calls do nothing while the flag is false. It is not cleared again here.
    everStartedRoutine = true;
    return OwnerWorld().Routines().Start(std::move(routine), InstanceId(), name);
}

RoutineId Behaviour::StartRoutine(std::string_view name) { return StartRoutine(name, MethodArg{}); }

RoutineId Behaviour::StartRoutine(std::string_view name, const MethodArg& arg) {
    // Looked up ahead of the call so that the name of a plain method is refused; CallMethodFor
    // alone would run it and return no id.
    const NamedMethod* m = type ? type->methods.Find(name) : nullptr;
    if (!m || !m->routine) {
        Log::Error("No routine named " + Describe(*this, name));
        return {};
    }
    RoutineId id;
    CallMethodFor(name, arg, id);
    return id;
}

void Behaviour::StopRoutine(RoutineId id) {
    if (Owner()) OwnerWorld().Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    // The flag spares behaviours that never started a routine a search through the world's
    // routines.
    if (Owner() && everStartedRoutine) OwnerWorld().Routines().StopOwner(InstanceId());
}

void Behaviour::StopRoutine(std::string_view name) {
    if (Owner() && everStartedRoutine) OwnerWorld().Routines().StopNamed(InstanceId(), name);
}

bool Behaviour::IsRoutineRunning(RoutineId id) const {
    return Owner() && OwnerWorld().Routines().IsRunning(id);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
    return Owner() && everStartedRoutine && OwnerWorld().Routines().IsRunningNamed(InstanceId(), name);
}

bool Behaviour::HasMethod(std::string_view name) const { return type && type->methods.Find(name); }

bool Behaviour::CallMethod(std::string_view name, const MethodArg& arg) {
    RoutineId ignored;
    return CallMethodFor(name, arg, ignored);
}

bool Behaviour::CallMethodFor(std::string_view name, const MethodArg& arg, RoutineId& started) {
    const NamedMethod* m = type ? type->methods.Find(name) : nullptr;
    if (!m) {
        Log::Error("No method named " + Describe(*this, name));
        return false;
    }
    // Kinds must match exactly, with no conversion: passing the int 3 to a method that takes a
    // float is refused. Unpack relies on this, as std::get throws on another alternative.
    if (m->arg != KindOf(arg)) {
        Log::Error("Method " + Describe(*this, name) + " takes " + std::string(ArgKindName(m->arg)) + ", not " +
                   std::string(ArgKindName(KindOf(arg))));
        return false;
    }
    // A routine started here goes under its declared name.
    NamedStart* outer = namedStart;
    // The record uses the table's own string, not the caller's view of the name.
    NamedStart start{m->name, {}};
    namedStart = m->routine ? &start : nullptr;
    Guarded(this, m->name.c_str(), [&] { m->call(*this, arg); });
    // Guarded swallows exceptions, so the outer call's record is restored even when the method
    // throws.
    namedStart = outer;
    started = start.id;
    // True means the method was found and its argument fitted. It may still have thrown, or its
    // routine may have been refused, which leaves the id empty.
    return true;
}

void Behaviour::Invoke(std::string_view name, float delay) { InvokeRepeating(name, delay, 0.0f); }

void Behaviour::InvokeRepeating(std::string_view name, float delay, float period) {
    const NamedMethod* m = type ? type->methods.Find(name) : nullptr;
    // A queued call stores no argument and is later made with an empty one, so a method that takes
    // an argument is turned down now.
    if (!m || m->arg != ArgKind::None) {
        Log::Error("Cannot invoke " + Describe(*this, name) + ": no such method without arguments");
        return;
    }
    if (!Owner() || destroying) return;
    OwnerWorld().Invokes().Add(this, name, delay, period);
}

void Behaviour::CancelInvoke() {
    if (Owner()) OwnerWorld().Invokes().Cancel(this);
}

void Behaviour::CancelInvoke(std::string_view name) {
    if (Owner()) OwnerWorld().Invokes().Cancel(this, name);
}

bool Behaviour::IsInvoking() const { return Owner() && OwnerWorld().Invokes().Has(this); }

bool Behaviour::IsInvoking(std::string_view name) const {
    return Owner() && OwnerWorld().Invokes().Has(this, name);
}

SceneObject* CreateObject(std::string name, SceneObject* parent) {
    return SceneObject::Create(std::move(name), parent);
}

void Destroy(Object* target, float delay) {
    // Without a current world the request is dropped.
    if (World* w = World::Current()) w->Destroy(target, delay);
}

void DestroyNow(Object* target) {
    if (World* w = World::Current()) w->DestroyNow(target);
}

}  // namespace engine
