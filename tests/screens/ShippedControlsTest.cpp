// Every control the shipped scenes lay out acts and lies on the 720 x 1280 screen: a
// shown button without a bound call does nothing for the player, one off the screen
// cannot be pressed, and one whose centre lies under another graphic of its screen that
// takes the press gives a tap there to that graphic.
#include <set>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/object/Scene.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "screens/ChapterPanel.h"
#include "ui/UIManager.h"
#include "stage/DragScreenControl.h"
#include "tests/screens/ShippedLobbyFixture.h"

namespace screentest {
namespace {

constexpr float kScreenW = 720.0f;
constexpr float kScreenH = 1280.0f;
// Half a pixel of rounding at the screen's edges.
constexpr float kEdge = 0.5f;


std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.Name();
    for (const engine::SceneObject* up = object.Parent(); up; up = up->Parent()) path = up->Name() + "/" + path;
    return path;
}

class ShippedControlsTest : public ShippedLobbyFixture {
protected:
    struct Findings {
        std::vector<std::string> noAction;
        std::vector<std::string> offScreen;
        std::vector<std::string> covered;
    };

    // A raycast-taking graphic in draw order, with the screen it belongs to.
    struct Drawn {
        const engine::Graphic* graphic;
        const engine::SceneObject* screen;
    };

    // The panel a control belongs to: the child of the hub that holds the screens, or
    // of the root canvas when there is no hub.
    static const engine::SceneObject* ScreenOf(const engine::SceneObject& object) {
        const engine::SceneObject* screen = &object;
        for (const engine::SceneObject* up = object.Parent(); up && up->Parent(); up = up->Parent()) {
            if (up->GetComponent<UIManager>()) return screen;
            screen = up;
        }
        return screen;
    }

    // Shown whenever `shown` is: everything from their common ancestor down to `object`
    // is active in the scene as laid out.
    static bool ShownWith(const engine::SceneObject& object, const engine::SceneObject& shown) {
        for (const engine::SceneObject* up = &object; up; up = up->Parent()) {
            if (shown.IsChildOf(up)) return true;
            if (!up->ActiveSelf()) return false;
        }
        return true;
    }

    static void CollectDrawn(const engine::SceneObject& object, std::vector<Drawn>& out) {
        for (const engine::Graphic* g : object.GetComponents<engine::Graphic>()) {
            if (g->raycastTarget && g->IsEnabled() && g->Rect() && !engine::InWorldCanvas(object))
                out.push_back({g, ScreenOf(object)});
        }
        for (int i = 0; i < object.ChildCount(); ++i) CollectDrawn(*object.Child(i), out);
    }

    // The last graphic drawn over the button's centre, of its screen and shown with it,
    // that is not part of the button.
    static void CheckCovered(const std::vector<Drawn>& drawn, Findings& out) {
        std::set<const engine::SceneObject*> seen;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const engine::SceneObject& object = *drawn[i].graphic->Owner();
            const auto* button = object.GetComponent<engine::Selectable>();
            if (!button || !button->TakesClicks() || !button->interactable || !object.ActiveSelf()) continue;
            if (!seen.insert(&object).second) continue;
            const glm::vec2 centre = object.GetComponent<engine::RectTransform>()->Screen().Center();
            const engine::Canvas* canvas = engine::CanvasOf(object);
            const int order = canvas ? canvas->sortOrder : 0;
            const engine::SceneObject* cover = nullptr;
            for (std::size_t j = 0; j < drawn.size(); ++j) {
                const engine::SceneObject& other = *drawn[j].graphic->Owner();
                const engine::Canvas* otherCanvas = engine::CanvasOf(other);
                const int otherOrder = otherCanvas ? otherCanvas->sortOrder : 0;
                const bool above = otherOrder > order || (otherOrder == order && j > i);
                if (!above || drawn[j].screen != drawn[i].screen || other.IsChildOf(&object) ||
                    !ShownWith(other, object) || !drawn[j].graphic->Rect()->Screen().Contains(centre))
                    continue;
                cover = &other;
            }
            if (cover) out.covered.push_back(PathOf(object) + " under " + PathOf(*cover));
        }
    }

