/*
 * Reads and writes one bound call of an event as JSON. Read takes the target first, then the
 * method name, then an optional constant argument, and stops at the first error with the failing
 * member added to it. Path targets are looked up through the DocumentRefs that is current during
 * the read, so a scope must be open around it.
 */
#include "engine/scene/EventFields.h"

namespace engine::json {
namespace {

// A string is a path; anything else is read as a reference to a SceneObject and only then widened
// to Object, so the reference is checked against the narrower type.
bool ReadTarget(Value value, Ref<Object>& out, Error& error) {
    Ref<SceneObject> object;
    if (!value.IsString()) {
        if (!ReadValue(value, object, error)) return false;
        out = Ref<Object>(object.Get());
        return true;
    }
    const DocumentRefs* refs = DocumentRefs::Current();
    SceneObject* found = refs ? refs->FindPath(value.AsString()) : nullptr;
    if (!found) return error.Fail("no object at path \"" + std::string(value.AsString()) + "\"");
    out = Ref<Object>(found);
    return true;
}

template <class T>
bool ReadArgAs(Value value, MethodArg& out, Error& error) {
    T v{};
    if (!ReadValue(value, v, error)) return false;
    out = std::move(v);
    return true;
}

// Without an argument key, out keeps the value it came with. If several are present, the last one
// in member order wins.
bool ReadArg(Value call, MethodArg& out, Error& error) {
    for (Value::Member m : call.Members()) {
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
            Ref<Object> target;
            ok = ReadTarget(m.value, target, error);
            out = target;
        } else {
            // The same JSON object also carries "target" and "method", so other keys are passed
            // over.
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

// A failure can leave out partly filled. The Event reader collects its calls in a separate list
// first, so its listeners stay as they were.
bool Codec<BoundCall>::Read(Value value, BoundCall& out, Error& error) {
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

void Codec<BoundCall>::Write(Writer& writer, const BoundCall& value) {
    writer.BeginObject();
    writer.Key("method");
    writer.String(value.method);
    writer.EndObject();
}

}  // namespace engine::json
