#pragma once
// The bonus gimmicks of a zone: placed at shuffled spots when the zone starts, then
// counted as targets of the head-up core bar until they are broken.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/SpriteSheet.h"
#include "stage/GimmickControl.h"

class BonusCount : public engine::Behaviour {
public:
    std::vector<engine::Ref<GimmickControl>> gimmicks;
    int32_t sumCount = 0;
    engine::Sprite mainFace;
    std::vector<engine::Ref<GimmickControl>> gmks;
    engine::Ref<engine::SceneObject> rndPosGroup;
    FIELDS(mainFace, rndPosGroup)

    void Start() override;
    void GetGimmicks();
    void AddBonusSum();
    // A bonus gimmick was broken or changed.
    void CheckCount();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("GetGimmicks", &BonusCount::GetGimmicks); }
};
