#pragma once
// The ticking side of one unit skill slot: a timed slot fires every tick of its skill
// (the first time one second after it starts); a slot the player launches by hand
// waits for the battle bar. The unit decides whether the skill may fire now.
#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "units/RepeatSkillData.h"
#include "units/UnitFSM.h"

class SkillRepeat : public engine::Behaviour {
public:
    engine::Ref<UnitFSM> fsm;
    // The position of the slot's record in the unit's repeatDatas.
    int32_t id = 0;
    float timer = 0.0f;
    float checkTime = 0.0f;
    UnitFSM::UnitSkillType myType = UnitFSM::UnitSkillType::Attack;
    bool isStop = false;
    // Launched by hand.
    bool isDynamic = false;
    // Filled only for slots launched by hand.
    RepeatSkillData curData;

    void SetRepeatInit(int32_t slotId, float tick, UnitFSM::UnitSkillType kind);
    void SetDirectInit(int32_t slotId, UnitFSM::UnitSkillType kind, const RepeatSkillData& data);
    void ResetRun() {
        isStop = false;
        timer = -1.0f;
    }
    void SetStop() { isStop = true; }
    void Update() override;
    void RunSkill();
    // The battle bar's launch; a refusal shows the invalid-target message.
    bool RunAvataSkill();
};
