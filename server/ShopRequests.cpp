// Senders of the shop and reward requests.
#include "server/ShopPackets.h"
#include "server/WWWPacketRequester.h"

// The packet lives only for this call, as `Send` takes it by reference; the callback is moved on,
// so it must not be used here afterwards.
void WWWPacketRequester::Shop(int32_t shopId, WWWResponseDelegate del) {
    WWWPacketShop packet;
    packet.shopId = shopId;
    Send(packet, std::move(del));
}

void WWWPacketRequester::ShopCheck(int32_t shopId, WWWResponseDelegate del) {
    WWWPacketShopCheck packet;
    packet.shopId = shopId;
    Send(packet, std::move(del));
}

// Needs the token of a store purchase, so it follows the purchase, while `ShopCheck` comes before
// it.
void WWWPacketRequester::ShopGoogle(int32_t shopId, std::string token, WWWResponseDelegate del) {
    WWWPacketShopGoogle packet;
    packet.shopId = shopId;
    packet.token = std::move(token);
    Send(packet, std::move(del));
}

void WWWPacketRequester::ShopDelivery(int32_t shopId, WWWResponseDelegate del) {
    WWWPacketShopDelivery packet;
    packet.shopId = shopId;
    Send(packet, std::move(del));
}

// The request has no fields of its own, so nothing is filled in before sending.
void WWWPacketRequester::DailyGift(WWWResponseDelegate del) {
    WWWPacketDailyGift packet;
    Send(packet, std::move(del));
}

// Here `token` is a resource type number, unlike the purchase text in `ShopGoogle`; both numbers
// go out without a range check.
void WWWPacketRequester::RouletteAds(int32_t token, int32_t num, WWWResponseDelegate del) {
    WWWPacketRouletteAds packet;
    packet.token = token;
    packet.num = num;
    Send(packet, std::move(del));
}

void WWWPacketRequester::PostReward(int32_t postId, WWWResponseDelegate del) {
    WWWPacketPostReward packet;
    packet.postId = postId;
    Send(packet, std::move(del));
}

void WWWPacketRequester::Coupon(std::string coupon, WWWResponseDelegate del) {
    WWWPacketCoupon packet;
    packet.coupon = std::move(coupon);
    Send(packet, std::move(del));
}
