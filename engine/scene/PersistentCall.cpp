/*
 * Reads bound calls from scene JSON and sends them to their targets at run time. The codec
 * resolves the target while the document's DocumentRefs is current, then stores the method name
 * and argument. Invoke later looks the target up again through its Ref and sends the method as a
 * message. The method name is not checked against the target until that moment.
 */
#include "engine/scene/PersistentCall.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

// Paths need a current DocumentRefs; without one they fail just like a path that matches nothing.
// Any other value goes to the Ref reader.
bool ReadTarget(json::Value value, Ref<SceneObject>& out, json::Error& error) {
    if (!value.IsString()) return json::ReadValue(value, out, error);
    const DocumentRefs* refs = DocumentRefs::Current();
    SceneObject* found = refs ? refs->FindPath(value.AsString()) : nullptr;
    if (!found) return error.Fail("no object at path \"" + std::string(value.AsString()) + "\"");
    out = found;
    return true;
}

// T fixes which type the argument holds: "int": 3 stores an int, while "float": 3 stores a float.
template <class T>
bool ReadArgAs(json::Value value, MethodArg& out, json::Error& error) {
    T v{};
    if (!json::ReadValue(value, v, error)) return false;
    out = std::move(v);
    return true;
}

// Members are visited in order and a later argument key overwrites an earlier one. With none, out
// is left as it came.
bool ReadArg(json::Value call, MethodArg& out, json::Error& error) {
    for (json::Value::Member m : call.Members()) {
        bool ok = true;
        if (m.key == "int") {
            ok = ReadArgAs<int>(m.value, out, error);
        } else if (m.key == "float") {
            ok = ReadArgAs<float>(m.value, out, error);
        } else if (m.key == "bool") {
            ok = ReadArgAs<bool>(m.value, out, error);
        } else if (m.key == "text") {
            ok = ReadArgAs<std::string>(m.value, out, error);
        } else if (m.key == "object") {
            Ref<SceneObject> target;
            ok = ReadTarget(m.value, target, error);
            // MethodArg holds object arguments as Ref<Object>, so the SceneObject reference is
            // rewrapped.
            out = Ref<Object>(target.Get());
        } else {
            continue;
        }
        if (!ok) {
            error.AtMember(m.key);
            return false;
        }
    }
    return true;
}

}  // namespace

// Problems are logged rather than returned, so one failed call does not stop the rest of a list in
// InvokeAll.
void PersistentCall::Invoke() const {
    SceneObject* object = target.Get();
    if (!object) {
        Log::Error("Bound call " + method + ": its target is gone");
        return;
    }
    // The result is tested for zero, which means that no behaviour took the message.
    if (object->SendMessage(method, arg) == 0) {
        Log::Error("Bound call " + method + ": no behaviour of " + object->Name() + " has it");
    }
}

void InvokeAll(const PersistentCalls& calls) {
    // A call may change the list's owner: walk a copy.
    PersistentCalls copy = calls;
    for (const PersistentCall& call : copy) call.Invoke();
}

}  // namespace engine

namespace engine::json {

// Target and method are required, the argument is not. An empty method name is refused like a
// missing one.
bool Codec<PersistentCall>::Read(Value value, PersistentCall& out, Error& error) {
    if (!value.IsObject()) return error.WrongType("object", value);
    Value target = value.Find("target");
    if (!target) return error.Fail("bound call without a target");
    if (!ReadTarget(target, out.target, error)) {
        error.AtMember("target");
        return false;
    }
    Value method = value.Find("method");
    if (!method.IsString() || method.AsString().empty()) return error.Fail("bound call without a method");
    out.method = std::string(method.AsString());
    return ReadArg(value, out.arg, error);
}

// Read refuses a call without a target, so this output cannot be read back as a call.
void Codec<PersistentCall>::Write(Writer& writer, const PersistentCall& value) {
    writer.BeginObject();
    writer.Key("method");
    writer.String(value.method);
    writer.EndObject();
}

}  // namespace engine::json
