/*
 * Queues scene loads and unloads and carries them out from Tick. A request is checked when it is
 * made, then waits in one shared queue as an Operation whose handle the caller may also hold. Tick
 * reads the files of all waiting loads, but completes at most one operation per call, taken from
 * the front, so the order of requests is kept. A load passes from ReadScene to Activate through
 * the parsed document stored in its Operation.
 */
#include "engine/scene/SceneManager.h"

#include <deque>

#include "engine/files/Files.h"
#include "engine/json/Document.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/World.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"

namespace engine {
namespace {

constexpr float kHeldProgress = 0.9f;

// The hooks belong to the current host, so they run only if the changed world is that host's own.
void SceneChanged(World& world) {
    Host* host = Host::Current();
    if (host && &host->GetWorld() == &world) host->RunSceneChangeHooks();
}

struct Operation {
    enum class Kind { Load, Unload } kind = Kind::Load;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> handle;
    std::unique_ptr<json::Document> document;
    bool read = false;
};

std::deque<Operation>& Queue() {
    static std::deque<Operation> queue;
    return queue;
}

// A bundled scene wins over a resource of the same name. Otherwise "Town" becomes "scenes/Town" in
// the resource store. An empty result means there is no such scene, which is what the callers test
// for.
std::string SceneFilePath(std::string_view name) {
    std::string bundled = AssetBundle::SceneFile(name);
    if (!bundled.empty()) return bundled;
    if (!Files::IsSafeRelativePath(name)) return "";
    std::string path = "scenes/" + std::string(name);
    return Resources::Exists(path) ? *Resources::FilePath(path) : "";
}

// Reads and parses the file: the part of a load that may happen before activation.
bool ReadScene(Operation& op) {
    op.read = true;
    // The path is looked up again here instead of being kept from Enqueue, because bundles may
    // have changed while the load waited.
    std::optional<std::string> text = Files::ReadAllText(SceneFilePath(op.name));
    op.document = std::make_unique<json::Document>();
    if (!text || !op.document->Parse(*text)) {
        Log::Error("Scene '" + op.name + "' couldn't be loaded" + (text ? ": " + op.document->Error() : ""));
        return false;
    }
    op.handle->SetProgress(kHeldProgress);
    return true;
}

void Activate(Operation& op) {
    World& world = *World::Current();
    Scene* scene = world.CreateScene(op.name);
    if (op.mode == LoadSceneMode::Single) {
        // Active first, so that unloading the old active scene leaves no stand-in.
        world.SetActiveScene(scene);
        for (Scene* old : world.Scenes()) {
            if (!old->IsPermanent() && old != scene) world.UnloadScene(old);
        }
    }
    BuiltDocument built = BuildDocument(op.document->Root(), op.name, world, scene);
    // BuildDocument has read all the fields by now, so the document can be released before the
    // created callbacks run.
    op.document.reset();
    built.Activate();
    SceneChanged(world);
    op.handle->Finish(built.ok);
}

void Unload(Operation& op) {
    World& world = *World::Current();
    // Looked up again because earlier operations may have removed the scene. Two unloads of "Town"
    // asked in the same frame are both queued; the first removes it and the second finishes with
    // false.
    Scene* scene = world.FindScene(op.name);
    if (!scene || scene->IsPermanent()) {
        Log::Error("Scene to unload is not loaded: " + op.name);
        return op.handle->Finish(false);
    }
    world.UnloadScene(scene);
    SceneChanged(world);
    op.handle->Finish(true);
}

std::shared_ptr<AsyncOperation> Enqueue(std::string_view name, LoadSceneMode mode) {
    if (!World::Current() || SceneFilePath(name).empty()) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build or a loaded bundle");
        return nullptr;
    }
    Operation op;
    op.name = std::string(name);
    op.mode = mode;
    op.handle = std::make_shared<AsyncOperation>();
    Queue().push_back(std::move(op));
    return Queue().back().handle;
}

}  // namespace

// True means only that the load was queued. A file that turns out not to parse is found later, in
// Tick.
bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) { return Enqueue(name, mode) != nullptr; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Enqueue(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // Only scenes loaded at this moment count. A scene whose load is still queued can't be
    // unloaded yet and gives null.
    if (!GetSceneByName(name)) {
        Log::Error("Scene to unload is not loaded: " + std::string(name));
        return nullptr;
    }
    Operation op;
    op.kind = Operation::Kind::Unload;
    op.name = std::string(name);
    op.handle = std::make_shared<AsyncOperation>();
    Queue().push_back(std::move(op));
    return Queue().back().handle;
}

Scene* SceneManager::GetActiveScene() { return World::Current() ? World::Current()->ActiveScene() : nullptr; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !World::Current()) return false;
    World::Current()->SetActiveScene(scene);
    return true;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    return World::Current() ? World::Current()->FindScene(name) : nullptr;
}

bool SceneManager::SceneExists(std::string_view name) { return !SceneFilePath(name).empty(); }

void SceneManager::Tick() {
    AssetBundle::Tick();
    auto& queue = Queue();
    // Every waiting load reads its file; only the first may activate.
    for (auto it = queue.begin(); it != queue.end();) {
        // The read flag keeps a load that waits for several frames from being parsed again on each
        // of them.
        if (it->kind == Operation::Kind::Load && !it->read && !ReadScene(*it)) {
            it->handle->Finish(false);
            it = queue.erase(it);
        } else {
            ++it;
        }
    }
    if (queue.empty() || !World::Current()) return;
    // A held load at the front also holds back everything queued behind it, unloads included,
    // until its activation is allowed.
    if (queue.front().kind == Operation::Kind::Load && !queue.front().handle->AllowSceneActivation()) return;
    // Out of the queue first: completion callbacks may queue further loads.
    Operation head = std::move(queue.front());
    queue.pop_front();
    if (head.kind == Operation::Kind::Unload) Unload(head);
    else Activate(head);
}

// The operations are dropped without Finish being called on their handles, so code that still
// holds one gets no result from here.
void SceneManager::Reset() { Queue().clear(); }

}  // namespace engine
