#pragma once
// The enemy strip of a stage: up to four faces with their elements, the first one a
// named boss or a goal, whose face is then enlarged.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class StageEnemyInfo : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> faces;
    std::vector<engine::Ref<engine::Image>> elements;
    // Shown when the stage's enemies are drawn at random.
    engine::Ref<engine::SceneObject> rndTag;
    glm::vec2 oriSize{0.0f};
    bool isLoaded = false;

    FIELDS(faces, elements, rndTag, oriSize)

    void ResetEnemyInfo(int zid);
    void SetNamedFrame(bool named);
};
