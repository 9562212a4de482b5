/*
 * Describes the rows of four data tables and the classes that hold them. The post, gift and talk
 * classes hand their vector to DictionaryContent through Rows, while the supporter class sits on
 * IContent alone and offers a row count and a copy of its rows. Each class names its content type
 * and table path. Validate accepts whatever was read, so code that uses the rows has to cope with
 * unusual values itself.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/DictionaryContent.h"
#include "engine/json/Fields.h"
#include "player/UserData.h"

struct PostContent : ContentBase {
    int8_t type = 0;
    int32_t hostId = 0;
    int32_t hostface = 0;
    int32_t item = 0;
    int32_t num = 0;
    // The level that triggers the post. CheckLevelUpSystemPost tests it for equality, so a jump
    // from level 4 to 6 needs a separate call for 5 to find that level's row.
    int32_t cap = 0;
    int32_t messageId = 0;

    FIELDS(id, type, hostId, hostface, item, num, cap, messageId)
};

class PostContents : public DictionaryContent<PostContent> {
public:
    std::vector<PostContent> posts;

    FIELDS(posts)

    const std::vector<PostContent>& Rows() const override { return posts; }

    ContentIndex GetContentType() const override { return ContentIndex::POST; }
    std::string GetFilePath() const override { return "tables/post_table"; }
    std::string GetName() const override { return "PostContents"; }
    bool Load() override;
    bool Validate() const override { return true; }

    // The system post that the level just reached sends, stamped with the game
    // clock; the player state adds it to the mailbox. At most one per level.
    std::optional<PostData> CheckLevelUpSystemPost(int32_t level, int32_t nowUt) const;
};

struct GiftContent : ContentBase {
    int32_t type = 0;
    int32_t itemNum = 0;
    int32_t itemType = 0;
    // Takes part in the coupon search only when type is 100.
    std::string couponStr;

    FIELDS(id, type, itemNum, itemType, couponStr)
};

class GiftContents : public DictionaryContent<GiftContent> {
public:
    // GetCouponContent returns pointers into this vector, so adding rows or replacing it can leave
    // those pointers dangling.
    std::vector<GiftContent> gifts;

    FIELDS(gifts)

    const std::vector<GiftContent>& Rows() const override { return gifts; }

    ContentIndex GetContentType() const override { return ContentIndex::GIFT; }
    std::string GetFilePath() const override { return "tables/gift_table"; }
    std::string GetName() const override { return "GiftContents"; }
    bool Load() override;
    bool Validate() const override { return true; }

    // Both size queries count by id range alone, without looking at type: 201 to 300 here, 301 to
    // 400 for the lobby. A row moved to another id range changes these totals.
    int32_t GetBattleRouletteItemSize() const;
    int32_t GetLobbyLuckyItemSize() const;
    // Exact, case-sensitive match among the coupon rows; null when none.
    const GiftContent* GetCouponContent(std::string_view code) const;
};

// The id carries the grouping: rows of one talk share the value of id / 1000, which leaves room
// for 1000 ids per talk.
struct TalkContent : ContentBase {
    int8_t type = 0;
    int32_t faceId = 0;
    int32_t commentId = 0;

    FIELDS(id, type, faceId, commentId)
};

class TalkContents : public DictionaryContent<TalkContent> {
public:
    std::vector<TalkContent> talks;

    FIELDS(talks)

    const std::vector<TalkContent>& Rows() const override { return talks; }

    ContentIndex GetContentType() const override { return ContentIndex::TALK; }
    std::string GetFilePath() const override { return "tables/talk_table"; }
    std::string GetName() const override { return "TalkContents"; }
    bool Load() override;
    bool Validate() const override { return true; }

    int32_t GetTalkLength(int32_t talkId) const;
};

struct SupporterContent : ContentBase {
    std::string name;

    FIELDS(id, name)
};

class SupporterContents : public IContent {
public:
    std::vector<SupporterContent> supporters;

    FIELDS(supporters)

    ContentIndex GetContentType() const override { return ContentIndex::SUPPORTER; }
    std::string GetFilePath() const override { return "tables/supporter_table"; }
    std::string GetName() const override { return "SupporterContents"; }
    bool Load() override;
    bool Validate() const override { return true; }

    int32_t GetSupportNum() const { return static_cast<int32_t>(supporters.size()); }
    // Replaces whatever out held with a full copy, so the caller may change the result without
    // touching the table.
    void GetSupporters(std::vector<SupporterContent>& out) const { out = supporters; }
};
