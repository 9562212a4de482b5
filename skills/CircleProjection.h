#pragma once
// A circle on the ground drawn with a projected decal: a unit's attack and blind
// ranges and the one-shot circles of skills. Every circle ends by rising to a local
// height of 6 (the decal fades as it leaves the ground), then it is hidden; a one-shot
// copy is kept for the next one (CircleShots.h).
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/render/RenderState.h"
#include "engine/routine/Routine.h"

class CircleProjection : public engine::Behaviour {
public:
    // Which of a unit's two circles this one is.
    enum class Type : int32_t { BaseRange = 0, BlindRange = 1 };
    enum class DrawType : int32_t {
        None = 0,
        RangeAttack = 1,
        RangeBlind = 2,
        AntiMeze = 3,
        RangeImpact = 4,
        AntiBuff = 5,
        BuffSpeed = 6,
        RangeHeal = 7,
        CursePower = 8,
    };

    static constexpr float kTopHeight = 6.0f;

    Type curType = Type::BaseRange;
    glm::vec3 originPos{0.0f};
    float upSpeed = 1.0f;
    bool isLoaded = false;
    // The bobbing of RunFadeOutDuration: its length and the time run so far.
    float duTime = 0.0f;
    float timer = 0.0f;
    engine::Ref<engine::DecalProjector> circle;
    std::string mtlBase;
    std::string mtlBlind;
    std::string mtlAntiMeze;
    std::string mtlImpact;
    std::string mtlAntiBuff;
    std::string mtlBuffSpeed;
    std::string mtlRangeHeal;
    std::string mtlCursePower;
    engine::Ref<engine::SceneObject> localProjection;
    FIELDS(curType, upSpeed, mtlBase, mtlBlind, mtlAntiMeze, mtlImpact, mtlAntiBuff, mtlBuffSpeed,
           mtlRangeHeal, mtlCursePower, localProjection)

    void Init();
    // A kept circle: shown with the radius, then it rises and hides. A radius of 0
    // or less hides it at once.
    void RunFadeOutCircle(DrawType type, float dist);
    // A kept circle that bobs for `duration` before it rises and hides; the radius of
    // the first call stays for every later one.
    void RunFadeOutDuration(DrawType type, float dist, float duration);
    // The circle inside a copy of `localProjection`: rises, then the copy is kept hidden.
    void RunInstanceCircle(DrawType type, float dist);
    void SetMaterial(DrawType type);

    engine::Routine FadeOut();
    engine::Routine FadeOutDuration();
    engine::Routine RemoveUp();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("FadeOut", &CircleProjection::FadeOut);
        t.Add("FadeOutDuration", &CircleProjection::FadeOutDuration);
        t.Add("RemoveUp", &CircleProjection::RemoveUp);
    }

private:
    void SetRadius(float dist);
    engine::Routine Rise();
};
