// Senders of the garden, unit and crafting requests.
#include "server/GardenPackets.h"
#include "server/NetUtil.h"
#include "server/WWWPacketRequester.h"

// Both amounts are int64_t, so swapping gold and el at a call site compiles without an error; gold
// comes first here. The delegate is moved into Send because the answer arrives later.
void WWWPacketRequester::Harvest(int64_t gold, int64_t el, WWWResponseDelegate del) {
    WWWPacketHarvest packet;
    packet.el = el;
    packet.gold = gold;
    Send(packet, std::move(del));
}

// The caller passes no delegate: the answer goes to OnDefense. The vectors are taken by value and
// moved into the packet, so a caller that passes temporaries pays for no copy of the elements.
void WWWPacketRequester::Defense(std::vector<int32_t> addSlots, std::vector<int64_t> addPlants,
                                 std::vector<int32_t> delSlots) {
    WWWPacketDefense packet;
    packet.addSlots = std::move(addSlots);
    packet.addPlants = std::move(addPlants);
    packet.delSlots = std::move(delSlots);
    Send(packet, &WWWPacketRequester::OnDefense);
}

// As with Defense, the answer goes to a fixed handler, so a caller cannot wait on the outcome
// through this method.
void WWWPacketRequester::Deck(int32_t idx, std::vector<int64_t> plants) {
    WWWPacketDeck packet;
    packet.idx = idx;
    packet.plants = std::move(plants);
    Send(packet, &WWWPacketRequester::OnDeck);
}

// The parsed answer is dropped: nothing from it is applied to the player's state here.
void WWWPacketRequester::OnDefense(const std::string& json) { NetUtil::GetPacket<WWWPacketDefenseRes>(json, false); }

void WWWPacketRequester::OnDeck(const std::string& json) { NetUtil::GetPacket<WWWPacketDeckRes>(json, false); }

// The packet takes nothing from the caller; its type alone tells the request apart.
void WWWPacketRequester::FarmLevel(WWWResponseDelegate del) {
    WWWPacketFarmLevel packet;
    Send(packet, std::move(del));
}

void WWWPacketRequester::FirstGift(WWWResponseDelegate del) {
    WWWPacketFirstGift packet;
    Send(packet, std::move(del));
}

void WWWPacketRequester::LevelUp(int64_t id, std::vector<int64_t> plants, WWWResponseDelegate del) {
    WWWPacketLevelUp packet;
    packet.id = id;
    packet.plants = std::move(plants);
    Send(packet, std::move(del));
}

void WWWPacketRequester::RankUp(int64_t id, WWWResponseDelegate del) {
    WWWPacketRankUp packet;
    packet.id = id;
    Send(packet, std::move(del));
}

void WWWPacketRequester::UnitHold(int64_t plant, uint8_t hold, WWWResponseDelegate del) {
    WWWPacketUnitHold packet;
    packet.plant = plant;
    packet.hold = hold;
    Send(packet, std::move(del));
}

// Takes a 32-bit unit id, not the 64-bit id that LevelUp and RankUp take; a 64-bit value passed
// here would be narrowed.
void WWWPacketRequester::Face(int32_t unitId, WWWResponseDelegate del) {
    WWWPacketFace packet;
    packet.unitId = unitId;
    Send(packet, std::move(del));
}

// The id is 16 bits wide: an int of 65537 passed here would arrive as 1.
void WWWPacketRequester::AvatarChange(uint16_t avatarId, WWWResponseDelegate del) {
    WWWPacketAvatarChange packet;
    packet.avatarId = avatarId;
    Send(packet, std::move(del));
}

void WWWPacketRequester::SeedOpen(int32_t slot, WWWResponseDelegate del) {
    WWWPacketSeedOpen packet;
    packet.slot = slot;
    Send(packet, std::move(del));
}

void WWWPacketRequester::SeedSell(int32_t slot, WWWResponseDelegate del) {
    WWWPacketSeedSell packet;
    packet.slot = slot;
    Send(packet, std::move(del));
}

void WWWPacketRequester::RevolutionizeSeed(std::vector<int32_t> slots, WWWResponseDelegate del) {
    WWWPacketRevolutionizeSeed packet;
    packet.slots = std::move(slots);
    Send(packet, std::move(del));
}

void WWWPacketRequester::Craft(int32_t craft, int32_t count, WWWResponseDelegate del) {
    WWWPacketCraft packet;
    packet.craft = craft;
    packet.count = count;
    Send(packet, std::move(del));
}

// Same arguments as Craft; the packet type is what makes it a different request.
void WWWPacketRequester::Summon(int32_t craft, int32_t count, WWWResponseDelegate del) {
    WWWPacketSummon packet;
    packet.craft = craft;
    packet.count = count;
    Send(packet, std::move(del));
}
