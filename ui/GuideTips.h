#pragma once
// The help button of a screen or the popup: opens the guide tooltip beside itself, on
// the side facing the middle of the screen as it stands now. The structure kind is
// kept for the screens that set it.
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
    void ShowGuideTip(int32_t type);
    void ShowGuideTipCurrentType() { ShowGuideTip(curGuideType); }
    void ShowLinkAccountTip();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowGuideTip", &GuideTips::ShowGuideTip);
        t.Add("ShowGuideTipCurrentType", &GuideTips::ShowGuideTipCurrentType);
        t.Add("ShowLinkAccountTip", &GuideTips::ShowLinkAccountTip);
    }
};
