#pragma once
// Component types by name. Registration is an explicit list (RegisterEngineTypes
// and one Register...Types per game folder) so that nothing depends on static
// initialisers, which a static library drops silently.
//
//     engine::TypeRegistry::Register<Spawner>("SimpleSpawner");
//
// A type's entry creates a component by name, copies its field values onto
// another instance (instantiate), and holds its methods callable by name.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object/Methods.h"

namespace engine {

class Behaviour;
class Collider;
class Component;
class RefRemap;

// The frame and trigger callbacks of Behaviour a type declares again. The world
// calls only those: most behaviours of a unit never override most of them.
enum BehaviourCalls : std::uint8_t {
    kCallsUpdate = 1,
    kCallsLateUpdate = 2,
    kCallsFixedUpdate = 4,
    kCallsTriggerEnter = 8,
    kCallsTriggerStay = 16,
    kCallsTriggerExit = 32,
    kCallsAll = 63,
};

struct TypeInfo {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    // Copies the serialized state of one instance onto another of the same type.
    // Default: the class's copy assignment when it has one (Component's own part
    // keeps identity), else nothing. Scene code may replace it per type.
    void (*copyFields)(Component& to, const Component& from) = nullptr;
    MethodTable methods;
    // The C++ type the entry was made for, and which callbacks it declares; a
    // component of another dynamic type gets every callback.
    const std::type_info* cppType = nullptr;
    std::uint8_t calls = kCallsAll;
};

namespace detail {
template <class T>
concept HasDeclareMethods = requires(MethodTable& t) { T::DeclareMethods(t); };

// Name lookup finds Behaviour's own empty callback only when no class between it and
// T declares that name; an overload set or a callback out of reach counts as declared.
template <class T>
concept InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>; };
template <class T>
concept InheritsLateUpdate = requires { requires std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>; };
template <class T>
concept InheritsFixedUpdate =
    requires { requires std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>; };
template <class T>
concept InheritsTriggerEnter =
    requires { requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Behaviour::*)(Collider*)>; };
template <class T>
concept InheritsTriggerStay =
    requires { requires std::is_same_v<decltype(&T::OnTriggerStay), void (Behaviour::*)(Collider*)>; };
template <class T>
concept InheritsTriggerExit =
    requires { requires std::is_same_v<decltype(&T::OnTriggerExit), void (Behaviour::*)(Collider*)>; };

template <class T>
std::uint8_t DeclaredCalls() {
    unsigned calls = kCallsAll;
    if constexpr (InheritsUpdate<T>) calls &= ~unsigned{kCallsUpdate};
    if constexpr (InheritsLateUpdate<T>) calls &= ~unsigned{kCallsLateUpdate};
    if constexpr (InheritsFixedUpdate<T>) calls &= ~unsigned{kCallsFixedUpdate};
    if constexpr (InheritsTriggerEnter<T>) calls &= ~unsigned{kCallsTriggerEnter};
    if constexpr (InheritsTriggerStay<T>) calls &= ~unsigned{kCallsTriggerStay};
    if constexpr (InheritsTriggerExit<T>) calls &= ~unsigned{kCallsTriggerExit};
    return static_cast<std::uint8_t>(calls);
}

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
    info.cppType = &typeid(T);
    info.calls = DeclaredCalls<T>();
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
