#pragma once
// The loopback game server's standing answer of every path: a successful answer of the
// path's answer type in which every field holds a value other than its default (but
// where zero or empty is the normal case: no maintenance, no newer client, no linked
// Google account), so a test that reads one back sees each field arrive. Plant ids sit
// above 2^53, where a double would lose them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct WWWPacketEnterRes;
struct WWWPacketRegisterRes;
struct WWWPacketLoginRes;
struct WWWPacketLoadUserRes;
struct WWWPacketLoadLeagueRes;
struct WWWPacketRegisterGoogleRes;
struct WWWPacketLoginGoogleRes;
struct WWWPacketChangeGoogleRes;
struct WWWPacketDevLoginRes;
struct WWWPacketAdventureRes;
struct WWWPacketAdventureClearRes;
struct WWWPacketAdventurePassRes;
struct WWWPacketBattleRes;
struct WWWPacketBattleClearRes;
struct WWWPacketScanRes;
struct WWWPacketRankRes;
struct WWWPacketHarvestRes;
struct WWWPacketDefenseRes;
struct WWWPacketDeckRes;
struct WWWPacketFarmLevelRes;
struct WWWPacketFirstGiftRes;
struct WWWPacketLevelUpRes;
struct WWWPacketRankUpRes;
struct WWWPacketUnitHoldRes;
struct WWWPacketFaceRes;
struct WWWPacketAvatarChangeRes;
struct WWWPacketSeedOpenRes;
struct WWWPacketSeedSellRes;
struct WWWPacketRevolutionizeSeedRes;
struct WWWPacketCraftRes;
struct WWWPacketSummonRes;
struct WWWPacketShopRes;
struct WWWPacketShopCheckRes;
struct WWWPacketShopGoogleRes;
struct WWWPacketShopDeliveryRes;
struct WWWPacketDailyGiftRes;
struct WWWPacketRouletteAdsRes;
struct WWWPacketPostRewardRes;
struct WWWPacketCouponRes;

namespace testsupport {

inline constexpr int64_t kBigPlantId = 9007199254740993;   // 2^53 + 1
inline constexpr int64_t kHugePlantId = 9223372036854775807;

// The answer object of a path's default; T is the path's answer type.
template <class T>
T DefaultAnswer();
template <>
WWWPacketEnterRes DefaultAnswer();
template <>
WWWPacketRegisterRes DefaultAnswer();
template <>
WWWPacketLoginRes DefaultAnswer();
template <>
WWWPacketLoadUserRes DefaultAnswer();
template <>
WWWPacketLoadLeagueRes DefaultAnswer();
template <>
WWWPacketRegisterGoogleRes DefaultAnswer();
template <>
WWWPacketLoginGoogleRes DefaultAnswer();
template <>
WWWPacketChangeGoogleRes DefaultAnswer();
template <>
WWWPacketDevLoginRes DefaultAnswer();
template <>
WWWPacketAdventureRes DefaultAnswer();
template <>
WWWPacketAdventureClearRes DefaultAnswer();
template <>
WWWPacketAdventurePassRes DefaultAnswer();
template <>
WWWPacketBattleRes DefaultAnswer();
template <>
WWWPacketBattleClearRes DefaultAnswer();
template <>
WWWPacketScanRes DefaultAnswer();
template <>
WWWPacketRankRes DefaultAnswer();
template <>
WWWPacketHarvestRes DefaultAnswer();
template <>
WWWPacketDefenseRes DefaultAnswer();
template <>
WWWPacketDeckRes DefaultAnswer();
template <>
WWWPacketFarmLevelRes DefaultAnswer();
template <>
WWWPacketFirstGiftRes DefaultAnswer();
template <>
WWWPacketLevelUpRes DefaultAnswer();
template <>
WWWPacketRankUpRes DefaultAnswer();
template <>
WWWPacketUnitHoldRes DefaultAnswer();
template <>
WWWPacketFaceRes DefaultAnswer();
template <>
WWWPacketAvatarChangeRes DefaultAnswer();
template <>
WWWPacketSeedOpenRes DefaultAnswer();
template <>
WWWPacketSeedSellRes DefaultAnswer();
template <>
WWWPacketRevolutionizeSeedRes DefaultAnswer();
template <>
WWWPacketCraftRes DefaultAnswer();
template <>
WWWPacketSummonRes DefaultAnswer();
template <>
WWWPacketShopRes DefaultAnswer();
template <>
WWWPacketShopCheckRes DefaultAnswer();
template <>
WWWPacketShopGoogleRes DefaultAnswer();
template <>
WWWPacketShopDeliveryRes DefaultAnswer();
template <>
WWWPacketDailyGiftRes DefaultAnswer();
template <>
WWWPacketRouletteAdsRes DefaultAnswer();
template <>
WWWPacketPostRewardRes DefaultAnswer();
template <>
WWWPacketCouponRes DefaultAnswer();

struct DefaultRoute {
    std::string path;  // the request's path, e.g. "load-user"
    std::string body;  // compact JSON of DefaultAnswer<its answer type>()
};

// All 39, in the order of the request index.
const std::vector<DefaultRoute>& DefaultGameAnswers();
// The body for one path; empty for an unknown path.
std::string DefaultAnswerBody(std::string_view path);

// The "enter2" default naming `baseAddress` as the base of every other request.
std::string EnterDefaultAnswer(std::string_view baseAddress);

// The "load-user" default with 2,000 relic kinds of the full count 32,767: a 50 KB answer
// that would expand into 65 million relic records.
std::string LoadUserRelicHoardAnswer();

}  // namespace testsupport
