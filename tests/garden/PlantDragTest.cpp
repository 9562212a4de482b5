// Plant buttons of the editor's bag dragged onto the garden's cells through their drag
// handler: the highlight follows the finger, a drop plants and counts, a failed drop
// only clears, and locked buttons start nothing.
#include "engine/ui/UiHost.h"
#include "stage/ClickManager.h"
#include "tests/garden/GardenFixture.h"
#include "ui/ItemDrag.h"

namespace gardentest {
namespace {

class PlantDragTest : public GardenFixture {
protected:
    void SetUp() override {
        GardenFixture::SetUp();
        engine::AttachUi(*host);
        input = world->Owner()->AddComponent<ClickManager>();
        input->SetEnabled(false);
        world->clkm = input;
        image = engine::SceneObject::Create("dragImg", canvas);
        image->AddComponent<engine::Image>()->raycastTarget = false;
        image->SetActive(false);
        // The bag's template carries the handler, so every button copied from it drags.
        engine::SceneObject* base = panel->baseButton.Get();
        base->AddComponent<engine::Image>();
        // Its fields are set before it wakes, as a scene sets them.
        const bool shown = base->ActiveSelf();
        base->SetActive(false);
        auto* drag = base->AddComponent<ItemDrag>();
        drag->dragType = ItemDrag::DragType::DefenseEdit;
        drag->img = image;
        base->SetActive(shown);
        auto* handlers = base->AddComponent<engine::PointerHandlers>();
        handlers->onDown.AddBoundListener({engine::Ref<engine::Object>(drag), "Down", {}});
        handlers->onDrag.AddBoundListener({engine::Ref<engine::Object>(drag), "Drag", {}});
        handlers->onUp.AddBoundListener({engine::Ref<engine::Object>(drag), "Up", {}});
        handlers->onDrag.AddListener([this] {
            ++moves;
            guardSeen = guardSeen && input->GetClickGuard();
            imageSeen = imageSeen && image->ActiveSelf();
        });
    }

    static glm::vec2 CellOnScreen(int32_t cell) {
        const glm::vec3 at{static_cast<float>(cell % 10), 100.0f, static_cast<float>(cell / 10)};
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(at));
    }
    static glm::vec2 OnScreen(const GridEditButton& button) { return glm::vec2(button.Owner()->Position()); }
    GridEditButton& ButtonWithFace(int64_t plantId) {
        // A frame first: the host sets the screen the camera maps points on.
        Frames(1);
        GridEditButton& button = *ButtonOf(plantId);
        button.face->sprite = engine::Sprite("faces", "face2001", 64, 64);
        return button;
    }

    ClickManager* input = nullptr;
    engine::SceneObject* image = nullptr;
    int moves = 0;
    bool guardSeen = true;
    bool imageSeen = true;
};

TEST_F(PlantDragTest, ADropOnFreeCellsPlantsCountsAndSkipsWorldTaps) {
    Own(5001, 2001);
    Open();
    GridEditButton& button = ButtonWithFace(5001);
    ASSERT_EQ(button.unitNum, 4);
    driver.Drag(OnScreen(button), CellOnScreen(44), 4);
    EXPECT_GT(moves, 0);
    EXPECT_TRUE(guardSeen);
    EXPECT_TRUE(imageSeen);
    EXPECT_EQ(image->GetComponent<engine::Image>()->sprite.Name(), "face2001");
    EXPECT_EQ(panel->curGrids[44].id, 5001);
    EXPECT_EQ(button.unitNum, 3);
    EXPECT_FLOAT_EQ(input->skipTimer, 0.2f);
    EXPECT_FALSE(input->GetClickGuard());
    EXPECT_FALSE(image->ActiveSelf());
    EXPECT_TRUE(button.face->Owner()->ActiveSelf());
    EXPECT_TRUE(panel->actives.empty());
}

TEST_F(PlantDragTest, AFailedDropOnlyClearsTheHighlights) {
    Own(5001, 2002);
    Open();
    GridEditButton& button = ButtonWithFace(5001);
    const int32_t before = button.unitNum;
    // Cell 33 is open, the cell before it (32) is locked.
    driver.Drag(OnScreen(button), CellOnScreen(33), 4);
    EXPECT_EQ(panel->curGrids[33].id, 0);
    EXPECT_EQ(button.unitNum, before);
    EXPECT_FLOAT_EQ(input->skipTimer, 0.0f);
    EXPECT_EQ(panel->allBlocks[33]->cover->color, panel->allBlocks[33]->coverColor);
    EXPECT_FALSE(input->GetClickGuard());
    EXPECT_TRUE(button.face->Owner()->ActiveSelf());
}

TEST_F(PlantDragTest, LockedButtonsStartNoDrag) {
    Own(5001, 2001);
    Open();
    GridEditButton& button = ButtonWithFace(5001);
    button.isLock = true;
    driver.PressAt(OnScreen(button));
    EXPECT_FALSE(image->ActiveSelf());
    EXPECT_FALSE(input->GetClickGuard());
    driver.MoveTo(CellOnScreen(44));
    EXPECT_TRUE(panel->actives.empty());
    driver.ReleaseAt(CellOnScreen(44));
    EXPECT_EQ(panel->curGrids[44].id, 0);
    EXPECT_EQ(button.unitNum, 4);
}

}  // namespace
}  // namespace gardentest
