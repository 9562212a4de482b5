/*
 * Finds the model's clip player at start and cross-fades it by name.
 */
#include "units/MonsterAni.h"

#include "engine/object/SceneObject.h"

void MonsterAni::Start() { anim = Owner()->GetComponentInChildren<engine::Animation>(true); }

void MonsterAni::ChangeAni(std::string aniName) {
    if (anim) anim->CrossFade(aniName);
}
