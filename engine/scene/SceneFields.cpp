/*
 * Supplies what scene documents need to read their fields: path lookup among the document's roots,
 * a table of field operations per component type, and JSON codecs for vectors and rotations. A
 * DocumentRefs::Scope makes one document current, and readers reach it through Current without
 * having it passed to them. The table is filled by Add and queried by Find, with the address of
 * the TypeInfo as key.
 */
#include "engine/scene/SceneFields.h"

#include <unordered_map>

#include "engine/object/Rotation.h"

namespace engine {
namespace {

const DocumentRefs*& CurrentRefs() {
    static const DocumentRefs* current = nullptr;
    return current;
}

std::unordered_map<const TypeInfo*, SceneFieldOps>& OpsTable() {
    static std::unordered_map<const TypeInfo*, SceneFieldOps> table;
    return table;
}

}  // namespace

// "Canvas/Panel/OkButton" picks a root named "Canvas" and asks it for "Panel/OkButton". Roots may
// share a name: if one lacks the rest of the path, the search goes on to the next.
SceneObject* DocumentRefs::FindPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (SceneObject* root : roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

const DocumentRefs* DocumentRefs::Current() { return CurrentRefs(); }

// Scopes nest: each remembers the document that was current and puts it back when it ends. They
// must end in reverse order, and refs must outlive its scope because only its address is kept.
DocumentRefs::Scope::Scope(const DocumentRefs& refs) : previous(CurrentRefs()) { CurrentRefs() = &refs; }
DocumentRefs::Scope::~Scope() { CurrentRefs() = previous; }

// Adding a type again replaces its operations. Pointers handed out by Find stay valid when the
// table grows, since unordered_map does not move its elements.
void SceneTypes::Add(const TypeInfo& type, SceneFieldOps ops) { OpsTable()[&type] = ops; }

const SceneFieldOps* SceneTypes::Find(const TypeInfo& type) {
    auto it = OpsTable().find(&type);
    return it == OpsTable().end() ? nullptr : &it->second;
}

namespace detail {

bool ResolveFailed(std::string_view typeName, int64_t id, json::Error& error) {
    return error.Fail("reference " + std::to_string(id) + " is no " + std::string(typeName) + " of this document");
}

}  // namespace detail
}  // namespace engine

namespace engine::json {

namespace {

// Null succeeds and leaves out as it was; any other value must be an array of exactly N elements.
// A bad third element is reported at index 2, with the first two already written.
template <glm::length_t N>
bool ReadVec(Value value, glm::vec<N, float>& out, Error& error, const char* form) {
    if (value.IsNull()) return true;
    if (!value.IsArray() || value.Size() != static_cast<uint32_t>(N)) return error.Fail(std::string("expected ") + form);
    int i = 0;
    for (Value element : value.Elements()) {
        if (!ReadValue(element, out[i], error)) {
            error.AtIndex(static_cast<size_t>(i));
            return false;
        }
        ++i;
    }
    return true;
}

template <glm::length_t N>
void WriteVec(Writer& writer, const glm::vec<N, float>& value) {
    writer.BeginArray();
    for (glm::length_t i = 0; i < N; ++i) writer.Float(value[i]);
    writer.EndArray();
}

}  // namespace

bool Codec<glm::vec3>::Read(Value value, glm::vec3& out, Error& error) {
    return ReadVec(value, out, error, "[x, y, z]");
}
void Codec<glm::vec3>::Write(Writer& writer, const glm::vec3& value) { WriteVec(writer, value); }

bool Codec<glm::vec2>::Read(Value value, glm::vec2& out, Error& error) {
    return ReadVec(value, out, error, "[x, y]");
}
void Codec<glm::vec2>::Write(Writer& writer, const glm::vec2& value) { WriteVec(writer, value); }

bool Codec<glm::vec4>::Read(Value value, glm::vec4& out, Error& error) {
    return ReadVec(value, out, error, "[x, y, z, w]");
}
void Codec<glm::vec4>::Write(Writer& writer, const glm::vec4& value) { WriteVec(writer, value); }

bool Codec<glm::quat>::Read(Value value, glm::quat& out, Error& error) {
    // Read into zeroed angles, so null gives the rotation for zero angles instead of keeping out
    // as the vector codecs do.
    glm::vec3 degrees(0.0f);
    if (!ReadVec(value, degrees, error, "[x, y, z]")) return false;
    out = EulerToQuat(degrees);
    return true;
}
// Written as three Euler angles, the form Read expects, not as four quaternion components.
void Codec<glm::quat>::Write(Writer& writer, const glm::quat& value) { WriteVec(writer, QuatToEuler(value)); }

}  // namespace engine::json
