/*
 * Turns one JSON document into live scene objects in passes, because a parent or reference may
 * name something that stands later in the document. Objects are first created inactive and indexed
 * by id, then linked to parents, then given components, and only after that are component fields
 * read, when each target that could be built exists. A bad entry is logged and skipped, while an
 * unusable document or scene stops the build before anything is created. Children get their active
 * flags at the end, but roots stay inactive until BuiltDocument::Activate, so the caller decides
 * when the hierarchy wakes.
 */
#include "engine/scene/SceneFile.h"

#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneFields.h"

namespace engine {
namespace {

// Compares addresses only and does not look inside the scene, so a pointer to a scene that is no
// longer loaded can be passed. Null gives false.
bool IsSceneOf(const World& world, const Scene* scene) {
    if (!scene) return false;
    for (Scene* loaded : world.Scenes()) {
        if (loaded == scene) return true;
    }
    return false;
}

struct TransformEntry {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    FIELDS(position, rotation, scale)
};

// An object with id 0 is built normally but enters neither index, so it cannot be named as a
// parent or by a {"ref": id}. Its components are not listed here; CreateObjects takes them raw
// from the same value.
struct ObjectEntry {
    int64_t id = 0;
    std::string name = "New Object";
    std::string tag = "Untagged";
    int32_t layer = 0;
    bool active = true;
    int64_t parent = 0;
    TransformEntry transform;
    FIELDS(id, name, tag, layer, active, parent, transform)
};

struct ComponentEntry {
    std::string type;
    int64_t id = 0;
    bool enabled = true;
    FIELDS(type, id, enabled)
};

struct Built {
    SceneObject* object = nullptr;
    ObjectEntry entry;
    json::Value components;
};

// Where the component stands in the document, spelled only for an error line.
struct PendingFields {
    Component* component;
    json::Value fields;
    // Points into Builder::built, so that vector must not grow once AddComponents has begun.
    const Built* owner;
    size_t index;
    json::Value entry;
};

// Object ids of one document to their place in the build list, in one block sized once
// for the document's objects (an id is never 0: 0 marks an empty slot).
class IdPlaces {
public:
    static constexpr size_t kNone = SIZE_MAX;

    // A power of two lets the mask in Find and Add wrap the index, and at least half the slots
    // stay empty, so probing always ends: 3 objects give bit_ceil(8) = 8 slots.
    void Reserve(size_t count) { slots.assign(std::bit_ceil(count * 2 + 2), {0, kNone}); }
    size_t Find(int64_t id) const {
        if (slots.empty()) return kNone;
        for (size_t i = Start(id);; i = (i + 1) & (slots.size() - 1)) {
            if (slots[i].first == id) return slots[i].second;
            if (slots[i].first == 0) return kNone;
        }
    }
    // Only for an id not in yet, and at most the reserved count.
    void Add(int64_t id, size_t place) {
        size_t i = Start(id);
        while (slots[i].first != 0) i = (i + 1) & (slots.size() - 1);
        slots[i] = {id, place};
    }

private:
    size_t Start(int64_t id) const {
        return static_cast<size_t>(static_cast<uint64_t>(id) * 0x9E3779B97F4A7C15ull >> 32) & (slots.size() - 1);
    }
    std::vector<std::pair<int64_t, size_t>> slots;
};

// Gives for example "Spawner.components[0]"; the index is the position in the file, counting
// entries that failed.
std::string Where(const Built& b, size_t index) { return b.entry.name + ".components[" + std::to_string(index) + "]"; }

std::string PendingWhere(const PendingFields& p) {
    ComponentEntry entry;
    (void)json::ReadFrom(p.entry, entry);  // read once already, when the component was added
    return Where(*p.owner, p.index) + " (" + entry.type + ")";
}

class Builder {
public:
    Builder(std::string_view source, World& world, Scene* scene) : source(source), world(world), scene(scene) {}

    BuiltDocument Run(json::Value document);

private:
    void Error(const std::string& text) { Log::Error("Scene file " + std::string(source) + ": " + text); }
    void CreateObjects(json::Value objects);
    void LinkParents(BuiltDocument& out);
    bool ParentChainLoops(const Built& start) const;
    void AddComponents(Built& built);
    void StartDisabled(Component& component, const std::string& where);
    void ReadFields();

