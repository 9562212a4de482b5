/*
 * Runs the mailbox list from opening to claim. ShowPostPanel fills the cards through InitPostBox,
 * which builds them on first need, and then sets the scroll length from where the last card
 * stands. Online, a card's claim goes out through Server_PostReward, and its answer adds the
 * tokens and calls RemoveClaimed; offline, the card calls RemoveClaimed itself. Both ways end in
 * InitPostBox, which deals the remaining mails onto the cards again.
 */
#include "screens/PostPanel.h"

#include <algorithm>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/PostContents.h"
#include "engine/device/Device.h"
#include "engine/object/SceneObject.h"
#include "engine/object/WhileAlive.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "screens/ListRows.h"
#include "server/NetUtil.h"
#include "server/ShopPackets.h"
#include "server/WWWPacketRequester.h"
#include "stage/ClickManager.h"
#include "ui/UIManager.h"

void PostPanel::ShowPostPanel() {
    // The order matters: filling the box builds the cards and measures originPos and topMargin,
    // which SetSwipePost needs.
    InitPostBox();
    SetSwipePost();
    Owner()->SetActive(true);
}

void PostPanel::ClosePostPanel() {
    if (supportGroup) supportGroup->SetLocalPosition(originPos);
    if (ClickManager* input = listrows::SceneInput()) input->CancelScreenDrag();
    if (UIManager* hub = UIManager::instance.Get()) hub->CheckNewPost();
    Owner()->SetActive(false);
}

void PostPanel::BuildCards() {
    PostCard* first = basePost.Get();
    if (!first) return;
    engine::SceneObject* card = first->Owner();
    basePos = card->LocalPosition();
    hStep = listrows::RowStep(*card);
    for (engine::SceneObject* row : listrows::CloneRows(*card, MAX_POST_COUNT, hStep)) {
        postCards.push_back(row->GetComponent<PostCard>());
    }
    for (auto& c : postCards) {
        if (c) c->InitLoad();
    }
    if (supportGroup) originPos = supportGroup->LocalPosition();
    // Half the space between the template's y and the screen height: a height of 1920 and a y of
    // 1200 give 360.
    topMargin = (static_cast<float>(engine::Device::ScreenHeight()) - basePos.y) * 0.5f;
}

void PostPanel::InitPostBox() {
    if (postCards.empty()) BuildCards();
    const PostContents* posts = ContentsManager::Posts();
    // Counts filled cards, not visited mails, so a mail without a table row is skipped without
    // leaving a gap in the list.
    int32_t next = 0;
    if (const UserDataManager* user = GameInstance::UserDataManager()) {
        user->IteratePosts([&](const PostData& post) {
            if (next >= MAX_POST_COUNT || !posts || !posts->Contain(post.idx)) return;
            PostCard* card = postCards[static_cast<size_t>(next)].Get();
            if (!card) return;
            card->SetPostCard(this, post, next);
            card->Owner()->SetActive(true);
            ++next;
        });
    }
    // Cards left over from a longer list are hidden; after a claim this clears the former last
    // one.
    for (size_t i = static_cast<size_t>(next); i < postCards.size(); ++i) {
        if (postCards[i]) postCards[i]->Owner()->SetActive(false);
    }
    if (emptyTxt) emptyTxt->SetActive(next == 0);
}

void PostPanel::SetSwipePost() {
    const UserDataManager* user = GameInstance::UserDataManager();
    const int32_t count = user ? user->PostCount() : 0;
    if (count <= 0 || postCards.empty()) return;
    // The card is measured in world space below, so the group has to be back at its start or an
    // earlier scroll would distort the length.
    if (supportGroup) supportGroup->SetLocalPosition(originPos);
    // With 14 mails this is 9, the index of the tenth and last card.
    const int32_t last = std::min(MAX_POST_COUNT, count) - 1;
    const float screenH = static_cast<float>(engine::Device::ScreenHeight());
    float length = topMargin + screenH * 0.5f;
    if (PostCard* card = postCards[static_cast<size_t>(last)].Get()) {
        const float y = card->Owner()->Position().y;
        // Only a card below zero lengthens the scroll. With topMargin 360, a screen height of 1920
        // and a last card at −300, the length is 360 + 960 + 300 = 1620.
        if (y < 0.0f) length -= y;
    }
    lastHeight = length;
    if (ClickManager* input = listrows::SceneInput()) input->SetStageScroll(supportGroup.Get(), length);
}

void PostPanel::Server_PostReward(int32_t postId) {
    // Raised before the request leaves, so UsePostItem turns away further taps until the answer
    // comes.
    claimPending = true;
    claimedPostId = postId;
    WWWPacketRequester::PostReward(postId, engine::WhileAlive(this, &PostPanel::Server_OnPostReward));
}

void PostPanel::Server_OnPostReward(const std::string& json) {
    // Lowered before the error check, so that a refused claim can be tried again.
    claimPending = false;
    const WWWPacketPostRewardRes res = NetUtil::GetPacket<WWWPacketPostRewardRes>(json, false);
    if (res.err != 0) return;
    if (DataManager* data = GameInstance::DataManager()) data->Server_AddTokens(res.tokens);
    // The index merely marks that a claim is under way; the mail to remove is found by
    // claimedPostId, and −1 is put back afterwards.
    if (selectedIndex < 0 || selectedIndex >= MAX_POST_COUNT) {
        DebugUtil::Assert(false, DebugUtil::Format("post-reward: no claim under way ({0})", selectedIndex));
        return;
    }
    RemoveClaimed(claimedPostId);
    selectedIndex = -1;
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateResourceItem();
}

void PostPanel::RemoveClaimed(int32_t postId) {
    UserDataManager* user = GameInstance::UserDataManager();
    if (!user || !user->userData) return;
    const std::vector<PostData>& posts = user->Posts();
    // RemovePost takes a position in the mailbox, so the id is turned into an index here.
    const auto it = std::find_if(posts.begin(), posts.end(), [postId](const PostData& p) { return p.id == postId; });
    if (it == posts.end()) {
        DebugUtil::LogErrorFormat("post-reward: no mail {0} in the mailbox", postId);
    } else if (ItemDataManager* items = GameInstance::ItemDataManager()) {
        items->RemovePost(static_cast<int32_t>(it - posts.begin()));
    }
    // Runs even when the id was not found, so the cards match the mailbox again.
    InitPostBox();
}
