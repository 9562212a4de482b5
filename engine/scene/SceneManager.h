#pragma once
// The scene manager of the current world. Scenes are files "scenes/<name>" in the
// resource store, or scenes of a loaded asset bundle. Loads take effect in Tick,
// which the frame loop calls once a frame outside the behaviour passes:
//  - a single load unloads every loaded scene but the permanent one (so the
//    scene-surviving objects stay), then builds the new scene and makes it active;
//  - an additive load builds the new scene beside the others;
//  - the new objects get their created callbacks in document order when the scene
//    activates, and their first-frame callbacks before their first per-frame call.
// Asynchronous loads report progress; with activation held they wait at 0.9 until
// it is allowed. Loads activate one per frame, in the order they were asked.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AsyncOperation.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    // Activates on the next Tick. False (logged) when no such scene exists.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (logged) when no such scene exists.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Null (logged) when no loaded scene has that name.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(std::string_view name);
    static bool SceneExists(std::string_view name);

    static void Tick();
    // Drops every pending operation (a test or the host starting over).
    static void Reset();
};

}  // namespace engine
