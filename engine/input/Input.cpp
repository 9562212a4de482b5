/*
 * Gathers raw touch and mouse events as they come and turns them into a picture that stays fixed
 * for a frame. The Feed methods write to the finger list and the fed and "since" fields;
 * BeginFrame copies these into the touches, mouse, scroll and button fields that the getters read.
 * Events fed after BeginFrame therefore show up one frame later. All of it lives in one static
 * InputState without a lock, so feeding, BeginFrame and reading must not run at the same time.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kButtons = 3;

// An entry outlives its lift: it stays with up set until BeginFrame has reported the end and
// marked it gone.
struct Finger {
    int id;
    glm::vec2 position;
    glm::vec2 lastPosition;
    bool fresh;
    bool up;
    bool cancelled;
    bool gone;
};

struct InputState {
    Platform platform = Platform::Android;
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    glm::vec2 fedMouse{0.0f};
    glm::vec2 mouse{0.0f};
    glm::vec2 fedScroll{0.0f};
    glm::vec2 scroll{0.0f};
    bool fedHeld[kButtons] = {};
    bool pressedSince[kButtons] = {};
    bool releasedSince[kButtons] = {};
    bool held[kButtons] = {};
    bool down[kButtons] = {};
    bool released[kButtons] = {};
};

InputState& State() {
    static InputState state;
    return state;
}

bool ValidButton(int button) { return button >= 0 && button < kButtons; }

// Lifted fingers are skipped, so an id reused before its old touch has ended gets an entry of its
// own.
Finger* FindFinger(int id) {
    for (Finger& f : State().fingers) {
        if (f.id == id && !f.up) return &f;
    }
    return nullptr;
}

void LiftFinger(int id, bool cancelled) {
    if (Finger* f = FindFinger(id)) {
        f->up = true;
        f->cancelled = cancelled;
    }
}

TouchPhase PhaseOf(Finger& f) {
    // Checked before up, or a tap that starts and ends between two frames would never be seen to
    // begin.
    if (f.fresh) return TouchPhase::Began;
    if (f.up) return f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
    return f.position != f.lastPosition ? TouchPhase::Moved : TouchPhase::Stationary;
}

}  // namespace

Platform Input::GetPlatform() { return State().platform; }
void Input::SetPlatform(Platform platform) { State().platform = platform; }
bool Input::IsMobilePlatform() { return State().platform != Platform::Desktop; }

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("No touch at index " + std::to_string(index));
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::Touches() { return State().touches; }

glm::vec2 Input::MousePosition() { return State().mouse; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && State().held[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().down[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().released[button]; }

glm::vec2 Input::MouseScrollDelta() { return State().scroll; }

void Input::FeedMousePosition(glm::vec2 position) { State().fedMouse = position; }

void Input::FeedMouseScroll(glm::vec2 delta) { State().fedScroll += delta; }

void Input::FeedMouseButton(int button, bool isDown) {
    if (!ValidButton(button)) return;
    InputState& s = State();
    // An edge is noted only on a change, so a repeated down without an up is no second press.
    if (isDown && !s.fedHeld[button]) s.pressedSince[button] = true;
    if (!isDown && s.fedHeld[button]) s.releasedSince[button] = true;
    s.fedHeld[button] = isDown;
}

void Input::FeedTouchDown(int fingerId, glm::vec2 position) {
    if (FindFinger(fingerId)) {
        FeedTouchMove(fingerId, position);
        return;
    }
    State().fingers.push_back(Finger{fingerId, position, position, true, false, false, false});
}

void Input::FeedTouchMove(int fingerId, glm::vec2 position) {
    if (Finger* f = FindFinger(fingerId)) f->position = position;
}

void Input::FeedTouchUp(int fingerId) { LiftFinger(fingerId, false); }
void Input::FeedTouchCancel(int fingerId) { LiftFinger(fingerId, true); }

void Input::BeginFrame() {
    InputState& s = State();
    s.touches.clear();
    for (Finger& f : s.fingers) {
        TouchPhase phase = PhaseOf(f);
        // Movement before the first report is dropped: down at x 10, moved to x 14, then
        // BeginFrame gives Began at 14 with delta 0, and the next delta counts from 14.
        glm::vec2 delta = phase == TouchPhase::Began ? glm::vec2(0.0f) : f.position - f.lastPosition;
        s.touches.push_back(Touch{f.id, f.position, delta, phase});
        // A finger lifted in the frame it went down ends in the next one.
        if (phase == TouchPhase::Began) {
            f.fresh = false;
        } else if (f.up) {
            f.gone = true;
        }
        f.lastPosition = f.position;
    }
    s.fingers.erase(std::remove_if(s.fingers.begin(), s.fingers.end(), [](const Finger& f) { return f.gone; }),
                    s.fingers.end());
    s.mouse = s.fedMouse;
    s.scroll = s.fedScroll;
    // Cleared once taken, or the same scroll would count again next frame.
    s.fedScroll = glm::vec2(0.0f);
    for (int b = 0; b < kButtons; ++b) {
        s.down[b] = s.pressedSince[b];
        s.released[b] = s.releasedSince[b];
        // A click shorter than a frame still reads as held for one: pressed and released between
        // two frames gives down, held and released together.
        s.held[b] = s.fedHeld[b] || s.pressedSince[b];
        s.pressedSince[b] = s.releasedSince[b] = false;
    }
}

// The platform goes back to Android too, so a host on another one must set it again.
void Input::Reset() { State() = InputState{}; }

}  // namespace engine
