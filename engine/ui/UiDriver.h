#pragma once
// Drives the UI as a player would, for tests and `client --script`. Objects are
// named by path: "Canvas/Popup/Ok" starts at a root of a loaded scene (any scene,
// in load order; a leading "/" is allowed) and goes down by child names, so
// inactive objects are found too and can be refused by name.
//
// Click acts on the control itself, as a tap on it would when nothing covers it; it
// refuses (false, logged) a missing or inactive object, one without a button or
// toggle, and a control that is not interactable. Press, move and release feed the
// input of the next frame and run that frame, so the event system and the game's
// own input code see the same pointer.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class SceneObject;

class UiDriver {
public:
    using RunFrames = std::function<void(int frames)>;
    explicit UiDriver(RunFrames runFrames);

    // The object at a path, active or not; null when there is none.
    static SceneObject* Find(std::string_view path);

    bool Click(std::string_view path);

    void PressAt(glm::vec2 point);
    void MoveTo(glm::vec2 point);
    void ReleaseAt(glm::vec2 point);
    // Press, `moves` frames of evenly spaced moves to `to`, release there.
    void Drag(glm::vec2 from, glm::vec2 to, int moves = 5);
    // The same on a control's centre; false (logged) when it is missing or not shown.
    bool PressOn(std::string_view path);
    bool ReleaseOn(std::string_view path);
    // Either end may be an object in the scene, taken where the main camera shows the
    // middle of its collider (as TapWorld), or the object itself when it has none.
    bool DragOnto(std::string_view fromPath, std::string_view toPath, int moves = 5);
    // A shown control's centre, or where a shown object of the scene is on the screen;
    // none (logged, `what` naming the action) when there is neither.
    static std::optional<glm::vec2> PointOf(std::string_view what, std::string_view path);

    // A tap on an object in the scene: press and release where the main camera
    // shows the middle of its collider. False (logged) when the object is missing or
    // inactive, has no collider in the world, there is no main camera, or the point
    // is behind the camera or off the screen. What the tap hits is up to the scene.
    bool TapWorld(std::string_view path);

    // The player types into an input field and ends the edit.
    bool Type(std::string_view path, std::string text);
    bool SetSlider(std::string_view path, float value);

    // A text's string (or an input field's text); none when there is neither.
    std::optional<std::string> ReadText(std::string_view path) const;
    // An image's sprite name ("" for none); none when there is no image.
    std::optional<std::string> ReadSprite(std::string_view path) const;
    std::optional<float> ReadFill(std::string_view path) const;
    // The colour of its image or text (the first graphic); none without one.
    std::optional<glm::vec4> ReadTint(std::string_view path) const;
    // Active in the hierarchy, and its text or image (if any) enabled.
    bool IsShown(std::string_view path) const;
    // The centre of an object's rect on screen; none without a rect.
    static std::optional<glm::vec2> CenterOf(std::string_view path);

private:
    void FeedPointer(bool down, glm::vec2 point);

    RunFrames runFrames;
    bool pointerDown = false;
};

}  // namespace engine
