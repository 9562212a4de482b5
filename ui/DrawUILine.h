#pragma once
// A route drawn as a polyline of UI line pieces through the points of a pattern
// (the children of a pattern object, in order): the paths between map nodes.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"

// One piece of a line, laid between two points.
class LineBetweenObjects : public engine::Behaviour {
public:
    // The end points; object1 has the smaller x.
    glm::vec3 object1{0.0f};
    glm::vec3 object2{0.0f};
    engine::Ref<engine::Image> lineImg;
    engine::Ref<engine::RectTransform> rectTransform;
    bool isLoaded = false;
    FIELDS(lineImg, rectTransform)

    void SetLocation(const glm::vec3& one, const glm::vec3& two, float lineWidth);
};

class DrawUILine : public engine::Behaviour {
public:
    static constexpr int kPieces = 50;

    float lineWidth = 4.0f;
    engine::Ref<engine::SceneObject> linePiece;
    std::vector<engine::Ref<LineBetweenObjects>> lines;
    std::vector<engine::Ref<engine::SceneObject>> patterns;
    bool isLoaded = false;
    FIELDS(lineWidth, linePiece, patterns)

    // Draws pattern `type` through its first `max` points and returns those points.
    std::vector<glm::vec3> DrawLineSet(int type, int max);

private:
    void MakePieces();
};
