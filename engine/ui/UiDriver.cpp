/*
 * Finds scene objects by path and acts on them or reads them back. Click, Type and SetSlider call
 * the control directly, while presses, moves, releases, taps and drags go through FeedPointer,
 * which feeds the platform's kind of input and runs one frame. Actions on a path first check that
 * the object is active and log a refusal if not; the read methods skip that check and log nothing.
 * The only state kept between calls is the frame runner and whether the pointer is down.
 */
#include "engine/ui/UiDriver.h"

#include <fmt/format.h>

#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"

namespace engine {
namespace {

// Returns false so that a bool method can log and fail in a single return statement; callers with
// other return types ignore the result.
bool Refuse(std::string_view what, std::string_view path, std::string_view why) {
    Log::Warning(fmt::format("UI driver: {} {} refused: {}", what, path, why));
    return false;
}

// The object at the path that is shown, or null after a logged refusal.
SceneObject* Shown(std::string_view what, std::string_view path) {
    SceneObject* object = UiDriver::Find(path);
    if (object == nullptr) {
        Refuse(what, path, "no such object");
        return nullptr;
    }
    if (!object->ActiveInHierarchy()) {
        Refuse(what, path, "the object is inactive");
        return nullptr;
    }
    return object;
}

// Finds a component of type T on a shown object and insists that it is interactable. Each failed
// step logs its own reason, and kind is the wording used when the component is absent.
template <class T>
T* Control(std::string_view what, std::string_view path, std::string_view kind) {
    SceneObject* object = Shown(what, path);
    if (object == nullptr) return nullptr;
    T* control = object->GetComponent<T>();
    if (control == nullptr) {
        Refuse(what, path, fmt::format("it has no {}", kind));
        return nullptr;
    }
    if (!control->IsInteractable()) {
        Refuse(what, path, "it is not interactable");
        return nullptr;
    }
    return control;
}

// Puts each ancestor's name in front, giving the form that Find accepts, such as Canvas/Popup/Ok.
std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
    return path;
}

}  // namespace

// The callable must not be empty, since every pointer step invokes it.
UiDriver::UiDriver(RunFrames runFrames) : runFrames(std::move(runFrames)) {}

