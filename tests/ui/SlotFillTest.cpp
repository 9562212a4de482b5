// Unit cards filled from the unit tables and the player's records: spawn counts by
// group and capacity, the avatar's card, reloads, and the test tools' exp.
#include <string>

#include "engine/log/Log.h"
#include "stage/CompanionSpawner.h"
#include "tests/ui/InfoPanelFixture.h"
#include "ui/Slot.h"

namespace infotest {
namespace {

// Fills unit cards from planted units or an avatar and checks what the card, its SlotParam and its
// spawner then hold. A test first puts the record into the player's data, then builds a card with
// MakeCard and passes the record's id to AddItem, so the record has to exist before the card is
// filled. The card works on its own SlotParam, which is why later checks compare it with the
// player's record separately.
class SlotFillTest : public InfoPanelFixture {
protected:
    // The child references are set before InitSlot, and slotParam is assigned after it, so the
    // card ends up on the component added here. unitCap gets a badge parent of its own. Each call
    // replaces `spawner`.
    Slot* MakeCard(Slot::UseType type) {
        engine::SceneObject* object = Object("slot", hub->Owner());
        object->AddComponent<engine::Image>();
        auto* param = object->AddComponent<SlotParam>();
        spawner = object->AddComponent<CompanionSpawner>();
        spawner->SetEnabled(false);
        auto* card = object->AddComponent<Slot>();
        card->uType = type;
        card->faceImg = ImageAt("faceImg", object);
        card->unitLevel = TextAt("unitLevel", object);
        card->unitCap = TextAt("unitCap", Object("badge", object));
        card->groupNumT = TextAt("groupNumT", object);
        card->coolImg = ImageAt("coolImg", object);
        card->ratings = MakeStars("star", object);
        card->InitSlot();
        card->slotParam = param;
        return card;
    }
    // Counts lit stars without checking that they are the leftmost ones.
    static int32_t LitStars(const Slot& card) {
        int32_t lit = 0;
        for (const auto& star : card.ratings) lit += star->IsEnabled() ? 1 : 0;
        return lit;
    }

