#pragma once
// Scene and template files: one JSON document of objects.
//
//   {"objects": [
//     {"id": 1, "name": "Spawner", "tag": "Untagged", "layer": 0, "active": true,
//      "parent": 0,                                   // id of the parent, 0 = a root
//      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [{"type": "SimpleSpawner", "id": 10, "enabled": true,
//                      "fields": {"count": 3, "target": {"ref": 2}}}]}
//   ]}
//
// "enabled": false makes a behaviour start disabled (it still wakes with its object).
// Rotation is in euler degrees, local to the parent; children keep document order.
// Ids are the document's own (objects and components share one space). A broken
// entry (unknown type, unknown parent, bad field) is logged and the rest still loads.
#include <string_view>
#include <vector>

#include "engine/json/Value.h"

namespace engine {

class Scene;
class SceneObject;
class World;

struct BuiltDocument {
    // The document's roots, complete but inactive; activate them to run their
    // created callbacks, which then see every field and reference.
    std::vector<SceneObject*> roots;
    std::vector<bool> rootActive;
    bool ok = false;

    // Sets each root's own active flag from the file, in document order.
    void Activate() const;
};

// Builds every object of the document as roots of `scene` (null: the active scene).
// Without a loaded scene to build into nothing is built, and the error is logged.
BuiltDocument BuildDocument(json::Value document, std::string_view source, World& world, Scene* scene);

}  // namespace engine
