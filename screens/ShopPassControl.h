#pragma once
// The period pass panel. So far the container its reward icons fly out of.
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"

class ShopPassControl : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> rewardCon;
    FIELDS(rewardCon)
};