    std::string_view source;
    World& world;
    Scene* scene;
    std::vector<Built> built;
    // Holds objects only, while refs also holds components, so a parent that names a component's
    // id counts as unknown.
    IdPlaces byId;
    DocumentRefs refs;
    std::vector<PendingFields> pending;
};

BuiltDocument Builder::Run(json::Value document) {
    BuiltDocument out;
    json::Value objects = document.Find("objects");
    if (!document.IsObject() || !objects.IsArray()) {
        Error("no \"objects\" array");
        return out;
    }
    if (!scene) scene = world.ActiveScene();
    // Also catches a null left by ActiveScene when the caller gave no scene.
    if (!IsSceneOf(world, scene)) {
        Error("no loaded scene to build into");
        return out;
    }
    built.reserve(objects.Size());
    byId.Reserve(objects.Size());
    CreateObjects(objects);
    LinkParents(out);
    size_t components = 0;
    for (const Built& b : built) components += b.components.Size();
    pending.reserve(components);
    for (Built& b : built) AddComponents(b);
    ReadFields();
    for (Built& b : built) {
        // Waits until fields are read. Nothing wakes here, since the root above is still inactive;
        // root flags travel in rootActive instead.
        if (b.object->Parent()) b.object->SetActive(b.entry.active);
    }
    // Means the document and scene were usable; single entries may still have been logged and
    // skipped.
    out.ok = true;
    return out;
}

void Builder::CreateObjects(json::Value objects) {
    size_t index = 0;
    for (json::Value value : objects.Elements()) {
        Built b;
        json::ReadResult result = json::ReadFrom(value, b.entry);
        if (!result) {
            Error("objects[" + std::to_string(index++) + "]: " + result.error);
            continue;
        }
        ++index;
        // Checked before the object is created, so a duplicate leaves nothing behind and the first
        // holder keeps the id, including for children that name it.
        if (b.entry.id != 0 && byId.Find(b.entry.id) != IdPlaces::kNone) {
            Error("object id " + std::to_string(b.entry.id) + " used twice; " + b.entry.name + " skipped");
            continue;
        }
        b.object = world.CreateObject(b.entry.name, nullptr, scene);
        // Nothing may wake before the whole document is in place.
        b.object->SetActive(false);
        b.object->SetTag(b.entry.tag);
        b.object->SetLayer(b.entry.layer);
        b.components = value.Find("components");
        if (b.entry.id != 0) {
            // The size before push_back is the index this entry is about to get.
            byId.Add(b.entry.id, built.size());
            refs.Add(b.entry.id, b.object);
        }
        built.push_back(std::move(b));
    }
}

// Follows the ids in the file, not the links made so far, so the answer does not depend on link
// order. With 1 under 2 and 2 under 1, starting at 1 returns to 1. With 3 under 1 as well,
// starting at 3 never meets 3, so the step limit ends the walk with a nonzero id and 3 counts as
// looping too. An unknown id ends the chain without a loop.
bool Builder::ParentChainLoops(const Built& start) const {
    int64_t id = start.entry.parent;
    for (size_t steps = 0; id != 0 && steps <= built.size(); ++steps) {
        if (id == start.entry.id) return true;
        const size_t at = byId.Find(id);
        if (at == IdPlaces::kNone) return false;
        id = built[at].entry.parent;
    }
    return id != 0;
}

void Builder::LinkParents(BuiltDocument& out) {
    for (Built& b : built) {
        SceneObject* parent = nullptr;
        if (b.entry.parent != 0) {
            const size_t at = byId.Find(b.entry.parent);
            if (at == IdPlaces::kNone) {
                Error(b.entry.name + ": unknown parent " + std::to_string(b.entry.parent));
            } else if (ParentChainLoops(b)) {
                Error(b.entry.name + ": parent chain loops");
            } else {
                parent = built[at].object;
            }
        }
        // Linked before the transform is set, because the file's values are local to the parent.
        // An object whose parent was rejected becomes a root with those same values.
        if (parent) b.object->SetParent(parent, false);
        b.object->SetLocalPosition(b.entry.transform.position);
        b.object->SetLocalEulerAngles(b.entry.transform.rotation);
        b.object->SetLocalScale(b.entry.transform.scale);
        if (!parent) {
            out.roots.push_back(b.object);
            out.rootActive.push_back(b.entry.active);
            refs.AddRoot(b.object);
        }
    }
}

void Builder::AddComponents(Built& b) {
    size_t index = 0;
    for (json::Value value : b.components.Elements()) {
        const size_t at = index++;
        ComponentEntry entry;
        json::ReadResult result = json::ReadFrom(value, entry);
        if (!result) {
            Error(Where(b, at) + ": " + result.error);
            continue;
        }
        Component* component = b.object->AddComponent(entry.type);
        if (!component) {
            Error(Where(b, at) + ": cannot add component type \"" + entry.type + "\"");
            continue;
        }
        if (!entry.enabled) StartDisabled(*component, Where(b, at));
        if (entry.id != 0) {
            // Unlike a duplicate object, the component stays; only its id is dropped, and
            // references reach whichever object or component registered it first.
            if (refs.Find(entry.id)) Error(Where(b, at) + ": id " + std::to_string(entry.id) + " used twice");
            else refs.Add(entry.id, component);
        }
        json::Value fields = value.Find("fields");
        // Reading is put off because a field may refer to a component that has not been added yet.
        if (fields) pending.push_back({component, fields, &b, at, value});
    }
}

// The object is still inactive, so a disabled behaviour wakes with it later but is
// never enabled.
void Builder::StartDisabled(Component& component, const std::string& where) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->SetEnabled(false);
    } else {
        Error(where + ": only a behaviour can start disabled; \"" + component.TypeName() + "\" stays on");
    }
}

void Builder::ReadFields() {
    // Ref fields look up their ids through DocumentRefs::Current, so the scope must cover every
    // read below.
    DocumentRefs::Scope scope(refs);
    for (PendingFields& p : pending) {
        const SceneFieldOps* ops = SceneTypes::Find(p.component->Type());
        if (!ops || !ops->read) {
            // An empty "fields" on a type without serialized fields passes silently.
            if (p.fields.Size() > 0) Error(PendingWhere(p) + ": the type has no serialized fields");
            continue;
        }
        std::string error;
        if (!ops->read(*p.component, p.fields, error)) Error(PendingWhere(p) + ": " + error);
    }
}

}  // namespace

void BuiltDocument::Activate() const {
    // Created callbacks of an earlier root can run while later roots are still inactive.
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->SetActive(rootActive[i]);
}

BuiltDocument BuildDocument(json::Value document, std::string_view source, World& world, Scene* scene) {
    // A new Builder for each call keeps ids private to one document, so two documents may use the
    // same ids.
    Builder builder(source, world, scene);
    return builder.Run(document);
}

}  // namespace engine
