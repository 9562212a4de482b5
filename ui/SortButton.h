#pragma once
// One sort toggle of the unit bag and the seed list: coloured as selected when the
// list's current sort is its own.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

class SortButton : public engine::Behaviour {
public:
    enum class SortType : int32_t {
        RankUp = 0,
        RankDown = 1,
        RankCapUp = 2,
        RankCapDown = 3,
        LevelUp = 4,
        LevelDown = 5,
        ElementUp = 6,
        ElementDown = 7
    };

    SortType type = SortType::RankUp;
    glm::vec4 onC{0.77f, 0.77f, 0.77f, 1.0f};
    glm::vec4 offC{0.46f, 0.55f, 0.59f, 1.0f};
    glm::vec4 onBtnC{0.63f, 0.26f, 0.12f, 1.0f};
    glm::vec4 offBtnC{0.31f, 0.28f, 0.23f, 1.0f};
    engine::Ref<engine::Text> sortT;
    engine::Ref<engine::Image> arrowImg;
    int32_t txtId = 0;
    bool isLoaded = false;
    FIELDS(type, onC, offC, onBtnC, offBtnC, sortT, arrowImg, txtId)

    // `select` is the list's current sort type.
    void SetButton(int select);
    void SetColor(bool on);
    void Init();

    // The chooser of a list's sort buttons: the object two levels above the first.
    static engine::SceneObject* ChooserOf(const std::vector<engine::Ref<SortButton>>& sorts);
    // Colours every button of a list for its current sort type.
    static void SetButtons(const std::vector<engine::Ref<SortButton>>& sorts, int select);
};
