#pragma once
// Requests and answers of the shop and of the rewards the server hands out. `tokens`
// carries the new totals of the resources an operation changed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "server/WWWPacket.h"

struct WWWPacketShop : WWWPost {
    int32_t shopId = 0;

    std::string ApiPath() const override { return "shop"; }
    FIELDS(shopId)
};

struct WWWPacketShopRes : WWWPacketRes {
    int64_t cost = 0;  // the new gem total when paid in gems; -1 unchanged
    std::vector<TokenData> tokens;

    FIELDS(err, cost, tokens)
};

// A row paid with real money, checked before the store purchase starts.
struct WWWPacketShopCheck : WWWPost {
    int32_t shopId = 0;

    std::string ApiPath() const override { return "shop-check"; }
    FIELDS(shopId)
};

struct WWWPacketShopCheckRes : WWWPacketRes {
    FIELDS(err)
};

struct WWWPacketShopGoogle : WWWPost {
    int32_t shopId = 0;
    std::string token;  // the store's purchase token, unchanged

    std::string ApiPath() const override { return "shop-google"; }
    FIELDS(shopId, token)
};

struct WWWPacketShopGoogleRes : WWWPacketRes {
    std::vector<NetNewPlant> plants;
    std::vector<TokenData> tokens;

    FIELDS(err, plants, tokens)
};

struct WWWPacketShopDelivery : WWWPost {
    int32_t shopId = 0;

    std::string ApiPath() const override { return "shop-delivery"; }
    FIELDS(shopId)
};

struct WWWPacketShopDeliveryRes : WWWPacketRes {
    std::vector<TokenData> tokens;

    FIELDS(err, tokens)
};

struct WWWPacketDailyGift : WWWPost {
    std::string ApiPath() const override { return "daily-gift"; }
    FIELDS()
};

struct WWWPacketDailyGiftRes : WWWPacketRes {
    int64_t token = 0;  // new total of the day's resource; -1 unchanged

    FIELDS(err, token)
};

struct WWWPacketRouletteAds : WWWPost {
    int32_t token = 0;  // a TokenType number
    int32_t num = 0;

    std::string ApiPath() const override { return "roulette-ads"; }
    FIELDS(token, num)
};

struct WWWPacketRouletteAdsRes : WWWPacketRes {
    int64_t num = 0;

    FIELDS(err, num)
};

struct WWWPacketPostReward : WWWPost {
    int32_t postId = 0;

    std::string ApiPath() const override { return "post-reward"; }
    FIELDS(postId)
};

struct WWWPacketPostRewardRes : WWWPacketRes {
    std::vector<TokenData> tokens;

    FIELDS(err, tokens)
};

struct WWWPacketCoupon : WWWPost {
    std::string coupon;

    std::string ApiPath() const override { return "coupon"; }
    FIELDS(coupon)
};

struct WWWPacketCouponRes : WWWPacketRes {
    int32_t gem = 0;  // -1 unchanged

    FIELDS(err, gem)
};
