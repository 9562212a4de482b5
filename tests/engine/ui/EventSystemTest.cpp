/*
 * Exercises pointer input, controls and canvases on a small scene that the fixture loads. Tests
 * act through the driver, either by an object's path or by pressing and releasing at a screen
 * point, and the fixture's recorder collects the clicks and events that reach the scene's
 * handlers. The event system picks the topmost raycast target under the pointer, and from there a
 * press turns into a click or a drag. Platform decides whether the mouse or the first touch is the
 * pointer, so it is switched before touches are fed. The two tests at the end build their own
 * objects without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/scene/Instantiate.h"
#include "engine/ui/Controls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Rect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using uitest::UiFixture;

namespace {

// Screen points used throughout: the centre of OkButton, a point on the card, and one where no
// active raycast target lies.
const glm::vec2 kOk{500.0f, 400.0f};
const glm::vec2 kCard{200.0f, 1000.0f};
const glm::vec2 kEmpty{900.0f, 100.0f};

using Strings = std::vector<std::string>;

TEST_F(UiFixture, LayoutReadsFromTheSceneFile) {
    ScreenRect ok = Object("Canvas/OkButton")->GetComponent<RectTransform>()->Screen();
    // The button is 100 x 50 in the layout and its canvas has scale 2, hence 200 x 100 around
    // (500, 400).
    EXPECT_EQ(ok.min, glm::vec2(400.0f, 350.0f));
    EXPECT_EQ(ok.max, glm::vec2(600.0f, 450.0f));
    EXPECT_EQ(driver.ReadSprite("Canvas/OkButton").value(), "icon_gold");
    EXPECT_FLOAT_EQ(driver.ReadFill("Canvas/OkButton").value(), 0.25f);
    EXPECT_EQ(driver.ReadText("Canvas/Status").value(), "Ready");
    EXPECT_TRUE(driver.IsShown("Canvas/Status"));
    EXPECT_FALSE(driver.IsShown("Canvas/Cover"));
    // Reading gives no value both when the object lacks that kind of component and when the path
    // leads nowhere.
    EXPECT_FALSE(driver.ReadText("Canvas/OkButton").has_value());
    EXPECT_FALSE(driver.ReadSprite("Canvas/Nothing").has_value());
}

TEST_F(UiFixture, ButtonFiresItsBoundHandlerOncePerClick) {
    EXPECT_TRUE(driver.Click("Canvas/OkButton"));
    EXPECT_EQ(recorder->clicks, 1);
    // The handler adds 7 per click, so the total also shows whether the bound argument was passed.
    // A leading slash in the path makes no difference.
    EXPECT_EQ(recorder->total, 7);
    EXPECT_TRUE(driver.Click("/Canvas/OkButton"));
    EXPECT_EQ(recorder->total, 14);
    EXPECT_EQ(driver.ReadText("Canvas/Status").value(), "Clicked 2");

    // The same through the pointer: press and release on the button.
    driver.PressAt(kOk);
    // Pressing alone does not click; the count moves on release.
    EXPECT_EQ(recorder->clicks, 2);
    // (550, 420) is away from the press point but still inside the button, which reaches to (600,
    // 450).
    driver.ReleaseAt(kOk + glm::vec2(50.0f, 20.0f));
    EXPECT_EQ(recorder->clicks, 3);
    host.RunFrames(3);
    EXPECT_EQ(recorder->clicks, 3);

    // On a phone the first touch does the same.
    Input::SetPlatform(Platform::Android);
    driver.PressAt(kOk);
    driver.ReleaseAt(kOk);
    EXPECT_EQ(recorder->clicks, 4);
}

TEST_F(UiFixture, ClickNeedsPressAndReleaseOnTheSameButton) {
    // Three ways to miss: press on the button and leave, press on nothing and arrive, press on
    // another control and arrive.
    driver.PressAt(kOk);
    driver.ReleaseAt(kEmpty);
    driver.PressAt(kEmpty);
    driver.ReleaseAt(kOk);
    driver.PressAt(kCard);
    driver.ReleaseAt(kOk);
    EXPECT_EQ(recorder->clicks, 0);
}

TEST_F(UiFixture, InactiveOrNotInteractableButtonTakesNoClick) {
    SceneObject* ok = Object("Canvas/OkButton");
    Button* button = ok->GetComponent<Button>();
    struct Case {
        const char* name;
        // The parent is looked up by path even to restore it, so the lookup has to find inactive
        // objects as well.
        std::function<void(bool)> block;  // true blocks, false restores
        const char* logged;
    } cases[] = {
        {"inactive object", [&](bool on) { ok->SetActive(!on); }, "the object is inactive"},
        {"inactive parent", [&](bool on) { Object("Canvas")->SetActive(!on); }, "the object is inactive"},
        {"not interactable", [&](bool on) { button->SetInteractable(!on); }, "it is not interactable"},
        {"button disabled", [&](bool on) { button->SetEnabled(!on); }, "it is not interactable"},
    };
    for (const Case& c : cases) {
        c.block(true);
        host.RunFrames(1);
        // A new capture for each row keeps a warning from an earlier row from satisfying this one.
        LogCapture capture;
        EXPECT_FALSE(driver.Click("Canvas/OkButton")) << c.name;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, c.logged)) << c.name << ": " << capture.Joined();
        // The block has to hold for real pointer input too, not just for clicks by path.
        driver.PressAt(kOk);
        driver.ReleaseAt(kOk);
        EXPECT_EQ(recorder->clicks, 0) << c.name;
        // Each block is lifted before the next row; if two overlapped, the logged reason could
        // belong to the wrong one.
        c.block(false);
        host.RunFrames(1);
    }
    EXPECT_TRUE(driver.Click("Canvas/OkButton"));
    EXPECT_EQ(recorder->clicks, 1);

    LogCapture capture;
    EXPECT_FALSE(driver.Click("Canvas/Missing"));
    EXPECT_FALSE(driver.Click("Canvas/Status"));
    // A wrong path and an object that is there but cannot be clicked are told apart in the log.
    EXPECT_TRUE(capture.Contains("no such object"));
    EXPECT_TRUE(capture.Contains("it has no button or toggle"));
}

TEST_F(UiFixture, PointerOverUiOnlyOverAnActiveRaycastTarget) {
    EventSystem& events = EventSystem::Current();
    // The minimum corner (400, 350) belongs to the rect; one pixel to the left is outside.
    struct Case {
        glm::vec2 at;
        bool over;
    } cases[] = {
        {kOk, true},
        {{400.0f, 350.0f}, true},  // the rect's corner
        {{399.0f, 350.0f}, false},
        {kCard, true},
        {{100.0f, 1800.0f}, false},  // a text that is no raycast target
        {kEmpty, false},
    };
    for (const Case& c : cases) {
        driver.MoveTo(c.at);
        EXPECT_EQ(events.IsPointerOverUI(), c.over) << c.at.x << "," << c.at.y;
    }
    // Parks the mouse over nothing, so that the answers below depend on the cover alone.
    driver.ReleaseAt(kEmpty);

    // The full-screen cover counts only while active.
    Object("Canvas/Cover")->SetActive(true);
    // No frame runs between the change and the question, so the answer comes from the scene as it
    // is now and not from the last update.
    EXPECT_TRUE(events.IsPointerOverUI());
    Object("Canvas/Cover")->GetComponent<Image>()->SetEnabled(false);
    EXPECT_FALSE(events.IsPointerOverUI());

    // Phones look at the first touch: none down, nothing over.
    Input::SetPlatform(Platform::Android);
    host.RunFrames(1);
    EXPECT_FALSE(events.IsPointerOverUI());
    // The finger has id 3: the first touch is the one that is down first, whatever its number.
    Input::FeedTouchDown(3, kOk);
    host.RunFrames(1);
    EXPECT_TRUE(events.IsPointerOverUI());
}

TEST_F(UiFixture, TopmostTargetTakesThePress) {
    // The active cover lies over the button: presses land on the cover.
    Object("Canvas/Cover")->SetActive(true);
    driver.PressAt(kOk);
    driver.ReleaseAt(kOk);
    EXPECT_EQ(recorder->clicks, 0);

    // Drawn earlier but on a canvas sorted higher: the button is on top again.
    SceneObject* top = SceneObject::Create("TopCanvas");
    // Sort order is compared between canvases before the order of objects counts, so 5 puts the
    // button above the cover even though the cover still fills the screen.
    top->AddComponent<Canvas>()->sortOrder = 5;
    Object("Canvas/OkButton")->SetParent(top);
    EXPECT_EQ(EventSystem::Current().RaycastTop(kOk)->Owner()->Name(), "OkButton");
    driver.PressAt(kOk);
    driver.ReleaseAt(kOk);
    // The click still reaches the recorder, so the button's binding survives the move to another
    // parent.
    EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(UiFixture, WorldCanvasesNeverTakeThePointer) {
    // A unit's hit-point bar floats over the button in the scene.
    SceneObject* hud = SceneObject::Create("UnitHud");
    Canvas* canvas = hud->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    // With order 10 and a button of its own, the bar would win the press on a screen canvas. Its
    // render mode is what must keep it out.
    canvas->sortOrder = 10;
    SceneObject* bar = SceneObject::Create("HpBar", hud);
    bar->SetPosition({kOk.x, kOk.y, 0.0f});
    bar->AddComponent<RectTransform>()->size = {400.0f, 400.0f};
    bar->AddComponent<Image>();
    bar->AddComponent<Button>();
    // The mouse rests 10 pixels beside kEmpty, and the next line moves the bar, 200 pixels to each
    // side, underneath it.
    driver.ReleaseAt(kEmpty + glm::vec2(-10.0f, 0.0f));  // the mouse hovers
    bar->SetPosition({kEmpty.x, kEmpty.y, 0.0f});
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI());
    EXPECT_EQ(EventSystem::Current().RaycastTop(kEmpty), nullptr);
    bar->SetPosition({kOk.x, kOk.y, 0.0f});
    driver.PressAt(kOk);
    driver.ReleaseAt(kOk);
    // The press passed through the bar to the button below.
    EXPECT_EQ(recorder->clicks, 1);
    // The same canvas on the screen is on top again.
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    EXPECT_EQ(EventSystem::Current().RaycastTop(kOk)->Owner(), bar);
}

TEST_F(UiFixture, CanvasScaleIsTheCanvasObjectsScale) {
    // The fixture's canvas gives its scale the old way: it became the object's.
    Canvas* canvas = Object("Canvas")->GetComponent<Canvas>();
    EXPECT_EQ(canvas->ScaleFactor(), 2.0f);
    // The scale has moved to the object and the canvas's own field is back at 1; holding it in
    // both places would apply it twice.
    EXPECT_EQ(canvas->scale, glm::vec2(1.0f));
    RectTransform* ok = Object("Canvas/OkButton")->GetComponent<RectTransform>();
    EXPECT_EQ(ok->PixelScale(), glm::vec2(2.0f));
    Object("Canvas")->SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(canvas->ScaleFactor(), 0.5f);
    // The layout size 100 x 50 at scale 0.5.
    EXPECT_EQ(ok->Screen().Size(), glm::vec2(50.0f, 25.0f));
    // A copy of the layout keeps one scale, not the square of it.
    SceneObject* copy = Instantiate(Object("Canvas"));
    // Applying the scale again on the copy would give 0.25.
    EXPECT_EQ(copy->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(copy->Find("OkButton")->GetComponent<RectTransform>()->Screen().Size(), glm::vec2(50.0f, 25.0f));
}

TEST_F(UiFixture, DragHandlersReadThePointer) {
    std::vector<PointerData> seen;
    // Pointer() is read and copied inside the handler, while the drag is going on, because the
    // data changes with each step.
    Object("Canvas/Card")->GetComponent<PointerHandlers>()->onDrag.AddListener(
        [&] { seen.push_back(EventSystem::Current().Pointer()); });
    // 40 pixels in two steps make two drag events of 20 each. Position and delta follow the step,
    // while pressPosition stays where the press began.
    driver.Drag(kCard, kCard + glm::vec2(40.0f, 0.0f), 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].position, kCard + glm::vec2(20.0f, 0.0f));
    EXPECT_EQ(seen[1].delta, glm::vec2(20.0f, 0.0f));
    EXPECT_EQ(seen[1].pressPosition, kCard);
    EXPECT_EQ(seen[1].pointerId, -1);  // the mouse
    seen.clear();
    Input::SetPlatform(Platform::Android);
    // The touch is fed by hand, with a frame after each change so that down, move and up are seen
    // separately. A single move gives a single drag.
    Input::FeedTouchDown(4, kCard);
    host.RunFrames(1);
    Input::FeedTouchMove(4, kCard + glm::vec2(0.0f, 30.0f));
    host.RunFrames(1);
    Input::FeedTouchUp(4);
    host.RunFrames(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].pointerId, 4);
    EXPECT_EQ(seen[0].delta, glm::vec2(0.0f, 30.0f));
}

TEST_F(UiFixture, DragReachesThePointerHandlersInOrder) {
    driver.Drag(kCard, kCard + glm::vec2(300.0f, 200.0f), 4);
    // Four steps give four drags, and "up" comes before "dragEnd".
    EXPECT_EQ(recorder->events, (Strings{"down", "drag", "drag", "drag", "drag", "up", "dragEnd"}));

    // A tap, and a wobble under the drag threshold, are no drag.
    recorder->events.clear();
    driver.PressAt(kCard);
    // The offset (3, 4) is 5 pixels long.
    driver.MoveTo(kCard + glm::vec2(3.0f, 4.0f));
    driver.ReleaseAt(kCard + glm::vec2(3.0f, 4.0f));
    EXPECT_EQ(recorder->events, (Strings{"down", "up"}));

    // Through the control's path, on a phone.
    recorder->events.clear();
    Input::SetPlatform(Platform::IPhone);
    EXPECT_TRUE(driver.DragOnto("Canvas/Card", "Canvas/OkButton", 2));
    EXPECT_EQ(recorder->events, (Strings{"down", "drag", "drag", "up", "dragEnd"}));
    // The finger was lifted over the button, but the press began on the card, so nothing is
    // clicked.
    EXPECT_EQ(recorder->clicks, 0);

    // A panel left open over the card takes the press: the drag is refused, not faked.
    recorder->events.clear();
    Object("Canvas/Cover")->SetActive(true);
    EXPECT_FALSE(driver.DragOnto("Canvas/Card", "Canvas/OkButton", 2));
    // Not even "down" was recorded: the driver checks what lies on top before it presses.
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(UiFixture, DragTakenByAListAboveLetsTheButtonGo) {
    SceneObject* list = SceneObject::Create("List", Object("Canvas"));
    PointerHandlers* scroll = list->AddComponent<PointerHandlers>();
    Strings seen;
    scroll->onDrag.AddListener([&] { seen.push_back("scroll"); });
    // The button becomes a child of the list and handles no drags itself, so a drag that starts on
    // it goes up to the list's handlers.
    Object("Canvas/OkButton")->SetParent(list);
    // It ends at (500, 440), still inside the button. The click is dropped because the list took
    // the drag, not because the pointer left.
    driver.Drag(kOk, kOk + glm::vec2(0.0f, 40.0f), 2);
    EXPECT_EQ(seen, (Strings{"scroll", "scroll"}));
    EXPECT_EQ(recorder->clicks, 0);
    // A press without a drag still clicks the button inside the list.
    driver.PressAt(kOk);
    driver.ReleaseAt(kOk);
    EXPECT_EQ(recorder->clicks, 1);
}

TEST_F(UiFixture, TypeAndSliderGoThroughTheirControls) {
    std::string typed;
    Object("Canvas/NameField")->GetComponent<InputField>()->onEndEdit.AddListener([&](std::string t) { typed = t; });
    EXPECT_TRUE(driver.Type("Canvas/NameField", "Farmer Joe"));
    EXPECT_EQ(typed, "Farmer Joe");
    // The handler bound in the scene hears the edit once, beside the listener added in code.
    EXPECT_EQ(recorder->events, (Strings{"edited"}));
    EXPECT_EQ(driver.ReadText("Canvas/NameField").value(), "Farmer Joe");
    // The driver refuses an object without an input field and a field that is inactive; the
    // unchanged text below shows that the second attempt had no effect.
    EXPECT_FALSE(driver.Type("Canvas/OkButton", "x"));
    Object("Canvas/NameField")->SetActive(false);
    EXPECT_FALSE(driver.Type("Canvas/NameField", "again"));
    EXPECT_EQ(typed, "Farmer Joe");

    Slider* volume = Object("Canvas/Volume")->GetComponent<Slider>();
    std::vector<float> heard;
    volume->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    EXPECT_TRUE(driver.SetSlider("Canvas/Volume", 12.0f));
    EXPECT_TRUE(driver.SetSlider("Canvas/Volume", 10.0f));
    EXPECT_TRUE(driver.SetSlider("Canvas/Volume", 2.5f));
    // 12 is held to the maximum of 10, so setting 10 next changes nothing and is not reported.
    // Then 2.5 of 10 is 0.25 of the range.
    EXPECT_EQ(heard, (std::vector<float>{10.0f, 2.5f}));
    EXPECT_FLOAT_EQ(volume->NormalizedValue(), 0.25f);
    volume->SetInteractable(false);
    EXPECT_FALSE(driver.SetSlider("Canvas/Volume", 1.0f));
}

TEST_F(UiFixture, CopiedRowCallsItsOwnCopy) {
    SceneObject* row = Object("Canvas/Row");
    // The row carries its own recorder, and its button is bound to it. Copying must point the new
    // button at the new recorder, or clicks on the copy would count on the original.
    SceneObject* copy = Instantiate(row, Object("Canvas"));
    copy->SetName("Row2");
    copy->SetPosition({800.0f, 600.0f, 0.0f});
    host.RunFrames(1);
    EXPECT_TRUE(driver.Click("Canvas/Row2/RowButton"));
    driver.PressAt({800.0f, 600.0f});
    driver.ReleaseAt({800.0f, 600.0f});
    // One click by path and one by pointer, both on the copy; neither the original row nor the
    // fixture's recorder counts any.
    EXPECT_EQ(copy->GetComponent<uitest::Recorder>()->clicks, 2);
    EXPECT_EQ(row->GetComponent<uitest::Recorder>()->clicks, 0);
    EXPECT_EQ(recorder->clicks, 0);
}

TEST(UiWidgets, ToggleImageAndTextRules) {
    Host host;
    SceneObject* object = SceneObject::Create("Toggle");
    Toggle* toggle = object->AddComponent<Toggle>();
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    EXPECT_TRUE(toggle->Click());
    EXPECT_TRUE(toggle->Click());
    toggle->SetIsOn(false);
    // Two clicks switch it on and off again. Setting it to off once more is no change, so the
    // listener hears two values and not three.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    Image* image = object->AddComponent<Image>();
    // NaN needs its own row: it fails every ordered comparison, so std::clamp would let it
    // through. It has to become 0.
    for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}, {std::nanf(""), 0.0f}}) {
        image->SetFillAmount(in);
        EXPECT_EQ(image->fillAmount, out) << in;
    }
    RectTransform* rect = object->AddComponent<RectTransform>();
    image->SetNativeSize();  // no sprite: the size stays
    EXPECT_EQ(rect->size, glm::vec2(100.0f, 100.0f));
    image->sprite = Sprite("Icons/x", "title", 1280.0f, 720.0f);
    image->SetNativeSize();
    EXPECT_EQ(rect->size, glm::vec2(1280.0f, 720.0f));

    Text* text = SceneObject::Create("Label")->AddComponent<Text>();
    text->fontSize = 30;
    text->SetText("Lv.12");
    // Each character is half the font size wide: 5 x 30 x 0.5 = 75. One line is as high as the
    // font size.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 75.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 30.0f);
}

TEST(UiWidgets, ImmediateLabelsLastOneFrame) {
    Host host;
    AttachUi(host);
    // Labels are queued anew for each frame. The list is emptied when a frame has run; otherwise
    // repeated calls would pile up.
    Gui::Label({0.0f, 0.0f, 1080.0f, 38.0f, "16.7 ms (60 fps)", 76, GuiAlign::UpperCenter});
    ASSERT_EQ(Gui::Labels().size(), 1u);
    EXPECT_EQ(Gui::Labels()[0].text, "16.7 ms (60 fps)");
    host.RunFrames(1);
    EXPECT_TRUE(Gui::Labels().empty());
}

}  // namespace
