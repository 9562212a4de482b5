/*
 * Line and Ray each turn a request into one record and append it to a single shared list, which
 * Lines exposes and Clear empties.
 */
#include "engine/log/DebugDraw.h"

namespace engine {
namespace {

// Bounded, so a game that draws every frame cannot grow it without end.
constexpr size_t kMaxLines = 4096;

std::vector<DebugLine>& Store() {
    static std::vector<DebugLine> lines;
    return lines;
}

void Keep(const DebugLine& line) {
    std::vector<DebugLine>& lines = Store();
    // The list runs oldest first, so request 4097 pushes out the first one and the size stays at
    // the limit.
    if (lines.size() >= kMaxLines) lines.erase(lines.begin());
    lines.push_back(line);
}

}  // namespace

void DebugDraw::Line(const glm::vec3& start, const glm::vec3& end, const glm::vec4& colour, float duration,
                     bool depthTest) {
    Keep(DebugLine{start, end, colour, duration, depthTest, false});
}

void DebugDraw::Ray(const glm::vec3& start, const glm::vec3& direction, const glm::vec4& colour, float duration,
                    bool depthTest) {
    Keep(DebugLine{start, start + direction, colour, duration, depthTest, true});
}

// The live list, not a copy: later requests or a Clear change what the caller holds.
const std::vector<DebugLine>& DebugDraw::Lines() { return Store(); }
void DebugDraw::Clear() { Store().clear(); }

}  // namespace engine
