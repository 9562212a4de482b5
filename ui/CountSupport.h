#pragma once
// The result count-up on the hub: the battle's gold, exp, boxes and sources run down
// to zero over about three seconds while the top bar's gold runs up from the gold the
// player had when the battle began. Only the gold decides the end.
#include <cstdint>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

struct CountParam {
    int32_t curGold = 0;
    int32_t curExp = 0;
    // The player's gold when the battle began, whole: totals pass 32 bits.
    int64_t lastGold = 0;
    int32_t curBox = 0;
    int32_t curSource = 0;
};

class CountSupport : public engine::Behaviour {
public:
    engine::Ref<engine::Text> currentGold;
    engine::Ref<engine::Text> currentExp;
    engine::Ref<engine::Text> currentBox;
    engine::Ref<engine::Text> currentSource;
    engine::Ref<engine::Text> playerGold;
    FIELDS(currentGold, currentExp, currentBox, currentSource, playerGold)

    bool isRun = false;
    int32_t cg = 0;
    int64_t ug = 0;
    int64_t oug = 0;
    int32_t ocg = 0;
    int32_t cex = 0;
    int32_t cbx = 0;
    int32_t csrs = 0;
    int32_t pointG = 1;
    int32_t pointX = 1;
    int32_t pointBox = 1;
    int32_t pointSource = 1;

    void StartCount(const CountParam& param);
    void Update() override;

private:
    void ShowCounts();
};
