#pragma once
// The battle scene's pool of floating-number blocks; the first one to wake becomes
// `instance`. Blocks are made up front and more when none is free; they are never
// destroyed while the scene lives.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"

class ObjectManager : public engine::Behaviour {
public:
    static inline engine::Ref<ObjectManager> instance;

    engine::Ref<engine::SceneObject> damageBlock;
    int32_t initDamBlock = 80;
    std::vector<engine::Ref<engine::SceneObject>> dBlocks;
    FIELDS(damageBlock, initDamBlock)

    void Awake() override;
    void MakeDamBlock();
    void ShowDamagePosition(glm::vec3 pos, int32_t dam, int32_t status);

private:
    engine::SceneObject* MakeBlock();
};
