#pragma once
// Named clips on a model with simple clip playback instead of an animator.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

class MonsterAni : public engine::Behaviour {
public:
    static constexpr const char* IDLE = "idle";
    static constexpr const char* WALK = "walk";
    static constexpr const char* ATTACK = "attack1_new";
    static constexpr const char* DIE = "death1";

    engine::Ref<engine::Animation> anim;

    void Start() override;
    void ChangeAni(std::string aniName);

    static void DeclareMethods(engine::MethodTable& t) { t.Add("ChangeAni", &MonsterAni::ChangeAni); }
};
