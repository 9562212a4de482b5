#pragma once
// Scene data that pairs a label with a text id.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphics.h"

enum class ELocalizationTextType : int32_t { UI = 0, System = 1, Dialog = 2 };

struct LocalizationText {
    int32_t Id = 0;
    engine::Ref<engine::Text> Value;
    ELocalizationTextType type = ELocalizationTextType::UI;

    FIELDS(Id, Value, type)
};