SceneObject* UiDriver::Find(std::string_view path) {
    World* world = World::Current();
    if (world == nullptr || path.empty()) return nullptr;
    if (path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    // For "Canvas/Popup/Ok" the root name is Canvas and the rest is "Popup/Ok". Without a slash
    // the whole path is the root name and the rest is empty.
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (Scene* scene : world->Scenes()) {
        for (SceneObject* root : scene->RootObjects()) {
            // Roots waiting for destruction are passed over. Several roots may share a name, so
            // the search goes on to the next one when the rest of the path is not found below this
            // one.
            if (root->Name() != rootName || root->DestroyPending()) continue;
            if (rest.empty()) return root;
            if (SceneObject* found = root->Find(rest)) return found;
        }
    }
    return nullptr;
}

bool UiDriver::Click(std::string_view path) {
    SceneObject* object = Shown("click", path);
    if (object == nullptr) return false;
    Selectable* control = nullptr;
    // An object can hold several selectables, so the first that takes clicks is chosen.
    // Interactability is tested only afterwards: if that one is not interactable the click is
    // refused, and no later one is tried.
    for (Selectable* s : object->GetComponents<Selectable>()) {
        if (s->TakesClicks()) {
            control = s;
            break;
        }
    }
    if (control == nullptr) return Refuse("click", path, "it has no button or toggle");
    if (!control->IsInteractable()) return Refuse("click", path, "it is not interactable");
    return control->Click();
}

// Pressing and moving both arrive with down set; pointerDown tells them apart on a touch platform,
// where the first starts the touch and later ones move it.
void UiDriver::FeedPointer(bool down, glm::vec2 point) {
    if (Input::IsMobilePlatform()) {
        if (down && !pointerDown) Input::FeedTouchDown(0, point);
        else if (down) Input::FeedTouchMove(0, point);
        else {
            // The finger is moved before it is lifted, so the touch ends at the release point and
            // not at the last move.
            Input::FeedTouchMove(0, point);
            Input::FeedTouchUp(0);
        }
    } else {
        Input::FeedMousePosition(point);
        Input::FeedMouseButton(0, down);
    }
    pointerDown = down;
    // One frame runs for every step, so a press and its release are never fed into the same frame.
    runFrames(1);
}

// The same call as MoveTo: whether it starts a press depends on the pointer being up before it. On
// a touch platform a MoveTo without an earlier press therefore begins a touch.
void UiDriver::PressAt(glm::vec2 point) { FeedPointer(true, point); }
void UiDriver::MoveTo(glm::vec2 point) { FeedPointer(true, point); }
void UiDriver::ReleaseAt(glm::vec2 point) { FeedPointer(false, point); }

// Where the main camera shows the middle of a shown object's collider (or, unless a
// collider is needed, the object itself), or none after a logged refusal.
static std::optional<glm::vec2> WorldPoint(std::string_view what, std::string_view path, bool needCollider) {
    SceneObject* object = Shown(what, path);
    if (object == nullptr) return std::nullopt;
    const Collider* collider = object->GetComponent<Collider>();
    // A collider that exists but is not in the world is treated like a missing one: it is refused
    // when a collider is needed, otherwise the object's position is used.
    bool hasCollider = collider != nullptr && collider->InWorld();
    if (!hasCollider && needCollider) {
        Refuse(what, path, "it has no collider in the world");
        return std::nullopt;
    }
    const Camera* camera = Camera::Main();
    if (camera == nullptr) {
        Refuse(what, path, "there is no main camera");
        return std::nullopt;
    }
    glm::vec3 middle = object->Position();
    if (hasCollider) {
        Aabb box = collider->Bounds();
        // The middle of the bounds can differ from the object's position; a box from (0, 0, 0) to
        // (2, 4, 2) gives (1, 2, 1).
        middle = (box.min + box.max) * 0.5f;
    }
    glm::vec3 screen = camera->WorldToScreenPoint(middle);
    bool onScreen = screen.x >= 0.0f && screen.y >= 0.0f && screen.x <= static_cast<float>(Device::ScreenWidth()) &&
                    screen.y <= static_cast<float>(Device::ScreenHeight());
    // Depth is tested as well as x and y, because a point behind the camera can still project
    // inside the screen. Points exactly on the screen edge are accepted.
    if (screen.z <= 0.0f || !onScreen) {
        Refuse(what, path, "it is not on the screen");
        return std::nullopt;
    }
    return glm::vec2{screen.x, screen.y};
}

bool UiDriver::TapWorld(std::string_view path) {
    // The point is worked out once, before the press, and used for the release too, even if the
    // object moves in the frame between.
    std::optional<glm::vec2> point = WorldPoint("tap", path, true);
    if (!point) return false;
    PressAt(*point);
    ReleaseAt(*point);
    return true;
}

void UiDriver::Drag(glm::vec2 from, glm::vec2 to, int moves) {
    PressAt(from);
    for (int i = 1; i <= moves; ++i) {
        // The fraction runs from 1/moves to 1, so the last move already reaches the target. From x
        // 0 to 100 with 5 moves, the steps are 20, 40, 60, 80 and 100, and the drag takes 7 frames
        // with press and release.
        float t = static_cast<float>(i) / static_cast<float>(moves);
        MoveTo(from + (to - from) * t);
    }
    ReleaseAt(to);
}

// Works on inactive objects and logs nothing; ShownCenter adds the check and the log line.
std::optional<glm::vec2> UiDriver::CenterOf(std::string_view path) {
    SceneObject* object = Find(path);
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (rect == nullptr) return std::nullopt;
    return rect->Screen().Center();
}

// The centre of a shown object's rect, or none after a logged refusal.
static std::optional<glm::vec2> ShownCenter(std::string_view what, std::string_view path) {
    // Checked first, so that an inactive object is reported as inactive and not given a point.
    if (!Shown(what, path)) return std::nullopt;
    std::optional<glm::vec2> center = UiDriver::CenterOf(path);
    if (!center) Refuse(what, path, "it has no rect");
    return center;
}

bool UiDriver::PressOn(std::string_view path) {
    std::optional<glm::vec2> center = ShownCenter("press", path);
    if (center) PressAt(*center);
    return center.has_value();
}

bool UiDriver::ReleaseOn(std::string_view path) {
    std::optional<glm::vec2> center = ShownCenter("release", path);
    if (center) ReleaseAt(*center);
    return center.has_value();
}

bool UiDriver::DragOnto(std::string_view fromPath, std::string_view toPath, int moves) {
    std::optional<glm::vec2> from = PointOf("drag", fromPath);
    if (!from) return false;
    // The press lands on whatever is drawn on top there (a panel left open over the
    // object takes it), so a drag that cannot start from the object is refused.
    if (const SceneObject* object = Find(fromPath); object->GetComponent<RectTransform>() != nullptr) {
        const Graphic* top = EventSystem::Current().RaycastTop(*from);
        // A graphic below the object in the hierarchy, such as its label, does not count as cover,
        // and neither does finding no graphic at all. Objects without a rect skip this test.
        if (top != nullptr && !top->Owner()->IsChildOf(object))
            return Refuse("drag", fromPath, fmt::format("it is covered by {}", PathOf(*top->Owner())));
    }
    // Resolved before the press, so a target that is refused leaves the pointer untouched.
    std::optional<glm::vec2> to = PointOf("drag onto", toPath);
    if (!to) return false;
    PressAt(*from);
    // The target is found again before every move: a camera still on its way moves an
    // object of the scene across the screen.
    for (int i = 1; i <= moves; ++i) {
        // If the target can no longer be found or shown, the last known point is kept and the drag
        // goes on to its release.
        if (std::optional<glm::vec2> now = PointOf("drag onto", toPath)) to = now;
        float t = static_cast<float>(i) / static_cast<float>(moves);
        // Each step is a fraction of the way from the fixed start to the current target. With 4
        // moves from 0 towards 100 the first lands on 25; if the target then shifts to 200, the
        // second lands on 100.
        MoveTo(*from + (*to - *from) * t);
    }
    ReleaseAt(*to);
    return true;
}

std::optional<glm::vec2> UiDriver::PointOf(std::string_view what, std::string_view path) {
    SceneObject* object = Shown(what, path);
    if (object == nullptr) return std::nullopt;
    // A rect takes precedence over any collider, so UI objects are never projected through the
    // camera.
    if (object->GetComponent<RectTransform>() != nullptr) return CenterOf(path);
    return WorldPoint(what, path, false);
}

bool UiDriver::Type(std::string_view path, std::string text) {
    InputField* field = Control<InputField>("type into", path, "input field");
    // False means either that the field was refused or that the field's own Type returned false.
    return field != nullptr && field->Type(std::move(text));
}

bool UiDriver::SetSlider(std::string_view path, float value) {
    Slider* slider = Control<Slider>("set slider", path, "slider");
    if (slider == nullptr) return false;
    // The value is passed on as given; the true that follows only says that an interactable slider
    // was found.
    slider->SetValue(value);
    return true;
}

std::optional<std::string> UiDriver::ReadText(std::string_view path) const {
    SceneObject* object = Find(path);
    if (object == nullptr) return std::nullopt;
    // When an object has both, the text component wins over the input field.
    if (const Text* text = object->GetComponent<Text>()) return text->text;
    if (const InputField* field = object->GetComponent<InputField>()) return field->text;
    return std::nullopt;
}

std::optional<std::string> UiDriver::ReadSprite(std::string_view path) const {
    SceneObject* object = Find(path);
    const Image* image = object ? object->GetComponent<Image>() : nullptr;
    if (image == nullptr) return std::nullopt;
    return image->sprite.Name();
}

std::optional<glm::vec4> UiDriver::ReadTint(std::string_view path) const {
    SceneObject* object = Find(path);
    const Graphic* graphic = object ? object->GetComponent<Graphic>() : nullptr;
    if (graphic == nullptr) return std::nullopt;
    return graphic->color;
}

std::optional<float> UiDriver::ReadFill(std::string_view path) const {
    SceneObject* object = Find(path);
    const Image* image = object ? object->GetComponent<Image>() : nullptr;
    if (image == nullptr) return std::nullopt;
    return image->fillAmount;
}

bool UiDriver::IsShown(std::string_view path) const {
    SceneObject* object = Find(path);
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    // A single disabled graphic makes the object count as not shown, while an active object
    // without graphics counts as shown. Being covered or off the screen plays no part.
    for (const Graphic* graphic : object->GetComponents<Graphic>()) {
        if (!graphic->IsEnabled()) return false;
    }
    return true;
}

}  // namespace engine
