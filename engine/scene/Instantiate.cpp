/*
 * Copies an object tree in two stages. CopyTree first creates the objects and bare components,
 * recording each original and its copy in the remap table; FinishComponents then fills in the
 * fields and redirects references. Place runs both, sets the final transform and switches the root
 * on last, so the copy becomes active only when it is complete.
 */
#include "engine/scene/Instantiate.h"

#include <vector>

#include "engine/log/Log.h"
#include "engine/memory/Kept.h"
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

// Serves one copy: CopyTree must have finished for the whole tree before FinishComponents runs,
// since the remap table is complete only then.
class Copier {
public:
    explicit Copier(World& world) : world(world) {}

    SceneObject* CopyTree(const SceneObject& source, SceneObject* parent);
    void FinishComponents();

private:
    void CopyComponents(const SceneObject& source, SceneObject& copy);

    World& world;
    RefRemap remap;
    std::vector<CopiedComponent, KeptAllocator<CopiedComponent>> components;
};

SceneObject* Copier::CopyTree(const SceneObject& source, SceneObject* parent) {
    SceneObject* copy = world.CreateObject(source.Name(), nullptr, nullptr);
    // Inactive until the whole copy exists, so that no callback sees half of it.
    copy->SetActive(false);
    // False fits the lines below, which write the local transform themselves.
    if (parent) copy->SetParent(parent, false);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    copy->SetLocalPosition(source.LocalPosition());
    copy->SetLocalRotation(source.LocalRotation());
    copy->SetLocalScale(source.LocalScale());
    remap.Add(&source, copy);
    CopyComponents(source, *copy);
    for (int i = 0; i < source.ChildCount(); ++i) {
        SceneObject* child = CopyTree(*source.Child(i), copy);
        // The child's own flag can be restored already, because the root above it is still
        // inactive.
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
        // Added by type name, with fields still unset. A component that could not be made gets no
        // remap entry and is left out of both later passes.
        Component* made = copy.AddComponent(type.name);
        if (!made) continue;
        remap.Add(c.get(), made);
        components.push_back({c.get(), made});
    }
}

void Copier::FinishComponents() {
    for (CopiedComponent& c : components) {
        const SceneFieldOps* ops = SceneTypes::Find(c.source->Type());
        // Adding by name may yield another type than the source's, in which case the copy needs
        // its own operations for the remap pass.
        c.copyOps = &c.copy->Type() == &c.source->Type() ? ops : SceneTypes::Find(c.copy->Type());
        // The serialized fields when the type lists them, as a scene file would give them.
        if (ops && ops->copy) {
            ops->copy(*c.copy, *c.source);
            auto* from = dynamic_cast<const Behaviour*>(c.source);
            // The enabled flag is carried over separately from the listed fields.
            if (auto* to = dynamic_cast<Behaviour*>(c.copy); to && from) to->SetEnabled(from->IsEnabled());
        } else if (c.source->Type().copyFields) {
            c.source->Type().copyFields(*c.copy, *c.source);
        }
    }
    // A second pass, because the copied fields still hold the source's references. Both the type's
    // listed fields and the component's own RemapReferences get the table.
    for (const CopiedComponent& c : components) {
        if (c.copyOps && c.copyOps->remap) c.copyOps->remap(*c.copy, remap);
        c.copy->RemapReferences(remap);
    }
}

// A position must come with a rotation: only position is tested before both are dereferenced.
SceneObject* Place(const SceneObject* original, SceneObject* parent, const glm::vec3* position,
                   const glm::quat* rotation) {
    if (!original) {
        Log::Error("Instantiate of a null object");
        return nullptr;
    }
    World& world = original->GetWorld();
    Copier copier(world);
    SceneObject* copy = copier.CopyTree(*original, parent);
    copier.FinishComponents();
    if (position) {
        copy->SetPosition(*position);
        copy->SetRotation(*rotation);
    } else if (!parent) {
        // CopyTree copied local values, which are wrong for a root if the original has a parent.
        // With unrotated, unscaled parents, a local x of 1 under a parent at 10 must become 11.
        copy->SetPosition(original->Position());
        copy->SetRotation(original->Rotation());
    }
    // This comes last, and uses the original's own flag, so a copy of an inactive object stays
    // inactive.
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
