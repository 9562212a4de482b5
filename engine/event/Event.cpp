/*
 * Runs a bound call, or moves its references after a copy, as free functions over BoundCall's
 * public fields. The steps mirror BoundCall::Invoke and BoundCall::RemapReferences, which the
 * Event template calls instead.
 */
#include "engine/event/Event.h"

#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"

namespace engine {

void RunBoundCall(const BoundCall& call) {
    Object* target = call.target.Get();
    // A target that is gone ends the call without a log line.
    if (!target) return;
    if (auto* b = dynamic_cast<Behaviour*>(target)) {
        b->CallMethod(call.method, call.arg);
    } else if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (o->SendMessage(call.method, call.arg) == 0) {
            Log::Error("No behaviour on \"" + o->Name() + "\" has the bound method " + call.method);
        }
    } else {
        Log::Error("Bound call target cannot take method " + call.method);
    }
}

void RemapBoundCall(BoundCall& call, const RefRemap& remap) {
    remap.Apply(call.target);
    if (auto* ref = std::get_if<Ref<Object>>(&call.arg)) remap.Apply(*ref);
}

}  // namespace engine
