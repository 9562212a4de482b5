// Default answers of the garden, unit, crafting, shop and reward paths.
#include "server/GardenPackets.h"
#include "server/ShopPackets.h"
#include "tests/support/DefaultAnswerParts.h"
#include "tests/support/DefaultAnswers.h"

namespace testsupport {

using parts::Ok;

// The packet type appears only in the return type, so a call has to name it, as in
// DefaultAnswer<WWWPacketHarvestRes>().
template <>
WWWPacketHarvestRes DefaultAnswer() {
    auto a = Ok<WWWPacketHarvestRes>();
    a.battles = parts::Battles();
    a.el = 830;
    // Above 4294967295, the largest unsigned 32-bit value: a reader that kept only the low 32 bits
    // would get 1705082704.
    a.gold = 6000050000;
    a.harvestEl = 4500;
    a.harvestGold = 6500;
    // The two times differ by 10, so a mix-up of the fields shows in the values.
    a.harvestUt = 1700000050;
    a.productUt = 1700000060;
    return a;
}

template <>
WWWPacketDefenseRes DefaultAnswer() { return Ok<WWWPacketDefenseRes>(); }

template <>
WWWPacketDeckRes DefaultAnswer() { return Ok<WWWPacketDeckRes>(); }

template <>
WWWPacketFarmLevelRes DefaultAnswer() {
    auto a = Ok<WWWPacketFarmLevelRes>();
    a.gold = 5999990000;
    return a;
}

template <>
WWWPacketFirstGiftRes DefaultAnswer() {
    auto a = Ok<WWWPacketFirstGiftRes>();
    a.plant = kBigPlantId + 2;
    return a;
}

template <>
WWWPacketLevelUpRes DefaultAnswer() {
    auto a = Ok<WWWPacketLevelUpRes>();
    a.exp = 640;
    return a;
}

template <>
WWWPacketRankUpRes DefaultAnswer() {
    auto a = Ok<WWWPacketRankUpRes>();
    // Two entries joined by "|"; the seed answer further down has a single one, so text with and
    // without the separator is covered.
    a.buff = "1:300|4:20";
    a.gold = 5999900000;
    a.magicStone = 9;
    return a;
}

template <>
WWWPacketUnitHoldRes DefaultAnswer() { return Ok<WWWPacketUnitHoldRes>(); }

template <>
WWWPacketFaceRes DefaultAnswer() { return Ok<WWWPacketFaceRes>(); }

template <>
WWWPacketAvatarChangeRes DefaultAnswer() {
    auto a = Ok<WWWPacketAvatarChangeRes>();
    // The largest unsigned 16-bit value; read as a signed 16-bit number it would turn into -1.
    a.avatarId = 65535;
    return a;
}

template <>
WWWPacketSeedOpenRes DefaultAnswer() {
    auto a = Ok<WWWPacketSeedOpenRes>();
    // The lowest signed 8-bit value; read as an unsigned byte it would turn into 128.
    a.rank = -128;
    a.slot = 3;
    a.unitId = 1304;
    return a;
}

template <>
WWWPacketSeedSellRes DefaultAnswer() {
    auto a = Ok<WWWPacketSeedSellRes>();
    a.slot = 4;
    a.gold = 6000000250;
    return a;
}

template <>
WWWPacketRevolutionizeSeedRes DefaultAnswer() {
    auto a = Ok<WWWPacketRevolutionizeSeedRes>();
    a.slots = {0, 1, 2};
    a.unitId = 1402;
    a.buff = "5:75";
    a.magicStone = 7;
    return a;
}

template <>
WWWPacketCraftRes DefaultAnswer() {
    auto a = Ok<WWWPacketCraftRes>();
    a.items = {43, 86, 101};
    // As many entries as items has. Only the first exceeds 32 bits, so narrowing spoils that one
    // and leaves 11 and 12 intact.
    a.nums = {5000000000, 11, 12};
    return a;
}

template <>
WWWPacketSummonRes DefaultAnswer() {
    auto a = Ok<WWWPacketSummonRes>();
    a.items = {74, 84};
    a.nums = {700, 280};
    a.plants = {kBigPlantId, kBigPlantId + 4, kHugePlantId};
    // A negative rank and the largest signed 8-bit value sit beside a plain one.
    a.ranks = {1, -1, 127};
    a.units = {1101, 1202, 1303};
    return a;
}

template <>
WWWPacketShopRes DefaultAnswer() {
    auto a = Ok<WWWPacketShopRes>();
    a.cost = 250;
    a.tokens = parts::Tokens();
    return a;
}

template <>
WWWPacketShopCheckRes DefaultAnswer() { return Ok<WWWPacketShopCheckRes>(); }

template <>
WWWPacketShopGoogleRes DefaultAnswer() {
    auto a = Ok<WWWPacketShopGoogleRes>();
    a.plants = parts::NewPlants();
    a.tokens = parts::Tokens();
    return a;
}

template <>
WWWPacketShopDeliveryRes DefaultAnswer() {
    auto a = Ok<WWWPacketShopDeliveryRes>();
    a.tokens = parts::Tokens();
    return a;
}

template <>
WWWPacketDailyGiftRes DefaultAnswer() {
    auto a = Ok<WWWPacketDailyGiftRes>();
    // Fits an unsigned 32-bit number but not a signed one, which would read it as -294967296.
    a.token = 4000000000;
    return a;
}

template <>
WWWPacketRouletteAdsRes DefaultAnswer() {
    auto a = Ok<WWWPacketRouletteAdsRes>();
    // Also between the signed and unsigned 32-bit limits; a signed read gives -1294967296.
    a.num = 3000000000;
    return a;
}

template <>
WWWPacketPostRewardRes DefaultAnswer() {
    auto a = Ok<WWWPacketPostRewardRes>();
    a.tokens = parts::Tokens();
    return a;
}

template <>
WWWPacketCouponRes DefaultAnswer() {
    auto a = Ok<WWWPacketCouponRes>();
    a.gem = 350;
    return a;
}

}  // namespace testsupport
