#pragma once
// Component types by name. Registration is an explicit list (RegisterEngineTypes
// and one Register...Types per game folder) so that nothing depends on static
// initialisers, which a static library drops silently.
//
//     engine::TypeRegistry::Register<Spawner>("SimpleSpawner");
//
// A type's entry creates a component by name, copies its field values onto
// another instance (instantiate), and holds its methods callable by name.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object/Methods.h"

namespace engine {

class Component;
class RefRemap;

struct TypeInfo {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    // Copies the serialized state of one instance onto another of the same type.
    // Default: the class's copy assignment when it has one (Component's own part
    // keeps identity), else nothing. Scene code may replace it per type.
    void (*copyFields)(Component& to, const Component& from) = nullptr;
    MethodTable methods;
};

namespace detail {
template <class T>
concept HasDeclareMethods = requires(MethodTable& t) { T::DeclareMethods(t); };

template <class T>
TypeInfo MakeTypeInfo() {
    TypeInfo info;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (std::is_copy_assignable_v<T>) {
        info.copyFields = [](Component& to, const Component& from) {
            static_cast<T&>(to) = static_cast<const T&>(from);
        };
    }
    if constexpr (HasDeclareMethods<T>) T::DeclareMethods(info.methods);
    return info;
}
}  // namespace detail

// The entry of a C++ type, registered by name or not.
template <class T>
TypeInfo& TypeInfoOf() {
    static TypeInfo info = detail::MakeTypeInfo<T>();
    return info;
}

class TypeRegistry {
public:
    template <class T>
    static TypeInfo& Register(std::string_view name) {
        TypeInfo& info = TypeInfoOf<T>();
        Add(name, info);
        return info;
    }
    static const TypeInfo* Find(std::string_view name);
    // Null (and an error line) when the name is unknown or the type abstract.
    static std::unique_ptr<Component> Create(std::string_view name);
    static std::vector<const TypeInfo*> All();

private:
    static void Add(std::string_view name, TypeInfo& info);
};

}  // namespace engine
