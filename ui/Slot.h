#pragma once
// A unit card: the unit data behind it, its face, level, stars, group size and count,
// under a radial cover that shows a running cooldown or an exhausted card. On the
// battle deck (Main) the count is the spawns left; lobby cards (Lobby, Struct) show a
// plain number.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/BalanceParam.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"

class SlotParam : public engine::Behaviour {
public:
    // Below 500 the avatar's unit id.
    int64_t plantId = 0;
    int32_t unitId = 0;
    int32_t exp = 0;
    int32_t rank = 0;
    int32_t level = 0;
    int32_t element = 0;
    std::string name;
    engine::Sprite iconImg;
    float coolTime = 0.0f;
    // Units one drop puts on the field.
    int32_t groupNum = 1;
    int8_t rankCap = 0;
    bool isTest = false;

    FIELDS(plantId, unitId, exp, rank, level, element, name, iconImg, coolTime, groupNum, rankCap, isTest)

    // The card's data from the unit tables and the player's plant (a non-zero id
    // replaces `plantId`) or avatar record.
    void Init(int64_t inPlantId);
    void InitAvata();
    // The level of an exp total, held at rank x 10; at the cap `exp` is lowered to the
    // first total of the cap level. A rank-0 unit is level 0.
    int32_t CalLevel(int32_t xp);
    // Also written into the player's plant record.
    void AddExpCal(int32_t xp);
    // In memory only.
    void AddExpCal(int32_t xp, bool simple);
    // Added to the current face avatar; `exp` becomes its new total.
    void AddExpCalAvatar(int32_t xp);
    void ClearParam() {
        plantId = 0;
        rank = 0;
    }
};

class Slot : public engine::Behaviour {
public:
    enum class UseType : int32_t { Main = 0, Lobby = 1, Struct = 2 };

    UseType uType = UseType::Main;
    engine::Ref<SlotParam> slotParam;
    engine::Ref<engine::Image> faceImg;
    engine::Ref<engine::Text> unitLevel;
    // The count; its parent is the count badge.
    engine::Ref<engine::Text> unitCap;
    engine::Ref<engine::Text> groupNumT;
    int32_t lev = 0;
    // On the battle deck: spawns left.
    int32_t unitNum = 0;
    int32_t cap = 0;
    // Shown means covered; its fill is the part of the cooldown left.
    engine::Ref<engine::Image> coolImg;
    float coolDelay = 0.0f;
    // Lit on the battle deck once the avatar's card has no spawn left.
    engine::Ref<engine::Image> spark;
    engine::Sprite defaultImg;
    engine::Ref<engine::Image> slotBase;
    engine::Sprite emptyBase;
    engine::Sprite fillBase;
    engine::Ref<engine::SceneObject> selectBase;
    engine::Ref<engine::InputField> testExp;
    glm::vec4 coverC{1.0f};
    engine::Ref<engine::Image> coverEff;
    bool slotFilled = false;
    bool slotLocked = false;
    // The rank stars, in order.
    std::vector<engine::Ref<engine::Image>> ratings;
    // Units counted back toward the next regained spawn.
    int32_t curUnspawnNum = 0;
    bool isAvata = false;

    FIELDS(uType, slotParam, faceImg, unitLevel, unitCap, groupNumT, coolImg, spark, defaultImg, selectBase, testExp,
           coverEff, ratings)

    void InitSlot();
    // Reloads the record of `plantId` from the tables; no screen calls it.
    void InitNewSlot(int64_t plantId);
    // Reloads the record and redraws its stars and texts.
    void UpdateUpgradeInfo();
    // Takes the card's plant out of the edited deck.
    void RemoveOnTheDeck();
    // Fills the card with a plant, or the avatar for an id below 500; a deck lock keeps
    // it refusing drags until the battle readies it.
    void AddItem(int64_t plantId, bool deckLock);
    // An empty card: no cover, no count.
    void AddEmpty();
    // The balance test's made-up unit: its count, level and rank, the card's spawner
    // filled in test form.
    void AddTestItem(const BalanceInfo& info);
    // Test tools: exp added to the card's unit (the avatar's through its own total;
    // `simple` keeps a plant's in memory), and the typed exp of `testExp` added.
    void AddExp(int32_t xp, bool simple);
    void TestExpCal();
    void UpdateInfo(bool filled, const engine::Sprite& face);
    void UpdateInfo(int32_t n);
    void UpdateInfo(int32_t n, int32_t c);
    void UpdateInfo(int32_t n, bool recharge);
    void SetSlotDetail();
    void UpdateStar();
    void HideUnitCap();
    // At battle start: a card with spawns left is unlocked and counted by the battle.
    void SetBattleReady(bool tuto);
    void SetCoolDelay(float delay) { coolDelay = delay; }
    // A unit came back from the field; a group's worth regains one spawn.
    void UpdateUnspawnNum();
    void ActivateSelect(bool show);
    void RechargeSelect(bool show);
    void ShowSelectUnitFrame(bool show);
    void RunCoolTime();
    void RunSkillCoolTime();
    void RunForceCoolTime(float fc);
    void CheckAvataDead();
    // True in every state but ready: empty, locked, or covered.
    bool IsLock() const;
    bool IsFilled() const { return slotFilled; }
    // The card's current unit data.
    SlotParam* ItemReturn() const { return slotParam.Get(); }
    void SetSlots(bool filled) { slotFilled = filled; }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ActivateSelect", &Slot::ActivateSelect);
        t.Add("RechargeSelect", &Slot::RechargeSelect);
        t.Add("ShowSelectUnitFrame", &Slot::ShowSelectUnitFrame);
        t.Add("RemoveOnTheDeck", &Slot::RemoveOnTheDeck);
        t.Add("TestExpCal", &Slot::TestExpCal);
    }

private:
    void ShowFullCover();
    void Pump();
    // Drains the cover over `duration` seconds of game time, then hides it.
    engine::Routine CoolTime(float duration);
};
