#pragma once
// The speech bubbles over a unit: a skill-name bubble and a hit-text bubble, one at a
// time. Only the set-up runs in play; the bubbles are shown by nothing yet.
#include <array>
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class ActionSkill : public engine::Behaviour {
public:
    static constexpr float kOnceDelay = 1.0f;
    static constexpr float kHitDelay = 0.5f;

    std::array<int32_t, 5> ids{};
    std::string skillA, skillB, skillC, skillD, skillE;
    std::string hit1, hit2, hit3, hit4;
    bool isHit = false;
    engine::Ref<engine::SceneObject> actSkillFrame;
    engine::Ref<engine::SceneObject> actHitFrame;
    engine::Ref<engine::Text> skillTxt;
    engine::Ref<engine::Text> hitTxt;
    FIELDS(actSkillFrame, actHitFrame)

    void Awake() override;
    // Slots 1 to 5; any other slot does nothing.
    void InitSkillActionIcon(int32_t slot, int32_t skillId, const std::string& name);
    void ShowSkillAction(int32_t skillId);
    void ShowHitAction();
    void ShowDrainAction();
    engine::Routine OnceSkill();
    engine::Routine OnceHit();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("OnceSkill", &ActionSkill::OnceSkill);
        t.Add("OnceHit", &ActionSkill::OnceHit);
    }

private:
    std::string* SlotText(int32_t slot);
    void ShowHit(const std::string& text);
};
