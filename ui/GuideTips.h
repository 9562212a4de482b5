#pragma once
// The help button of a screen or the popup: which structure kind or guide number its
// tip is about. So far the fields and setters callers write; opening the guide tip
// comes with the tooltip panel.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "player/StructDataManager.h"
#include "ui/MiniTip.h"

class GuideTips : public engine::Behaviour {
public:
    engine::Ref<MiniTip> guideTipBase;
    StructType curStruct = StructType::None;
    int32_t curGuideType = 0;
    FIELDS(guideTipBase, curStruct, curGuideType)

    void SetCurrentSturct(StructType type) { curStruct = type; }
    void SetCurrentGuideType(int32_t type) { curGuideType = type; }
};
