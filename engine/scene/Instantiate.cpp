#include "engine/scene/Instantiate.h"

#include <array>
#include <bit>
#include <functional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/memory/Kept.h"
#include "engine/object/TypeRegistry.h"
#include "engine/object/World.h"
#include "engine/scene/SceneFields.h"

namespace engine {
namespace {

struct CopiedComponent {
    const Component* source;
    Component* copy;
    // The copy's field operations, looked up once for both passes.
    const SceneFieldOps* copyOps = nullptr;
};

// The entry a copy of this type is made from, as a lookup of its name finds it. Once the
// name finds the entry itself it always will (a name is never registered twice), so
// those are kept, in a fixed table that asks the heap for nothing, and the name is not
// looked up again for every copied component.
constexpr size_t kTypeSlots = 1024;  // a power of two, well above the registered types

// A fixed open-addressed table keyed by type, filled once per type: `find` answers a type
// not yet kept, and `keep` says whether that answer holds for good.
template <class Value, class Find, class Keep>
Value KeptForType(std::array<std::pair<const TypeInfo*, Value>, kTypeSlots>& table, const TypeInfo& type,
                  Find find, Keep keep) {
    const size_t start = std::hash<const TypeInfo*>{}(&type) >> 4;
    for (size_t probe = 0; probe < kTypeSlots; ++probe) {
        auto& slot = table[(start + probe) & (kTypeSlots - 1)];
        if (slot.first == &type) return slot.second;
        if (slot.first) continue;
        Value found = find();
        if (keep(found)) slot = {&type, found};
        return found;
    }
    return find();  // full: looked up each time
}

const TypeInfo* CopyType(const TypeInfo& type) {
    static std::array<std::pair<const TypeInfo*, const TypeInfo*>, kTypeSlots> foundByName{};
    return KeptForType(
        foundByName, type, [&type] { return TypeRegistry::Find(type.name); },
        [&type](const TypeInfo* found) { return found == &type; });
}

// A type's field operations live in a node that stays where it is (a later entry for the
// type writes into it), so one found is kept; a type without any is asked again.
const SceneFieldOps* FieldOps(const TypeInfo& type) {
    static std::array<std::pair<const TypeInfo*, const SceneFieldOps*>, kTypeSlots> found{};
    return KeptForType(
        found, type, [&type] { return SceneTypes::Find(type); }, [](const SceneFieldOps* ops) { return ops != nullptr; });
}

// Room for n in a list sized once: the capacity growth one by one would end at, so the
// blocks are of the few sizes the kept memory already holds for such lists.
size_t Room(size_t n) { return n == 0 ? 0 : std::bit_ceil(n); }

// Objects and components of a tree, to size the copy's lists once. A template's
// components are cold: asking for them here lets them come in before the copy reads them.
void CountTree(const SceneObject& source, size_t& objects, size_t& components) {
    ++objects;
    components += source.Components().size();
    for (const auto& c : source.Components()) __builtin_prefetch(c.get());
    for (int i = 0; i < source.ChildCount(); ++i) CountTree(*source.Child(i), objects, components);
}

class Copier {
public:
    explicit Copier(World& world) : world(world) {}

    // Sizes the map and the component list for a copy of the whole of source.
    void Reserve(const SceneObject& source) {
        size_t objects = 0, parts = 0;
        CountTree(source, objects, parts);
        remap.Reserve(Room(objects + parts));
        components.reserve(Room(parts));
    }
    SceneObject* CopyTree(const SceneObject& source, SceneObject* parent);
    void FinishComponents();

private:
    void CopyComponents(const SceneObject& source, SceneObject& copy);

    World& world;
    RefRemap remap;
    std::vector<CopiedComponent, KeptAllocator<CopiedComponent>> components;
};

SceneObject* Copier::CopyTree(const SceneObject& source, SceneObject* parent) {
    // Made under its parent at once: the same place among its siblings as a root moved
    // there, without the search of the scene's roots.
    SceneObject* copy = world.CreateObject(source.Name(), parent, nullptr);
    // Inactive until the whole copy exists, so that no callback sees half of it. Below
    // the copy's inactive top nothing can wake, and each part takes its own state once
    // made, so only the top is switched off now.
    if (copy->ActiveInHierarchy()) copy->SetActive(false);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    copy->SetLocalPosition(source.LocalPosition());
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    copy->ReserveParts(Room(source.Components().size()), Room(static_cast<size_t>(source.ChildCount())));
    remap.Add(&source, copy);
    CopyComponents(source, *copy);
    for (int i = 0; i < source.ChildCount(); ++i) {
        SceneObject* child = CopyTree(*source.Child(i), copy);
        if (child) child->SetActive(source.Child(i)->ActiveSelf());
    }
    return copy;
}

void Copier::CopyComponents(const SceneObject& source, SceneObject& copy) {
    for (const auto& c : source.Components()) {
        const TypeInfo& type = c->Type();
        if (!type.create) {
            Log::Error("Instantiate: component type cannot be copied: " + c->TypeName());
            continue;
        }
        const TypeInfo* made = CopyType(type);
        Component* added = made && made->create ? copy.AddComponent(*made) : copy.AddComponent(type.name);
        if (!added) continue;
        remap.Add(c.get(), added);
        components.push_back({c.get(), added});
    }
}

void Copier::FinishComponents() {
    for (CopiedComponent& c : components) {
        const SceneFieldOps* ops = FieldOps(c.source->Type());
        c.copyOps = &c.copy->Type() == &c.source->Type() ? ops : FieldOps(c.copy->Type());
        // The serialized fields when the type lists them, as a scene file would give them.
        if (ops && ops->copy) {
            ops->copy(*c.copy, *c.source);
            const Behaviour* from = c.source->AsBehaviour();
            if (Behaviour* to = c.copy->AsBehaviour(); to && from) to->SetEnabled(from->IsEnabled());
        } else if (c.source->Type().copyFields) {
            c.source->Type().copyFields(*c.copy, *c.source);
        }
    }
    for (const CopiedComponent& c : components) {
        if (c.copyOps && c.copyOps->remap) c.copyOps->remap(*c.copy, remap);
        c.copy->RemapReferences(remap);
    }
}

SceneObject* Place(const SceneObject* original, SceneObject* parent, const glm::vec3* position,
                   const glm::quat* rotation) {
    if (!original) {
        Log::Error("Instantiate of a null object");
        return nullptr;
    }
    World& world = original->GetWorld();
    Copier copier(world);
    copier.Reserve(*original);
    SceneObject* copy = copier.CopyTree(*original, parent);
    copier.FinishComponents();
    if (position) {
        copy->SetPosition(*position);
        copy->SetRotation(*rotation);
    } else if (!parent) {
        copy->SetPosition(original->Position());
        copy->SetRotation(original->Rotation());
    }
    copy->SetActive(original->ActiveSelf());
    return copy;
}

}  // namespace

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent) {
    return Place(original, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject* original, const glm::vec3& position, const glm::quat& rotation,
                         SceneObject* parent) {
    return Place(original, parent, &position, &rotation);
}

}  // namespace engine
