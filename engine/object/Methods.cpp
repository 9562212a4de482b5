/*
 * Stores a type's named methods and reports argument kinds, which a named call compares before it
 * runs anything.
 */
#include "engine/object/Methods.h"

#include <algorithm>

namespace engine {

std::string_view ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::Bool: return "bool";
        case ArgKind::Text: return "text";
        case ArgKind::Object: return "object";
    }
    return "none";
}

ArgKind KindOf(const MethodArg& arg) {
    // The numbers are the positions of the alternatives in MethodArg, so reordering that variant
    // means changing these cases; the empty argument falls to the default.
    switch (arg.index()) {
        case 1: return ArgKind::Int;
        case 2: return ArgKind::Float;
        case 3: return ArgKind::Bool;
        case 4: return ArgKind::Text;
        case 5: return ArgKind::Object;
        default: return ArgKind::None;
    }
}

// The pointer leads into the vector, so a later Put that grows the table can leave it dangling.
const NamedMethod* MethodTable::Find(std::string_view name) const {
    for (const NamedMethod& m : methods) {
        if (m.name == name) return &m;
    }
    return nullptr;
}

void MethodTable::Put(std::string name, ArgKind arg, bool routine,
                      std::function<void(Behaviour&, const MethodArg&)> call) {
    // A derived class that declares a base's name replaces it.
    auto it = std::find_if(methods.begin(), methods.end(), [&](const NamedMethod& m) { return m.name == name; });
    // This moves the name away, so the search that compares it has to come first.
    NamedMethod entry{std::move(name), arg, routine, std::move(call)};
    if (it != methods.end()) {
        *it = std::move(entry);
    } else {
        methods.push_back(std::move(entry));
    }
}

}  // namespace engine
