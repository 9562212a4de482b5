#pragma once
// The tip anchor of resource, item, relic and unit-card icons. So far the fields the
// screens lay out; opening the tooltip comes with the tooltip panel's resource tips.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "ui/MiniTip.h"

class ResourceTip : public engine::Behaviour {
public:
    engine::Ref<engine::Image> redDot;
    MiniTip::ResouceType resourceType = MiniTip::ResouceType::Gold;
    int32_t targetId = 0;
    FIELDS(redDot, resourceType, targetId)

    engine::Ref<engine::Button> myBtn;
    engine::Ref<MiniTip> tipPanel;
    bool isLoaded = false;
    bool isRun = false;
    bool isRight = false;
    float runDelay = 0.3f;
};
