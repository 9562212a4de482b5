/*
 * Loads JSON files that list scene paths and turns a scene name into the file that holds it.
 * LoadFromFileAsync only queues a request; Tick later passes it to Complete, which checks the
 * path, reads the file and moves the new bundle into the shared state. SceneFile then searches the
 * loaded bundles in load order. That state owns the bundles, so pointers from a request or from
 * Loaded last only until the bundle is unloaded.
 */
#include "engine/scene/AssetBundle.h"

#include <algorithm>
#include <cstdlib>

#include "engine/files/Files.h"
#include "engine/json/Fields.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct BundleFile {
    std::string name;
    std::vector<std::string> scenes;
    FIELDS(name, scenes)
};

struct BundleState {
    std::string root;
    std::vector<std::unique_ptr<AssetBundle>> loaded;
    std::vector<std::shared_ptr<AssetBundleRequest>> pending;
};

BundleState& State() {
    static BundleState state;
    return state;
}

constexpr std::string_view kSceneExtension = ".json";

// "scenes/Zone_101.json" gives "Zone_101"; a file called just ".json" keeps its whole name. The
// result is a view into path and must not outlive it.
std::string_view SceneNameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (file.size() > kSceneExtension.size() && file.substr(file.size() - kSceneExtension.size()) == kSceneExtension)
        file.remove_suffix(kSceneExtension.size());
    return file;
}

// The part of `path` below the streaming folder, when it is a safe one.
std::string RelativeToStreaming(const std::string& path) {
    // The slash keeps sibling folders out: with the root "streaming", "streaming/zones" gives
    // "zones" but "streaming2/zones" does not match.
    std::string root = AssetBundle::StreamingAssetsPath() + "/";
    if (path.compare(0, root.size(), root) != 0) return "";
    std::string rest = path.substr(root.size());
    return Files::IsSafeRelativePath(rest) ? rest : "";
}

}  // namespace

void AssetBundle::SetStreamingAssetsPath(std::string path) { State().root = std::move(path); }

const std::string& AssetBundle::StreamingAssetsPath() {
    std::string& root = State().root;
    // Worked out on first use and then kept, so a later change of the environment variable has no
    // effect.
    if (root.empty()) {
        const char* source = std::getenv("FARM_SOURCE_DIR");
        root = source && *source ? std::string(source) + "/streaming" : "streaming";
    }
    return root;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleRequest>();
    request->path = path;
    State().pending.push_back(request);
    return request;
}

void AssetBundle::Complete(AssetBundleRequest& request) {
    std::string relative = RelativeToStreaming(request.path);
    if (relative.empty()) {
        Log::Error("Asset bundle path refused: \"" + request.path + "\"");
        return request.Finish(false);
    }
    std::optional<std::string> text = Files::ReadAllText(request.path);
    BundleFile contents;
    json::ReadResult result;
    if (text) result = json::Read(*text, contents);
    if (!text || !result) {
        Log::Error("Asset bundle cannot be loaded: " + request.path + (text ? ": " + result.error : ""));
        return request.Finish(false);
    }
    auto bundle = std::make_unique<AssetBundle>();
    bundle->file = request.path;
    bundle->name = contents.name.empty() ? relative : contents.name;
    // Names are unique among loaded bundles, so loading the same file twice fails the second time.
    for (const AssetBundle* other : Loaded()) {
        if (other->name == bundle->name) {
            Log::Error("Asset bundle already loaded: " + bundle->name);
            return request.Finish(false);
        }
    }
    for (std::string& scene : contents.scenes) {
        if (Files::IsSafeRelativePath(scene)) bundle->scenePaths.push_back(std::move(scene));
        else Log::Error("Asset bundle " + bundle->name + ": scene path refused: \"" + scene + "\"");
    }
    request.bundle = bundle.get();
    // Stored before Finish, which runs the callbacks: they can already find this bundle's scenes.
    // Moving the unique_ptr leaves the address in request.bundle unchanged.
    State().loaded.push_back(std::move(bundle));
    request.Finish(true);
}

void AssetBundle::Tick() {
    std::vector<std::shared_ptr<AssetBundleRequest>> due;
    // A callback run by Complete may queue another load. The swap sends it to the next Tick and
    // keeps the loop's vector from changing underneath it.
    due.swap(State().pending);
    for (auto& request : due) Complete(*request);
}

void AssetBundle::Unload() {
    auto& loaded = State().loaded;
    auto it = std::find_if(loaded.begin(), loaded.end(), [this](const auto& b) { return b.get() == this; });
    // The erase destroys this object, so no member may be touched afterwards.
    if (it != loaded.end()) loaded.erase(it);
}

std::string AssetBundle::SceneFile(std::string_view sceneName) {
    for (const auto& bundle : State().loaded) {
        for (const std::string& path : bundle->scenePaths) {
            // When two bundles hold scenes of the same name, the one loaded first wins.
            if (SceneNameOf(path) == sceneName) return StreamingAssetsPath() + "/" + path;
        }
    }
    return "";
}

std::vector<AssetBundle*> AssetBundle::Loaded() {
    std::vector<AssetBundle*> out;
    for (const auto& bundle : State().loaded) out.push_back(bundle.get());
    return out;
}

void AssetBundle::UnloadAll() {
    State().loaded.clear();
    State().pending.clear();
}

}  // namespace engine
