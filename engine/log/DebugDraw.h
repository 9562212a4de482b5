#pragma once
// Debug lines and rays. Nothing is drawn headless: each request is kept with its
// colour and duration so that tests and tools can read what the game asked to show.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct DebugLine {
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};  // a ray's end is start plus its direction
    glm::vec4 colour{1.0f};
    float duration = 0.0f;
    bool depthTest = true;
    bool isRay = false;
};

class DebugDraw {
public:
    static void Line(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour, float duration,
                     bool depthTest);
    static void Ray(const glm::vec3& start, const glm::vec3& direction, const glm::vec4& colour, float duration,
                    bool depthTest);
    static const std::vector<DebugLine>& Lines();
    static void Clear();
};

}  // namespace engine
