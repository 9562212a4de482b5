#pragma once
// Methods callable by name. Each behaviour class lists them once:
//
//     static void DeclareMethods(engine::MethodTable& t) {
//         Base::DeclareMethods(t);              // inherit the base's names
//         t.Add("SpawnEnd", &Spawner::SpawnEnd);
//         t.Add("Run", &Spawner::Run);          // a routine: started by name
//     }
//
// A method takes nothing or one int, float, bool, text or object argument and
// returns void or a Routine. The argument of a named call is a MethodArg.
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour;

using MethodArg = std::variant<std::monostate, int, float, bool, std::string, Ref<Object>>;

enum class ArgKind { None, Int, Float, Bool, Text, Object };

std::string_view ArgKindName(ArgKind kind);
ArgKind KindOf(const MethodArg& arg);

// Starts a routine on a behaviour; defined with Behaviour (keeps this header light).
void StartNamedRoutine(Behaviour& self, Routine routine);

struct NamedMethod {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool routine = false;
    std::function<void(Behaviour&, const MethodArg&)> call;
};

class MethodTable {
public:
    template <class T>
    void Add(std::string name, void (T::*m)()) {
        Put(std::move(name), ArgKind::None, false, [m](Behaviour& b, const MethodArg&) { (Self<T>(b).*m)(); });
    }
    template <class T>
    void Add(std::string name, Routine (T::*m)()) {
        Put(std::move(name), ArgKind::None, true,
            [m](Behaviour& b, const MethodArg&) { StartNamedRoutine(b, (Self<T>(b).*m)()); });
    }
    template <class T, class A>
    void Add(std::string name, void (T::*m)(A)) {
        using V = std::remove_cvref_t<A>;
        Put(std::move(name), KindFor<V>(), false,
            [m](Behaviour& b, const MethodArg& a) { (Self<T>(b).*m)(Unpack<V>(a)); });
    }
    template <class T, class A>
    void Add(std::string name, Routine (T::*m)(A)) {
        using V = std::remove_cvref_t<A>;
        Put(std::move(name), KindFor<V>(), true,
            [m](Behaviour& b, const MethodArg& a) { StartNamedRoutine(b, (Self<T>(b).*m)(Unpack<V>(a))); });
    }

    const NamedMethod* Find(std::string_view name) const;
    const std::vector<NamedMethod>& All() const { return methods; }

private:
    template <class T>
    static T& Self(Behaviour& b) { return static_cast<T&>(b); }

    template <class V>
    static constexpr ArgKind KindFor() {
        if constexpr (std::is_same_v<V, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<V, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<V, bool>) return ArgKind::Bool;
        else if constexpr (std::is_same_v<V, std::string>) return ArgKind::Text;
        else {
            static_assert(std::is_pointer_v<V>, "named methods take int, float, bool, std::string or an object pointer");
            return ArgKind::Object;
        }
    }
    template <class V>
    static V Unpack(const MethodArg& a) {
        if constexpr (std::is_pointer_v<V>) {
            return dynamic_cast<V>(std::get<Ref<Object>>(a).Get());
        } else {
            return std::get<V>(a);
        }
    }

    void Put(std::string name, ArgKind arg, bool routine, std::function<void(Behaviour&, const MethodArg&)> call);

    std::vector<NamedMethod> methods;
};

}  // namespace engine
