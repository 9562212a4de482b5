#pragma once
// The 30-day gift calendar: a board of day blocks copied from a template block; the
// day reached can be taken once, granted by the server with "daily-gift".
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "screens/GiftParam.h"

class CalendarPanel : public engine::Behaviour {
public:
    static constexpr int32_t kDays = 30;

    engine::Ref<GiftParam> baseBlock;
    engine::Ref<engine::Text> giftNoticeTxt;
    FIELDS(baseBlock, giftNoticeTxt)

    std::vector<engine::Ref<GiftParam>> allBlocks;
    glm::vec3 basePos{0.0f};
    int32_t selectedBlockIdx = -1;
    bool isLoaded = false;

    void ShowCalendarPanel(bool show);
    void InitPanel();
    void UpdateBlocks();
    void CheckGiftName();
    void Server_DailyGift();
    void Server_OnDailyGift(const std::string& json);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowCalendarPanel", &CalendarPanel::ShowCalendarPanel);
    }
};
