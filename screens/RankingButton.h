/*
 * Holds the data and the parts of a ranking row. RankingPanel fills one RankParam per player and
 * passes it to InitButton, which runs Init on first use and then redraws the whole row.
 */
#pragma once
// One row of the league ranking: place, medal, face, level and name, battle point.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

// The place drawn on the row is the rank argument of InitButton, not the ranking stored here.
struct RankParam {
    int32_t ranking = 0;
    int32_t battlePoint = 0;
    int32_t exp = 0;
    int32_t face = 0;
    std::string nick;
    bool isMy = false;
};

class RankingButton : public engine::Behaviour {
public:
    enum class RankingType : int32_t { None = 0, PlotStorm = 1 };

    engine::Ref<engine::Text> gradeT;
    engine::Ref<engine::Text> gradeTagT;
    engine::Ref<engine::SceneObject> myTag;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Text> lvNameT;
    engine::Ref<engine::Text> farmPointT;
    engine::Ref<engine::Image> battleBack;
    FIELDS(gradeT, gradeTagT, myTag, face, lvNameT, farmPointT, battleBack)

    engine::Ref<engine::Image> gradeFrame;
    // Not a layout field: Init finds it, like gradeFrame, as the image on the parent of a text.
    engine::Ref<engine::Image> battleIcon;
    // The row's own background colour, put back when a reused row no longer shows the player.
    glm::vec4 oriC{1.0f};
    bool isInit = false;

    glm::vec4 myC{0.35f, 0.65f, 0.6f, 1.0f};
    glm::vec4 goldC{1.0f, 0.8f, 0.17f, 1.0f};
    glm::vec4 silverC{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 bronzeC{0.7f, 0.6f, 0.3f, 1.0f};

    void Init();
    void InitButton(RankingType type, const RankParam& param, int32_t rank);
    void SetGradeTag(int32_t grade);
    void SetMyRanking(bool ismy);
};
