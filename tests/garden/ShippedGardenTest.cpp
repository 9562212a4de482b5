// The shipped lobby carries the garden: the board of cells in the world and the editor
// under the hub, wired to each other.
#include "engine/physics/PhysicsScene.h"
#include "engine/scene/SceneManager.h"
#include "stage/DragScreenControl.h"
#include "stage/GameManager.h"
#include "tests/garden/GardenFixture.h"
#include "ui/ItemDrag.h"

namespace gardentest {
namespace {

class ShippedGardenTest : public GardenFixture {
protected:
    void SetUp() override {
        GardenFixture::SetUp();
        // The bag's page control is a stage type.
        RegisterStageTypes();
        engine::SceneManager::Reset();
        engine::Resources::SetRoot(std::string(GARDEN_SOURCE_DIR) + "/resources");
        host->AddFrameStartHook(&engine::SceneManager::Tick);
    }
    void TearDown() override {
        GardenFixture::TearDown();
        engine::SceneManager::Reset();
    }
};

TEST_F(ShippedGardenTest, TheLobbyBoardOpensWithItsCellsAndBag) {
    ASSERT_TRUE(engine::SceneManager::LoadScene("Lobby"));
    Frames(2);
    UIManager* shipped = UIManager::instance.Get();
    ASSERT_NE(shipped, nullptr);
    ASSERT_TRUE(shipped->gridPanel);
    GridEditPanel& editor = *shipped->gridPanel;
    EXPECT_FALSE(editor.Owner()->ActiveSelf());
    editor.SetGridPanel();
    EXPECT_TRUE(editor.Owner()->ActiveSelf());
    ASSERT_EQ(editor.allBlocks.size(), 100u);
    EXPECT_EQ(editor.outBlocks.size(), 44u);
    EXPECT_EQ(editor.allButtons.size(), 150u);
    // Every bag button drags onto the garden's cells with the shared drag image.
    for (const auto& button : editor.allButtons) {
        const ItemDrag* drag = button->Owner()->GetComponent<ItemDrag>();
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->dragType, ItemDrag::DragType::DefenseEdit);
        ASSERT_TRUE(drag->img);
        EXPECT_EQ(drag->img->Name(), "dragImg");
        EXPECT_NE(button->Owner()->GetComponent<engine::PointerHandlers>(), nullptr);
    }
    EXPECT_EQ(editor.gridInfoT->text, "(25/25)");
    int shown = 0;
    for (const auto& block : editor.allBlocks) shown += block->Owner()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 25);

    // Straight down onto cell 44 the drag's layer finds that cell's marker.
    const glm::vec3 above = editor.allBlocks[44]->Owner()->Position() + glm::vec3(0, 20, 0);
    engine::PhysicsHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(above, {0, -1, 0}, hit, INFINITY, editor.editMask));
    EXPECT_EQ(hit.collider->Owner()->Parent(), editor.allBlocks[44]->Owner());
    // Row neighbours lie along +x, the next row one unit further down the screen.
    EXPECT_EQ(editor.allBlocks[45]->Owner()->Position() - editor.allBlocks[44]->Owner()->Position(),
              glm::vec3(1, 0, 0));
    EXPECT_EQ(editor.allBlocks[54]->Owner()->Position() - editor.allBlocks[44]->Owner()->Position(),
              glm::vec3(0, 0, -1));

    editor.HideGridPanel();
    EXPECT_FALSE(editor.Owner()->ActiveSelf());
}

}  // namespace
}  // namespace gardentest