    // Contents that are dragged, scrolled or paged: their controls come onto the screen
    // as the player moves them.
    static std::set<const engine::SceneObject*> MovedContents(const std::vector<engine::SceneObject*>& roots) {
        std::set<const engine::SceneObject*> moved;
        for (engine::SceneObject* root : roots) {
            for (const DragScreenControl* drag : root->GetComponentsInChildren<DragScreenControl>(true)) {
                if (drag->targetGroup) moved.insert(drag->targetGroup.Get());
            }
            for (const ChapterPanel* map : root->GetComponentsInChildren<ChapterPanel>(true)) {
                if (map->adventureMap) moved.insert(map->adventureMap.Get());
            }
        }
        return moved;
    }

    static bool Under(const engine::SceneObject& object, const std::set<const engine::SceneObject*>& set) {
        for (const engine::SceneObject* up = &object; up; up = up->Parent()) {
            if (set.count(up)) return true;
        }
        return false;
    }

    static void Check(const engine::SceneObject& object, const std::set<const engine::SceneObject*>& moved,
                      Findings& out) {
        const std::string path = PathOf(object);
        // Hidden by the scene itself: the code shows it when it has a use for it.
        if (!object.ActiveSelf()) return;
        const auto* button = object.GetComponent<engine::Button>();
        if (button && button->interactable && button->onClick.BoundListeners().empty() &&
            button->onClick.ListenerCount() == 0) {
            const auto* handlers = object.GetComponent<engine::PointerHandlers>();
            if (!handlers || (handlers->onDown.BoundListeners().empty() && handlers->onUp.BoundListeners().empty())) {
                out.noAction.push_back(path);
            }
        }
        const auto* control = object.GetComponent<engine::Selectable>();
        const auto* rect = object.GetComponent<engine::RectTransform>();
        if (!control || !rect || engine::InWorldCanvas(object) || Under(object, moved)) return;
        const engine::ScreenRect r = rect->Screen();
        if (r.min.x < -kEdge || r.min.y < -kEdge || r.max.x > kScreenW + kEdge || r.max.y > kScreenH + kEdge) {
            out.offScreen.push_back(path + " (" + std::to_string(static_cast<int>(r.min.x)) + ", " +
                                    std::to_string(static_cast<int>(r.min.y)) + ")-(" +
                                    std::to_string(static_cast<int>(r.max.x)) + ", " +
                                    std::to_string(static_cast<int>(r.max.y)) + ")");
        }
    }

    static void Walk(const engine::SceneObject& object, const std::set<const engine::SceneObject*>& moved,
                     Findings& out) {
        Check(object, moved, out);
        for (int i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), moved, out);
    }

    Findings Scan(const char* scene) {
        Findings out;
        if (scene != std::string("Lobby")) {
            EXPECT_TRUE(engine::SceneManager::LoadScene(scene)) << scene;
            Frames(2);
        }
        engine::Scene* loaded = engine::SceneManager::GetSceneByName(scene);
        EXPECT_NE(loaded, nullptr) << scene;
        if (!loaded) return out;
        const std::vector<engine::SceneObject*> roots = loaded->RootObjects();
        const auto moved = MovedContents(roots);
        std::vector<Drawn> drawn;
        for (const engine::SceneObject* root : roots) {
            Walk(*root, moved, out);
            CollectDrawn(*root, drawn);
        }
        CheckCovered(drawn, out);
        return out;
    }

    static std::string Lines(const std::vector<std::string>& paths) {
        std::string text;
        for (const std::string& p : paths) text += "\n  " + p;
        return text;
    }
};

TEST_F(ShippedControlsTest, EveryShownButtonActsLiesOnTheScreenAndIsUncovered) {
    ASSERT_EQ(engine::Device::ScreenWidth(), static_cast<int>(kScreenW));
    ASSERT_EQ(engine::Device::ScreenHeight(), static_cast<int>(kScreenH));
    for (const char* scene : {"Lobby", "Title", "Prologue", "Main", "BalanceTest"}) {
        SCOPED_TRACE(scene);
        const Findings found = Scan(scene);
        EXPECT_TRUE(found.noAction.empty()) << "buttons without an action:" << Lines(found.noAction);
        EXPECT_TRUE(found.offScreen.empty()) << "controls off the screen:" << Lines(found.offScreen);
        EXPECT_TRUE(found.covered.empty()) << "buttons whose centre another graphic takes:" << Lines(found.covered);
    }
}

}  // namespace
}  // namespace screentest
