#pragma once
// One row of the friends and supporters lists: a player with the unit they lend, its
// rank, how many plants of it and when they last logged in, and a cooldown cover.
// No request fills the rows yet; the fillers are what a source would call.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "player/SupportParam.h"

class FriendParam : public engine::Behaviour {
public:
    enum class FriendType : int32_t { Neighbor = 0, Request = 1, Support = 2 };

    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> eleImg;
    engine::Ref<engine::Text> friendTxt;
    engine::Ref<engine::Text> plantTxt;
    engine::Ref<engine::Text> dateTxt;
    engine::Ref<engine::Text> remainT;
    engine::Ref<engine::SceneObject> newFriendTag;
    engine::Ref<engine::SceneObject> sleepTag;
    engine::Ref<engine::SceneObject> addBtn;
    engine::Ref<engine::SceneObject> rejectBtn;
    engine::Ref<engine::SceneObject> removeBtn;
    engine::Ref<engine::SceneObject> friendTag;
    engine::Ref<engine::SceneObject> mentoTag;
    std::vector<engine::Ref<engine::Image>> ranks;
    engine::Ref<engine::Image> remainImg;
    FIELDS(face, eleImg, friendTxt, plantTxt, dateTxt, remainT, newFriendTag, sleepTag, addBtn, rejectBtn, removeBtn,
           friendTag, mentoTag, ranks, remainImg)

    SupportParam sParam;
    int32_t faceId = 0;
    int32_t element = 0;
    int32_t plantNum = 0;
    int32_t curStep = 0;
    int32_t curSupportType = 0;
    bool isRequest = false;
    bool useBattleSupport = false;
    glm::vec4 ogC{1.0f};
    glm::vec4 requestC{0.6f, 0.5f, 0.3f, 1.0f};
    glm::vec4 mentoC{0.3f, 0.7f, 0.2f, 1.0f};
    // Cooldown, in seconds.
    float rTime = 0.0f;
    float rechageTime = 0.0f;
    float timer = 0.0f;
    bool isRun = false;
    bool isLoaded = false;

    void Update() override;

    void Init();
    void Client_InitParam(int32_t step, FriendType fType, bool isBattle, bool isFriend);
    void Server_InitParam(int32_t step, int32_t supportType, bool isBattle, const SupportParam& param);
    // The last-login text for a game-clock time.
    std::string MakeDate(int32_t check) const;
    const SupportParam& GetSupportParam() const { return sParam; }
    void ShowInformation();
    void RejectRequest();
    void SetRemainCover(float remain);
    void SetTimeText();
    void SetRequestButton(bool) {}

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowInformation", &FriendParam::ShowInformation);
        t.Add("RejectRequest", &FriendParam::RejectRequest);
    }

private:
    void ShowRow(const std::string& datePrefix);
};
