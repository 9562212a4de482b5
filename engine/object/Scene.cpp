/*
 * Reads a scene's ordered roots by index, by name or as a list; World and SceneObject, its
 * friends, reach the list directly.
 */
#include "engine/object/Scene.h"

#include "engine/object/SceneObject.h"

namespace engine {

Scene::Scene(World& w, std::string n, int i, bool p) : world(&w), name(std::move(n)), id(i), permanent(p) {}

Scene::~Scene() = default;

SceneObject* Scene::Root(int index) const {
    if (index < 0 || index >= RootCount()) return nullptr;
    return roots[static_cast<size_t>(index)].get();
}

std::vector<SceneObject*> Scene::RootObjects() const {
    // A list of its own, so creating or moving roots while walking it does not disturb the loop.
    std::vector<SceneObject*> out;
    out.reserve(roots.size());
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

SceneObject* Scene::FindRoot(std::string_view rootName) const {
    for (const auto& r : roots) {
        if (r->Name() == rootName) return r.get();
    }
    return nullptr;
}

}  // namespace engine
