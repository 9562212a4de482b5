#pragma once
// A skill icon that opens the skill's tip, beside the icon on the side facing the
// middle of the screen. A second tap within 0.3 seconds is ignored.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "ui/SkillTipInfo.h"
#include "ui/TipAnchor.h"

class SkillTip : public TipAnchor {
public:
    int32_t id = 0;
    engine::Ref<engine::Image> skillIcon;
    engine::Ref<engine::Text> skillLvT;
    engine::Ref<engine::Image> actionTag;
    std::string skillDesc;
    engine::Ref<engine::SceneObject> backLight;
    FIELDS(id, skillIcon, skillLvT, actionTag, skillDesc, backLight)

    bool isLoaded = false;

    void Start() override;
    void Init();
    void SetSkillInfo(int32_t sid, int32_t slv, bool isNew);
    void ShowTips();

    static void DeclareMethods(engine::MethodTable& t) { t.Add("ShowTips", &SkillTip::ShowTips); }
};
