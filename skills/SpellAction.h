#pragma once
// The area spell of a spell unit: a number of ticks spread evenly over a duration, each
// healing or hasting every living unit of the spell's side within a radius, under a
// fading ground circle; after the last tick the spell unit leaves the world. The ticks
// wait for the battle's start, and a fallen spell unit casts no more.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "skills/CircleProjection.h"

class SpellAction : public engine::Behaviour {
public:
    enum class SpellType : int32_t { RangeHeal = 0, RangeFast = 1 };

    SpellType curType = SpellType::RangeHeal;
    engine::Ref<CircleProjection> circleP;
    float duTime = 0.0f;
    float timer = 0.0f;
    int32_t count = 0;
    float spRange = 0.0f;
    int32_t stepValue = 0;
    float power = 0.0f;
    float tickRange = 0.0f;
    bool isRun = false;
    std::string tTag;
    FIELDS(circleP)

    void Update() override;

    // A later call replaces the running spell. A count below 1 is refused: no tick
    // would ever end such a spell.
    void SetSpell(SpellType type, const std::string& targetTag, float duration, int32_t tickCount, float range,
                  float value, float subRange);
    void RunSpell();
    void RunHeal();
    void RunFast();
    // The spell unit's removal after its last tick.
    void RemoveSpellUnit();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("RemoveSpellUnit", &SpellAction::RemoveSpellUnit); }

private:
    template <class Apply>
    void ForEachTarget(Apply apply);
};
