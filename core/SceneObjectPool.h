#pragma once
// A pool of companion bodies copied from the body template of one companion:
// bodies are switched on when taken and off when returned.
#include <cstdint>

#include "core/ObjectPool.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"

class SceneObjectPool : public ObjectPool<engine::Ref<engine::SceneObject>> {
public:
    void Init(int count, int32_t index, engine::SceneObject* parent, bool isSetOne);
    engine::Ref<engine::SceneObject> Pop() override;
    void Push(engine::Ref<engine::SceneObject> object) override;

    int32_t GetIndex() const { return index; }
    void SetIndex(int32_t value) { index = value; }
    engine::SceneObject* GetParent() const { return parent.Get(); }
    void SetParent(engine::SceneObject* value) { parent = value; }
    bool GetIsSetOne() const { return isSetOne; }
    void SetIsSetOne(bool value) { isSetOne = value; }

private:
    engine::Ref<engine::SceneObject> CreateBody() const;

    int32_t index = 0;
    engine::Ref<engine::SceneObject> parent;
    bool isSetOne = false;
};
