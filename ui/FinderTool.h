#pragma once
// A screen-space marker that follows a world object; when the object is off screen
// the marker sticks to the nearest edge with its arrow turned toward the object.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class FinderTool : public engine::Behaviour {
public:
    enum class FinderImage : int32_t { New = 0, Yell = 1, Quest = 2, Upgrade = 3, Check = 4 };

    engine::Ref<engine::Image> finderImg;
    engine::Ref<engine::SceneObject> guide;
    bool isShow = false;
    glm::vec2 finderPos{0.0f};
    glm::vec2 guidePos{0.0f};
    engine::Ref<engine::SceneObject> target;
    glm::vec3 offsetY{0.0f};
    float safeSize = 0.0f;
    float boundaryX = 0.0f;
    float boundaryY = 0.0f;
    // Show the marker only while the target is off screen.
    bool isOutGuide = false;
    bool isOut = false;
    FIELDS(finderImg, guide, target, offsetY, safeSize, boundaryX, boundaryY, isOutGuide)

    void InitFinder(engine::SceneObject* tr, float offset, FinderImage fImage, bool isBig);
    void ChangeFinderImage(FinderImage fImage);
    void SetIsOutGuide() { isOutGuide = true; }

    void LateUpdate() override;
};
