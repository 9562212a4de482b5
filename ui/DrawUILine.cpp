/*
 * Draws a route by stretching pooled image pieces between neighbouring points. DrawLineSet makes
 * the pool on its first call, gives each needed piece a pair of points through SetLocation and
 * hides the rest, so a shorter route leaves nothing of a longer one behind. The same points are
 * returned to the caller.
 */
#include "ui/DrawUILine.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "core/DebugUtil.h"
#include "engine/scene/Instantiate.h"

// Centres the piece between the points, makes it as long as their distance and turns it. From (0,
// 0) to (30, 40) it sits at (15, 20), is 50 long and is turned about 53 degrees.
void LineBetweenObjects::SetLocation(const glm::vec3& one, const glm::vec3& two, float lineWidth) {
    if (!isLoaded) {
        isLoaded = true;
        if (!lineImg) lineImg = Owner()->GetComponent<engine::Image>();
        if (!rectTransform) rectTransform = Owner()->GetComponent<engine::RectTransform>();
    }
    // Ordering by x keeps dx at 0 or above, so the angle stays within -90 to 90 degrees whichever
    // way the points are passed.
    object1 = one.x <= two.x ? one : two;
    object2 = one.x <= two.x ? two : one;
    Owner()->SetLocalPosition((object1 + object2) * 0.5f);
    if (rectTransform) rectTransform->size = glm::vec2(glm::distance(object1, object2), lineWidth);
    const float dx = object2.x - object1.x;
    // Same x: a vertical piece (the slope would divide by zero).
    const float angle = dx == 0.0f ? 90.0f : std::atan((object2.y - object1.y) / dx) * 180.0f / glm::pi<float>();
    Owner()->SetLocalEulerAngles(glm::vec3(0.0f, 0.0f, angle));
}

void DrawUILine::MakePieces() {
    // Set even if the template is missing, so the pool is tried only once; routes then return
    // points but draw nothing.
    isLoaded = true;
    if (!linePiece) {
        DebugUtil::LogError("DrawUILine: no line piece template");
        return;
    }
    for (int i = 0; i < kPieces; ++i) {
        engine::SceneObject* piece = engine::Instantiate(linePiece.Get(), Owner());
        if (!piece) continue;
        piece->SetActive(false);
        LineBetweenObjects* line = piece->GetComponent<LineBetweenObjects>();
        if (!line) line = piece->AddComponent<LineBetweenObjects>();
        lines.emplace_back(line);
    }
}

std::vector<glm::vec3> DrawUILine::DrawLineSet(int type, int max) {
    if (!isLoaded) MakePieces();
    // The result always has `max` entries, or none for a negative `max`; entries the pattern can't
    // fill keep their initial value.
    std::vector<glm::vec3> points(static_cast<size_t>(std::max(max, 0)));
    if (type < 0 || type >= static_cast<int>(patterns.size()) || !patterns[static_cast<size_t>(type)]) {
        DebugUtil::LogError(DebugUtil::Format("DrawUILine: no route pattern {0}", type));
        return points;
    }
    const engine::SceneObject* pattern = patterns[static_cast<size_t>(type)].Get();
    // A route asking for more points than its pattern holds draws what the pattern has.
    const int last = std::min({max, pattern->ChildCount(), kPieces + 1}) - 1;
    if (last < max - 1) DebugUtil::LogError(DebugUtil::Format("DrawUILine: pattern {0} has {1} points, {2} asked", type, pattern->ChildCount(), max));
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        LineBetweenObjects* line = lines[static_cast<size_t>(i)].Get();
        if (!line) continue;
        const bool shown = i < last;
        if (shown) line->SetLocation(pattern->Child(i)->Position(), pattern->Child(i + 1)->Position(), lineWidth);
        line->Owner()->SetActive(shown);
    }
    for (int i = 0; i <= last; ++i) points[static_cast<size_t>(i)] = pattern->Child(i)->Position();
    return points;
}
