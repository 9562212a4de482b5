#pragma once
// Template objects of the resource store: a template file is a scene-file document
// at a resource path ("Monsters/Spawn_Slime" is resources/Monsters/Spawn_Slime.json)
// whose first root is the template. A template is built once and kept under an
// inactive holder of the permanent scene, so its own components never wake; it is
// the original that Instantiate copies.
#include <string_view>

namespace engine {

class SceneObject;

class Templates {
public:
    // Null (logged) when the path is refused, missing or broken.
    static SceneObject* Load(std::string_view path);
    // Drops the templates that nothing holds a Ref to; returns how many.
    static int UnloadUnused();
    static void UnloadAll();
};

}  // namespace engine
