/*
 * Adds switching on and off to the base pool and supplies its create and destroy callbacks.
 */
#include "core/SceneObjectPool.h"

#include "core/GameInstance.h"
#include "core/ResourceManager.h"
#include "engine/nav/NavJoinHold.h"
#include "engine/object/World.h"
#include "engine/scene/Instantiate.h"

void SceneObjectPool::Init(int count, int32_t newIndex, engine::SceneObject* newParent, bool setOne) {
    // The base Init drops an old stack without destroying its bodies, so they are destroyed here
    // first.
    Destroy();
    index = newIndex;
    parent = newParent;
    isSetOne = setOne;
    // The fields are set by now because this call makes the first bodies at once. The callback
    // keeps this pointer, so the pool must stay at its address.
    ObjectPool::Init(
        count, [this] { return CreateBody(); },
        [](engine::Ref<engine::SceneObject> body) { engine::Destroy(body.Get()); });
}

engine::Ref<engine::SceneObject> SceneObjectPool::Pop() {
    engine::Ref<engine::SceneObject> body = ObjectPool::Pop();
    // Someone else may have destroyed a pooled body; it reads null here.
    if (!body || body->DestroyPending()) return nullptr;
    body->SetActive(true);
    return body;
}

void SceneObjectPool::Push(engine::Ref<engine::SceneObject> object) {
    if (object) object->SetActive(false);
    ObjectPool::Push(object);
}

engine::Ref<engine::SceneObject> SceneObjectPool::CreateBody() const {
    ResourceManager* resources = GameInstance::ResourceManager();
    // Looked up for each body, so one made later uses the template cached at that moment.
    engine::SceneObject* source = resources ? resources->GetCompanionResource(index) : nullptr;
    if (!source) return nullptr;
    engine::NavJoinHold hold(source->GetWorld());  // a pooled body joins the crowd when taken out
    engine::SceneObject* body = engine::Instantiate(source, source->Position(), source->Rotation());
    if (parent) body->SetParent(parent.Get(), true);
    // Comes after the parenting, since local values are relative to the parent.
    if (isSetOne) {
        body->SetLocalPosition(glm::vec3(0.0f));
        body->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        body->SetLocalScale(glm::vec3(1.0f));
    }
    body->SetActive(false);
    return body;
}
