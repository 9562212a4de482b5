#pragma once
// A unit button of the seed house. So far its hold mark, which the unit information
// panel keeps in step when it was opened from the seed house.
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class SeedSelectButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> holdImg;
    FIELDS(holdImg)
};
