// Applying the server's "load-user" answer to the player state.
#include <algorithm>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "core/formulas/GameDefine.h"
#include "core/formulas/GameUtil.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/AnswerLimits.h"

namespace {

// Floor for the last cleared zone: SetNetZone starts from it, so an answer with no cleared zone
// above 991 still reports 991.
constexpr int32_t kFirstAdventureMax = 991;

// Gives 0 while there is no data manager, and SetPlayerData then treats a positive gift or
// midnight time as still ahead.
int32_t GameNow()
{
    const DataManager* data = GameInstance::DataManager();
    return data ? data->GetTimeNowUt() : 0;
}

// `incoming` may be the tree's own list: cleared first, or appended to itself, it would
// be lost or read while it grows.
template <class T>
void ReplaceOrAppend(std::vector<T>& list, const std::vector<T>& incoming, bool replace)
{
    if (replace) {
        list = incoming;
        return;
    }
    std::vector<T> copy(incoming);
    list.insert(list.end(), copy.begin(), copy.end());
}

// The clear value a zone's three result bits give: 0 when none is set.
int8_t ClearValue(const NetZone& zone, int bit)
{
    uint32_t mask = 1u << bit;
    // The hardest result wins: a zone whose bit is set in both hard and easy gives 3.
    if (zone.hard & mask) return 3;
    if (zone.normal & mask) return 2;
    if (zone.easy & mask) return 1;
    return 0;
}

}  // namespace

// Stores the player record and derives the gift record from it: used is level with step while the
// gift time is ahead and one below it once that time has come. A giftStep of 4 gives step 4 and
// used 4 before giftUt, then step 5 and used 4 from giftUt on.
void UserDataManager::SetPlayerData(const PlayerData& player)
{
    ::UserData& tree = Tree();
    tree.player = player;
    tree.gift.type = 1;
    tree.gift.step = player.giftStep;
    int32_t now = GameNow();
    if (now < player.giftUt) {
        tree.gift.used = tree.gift.step;
    } else {
        tree.gift.step += 1;
        tree.gift.used = tree.gift.step - 1;
    }
    if (now >= player.midnightUt) {
        if (DataManager* data = GameInstance::DataManager()) data->ResetDayContent();
    }
}

// Without isInit the records are appended as they come, with no check for an id already in the
// list.
void UserDataManager::SetAvatarData(const std::vector<AvatarData>& avatars, bool isInit)
{
    ReplaceOrAppend(Tree().avatars, avatars, isInit);
}

void UserDataManager::SetCoupon(const std::vector<int32_t>& coupons) { Tree().coupons = coupons; }

void UserDataManager::SetDecks(const std::vector<NetDeck>& decks)
{
    // AddEmptyDecks adds just the indexes that are lacking, so the old decks go first; otherwise
    // their plants would show through wherever the answer is silent.
    deckSets.clear();
    AddEmptyDecks(static_cast<int32_t>(std::max(static_cast<size_t>(GameDefine::DEFAULT_DECK_COUNT), decks.size())));
    // The fresh decks stand in index order, so a deck is found by its index.
    for (const NetDeck& answer : decks) {
        // The index is checked before the iterator is formed, since stepping past the end of a
        // vector is undefined.
        auto deck = answer.idx < deckSets.size() ? deckSets.begin() + answer.idx : deckSets.end();
        if (deck == deckSets.end() || deck->index != answer.idx) {
            DebugUtil::Assert(false, DebugUtil::Format("SetDecks: no deck {0}", answer.idx));
            return;
        }
        size_t slots = std::min(answer.plants.size(), deck->plants.size());
        if (slots < answer.plants.size()) {
            DebugUtil::LogErrorFormat("SetDecks: deck {0} has {1} plants; only {2} slots kept", answer.idx,
                                      answer.plants.size(), slots);
        }
        std::copy_n(answer.plants.begin(), slots, deck->plants.begin());
    }
}

void UserDataManager::SetFarms(const std::vector<FarmData>& farms) { Tree().farms = farms; }

void UserDataManager::SetGrids(const NetGrids& netGrids)
{
    if (netGrids.plants.size() != netGrids.slots.size()) {
        DebugUtil::Assert(false, DebugUtil::Format("SetGrids: {0} plants for {1} slots", netGrids.plants.size(),
                                                   netGrids.slots.size()));
        // Leaves before the first write, so a mismatched answer changes no cell.
        return;
    }
    // Cells are merged into the live dictionary: one that the answer does not name keeps its
    // plant.
    for (size_t i = 0; i < netGrids.slots.size(); ++i) grids.Set(netGrids.slots[i], netGrids.plants[i]);
}

