/*
 * Looks up component types by name and creates components from them. Add puts an entry into two
 * maps, an ordered one that All walks and a hashed one that Find and Create use, so both must hold
 * the same names. The maps store plain pointers to the static entries of TypeInfoOf and own none
 * of them.
 */
#include "engine/object/TypeRegistry.h"

#include <functional>
#include <map>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/object/Component.h"

namespace engine {
namespace {

// In name order, for All().
std::map<std::string, TypeInfo*, std::less<>>& Names() {
    static std::map<std::string, TypeInfo*, std::less<>> names;
    return names;
}

// The transparent hash, with std::equal_to<>, lets a string_view be looked up without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// The same entries hashed: every component a template file names is looked up here,
// hundreds for one unit, where the ordered map compares the name a dozen times.
std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>>& Hashed() {
    static std::unordered_map<std::string, TypeInfo*, NameHash, std::equal_to<>> hashed;
    return hashed;
}

}  // namespace

void TypeRegistry::Add(std::string_view name, TypeInfo& info) {
    auto& names = Names();
    auto it = names.find(name);
    // The same type under the same name again is harmless, as emplace leaves an existing entry
    // alone.
    if (it != names.end() && it->second != &info) {
        Log::Error("Component type name registered twice: " + std::string(name));
        return;
    }
    // A type registered under two names is found by both but keeps the first as its own.
    if (info.name.empty()) info.name = std::string(name);
    names.emplace(std::string(name), &info);
    Hashed().emplace(std::string(name), &info);
}

// An unknown name is null without a log line; Create is the one that reports.
const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& hashed = Hashed();
    auto it = hashed.find(name);
    return it == hashed.end() ? nullptr : it->second;
}

std::unique_ptr<Component> TypeRegistry::Create(std::string_view name) {
    const TypeInfo* info = Find(name);
    if (!info) {
        Log::Error("Unknown component type: " + std::string(name));
        return nullptr;
    }
    if (!info->create) {
        Log::Error("Component type cannot be created by name: " + std::string(name));
        return nullptr;
    }
    return info->create();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : Names()) out.push_back(info);
    return out;
}

}  // namespace engine
