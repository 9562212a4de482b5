#pragma once
// One block of ground that refuses a dropped unit, with its cover sprite. The cover
// is invisible until shown, then fades out by one unit of alpha per second.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/scene/SceneFields.h"

class GridMainControl;

class GridMainBlock : public engine::Behaviour {
public:
    void Init(GridMainControl* control);
    void SetCoverActive();
    void SetCoverToggle(bool set);
    void AddHolders(engine::SceneObject* tr);
    void SetButtonRemove(engine::SceneObject* hold);

    void LateUpdate() override;
    void OnMouseDown() override;

    std::vector<engine::Ref<engine::SceneObject>> holders;
    engine::Ref<engine::SpriteRenderer> cover;
    glm::vec4 ogColor{1.0f};
    glm::vec4 colorVar{1.0f};
    engine::Ref<GridMainControl> manager;
    int32_t gridIndex = 0;
    bool isRun = false;

    FIELDS(cover)

private:
    void ApplyColor();
};
