#pragma once
// Touch and mouse state for the current frame. The host (or a test) feeds raw
// events at any time; BeginFrame, at the start of each frame, turns them into
// this frame's touches with phases and the mouse buttons' down and up edges.
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class Platform { Android, IPhone, Desktop };
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    static Platform GetPlatform();
    static void SetPlatform(Platform platform);
    static bool IsMobilePlatform();

    static int TouchCount();
    // Out of range: an error line and a default touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    static glm::vec2 MousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Scroll wheel movement of this frame (y: lines up).
    static glm::vec2 MouseScrollDelta();

    static void FeedMousePosition(glm::vec2 position);
    static void FeedMouseButton(int button, bool down);
    // Adds up until the next frame takes it.
    static void FeedMouseScroll(glm::vec2 delta);
    static void FeedTouchDown(int fingerId, glm::vec2 position);
    static void FeedTouchMove(int fingerId, glm::vec2 position);
    static void FeedTouchUp(int fingerId);
    static void FeedTouchCancel(int fingerId);

    static void BeginFrame();
    static void Reset();
};

}  // namespace engine