void UserDataManager::SetPlants(const std::vector<NetPlant>& netPlants, bool bInit)
{
    // With bInit the answer is the whole collection; without it, its plants are merged by id with
    // those already held.
    if (bInit) plants.Clear();
    std::vector<int32_t> unitIds;
    unitIds.reserve(netPlants.size());
    for (const NetPlant& net : netPlants) {
        PlantData plant;
        plant.id = net.id;
        plant.unitId = net.unitId;
        plant.exp = net.exp;
        plant.rank = net.rank;
        plant.buff = net.buff;
        plant.hold = net.hold;
        plant.time = net.time;
        // The two arrays pair up slot by slot; a longer one has nothing to pair with.
        size_t count = std::min(net.slots.size(), net.relics.size());
        if (net.slots.size() != net.relics.size()) {
            DebugUtil::LogErrorFormat("SetPlants: plant {0} has {1} slots for {2} relics; {3} kept", net.id,
                                      net.slots.size(), net.relics.size(), count);
        }
        for (size_t j = 0; j < count; ++j) {
            EquipData equip;
            equip.slot = net.slots[j];
            equip.relic = GameUtil::GetIdFromRelic(net.relics[j]);
            equip.level = GameUtil::GetLvFromRelic(net.relics[j]);
            plant.equips.push_back(equip);
        }
        // What SetPlant does, with the save and the new-unit tags once for the whole list.
        const int64_t id = plant.id;
        plants.Set(id, std::make_shared<PlantData>(std::move(plant)));
        unitIds.push_back(net.unitId);
    }
    // Writes the file when offline; online it returns at once.
    SaveUserData();
    if (::DataManager* data = GameInstance::DataManager()) data->AddUnitTagList(unitIds);
}

void UserDataManager::SetNetPost(const std::vector<PostData>& posts, bool isInit)
{
    ReplaceOrAppend(Tree().posts, posts, isInit);
}

void UserDataManager::SetNetRelic(const std::vector<NetRelic>& relics)
{
    // The answer reader refuses such an answer; this guards every other caller.
    int64_t total = RelicRecordCount(relics);
    // Checked before the reserve and the loop, so an oversized total allocates nothing and the
    // owned relics stay.
    if (total > kMaxRelicRecords) {
        DebugUtil::LogErrorFormat("SetNetRelic: {0} relic records, more than {1}; relics not replaced", total,
                                  kMaxRelicRecords);
        return;
    }
    std::vector<UserRelicData> owned;
    owned.reserve(static_cast<size_t>(total));
    for (const NetRelic& net : relics) {
        UserRelicData relic;
        relic.relic = GameUtil::GetIdFromRelic(net.relic);
        relic.level = GameUtil::GetLvFromRelic(net.relic);
        // A stack becomes one record per relic, so a count of 3 adds three equal records and a
        // count of 0 or less adds none.
        for (int16_t n = 0; n < net.count; ++n) owned.push_back(relic);
    }
    Tree().relics = std::move(owned);
}

void UserDataManager::SetShopData(const std::vector<ShopData>& shops) { Tree().shops = shops; }

// Turns the answer's bit masks into clear values. Each record covers 32 keys: idx 2 with bit 5
// looks up 2 * 32 + 5 = 69, and a key the table lacks is passed over.
void UserDataManager::SetNetZone(const std::vector<NetZone>& zones)
{
    const ZoneContents* table = ContentsManager::Zones();
    if (table == nullptr) {
        DebugUtil::LogError("SetNetZone: no zone table; clear values not applied");
        return;
    }
    int32_t lastClear = kFirstAdventureMax;
    for (const NetZone& zone : zones) {
        for (int bit = 0; bit < 32; ++bit) {
            auto key = table->zoneIds.find(static_cast<int32_t>(zone.idx) * 32 + bit);
            if (key == table->zoneIds.end()) continue;
            int8_t value = ClearValue(zone, bit);
            // A zone with no result bit keeps its stored clear value instead of having 0 written
            // over it.
            if (value == 0) continue;
            int32_t zoneId = key->second;
            zoneClearStars.Set(zoneId, value);
            // Zone ids from BASE_WEEK_ADVENTURE * 100 upwards get their clear value but do not
            // move the last cleared zone.
            if (zoneId < GameDefine::BASE_WEEK_ADVENTURE * 100 && zoneId > lastClear) lastClear = zoneId;
        }
    }
    if (DataManager* data = GameInstance::DataManager()) data->SetLastClearZone(lastClear);
}
