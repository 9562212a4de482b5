#pragma once
// Serialized fields of components in scene and template files. A component type
// whose fields are written in those files lists them with FIELDS and registers
// through RegisterSceneType instead of TypeRegistry::Register:
//
//     engine::RegisterSceneType<Spawner>("SimpleSpawner");
//
// Field kinds beyond the JSON ones: glm::vec3 as [x, y, z]; glm::quat as euler degrees; Ref<T> to an object or
// component of the same document, written {"ref": id} (a Ref<T> of a component type
// given an object's id takes that object's first T); events (EventFields.h). Refs
// and events in FIELDS are remapped onto the copies when a hierarchy is instantiated.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TypeRegistry.h"

namespace engine {

// The objects and components of the document being read, for references in fields.
class DocumentRefs {
public:
    void Add(int64_t id, Object* target) { ids[id] = target; }
    Object* Find(int64_t id) const {
        auto it = ids.find(id);
        return it == ids.end() ? nullptr : it->second;
    }
    void AddRoot(SceneObject* root) { roots.push_back(root); }
    // "Root/Child/Grandchild" from the document's roots.
    SceneObject* FindPath(std::string_view path) const;

    static const DocumentRefs* Current();

    // Makes a document current while its fields are read.
    class Scope {
    public:
        explicit Scope(const DocumentRefs& refs);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const DocumentRefs* previous;
    };

private:
    std::unordered_map<int64_t, Object*> ids;
    std::vector<SceneObject*> roots;
};

struct SceneFieldOps {
    bool (*read)(Component& component, json::Value fields, std::string& error) = nullptr;
    void (*copy)(Component& to, const Component& from) = nullptr;
    void (*remap)(Component& component, const RefRemap& remap) = nullptr;
};

class SceneTypes {
public:
    static void Add(const TypeInfo& type, SceneFieldOps ops);
    static const SceneFieldOps* Find(const TypeInfo& type);
};

namespace detail {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class F>
concept Remappable = requires(F& f, const RefRemap& remap) { f.RemapReferences(remap); };

template <class F>
void RemapField(F& field, const RefRemap& remap) {
    if constexpr (Remappable<F>) {
        field.RemapReferences(remap);
    } else if constexpr (IsRef<F>::value) {
        remap.Apply(field);
    } else if constexpr (json::detail::IsVector<F>::value) {
        if constexpr (IsRef<typename F::value_type>::value || Remappable<typename F::value_type>) {
            for (auto& element : field) RemapField(element, remap);
        }
    }
}

bool ResolveFailed(std::string_view typeName, int64_t id, json::Error& error);

}  // namespace detail

template <class T>
TypeInfo& RegisterSceneType(std::string_view name) {
    TypeInfo& info = TypeRegistry::Register<T>(name);
    SceneFieldOps ops;
    if constexpr (json::Record<T>) {
        ops.read = [](Component& c, json::Value fields, std::string& error) {
            json::ReadResult result = json::ReadInto(fields, static_cast<T&>(c));
            if (!result) error = result.error;
            return result.ok;
        };
        ops.copy = [](Component& to, const Component& from) {
            auto target = json::Access::Tie(static_cast<T&>(to));
            auto source = json::Access::Tie(static_cast<const T&>(from));
            [&]<size_t... I>(std::index_sequence<I...>) {
                ((std::get<I>(target) = std::get<I>(source)), ...);
            }(std::make_index_sequence<std::tuple_size_v<decltype(target)>>{});
        };
        ops.remap = [](Component& c, const RefRemap& remap) {
            std::apply([&](auto&... field) { (detail::RemapField(field, remap), ...); },
                       json::Access::Tie(static_cast<T&>(c)));
        };
    }
    SceneTypes::Add(info, ops);
    return info;
}

}  // namespace engine

namespace engine::json {

template <class T>
struct Codec<Ref<T>> {
    static bool Read(Value value, Ref<T>& out, Error& error) {
        out = nullptr;
        if (value.IsNull()) return true;
        Value id = value.Find("ref");
        if (!value.IsObject() || !id.IsInteger()) return error.Fail("expected {\"ref\": id}");
        const DocumentRefs* refs = DocumentRefs::Current();
        Object* target = refs ? refs->Find(id.AsInt64()) : nullptr;
        T* typed = nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            typed = dynamic_cast<SceneObject*>(target);
            if (!typed) {
                if (auto* component = dynamic_cast<Component*>(target)) typed = component->Owner();
            }
        } else {
            typed = dynamic_cast<T*>(target);
            if (!typed) {
                if (auto* object = dynamic_cast<SceneObject*>(target)) typed = object->GetComponent<T>();
            }
        }
        if (!typed) {
            std::string_view name = "SceneObject";
            if constexpr (!std::is_same_v<T, SceneObject>) name = TypeInfoOf<T>().name;
            return ::engine::detail::ResolveFailed(name, id.AsInt64(), error);
        }
        out = typed;
        return true;
    }
    // References only mean something inside their own document.
    static void Write(Writer& writer, const Ref<T>&) { writer.Null(); }
};

// [x, y, z]
template <>
struct Codec<glm::vec3> {
    static bool Read(Value value, glm::vec3& out, Error& error);
    static void Write(Writer& writer, const glm::vec3& value);
};

// [x, y]
template <>
struct Codec<glm::vec2> {
    static bool Read(Value value, glm::vec2& out, Error& error);
    static void Write(Writer& writer, const glm::vec2& value);
};

// [x, y, z, w]; colours are [r, g, b, a]
template <>
struct Codec<glm::vec4> {
    static bool Read(Value value, glm::vec4& out, Error& error);
    static void Write(Writer& writer, const glm::vec4& value);
};

// Euler degrees [x, y, z], as the transform of a scene object is written.
template <>
struct Codec<glm::quat> {
    static bool Read(Value value, glm::quat& out, Error& error);
    static void Write(Writer& writer, const glm::quat& value);
};

}  // namespace engine::json
