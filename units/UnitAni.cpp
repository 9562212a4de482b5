/*
 * Drives the model's animator on request and relays clip events to the parent object by method
 * name. The animator is looked up in Start, or earlier by the first play, speed or death-time
 * call, so these work before the first frame.
 */
#include "units/UnitAni.h"

#include "core/DebugUtil.h"
#include "engine/object/SceneObject.h"

void UnitAni::BindAnimator() {
    if (!anim) anim = Owner()->GetComponent<engine::Animator>();
}

void UnitAni::Start() {
    anim = Owner()->GetComponent<engine::Animator>();
    bodyRenderer = Owner()->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
}

void UnitAni::ChangeAni(int aniNumber) {
    if (aniNumber == FREEZE) {
        if (anim) anim->speed = 0.0f;
        return;
    }
    BindAnimator();
    if (!anim) return;
    // A frozen unit thaws at its next animation; a slowed one keeps its speed.
    if (anim->speed == 0.0f) anim->speed = 1.0f;
    anim->SetInteger("aniName", aniNumber);
}

void UnitAni::ChangeAniSpeed(float spd) {
    BindAnimator();
    if (anim) anim->speed = spd;
}

float UnitAni::GetDeadMotionTime() {
    BindAnimator();
    // Index 4 needs at least five clips; with four or fewer the read below would run past the
    // list.
    if (!anim || anim->clips.size() <= kDeadClipIndex) {
        DebugUtil::LogErrorFormat("{0} has no death clip", Owner()->Name());
        return 0.0f;
    }
    return anim->clips[kDeadClipIndex].length;
}

void UnitAni::SetBodyRenderer(bool show) {
    if (bodyRenderer) bodyRenderer->SetEnabled(show);
}

// A model without a parent object drops the event silently.
void UnitAni::SendToUnit(const char* method) {
    if (engine::SceneObject* unit = Owner()->Parent()) unit->SendMessage(method);
}

void UnitAni::AttackCalculate() { SendToUnit("AttackCalculate"); }

void UnitAni::SkillCheck() { SendToUnit("SkillCheck"); }
