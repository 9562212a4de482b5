#pragma once
// The bridge to a unit model's animator: one integer parameter ("aniName") picks the
// animation, a playback speed slows or freezes it, and the hit-frame events of the
// attack clips are passed on to the unit object above the model.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"

class UnitAni : public engine::Behaviour {
public:
    static constexpr int32_t IDLE = 0;
    static constexpr int32_t WALK = 1;
    static constexpr int32_t ATTACK = 2;
    static constexpr int32_t ATKIDLE = 3;
    static constexpr int32_t DEAD = 4;
    static constexpr int32_t HIT = 5;
    static constexpr int32_t SKILL = 6;
    // Not an animation: it stops the animator where it is.
    static constexpr int32_t FREEZE = 7;
    // The animator's clip list holds the death clip at this index.
    static constexpr size_t kDeadClipIndex = 4;

    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SkinnedMeshRenderer> bodyRenderer;

    void Start() override;

    void ChangeAni(int aniNumber);
    void ChangeAniSpeed(float spd);
    // Seconds of the death clip; 0 (logged) when the model has none.
    float GetDeadMotionTime();
    void SetBodyRenderer(bool show);

    void AttackCalculate();
    void SkillCheck();
    void SkillCalculate() {}

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ChangeAni", &UnitAni::ChangeAni);
        t.Add("ChangeAniSpeed", &UnitAni::ChangeAniSpeed);
        t.Add("SetBodyRenderer", &UnitAni::SetBodyRenderer);
        t.Add("AttackCalculate", &UnitAni::AttackCalculate);
        t.Add("SkillCheck", &UnitAni::SkillCheck);
        t.Add("SkillCalculate", &UnitAni::SkillCalculate);
    }

private:
    void BindAnimator();
    void SendToUnit(const char* method);
};
