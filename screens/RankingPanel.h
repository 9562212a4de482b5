#pragma once
// The league ranking board: two tabs (the top of the league, the players around the
// player) each filled from "rank", sorted by battle point, up to 30 rows.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "screens/RankingButton.h"

class RankingPanel : public engine::Behaviour {
public:
    using RankingType = RankingButton::RankingType;

    engine::Ref<RankingButton> baseBlock;
    engine::Ref<engine::SceneObject> emptyTag;
    std::vector<engine::Ref<engine::Button>> buttons;
    FIELDS(baseBlock, emptyTag, buttons)

    std::vector<engine::Ref<RankingButton>> blocks;
    glm::vec3 basePos{0.0f};
    float hStep = 0.0f;
    glm::vec4 ogC{1.0f};
    glm::vec4 selectC{0.47f, 0.21f, 0.1f, 1.0f};
    int32_t rowNum = 30;
    std::vector<RankParam> testTopGroup;
    std::vector<RankParam> testMyGroup;
    std::vector<RankParam> rankGroup;
    bool isTop = false;
    RankingType curType = RankingType::None;
    // The list group's position as built, and the drag length last set.
    glm::vec3 ogPos{0.0f};
    float dragOffset = 0.0f;
    bool isLoaded = false;

    void ShowRankingBoard();
    void SelectRange(bool top);
    void HideRankingPanel();
    void Server_OnRank(const std::string& json);
    void ResetRankingBoard(RankingType type, bool top);
    void VisitRankHome() {}
    void InitLoad();
    void MakeTestRankingData();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowRankingBoard", &RankingPanel::ShowRankingBoard);
        t.Add("SelectRange", &RankingPanel::SelectRange);
        t.Add("HideRankingPanel", &RankingPanel::HideRankingPanel);
        t.Add("VisitRankHome", &RankingPanel::VisitRankHome);
    }

private:
    void SendRank();
    engine::SceneObject* ListGroup() const;
    void ScrollToOwnRow();
};
