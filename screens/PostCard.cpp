/*
 * Shows one mail and carries out its claim. SetPostCard resolves the mail's table row, FindGoods
 * turns the row type into two parallel arrays of items and amounts, and SetRewardInfo draws them
 * into the slots. A tap goes through CheckPostItem to a confirmation notice; UsePostItem then
 * either grants the goods locally when offline or sends the claim through the owning PostPanel.
 * Cards are reused, so each fill replaces the state of the mail before it.
 */
#include "screens/PostCard.h"

#include <algorithm>
#include <string>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ItemContents.h"
#include "core/content/PostContents.h"
#include "core/formulas/GameUtil.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "player/UserData.h"
#include "screens/ListRows.h"
#include "screens/PostPanel.h"
#include "ui/MessagePanel.h"
#include "ui/UIManager.h"

namespace {

// Row types, which decide where the goods come from: the table row itself, the mail, a package
// that the row's item number points to, or nowhere.
constexpr int8_t kOwnGoods = 0;
constexpr int8_t kMailGoods = 1;
constexpr int8_t kPackage = 10;
constexpr int8_t kNoGoods = 11;
// For this item the amount is not a count but the number of the unit whose icon is shown.
constexpr int32_t kUnitItem = 9;

}  // namespace

void PostCard::SetPostCard(PostPanel* panel, const PostData& post, int32_t step) {
    curStep = step;
    postManager = panel;
    postUt = post.id;
    // Emptied before the lookup, so that a mail without a table row can't leave the former mail's
    // goods claimable on this card.
    postItems.clear();
    postItemNums.clear();
    const PostContents* posts = ContentsManager::Posts();
    const PostContent* row = posts ? posts->GetContent(post.idx) : nullptr;
    if (!row) return;
    const ItemDataManager* items = GameInstance::ItemDataManager();
    if (postFace && items) postFace->sprite = items->LoadUnitIcon(row->hostface);
    if (postNameT) postNameT->SetText(PopupText(row->hostId));
    if (postMessage) postMessage->SetText(PopupText(row->messageId));
    // SetRewardInfo draws from the arrays that FindGoods fills, so the two can't change places.
    FindGoods(post, row->type, row->item, row->num);
    SetRewardInfo();
}

// Leaves postItems and postItemNums equal in length in every branch; the other methods index both
// with one counter and rely on that. A missing package or an unknown type leaves them empty.
void PostCard::FindGoods(const PostData& post, int8_t type, int32_t item, int32_t num) {
    switch (type) {
    case kOwnGoods:
        postItems = {item};
        postItemNums = {num};
        return;
    case kMailGoods:
        postItems = {post.item};
        postItemNums = {post.num};
        return;
    case kPackage: {
        const PackageContents* packages = ContentsManager::Packages();
        const PackageContent* package = packages ? packages->GetContent(item) : nullptr;
        if (!package) return;
        // A package row whose lists differ in length gives only its paired entries.
        const size_t n = std::min(package->items.size(), package->nums.size());
        postItems.assign(package->items.begin(), package->items.begin() + static_cast<std::ptrdiff_t>(n));
        postItemNums.assign(package->nums.begin(), package->nums.begin() + static_cast<std::ptrdiff_t>(n));
        return;
    }
    case kNoGoods:
        return;
    default:
        DebugUtil::Assert(false, DebugUtil::Format("PostCard: unknown post type {0}", static_cast<int>(type)));
        return;
    }
}

void PostCard::SetRewardInfo() {
    const ItemDataManager* items = GameInstance::ItemDataManager();
    for (size_t i = 0; i < rItems.size(); ++i) {
        engine::Image* slot = rItems[i].Get();
        if (!slot) continue;
        // Slots past the last item are hidden, and goods past the last slot are not drawn, though
        // UseOffline still grants them.
        const bool has = i < postItems.size();
        slot->Owner()->SetActive(has);
        if (!has) continue;
        engine::Text* count = nullptr;
        for (engine::Text* t : slot->Owner()->GetComponentsInChildren<engine::Text>(true)) {
            count = t;
            break;
        }
        // Item 9 with amount 12 shows the icon of unit 12 and no number; item 3 with amount 50
        // shows the icon of item 3 and "50".
        const bool unit = postItems[i] == kUnitItem;
        if (items) slot->sprite = unit ? items->LoadUnitIcon(postItemNums[i]) : items->LoadItemIcon(postItems[i]);
        if (count) count->SetText(unit ? std::string() : std::to_string(postItemNums[i]));
    }
}

void PostCard::CheckPostItem() {
    if (listrows::SwipeGuard()) return;
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->msgPanel) hub->msgPanel->ShowPostDeleteNotice(this);
}

void PostCard::UsePostItem() {
    PostPanel* panel = postManager.Get();
    if (!panel) return;
    if (GameInstance::IsOffline()) {
        UseOffline();
        return;
    }
    // A second tap before the answer would claim the same mail twice.
    if (panel->ClaimPending()) return;
    // Set before sending, because Server_OnPostReward accepts an answer only while this index is
    // in range.
    panel->selectedIndex = curStep;
    panel->Server_PostReward(postUt);
}

void PostCard::UseOffline() {
    DataManager* data = GameInstance::DataManager();
    if (data) {
        // The goods are granted and announced before RemoveClaimed, which refills the cards and so
        // may overwrite this card's arrays with the next mail's.
        for (size_t i = 0; i < postItems.size(); ++i) data->GetPostItem(postItems[i], postItemNums[i]);
    }
    if (!postItems.empty()) {
        if (const ItemDataManager* items = GameInstance::ItemDataManager()) {
            // The notice names the first item; the last argument tells it that there are more.
            items->NoticeGetItem(postItems[0], postItemNums[0], postItems.size() > 1);
        }
    }
    // UsePostItem has already checked that the panel exists.
    postManager->RemoveClaimed(postUt);
}

void PostCard::Server_GetPostItem(std::vector<int32_t>& items, std::vector<int32_t>& nums) const {
    // Offline the caller's arrays stay as they were; they are not cleared.
    if (GameInstance::IsOffline()) return;
    items = postItems;
    nums = postItemNums;
}

bool PostCard::CheckSeedIsEmpty(const std::vector<int32_t>& items) const {
    // The sealed-seed look is kept for the caller that will use it; the answer is always yes.
    [[maybe_unused]] const bool sealed = std::any_of(items.begin(), items.end(), GameUtil::CheckIsSealedSeedItem);
    return true;
}
