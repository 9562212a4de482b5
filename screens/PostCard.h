#pragma once
// One mail of the mailbox: the sender's face and name, the message, the goods attached,
// and the claim that the deletion question confirms.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"

struct PostData;
class PostPanel;

class PostCard : public engine::Behaviour {
public:
    engine::Ref<engine::Image> postFace;
    engine::Ref<engine::Text> postNameT;
    engine::Ref<engine::Text> postMessage;
    // Reward slots; each one's count text is the first text under it.
    std::vector<engine::Ref<engine::Image>> rItems;
    FIELDS(postFace, postNameT, postMessage, rItems)

    std::vector<int32_t> postItems;
    std::vector<int32_t> postItemNums;
    int32_t postUt = 0;
    int32_t curStep = 0;
    engine::Ref<PostPanel> postManager;
    bool isLoaded = false;

    void SetPostCard(PostPanel* panel, const PostData& post, int32_t step);
    void SetRewardInfo();
    void CheckPostItem();
    void UsePostItem();
    // Online only: the card's goods, through the two arrays.
    void Server_GetPostItem(std::vector<int32_t>& items, std::vector<int32_t>& nums) const;
    bool CheckSeedIsEmpty(const std::vector<int32_t>& items) const;
    void InitLoad() { isLoaded = true; }
    int32_t PostUt() const { return postUt; }

    static void DeclareMethods(engine::MethodTable& t) { t.Add("CheckPostItem", &PostCard::CheckPostItem); }

private:
    void FindGoods(const PostData& post, int8_t type, int32_t item, int32_t num);
    void UseOffline();
};
