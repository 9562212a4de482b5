#pragma once
// The friends and supporters lists: 50 rows built once from the row in the layout, two
// page tabs, the empty text and the scrolling. No request fills the rows yet, so the
// operations that would load, add, remove or reject friends do nothing. The revenge row
// (a player who raided the garden) is a further row kind whose actions are empty too.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "screens/FriendParam.h"

class SupportPanel : public engine::Behaviour {
public:
    engine::Ref<FriendParam> friendBtn;
    engine::Ref<engine::SceneObject> supportGroup;
    engine::Ref<engine::SceneObject> upperBar;
    float topHeight = 0.0f;
    engine::Ref<engine::Text> emptyTxt;
    engine::Ref<engine::Button> neighborBtn;
    engine::Ref<engine::Button> requestBtn;
    bool isNeighbor = false;
    engine::Ref<engine::Text> NeighborSubjectT;
    engine::Ref<engine::SceneObject> newRequestTag;
    FIELDS(friendBtn, supportGroup, upperBar, topHeight, emptyTxt, neighborBtn, requestBtn, isNeighbor,
           NeighborSubjectT, newRequestTag)

    std::vector<engine::Ref<FriendParam>> allBtns;
    float btnHeight = 0.0f;
    glm::vec3 originPos{0.0f};
    float sizeMargin = 0.0f;
    glm::vec4 onC{1.0f};
    glm::vec4 offC{0.3f, 0.3f, 0.3f, 1.0f};
    int32_t playerLev = 0;
    int32_t slotCap = 0;
    int32_t curFriend = 0;
    bool isLoaded = false;

    void ShowSupportPanel();
    void HidePanel();
    void SelectListButton(bool isFriend);
    void SetPageButton(bool isFriend);
    void SetEmptyText(bool isFriend, int32_t num);
    void SetSwipePanel();

    // Nothing supplies friends, requests or supporters yet.
    void Client_ResetSupports(bool) {}
    void Server_ResetSupports(bool) {}
    void AddFriend() {}
    void RemoveFriend() {}
    void RejectFriend(int32_t) {}
    int32_t Server_ResetFriend(bool) { return 0; }
    int32_t Server_ResetBattleSupporter();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowSupportPanel", &SupportPanel::ShowSupportPanel);
        t.Add("HidePanel", &SupportPanel::HidePanel);
        t.Add("SelectListButton", &SupportPanel::SelectListButton);
        t.Add("AddFriend", &SupportPanel::AddFriend);
        t.Add("RemoveFriend", &SupportPanel::RemoveFriend);
    }

private:
    void InitPanel();
};

class RevengeButton : public engine::Behaviour {
public:
    engine::Ref<engine::Image> faceImg;
    engine::Ref<engine::Text> lvT;
    engine::Ref<engine::Text> battleRankT;
    engine::Ref<engine::Text> nameT;
    engine::Ref<engine::Text> elementT;
    engine::Ref<engine::Text> goldT;
    engine::Ref<engine::SceneObject> visitBtn;
    FIELDS(faceImg, lvT, battleRankT, nameT, elementT, goldT, visitBtn)

    int32_t slotIndex = 0;
    bool isLoaded = false;

    void SetRevengeButton(int32_t idx);
    // Raids suffered have no list or visit yet.
    void RemoveList() {}
    void VisitRevengeEnemy() {}

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("RemoveList", &RevengeButton::RemoveList);
        t.Add("VisitRevengeEnemy", &RevengeButton::VisitRevengeEnemy);
    }
};
