#pragma once
// The senders that features use, one per request: each makes a fresh request, copies
// its arguments in and posts it as JSON to the game base address.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "server/HttpManager.h"
#include "server/WWWRequest.h"

class WWWPacketRequester {
public:
    template <class TPacket>
    static void Send(const TPacket& packet, WWWResponseDelegate OnResponse) {
        HttpManager::RequestPost(packet, std::move(OnResponse), true, false);
    }

    // Battle, raid and ranking. The arguments come in each sender's own order, which is
    // not always the order of the request's fields.
    static void Adventure(int32_t zoneId, WWWResponseDelegate del);
    static void AdventureClear(int32_t chip, int32_t el, int32_t exp, int32_t gem, int32_t tStone, int8_t star,
                               WWWResponseDelegate del);
    static void AdventurePass(int32_t zoneId, WWWResponseDelegate del);
    static void Battle(WWWResponseDelegate del);
    static void BattleClear(int32_t gold, int32_t el, WWWResponseDelegate del);
    static void Scan(int32_t uid, WWWResponseDelegate del);
    static void Rank(bool top, WWWResponseDelegate del);

    // Garden, units and crafting. "defense" and "deck" take no callback: nothing waits
    // for their answers, which only go through the error rule.
    static void Harvest(int64_t gold, int64_t el, WWWResponseDelegate del);
    static void Defense(std::vector<int32_t> addSlots, std::vector<int64_t> addPlants, std::vector<int32_t> delSlots);
    static void Deck(int32_t idx, std::vector<int64_t> plants);
    static void OnDefense(const std::string& json);
    static void OnDeck(const std::string& json);
    static void FarmLevel(WWWResponseDelegate del);
    static void FirstGift(WWWResponseDelegate del);
    static void LevelUp(int64_t id, std::vector<int64_t> plants, WWWResponseDelegate del);
    static void RankUp(int64_t id, WWWResponseDelegate del);
    static void UnitHold(int64_t plant, uint8_t hold, WWWResponseDelegate del);
    static void Face(int32_t unitId, WWWResponseDelegate del);
    static void AvatarChange(uint16_t avatarId, WWWResponseDelegate del);
    static void SeedOpen(int32_t slot, WWWResponseDelegate del);
    static void SeedSell(int32_t slot, WWWResponseDelegate del);
    static void RevolutionizeSeed(std::vector<int32_t> slots, WWWResponseDelegate del);
    static void Craft(int32_t craft, int32_t count, WWWResponseDelegate del);
    static void Summon(int32_t craft, int32_t count, WWWResponseDelegate del);

    // Shop and rewards.
    static void Shop(int32_t shopId, WWWResponseDelegate del);
    static void ShopCheck(int32_t shopId, WWWResponseDelegate del);
    static void ShopGoogle(int32_t shopId, std::string token, WWWResponseDelegate del);
    static void ShopDelivery(int32_t shopId, WWWResponseDelegate del);
    static void DailyGift(WWWResponseDelegate del);
    static void RouletteAds(int32_t token, int32_t num, WWWResponseDelegate del);
    static void PostReward(int32_t postId, WWWResponseDelegate del);
    static void Coupon(std::string coupon, WWWResponseDelegate del);
};