    // Belongs to the card made last; null until MakeCard runs.
    CompanionSpawner* spawner = nullptr;
};

// A level-1 player fields 4 capacity: a size-2 unit 2, a size-1 unit 4.
TEST_F(SlotFillTest, PlantCardsCountTheirSpawnsByGroupAndCapacity) {
    struct Case {
        int64_t plant;
        int32_t unit, group, cap, spawns;
        const char* groupText;
    };
    // The first two rows share a capacity of 2, yet a group of 4 gives one spawn and a group of 2
    // gives two. A group of 1 leaves the group text empty.
    const Case cases[] = {
        {5001, 1101, 4, 2, 1, "x4"},
        {5002, 1102, 2, 2, 2, "x2"},
        {5003, 9150, 1, 4, 4, ""},
        // No table row: no capacity, still one spawn.
        {5004, 7777, 1, 0, 1, ""},
    };
    for (const Case& c : cases) {
        Plant(c.plant, c.unit, 2, ExpOfLevel(7));
        Slot* card = MakeCard(Slot::UseType::Main);
        card->AddItem(c.plant, true);
        const SlotParam& record = *card->ItemReturn();
        EXPECT_EQ(record.unitId, c.unit) << c.plant;
        EXPECT_EQ(record.groupNum, c.group) << c.plant;
        EXPECT_EQ(card->cap, c.cap) << c.plant;
        EXPECT_EQ(card->unitNum, c.spawns) << c.plant;
        EXPECT_EQ(spawner->spawnNumber, c.spawns) << c.plant;
        EXPECT_EQ(card->groupNumT->text, c.groupText) << c.plant;
        EXPECT_TRUE(card->IsFilled()) << c.plant;
        // The cover is off while the card is still locked, so this lock does not come from a
        // cooldown.
        EXPECT_FALSE(card->coolImg->IsShown()) << c.plant;
        // Locked by the deck until the battle readies it.
        EXPECT_TRUE(card->IsLock()) << c.plant;
    }
}

// The third argument of Plant is the rank, hence two lit stars.
TEST_F(SlotFillTest, ATablePlantShowsItsNameLevelAndStars) {
    Plant(5001, 1101, 2, ExpOfLevel(7));
    Slot* card = MakeCard(Slot::UseType::Lobby);
    card->AddItem(5001, false);
    const SlotParam& record = *card->ItemReturn();
    EXPECT_EQ(record.name, "unit1101");
    EXPECT_FLOAT_EQ(card->coolDelay, 3.0f);
    EXPECT_EQ(card->unitLevel->text, "Lv.7");
    EXPECT_EQ(LitStars(*card), 2);
    EXPECT_FALSE(card->IsLock());

    // A rank-up in the player's record shows after a reload.
    User().GetPlant(5001)->rank = 3;
    // Editing the record does not touch the card's own copy; this call takes over the new rank, so
    // the lit stars go from 2 to 3.
    card->UpdateUpgradeInfo();
    EXPECT_EQ(LitStars(*card), 3);
}

TEST_F(SlotFillTest, TheAvatarsCardHoldsOneSpawnWhateverTheTables) {
    Avatar(103, 1, 0);
    Slot* card = MakeCard(Slot::UseType::Main);
    card->AddItem(103, true);
    EXPECT_TRUE(card->isAvata);
    EXPECT_EQ(card->unitNum, 1);
    EXPECT_EQ(card->cap, 1);
    EXPECT_EQ(card->ItemReturn()->groupNum, 1);
    EXPECT_FLOAT_EQ(card->coolDelay, 2.5f);
    EXPECT_FALSE(card->coolImg->IsShown());
    EXPECT_EQ(spawner->avataStep, 1);
    EXPECT_EQ(spawner->spawnNumber, 1);
}

// The second argument of AddExp decides where the exp goes: true changes only the card, false also
// writes the record.
TEST_F(SlotFillTest, TestToolsAddExpInMemoryOrToTheRecords) {
    Plant(5001, 9150, 5, 0);
    Slot* card = MakeCard(Slot::UseType::Lobby);
    card->AddItem(5001, false);
    card->AddExp(ExpOfLevel(3), true);
    EXPECT_EQ(card->lev, 3);
    EXPECT_EQ(card->unitLevel->text, "Lv.3");
    EXPECT_EQ(User().GetPlant(5001)->exp, 0);
    // The card already holds ExpOfLevel(3) in memory while the record holds 0. Adding the
    // difference leaves the record at the full ExpOfLevel(4), so the card's total is stored, not
    // just the amount added.
    card->AddExp(ExpOfLevel(4) - ExpOfLevel(3), false);
    EXPECT_EQ(User().GetPlant(5001)->exp, ExpOfLevel(4));

    // The typed exp: a whole number is added in memory, anything else is refused.
    card->testExp = Object("testExp", card->Owner())->AddComponent<engine::InputField>();
    engine::LogCapture capture;
    // An empty text, trailing letters and a number beyond the int32 range; each is refused with
    // one logged error and leaves the exp as it was.
    for (const char* typed : {"", "12a", "9999999999"}) {
        card->testExp->SetText(typed);
        card->TestExpCal();
        EXPECT_EQ(card->ItemReturn()->exp, ExpOfLevel(4)) << typed;
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3) << capture.Joined();
    card->testExp->SetText("5");
    card->TestExpCal();
    EXPECT_EQ(card->ItemReturn()->exp, ExpOfLevel(4) + 5);
    EXPECT_EQ(User().GetPlant(5001)->exp, ExpOfLevel(4));

    // The avatar's card adds to the face avatar's own total.
    Avatar(103, 5, 100);
    // The face has to name avatar 103 first, because the exp goes to whichever avatar is the face.
    User().userData->player.face = 103;
    Slot* avatar = MakeCard(Slot::UseType::Lobby);
    avatar->AddItem(103, false);
    avatar->AddExp(50, false);
    AvatarData* record = nullptr;
    // Fills `record` through the reference; the ASSERT stops the test before a null pointer could
    // be read. 100 plus 50 gives the 150 below.
    ASSERT_TRUE(User().FindAvatar(103, record));
    EXPECT_EQ(record->exp, 150);
    EXPECT_EQ(avatar->ItemReturn()->exp, 150);
}

}  // namespace
}  // namespace infotest
