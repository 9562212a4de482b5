#pragma once
// One stage button of a chapter's stage list. For now the parts the zone manager
// fills: the level range, the boss mark and the element icon.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class StageParam : public engine::Behaviour {
public:
    int32_t zoneId = 0;
    engine::Ref<engine::Text> stageCoverT;
    engine::Ref<engine::Image> elementImg;
    // Absent on buttons without a boss mark.
    engine::Ref<engine::Text> bossT;

    FIELDS(zoneId, stageCoverT, elementImg, bossT)
};
