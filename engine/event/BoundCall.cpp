/*
 * Delivers a call stored as data: the target is looked up at the moment of the call, and its
 * dynamic type decides whether the method goes straight to a behaviour or through a scene object
 * to its behaviours.
 */
#include "engine/event/BoundCall.h"

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"

namespace engine {

void BoundCall::Invoke() const {
    Object* object = target.Get();
    if (!object) return;
    if (auto* b = dynamic_cast<Behaviour*>(object)) {
        b->CallMethod(method, arg);
    } else if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->SendMessage(method, arg) == 0) {
            Log::Error("Bound call " + method + ": no behaviour of \"" + o->Name() + "\" has it");
        }
    } else {
        Log::Error("Bound call " + method + ": its target cannot take calls");
    }
}

void BoundCall::RemapReferences(const RefRemap& remap) {
    remap.Apply(target);
    // Only an argument holding an object reference needs moving; other kinds carry over unchanged.
    if (auto* ref = std::get_if<Ref<Object>>(&arg)) remap.Apply(*ref);
}

void InvokeAll(const BoundCalls& calls) {
    BoundCalls copy = calls;
    for (const BoundCall& call : copy) call.Invoke();
}

}  // namespace engine
