#pragma once
// One button of the garden's plant bag: the plant's face, stars, level and how many
// more times it may be planted. A locked or empty button starts no drag.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

struct PlantData;

class GridEditButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> face;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Text> lvT;
    engine::Ref<engine::Text> capT;
    int32_t unitSize = 0;
    int64_t plantId = 0;
    int32_t unitNum = 0;
    int32_t lv = 0;
    int8_t rank = 0;
    int32_t cap = 0;
    int32_t unitId = 0;
    bool isLock = false;
    bool isEmpty = false;

    FIELDS(face, stars, lvT, capT, unitSize, plantId, unitNum, lv, rank, cap, unitId, isLock, isEmpty)

    void InitButton(const PlantData& pData, int32_t useNum);
    void InitEmpty();
    void SetLock(bool unLock);
    void SetStar();
    void SetUnitNum(bool add);
    bool IsLock() const { return isEmpty || isLock; }
    void SetStartDrag();
    void ResetFaceImage();

    // Units 9101 to 9999 can't be planted.
    static bool IsUnplantable(int32_t unitId) { return unitId >= 9101 && unitId <= 9999; }

private:
    void ShowFace(bool show);
    void SetCountText();
};
