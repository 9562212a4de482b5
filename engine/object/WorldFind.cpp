/*
 * Searches the scenes for active objects by name, path or tag. World::Find splits the path and
 * FindFrom matches it, while both tag lookups share the VisitActive walk. Scenes go in list order,
 * roots in order, and each object comes before its children. An inactive object hides its whole
 * subtree.
 */
#include "engine/object/World.h"

namespace engine {
namespace {

SceneObject* FindFrom(SceneObject* o, std::string_view first, std::string_view rest, bool deep) {
    if (!o->ActiveInHierarchy()) return nullptr;
    if (o->Name() == first) {
        if (rest.empty()) return o;
        SceneObject* found = o->Find(rest);
        // A match that is missing or inactive does not end the search: another object of the same
        // name may lie deeper and have the rest of the path.
        if (found && found->ActiveInHierarchy()) return found;
    }
    if (!deep) return nullptr;
    for (int i = 0; i < o->ChildCount(); ++i) {
        if (SceneObject* found = FindFrom(o->Child(i), first, rest, deep)) return found;
    }
    return nullptr;
}

// False from fn stops the whole walk and is passed up through every level; an inactive object
// returns true, so its siblings are still visited.
template <class Fn>
bool VisitActive(SceneObject* o, Fn& fn) {
    if (!o->ActiveInHierarchy()) return true;
    if (!fn(o)) return false;
    for (int i = 0; i < o->ChildCount(); ++i) {
        if (!VisitActive(o->Child(i), fn)) return false;
    }
    return true;
}

}  // namespace

SceneObject* World::Find(std::string_view path) const {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "a/b/c" gives first "a" and rest "b/c"; "a" and "a/" both leave rest empty. A leading slash
    // limits the first name to roots.
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (first.empty()) return nullptr;
    for (const auto& s : scenes) {
        for (const auto& root : s->roots) {
            if (SceneObject* found = FindFrom(root.get(), first, rest, !anchored)) return found;
        }
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* hit = nullptr;
    auto match = [&](SceneObject* o) {
        if (o->CompareTag(tag)) hit = o;
        // Returns false once hit is set, which ends the walk at the first match.
        return hit == nullptr;
    };
    for (const auto& s : scenes) {
        for (const auto& root : s->roots) {
            if (!VisitActive(root.get(), match)) return hit;
        }
    }
    return nullptr;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    auto collect = [&](SceneObject* o) {
        if (o->CompareTag(tag)) out.push_back(o);
        return true;
    };
    for (const auto& s : scenes) {
        for (const auto& root : s->roots) VisitActive(root.get(), collect);
    }
    return out;
}

}  // namespace engine
