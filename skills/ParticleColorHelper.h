#pragma once
// Tints every part of a multi-part particle effect in an element's colour (1 red,
// 2 blue, 3 green, 4 yellow, 5 purple), keeping each part's own alpha, and plays it.
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/memory/Kept.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"

class ParticleColorHelper : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::KeptList<float> alphaVars;
    glm::vec4 redEffC{0.91f, 0.34f, 0.2f, 1.0f};
    glm::vec4 blueEffC{0.24f, 0.62f, 0.94f, 1.0f};
    glm::vec4 greenEffC{0.25f, 0.85f, 0.22f, 1.0f};
    glm::vec4 yellowEffC{0.91f, 0.8f, 0.25f, 1.0f};
    glm::vec4 purpleEffC{0.76f, 0.32f, 0.9f, 1.0f};
    bool isLoaded = false;
    FIELDS(particles, redEffC, blueEffC, greenEffC, yellowEffC, purpleEffC)

    void Init();
    // Any element outside 1 to 5 neither tints nor plays.
    void RunEffect(int element);
};
