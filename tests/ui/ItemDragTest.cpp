// Dragging a battle deck card: the drag image follows the pointer while the card is
// ready, the input manager's tap guard is held from press to release, and locked,
// press-only and tutorial cards.
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/UiHost.h"
#include "stage/ClickManager.h"
#include "stage/GameManager.h"
#include "tests/ui/UiFixture.h"
#include "ui/ItemDrag.h"
#include "ui/Slot.h"

namespace uitest {
namespace {

const glm::vec2 kCard{300.0f, 200.0f};
// An open spot away from both the card and the deck bar, used where a drag must leave the deck
// altogether.
const glm::vec2 kField{540.0f, 1000.0f};
const glm::vec2 kBar{800.0f, 200.0f};

// Builds one ready card, a deck bar to release over and a hidden drag image, then wires the
// pointer events to the drag component by hand. Tests drive the pointer and afterwards read what
// was noted at each drag event.
class ItemDragTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::AttachUi(*host);
        engine::SceneObject* worldObject = engine::SceneObject::Create("GameManager");
        auto* world = worldObject->AddComponent<GameManager>();
        // Both managers stay disabled because the tests need only the input manager's guard and
        // the link to it, not their work in each frame.
        world->SetEnabled(false);
        input = worldObject->AddComponent<ClickManager>();
        input->SetEnabled(false);
        world->clkm = input;

        engine::SceneObject* bar = engine::SceneObject::Create("deckBar", canvas);
        bar->SetPosition({kBar, 0.0f});
        bar->AddComponent<engine::RectTransform>()->size = {200.0f, 200.0f};
        bar->AddComponent<engine::Image>();

        engine::SceneObject* object = engine::SceneObject::Create("card", canvas);
        object->SetPosition({kCard, 0.0f});
        object->AddComponent<engine::RectTransform>()->size = {150.0f, 200.0f};
        object->AddComponent<engine::Image>();
        auto* param = object->AddComponent<SlotParam>();
        param->iconImg = engine::Sprite("faces", "face2003", 64, 64);
        card = object->AddComponent<Slot>();
        card->faceImg = engine::SceneObject::Create("faceImg", object)->AddComponent<engine::Image>();
        card->coolImg = engine::SceneObject::Create("coolImg", object)->AddComponent<engine::Image>();
        // The child images let the pointer through, so that it hits the card's own image and
        // reaches the handlers on the card object.
        card->coolImg->raycastTarget = false;
        card->faceImg->raycastTarget = false;
        card->InitSlot();
        card->slotParam = param;
        card->UpdateInfo(true, param->iconImg);
        // A full unit count, together with the cover switched off just below, makes the card ready
        // to drag. The locked cases each take away one such condition.
        card->unitNum = card->cap = 2;
        card->coolImg->SetEnabled(false);

        engine::SceneObject* image = engine::SceneObject::Create("dragImg", canvas);
        // The drag image lies under the pointer during a drag and must not catch it in place of
        // what is below.
        image->AddComponent<engine::Image>()->raycastTarget = false;
        image->SetActive(false);
        // The card is switched off while the drag component gets its image, so that the component
        // wakes with the field already set.
        object->SetActive(false);
        drag = object->AddComponent<ItemDrag>();
        drag->img = image;
        object->SetActive(true);
        auto* handlers = object->AddComponent<engine::PointerHandlers>();
        handlers->onDown.AddListener([this] { drag->Down(); });
        // The state is noted after the drag step has run, so each entry shows what the player
        // would see for that pointer position.
        handlers->onDrag.AddListener([this] {
            drag->Drag();
            seen.push_back({drag->img->ActiveSelf(), input->GetClickGuard(), glm::vec2(drag->img->Position())});
        });
        handlers->onUp.AddListener([this] { drag->Up(); });
    }

    struct Seen {
        bool shown, guard;
        glm::vec2 at;
    };
    ClickManager* input = nullptr;
    Slot* card = nullptr;
    ItemDrag* drag = nullptr;
    std::vector<Seen> seen;
};

TEST_F(ItemDragTest, AReadyCardsFaceFollowsThePointerUntilTheRelease) {
    driver.Drag(kCard, kBar, 4);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.shown);
        EXPECT_TRUE(s.guard);
    }
    // The last step lands on the release point itself, so the image has followed the pointer
    // exactly, with no offset.
    EXPECT_EQ(seen.back().at, kBar);
    EXPECT_EQ(drag->emptyImg->sprite.Name(), "face2003");
    // Released over the deck bar: nothing spawns, everything is put back.
    EXPECT_FALSE(drag->img->ActiveSelf());
    EXPECT_TRUE(card->faceImg->IsEnabled());
    EXPECT_FALSE(input->GetClickGuard());
}

// A cooling cover, a locked slot and an emptied card each block the drag alone. The image stays
// hidden, the guard is never taken, and the card's own face remains visible.
TEST_F(ItemDragTest, LockedCardsShowNoDragImage) {
    struct Case {
        std::string state;
        std::function<void(Slot&)> make;
    };
    const Case cases[] = {
        {"cooling", [](Slot& s) { s.coolImg->SetEnabled(true); }},
        {"deck-locked", [](Slot& s) { s.slotLocked = true; }},
        {"empty", [](Slot& s) { s.AddEmpty(); }},
    };
    for (const Case& c : cases) {
        c.make(*card);
        seen.clear();
        driver.Drag(kCard, kField, 3);
        for (const Seen& s : seen) EXPECT_FALSE(s.shown || s.guard) << c.state;
        EXPECT_FALSE(drag->img->ActiveSelf()) << c.state;
        EXPECT_TRUE(card->faceImg->IsEnabled()) << c.state;
        // Undoes all three locks whichever one was applied, so that every case starts from a ready
        // card with a single lock added. The last call fills the card again after the empty case.
        card->slotLocked = false;
        card->coolImg->SetEnabled(false);
        card->UpdateInfo(true, card->slotParam->iconImg);
    }
}

// The card is otherwise ready, so the drag lock alone has to stop the image and the guard.
TEST_F(ItemDragTest, APressOnlyCardNeverDrags) {
    drag->SetDragLock();
    driver.Drag(kCard, kField, 3);
    for (const Seen& s : seen) EXPECT_FALSE(s.shown || s.guard);
    EXPECT_FALSE(drag->img->ActiveSelf());
    EXPECT_TRUE(card->faceImg->IsEnabled());
}

TEST_F(ItemDragTest, TheTutorialMarkIsClearedByTheFirstRelease) {
    // Starts locked to show that making the card ready for battle also unlocks it, along with
    // setting the tutorial mark.
    card->slotLocked = true;
    card->SetBattleReady(true);
    EXPECT_TRUE(drag->isTuto);
    EXPECT_FALSE(card->slotLocked);
    // The release is over the deck bar, where nothing spawns, and the mark is cleared all the
    // same.
    driver.Drag(kCard, kBar, 2);
    EXPECT_FALSE(drag->isTuto);
}

}  // namespace
}  // namespace uitest
