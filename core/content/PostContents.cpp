/*
 * Answers lookups and counts over the post, gift and talk tables by scanning the rows in table
 * order. The lookups stop at their first match, so row order decides between duplicates, while the
 * counts go through the whole table.
 */
#include "core/content/PostContents.h"

#include "core/DebugUtil.h"

bool PostContents::Load() { return LoadKeyed("post content loading completed"); }

std::optional<PostData> PostContents::CheckLevelUpSystemPost(int32_t level, int32_t nowUt) const {
    for (const PostContent& row : posts) {
        if (row.cap != level) continue;
        PostData post;
        // The clock value becomes the post's id; the table row's own id travels in idx.
        post.id = nowUt;
        post.idx = row.id;
        post.item = row.item;
        post.num = row.num;
        return post;
    }
    return std::nullopt;
}

bool GiftContents::Load() { return LoadKeyed("gift content loading completed"); }

int32_t GiftContents::GetBattleRouletteItemSize() const {
    int32_t n = 0;
    // Ids 201 to 300 count; 200 itself does not.
    for (const GiftContent& row : gifts) n += (row.id > 200 && row.id <= 300) ? 1 : 0;
    return n;
}

int32_t GiftContents::GetLobbyLuckyItemSize() const {
    int32_t n = 0;
    for (const GiftContent& row : gifts) n += (row.id > 300 && row.id <= 400) ? 1 : 0;
    return n;
}

const GiftContent* GiftContents::GetCouponContent(std::string_view code) const {
    for (const GiftContent& row : gifts) {
        // The type test comes first, so a row of another type is passed over even if its string
        // matches.
        if (row.type == 100 && row.couponStr == code) return &row;
    }
    return nullptr;
}

bool TalkContents::Load() { return LoadKeyed("talk content loading completed"); }

int32_t TalkContents::GetTalkLength(int32_t talkId) const {
    int32_t n = 0;
    // Integer division strips the last three digits: row 7003 belongs to talk 7.
    for (const TalkContent& row : talks) n += (row.id / 1000 == talkId) ? 1 : 0;
    return n;
}

bool SupporterContents::Load() {
    DebugUtil::Log("supporter content loading completed");
    return true;
}
