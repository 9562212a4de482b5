#pragma once
// The mailbox: up to ten mail cards copied from a template card, claimed one at a time
// with "post-reward".
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "screens/PostCard.h"

class PostPanel : public engine::Behaviour {
public:
    static constexpr int32_t MAX_POST_COUNT = 10;

    engine::Ref<PostCard> basePost;
    engine::Ref<engine::SceneObject> emptyTxt;
    engine::Ref<engine::SceneObject> supportGroup;
    FIELDS(basePost, emptyTxt, supportGroup)

    std::vector<engine::Ref<PostCard>> postCards;
    glm::vec3 basePos{0.0f};
    float hStep = 0.0f;
    glm::vec3 originPos{0.0f};
    float topMargin = 0.0f;
    float lastHeight = 0.0f;
    int32_t selectedIndex = -1;

    void ShowPostPanel();
    void ClosePostPanel();
    void InitPostBox();
    void SetSwipePost();
    void Server_PostReward(int32_t postId);
    void Server_OnPostReward(const std::string& json);
    // A claim is waiting for its answer: further claims send nothing.
    bool ClaimPending() const { return claimPending; }
    // Takes the mail of this id out of the mailbox and refills the cards.
    void RemoveClaimed(int32_t postId);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowPostPanel", &PostPanel::ShowPostPanel);
        t.Add("ClosePostPanel", &PostPanel::ClosePostPanel);
    }

private:
    void BuildCards();
    int32_t claimedPostId = 0;
    bool claimPending = false;
};
