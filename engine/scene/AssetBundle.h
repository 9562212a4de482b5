#pragma once
// Asset bundles: files in the streaming-assets folder that name the scenes they hold.
//   streaming/zones:  {"name": "zones", "scenes": ["scenes/Zone_101.json", ...]}
// Scene paths are relative to the streaming folder; once the bundle is loaded,
// SceneManager can load its scenes by name ("Zone_101").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AsyncOperation.h"

namespace engine {

class AssetBundle;

class AssetBundleRequest : public AsyncOperation {
public:
    // The bundle once done; null when it failed to load.
    AssetBundle* Bundle() const { return bundle; }

private:
    friend class AssetBundle;
    AssetBundle* bundle = nullptr;
    std::string path;
};

class AssetBundle {
public:
    // Default: $FARM_SOURCE_DIR/streaming, else "streaming".
    static void SetStreamingAssetsPath(std::string path);
    static const std::string& StreamingAssetsPath();

    // `path` is a file in the streaming folder (the folder, "/", a name from data);
    // the file is read on the next frame.
    static std::shared_ptr<AssetBundleRequest> LoadFromFileAsync(const std::string& path);

    const std::string& Name() const { return name; }
    const std::vector<std::string>& GetAllScenePaths() const { return scenePaths; }
    // Forgets the bundle: its scenes can no longer be loaded by name.
    void Unload();

    // The file of a scene held by a loaded bundle, or "" when none holds it.
    static std::string SceneFile(std::string_view sceneName);
    static std::vector<AssetBundle*> Loaded();
    static void UnloadAll();

    // One frame of pending bundle loads (SceneManager::Tick calls it).
    static void Tick();

private:
    static void Complete(AssetBundleRequest& request);

    std::string name;
    std::string file;
    std::vector<std::string> scenePaths;
};

}  // namespace engine
