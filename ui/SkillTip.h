#pragma once
// A skill icon of the UI. For now the parts the skill service fills from the table.
#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class SkillTip : public engine::Behaviour {
public:
    int32_t id = 0;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> skillLvT;
    engine::Ref<engine::Image> actionTag;
    std::string skillDesc;

    FIELDS(id, skillIcon, skillLvT, actionTag, skillDesc)
};
