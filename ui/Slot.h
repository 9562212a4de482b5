#pragma once
// A unit card of the battle deck bar: the unit data behind it, the count of spawns
// left and the radial cover that shows a running cooldown or an exhausted card. For
// now what the card's own spawner drives; drawing, filling and the lobby settings
// come with the cards themselves.
#include <cstdint>
#include <string>

#include "core/BalanceParam.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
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
    // The unit level of an exp total, held at ten levels per rank.
    int32_t CalLevel(int32_t xp);

private:
    void LoadRow(int32_t unit, bool avatar);
};

class Slot : public engine::Behaviour {
public:
    enum class UseType : int32_t { Main = 0, Lobby = 1, Struct = 2 };

    UseType uType = UseType::Main;
    engine::Ref<SlotParam> slotParam;
    engine::Ref<engine::Image> faceImg;
    int32_t lev = 0;
    // On the battle deck: spawns left.
    int32_t unitNum = 0;
    int32_t cap = 0;
    // Shown means covered; its fill is the part of the cooldown left.
    engine::Ref<engine::Image> coolImg;
    float coolDelay = 0.0f;
    bool slotFilled = false;
    bool slotLocked = false;
    bool isAvata = false;

    FIELDS(uType, slotParam, faceImg, coolImg)

    void InitSlot();
    // Fills the card with a plant, or the avatar for an id below 500; a deck lock keeps
    // it refusing drags until the battle readies it.
    void AddItem(int64_t plantId, bool deckLock);
    void AddEmpty();
    // At the battle's start: a card with spawns left is unlocked and counted.
    void SetBattleReady(bool tuto);
    // The balance test's made-up unit: its count, level and rank, the card's spawner
    // filled in test form.
    void AddTestItem(const BalanceInfo& info);
    void UpdateInfo(int32_t n);
    void UpdateInfo(int32_t n, int32_t c);
    void RunCoolTime();
    void RunSkillCoolTime();
    void RunForceCoolTime(float fc);
    void CheckAvataDead();
    // True in every state but ready: empty, locked, or covered.
    bool IsLock() const;
    bool IsFilled() const { return slotFilled; }
    // The card's current unit data.
    SlotParam* ItemReturn() const { return slotParam.Get(); }

private:
    void ShowFullCover();
    // Drains the cover over `duration` seconds of game time, then hides it.
    engine::Routine CoolTime(float duration);
};
