#pragma once
// The tip anchor of resource, item, relic and unit-card icons: a relic opens its relic
// tip, a unit its card, anything else the resource tip of its subject. An optional red
// dot marks a subject the player has not looked at yet.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "ui/MiniTip.h"
#include "ui/TipAnchor.h"

class ResourceTip : public TipAnchor {
public:
    engine::Ref<engine::Image> redDot;
    MiniTip::ResouceType resourceType = MiniTip::ResouceType::Gold;
    int32_t targetId = 0;
    FIELDS(redDot, resourceType, targetId)

    engine::Ref<engine::Button> myBtn;
    bool isLoaded = false;

    void Start() override;
    void Init();
    void ShowTips();
    void SetRelicIndex(int32_t idx);
    void SetUnitIndex(int32_t idx);

    static void DeclareMethods(engine::MethodTable& t) { t.Add("ShowTips", &ResourceTip::ShowTips); }
};
