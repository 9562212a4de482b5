#pragma once
// A scene: a named, ordered set of root objects held by the world. Several can
// be loaded at once; objects that survive scene loads live in the permanent one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/memory/Kept.h"

namespace engine {

class SceneObject;
class World;

// Roots of a scene and children of an object: short lists made with every copy.
using ObjectList = std::vector<std::unique_ptr<SceneObject>, KeptAllocator<std::unique_ptr<SceneObject>>>;

class Scene {
public:
    ~Scene();
    const std::string& Name() const { return name; }
    int Id() const { return id; }
    bool IsPermanent() const { return permanent; }
    World& GetWorld() const { return *world; }

    int RootCount() const { return static_cast<int>(roots.size()); }
    SceneObject* Root(int index) const;
    std::vector<SceneObject*> RootObjects() const;
    // First root of that name, active or not.
    SceneObject* FindRoot(std::string_view rootName) const;

private:
    friend class World;
    friend class SceneObject;
    Scene(World& world, std::string name, int id, bool permanent);

    World* world;
    std::string name;
    int id;
    bool permanent;
    ObjectList roots;
};

}  // namespace engine
