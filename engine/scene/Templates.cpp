/*
 * Loads template files and keeps one built original for each path. Load looks in the cache first;
 * on a miss, Build parses the file, builds it into the permanent scene and moves its first root
 * under an inactive holder object. The holder also ties the cache to one world: when it is gone or
 * belongs to another world, the cached entries are dropped.
 */
#include "engine/scene/Templates.h"

#include <map>
#include <string>

#include "engine/json/Document.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"

namespace engine {
namespace {

struct TemplateCache {
    Ref<SceneObject> holder;
    struct Entry {
        Ref<SceneObject> object;
        // Handle count right after loading: the engine's own holds and the cache's.
        uint32_t baseRefs = 0;
    };
    std::map<std::string, Entry, std::less<>> loaded;
};

TemplateCache& Cache() {
    static TemplateCache cache;
    return cache;
}

// The holder of the current world; a new world starts a new cache.
SceneObject* Holder(World& world) {
    TemplateCache& cache = Cache();
    SceneObject* holder = cache.holder.Get();
    if (holder && &holder->GetWorld() == &world) return holder;
    cache.loaded.clear();
    holder = world.CreateObject("Templates", nullptr, &world.PermanentScene());
    holder->SetActive(false);
    cache.holder = holder;
    return holder;
}

SceneObject* Build(std::string_view path, World& world) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return nullptr;
    json::Document document;
    if (!document.Parse(*text)) {
        Log::Error("Template " + std::string(path) + " is broken: " + document.Error());
        return nullptr;
    }
    SceneObject* holder = Holder(world);
    BuiltDocument built = BuildDocument(document.Root(), path, world, &world.PermanentScene());
    if (built.roots.empty()) {
        Log::Error("Template " + std::string(path) + " has no object");
        return nullptr;
    }
    for (size_t i = 0; i < built.roots.size(); ++i) {
        // The root goes under the inactive holder before its own active flag is set below. In the
        // other order an active template would wake its components.
        built.roots[i]->SetParent(holder, false);
        if (i > 0) world.DestroyNow(built.roots[i]);
    }
    if (built.roots.size() > 1) Log::Warning("Template " + std::string(path) + " has several roots; the first is used");
    built.roots[0]->SetActive(built.rootActive[0]);
    return built.roots[0];
}

}  // namespace

SceneObject* Templates::Load(std::string_view path) {
    World* world = World::Current();
    if (!world) {
        Log::Error("Template load without a world: " + std::string(path));
        return nullptr;
    }
    // Called for its effect on the cache: entries left from another world must be gone before the
    // lookup.
    Holder(*world);
    auto& loaded = Cache().loaded;
    auto it = loaded.find(path);
    if (it != loaded.end() && it->second.object) return it->second.object.Get();
    SceneObject* made = Build(path, *world);
    if (made) {
        TemplateCache::Entry& entry = loaded[std::string(path)];
        entry.object = made;
        // Read after entry.object is assigned, so that the cache's own Ref is counted. If the
        // count is 2 here, UnloadUnused drops the template at 2 and keeps it at 3, when someone
        // else holds a Ref.
        entry.baseRefs = made->Handle()->refs;
    }
    return made;
}

int Templates::UnloadUnused() {
    int count = 0;
    auto& loaded = Cache().loaded;
    for (auto it = loaded.begin(); it != loaded.end();) {
        SceneObject* object = it->second.object.Get();
        // An entry whose object is already gone is removed and counted too.
        if (!object || object->Handle()->refs <= it->second.baseRefs) {
            if (object) object->GetWorld().DestroyNow(object);
            it = loaded.erase(it);
            ++count;
        } else {
            ++it;
        }
    }
    return count;
}

void Templates::UnloadAll() {
    TemplateCache& cache = Cache();
    // Destroys the holder with the templates under it, whether or not they are still referenced.
    if (SceneObject* holder = cache.holder.Get()) holder->GetWorld().DestroyNow(holder);
    cache.loaded.clear();
    cache.holder = nullptr;
}

}  // namespace engine
