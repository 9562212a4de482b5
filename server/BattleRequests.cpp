// Senders of the battle, raid and ranking requests.
#include "server/BattlePackets.h"
#include "server/WWWPacketRequester.h"

void WWWPacketRequester::Adventure(int32_t zoneId, WWWResponseDelegate del) {
    WWWPacketAdventure packet;
    packet.zoneId = zoneId;
    // The delegate is handed on with the request, so `del` must not be read after this call.
    Send(packet, std::move(del));
}

// Five int32_t counts stand side by side, so swapped arguments would still compile; the order is
// chip, el, exp, gem, tStone, then the star.
void WWWPacketRequester::AdventureClear(int32_t chip, int32_t el, int32_t exp, int32_t gem, int32_t tStone,
                                        int8_t star, WWWResponseDelegate del) {
    WWWPacketAdventureClear packet;
    packet.chip = chip;
    packet.el = el;
    packet.exp = exp;
    packet.gem = gem;
    // No parameter feeds this field, so a caller cannot report any.
    packet.mStone = 0;
    packet.star = star;
    packet.tStone = tStone;
    Send(packet, std::move(del));
}

void WWWPacketRequester::AdventurePass(int32_t zoneId, WWWResponseDelegate del) {
    WWWPacketAdventurePass packet;
    packet.zoneId = zoneId;
    Send(packet, std::move(del));
}

void WWWPacketRequester::Battle(WWWResponseDelegate del) {
    WWWPacketBattle packet;
    Send(packet, std::move(del));
}

// Takes gold before el, while the packet lists el first; both are int32_t, so a swap goes
// unnoticed.
void WWWPacketRequester::BattleClear(int32_t gold, int32_t el, WWWResponseDelegate del) {
    WWWPacketBattleClear packet;
    packet.el = el;
    packet.gold = gold;
    Send(packet, std::move(del));
}

void WWWPacketRequester::Scan(int32_t uid, WWWResponseDelegate del) {
    WWWPacketScan packet;
    packet.uid = uid;
    Send(packet, std::move(del));
}

void WWWPacketRequester::Rank(bool top, WWWResponseDelegate del) {
    WWWPacketRank packet;
    packet.type = top ? 1 : 0;
    Send(packet, std::move(del));
}
