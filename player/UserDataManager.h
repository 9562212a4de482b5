#pragma once
// The owner of the player's state: the record tree plus the live dictionaries built
// from it. While running, the dictionaries (not the tree's lists) hold the truth for
// plants and zone clear values; the lists are rebuilt from them whenever the tree is
// saved. Online the tree comes from the server's answers and is never saved; offline
// it comes from the user-data file and is written back after every change.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/DictionaryWrapper.h"
#include "player/UserData.h"
#include "server/NetRecords.h"

class UserDataManager {
public:
    UserDataManager() = default;

    // The player tree; null until set-up. The manager's own copy: never the start-data
    // table's object.
    std::unique_ptr<::UserData> userData;
    DictionaryWrapper<int32_t, int8_t> zoneClearStars;
    // Shared records, so that a plant read from here and changed is the one saved.
    DictionaryWrapper<int64_t, std::shared_ptr<PlantData>> plants;
    // Garden cell to the plant id set out there.
    DictionaryWrapper<int32_t, int64_t> grids;
    std::vector<DeckSet> deckSets;

    void InitUserData();
    void InitOffline();
    void InitNetwork();
    void PostInit();
    void ResetUserData();
    bool IsCreatedPlayer() const { return userData != nullptr; }
    ::UserData* UserData() { return userData.get(); }
    void SaveUserData();

    void SetNick(std::string_view value);
    const std::string& Nick() const { return nick; }
    std::string GetUIFarmTag() const;

    // The "load-user" answer, applied in this order right after the game clock is set.
    void SetPlayerData(const PlayerData& player);
    void SetAvatarData(const std::vector<AvatarData>& avatars, bool isInit);
    void SetCoupon(const std::vector<int32_t>& coupons);
    void SetDecks(const std::vector<NetDeck>& decks);
    void SetFarms(const std::vector<FarmData>& farms);
    void SetGrids(const NetGrids& netGrids);
    void SetPlants(const std::vector<NetPlant>& netPlants, bool bInit);
    void SetNetPost(const std::vector<PostData>& posts, bool isInit);
    void SetNetRelic(const std::vector<NetRelic>& relics);
    void SetShopData(const std::vector<ShopData>& shops);
    void SetNetZone(const std::vector<NetZone>& zones);

    // The "load-league" answer.
    void SetLeague(int32_t score, const std::vector<::BattleData>& battles);
    void StolenHarvest(int32_t productUt, int64_t harvestGold, int64_t harvestEl);
    void ClearBattleData() { battleData.reset(); }
    // Null after ClearBattleData (and before the first "load-league").
    const std::vector<::BattleData>* BattleData() const { return battleData ? &*battleData : nullptr; }
    int32_t BattlePoint() const { return battlePoint; }

    // Inserts or replaces the plant under its id, saves and marks its unit as new.
    bool SetPlant(const PlantData& plant);

    int32_t LastLogoutUt() const { return userData ? userData->player.logoutUt : 0; }
    void SetLastLogoutNow();

    int32_t Exp() const { return userData != nullptr ? userData->player.exp : 0; }
    int16_t UnitBagSize() const { return userData != nullptr ? userData->player.bagSize : 0; }

private:
    // Everything a sign-in leaves behind, so the next one starts clean.
    void ClearState();
    void AdoptTree(::UserData tree);
    // The tree appliers write into; an applier that runs before set-up gets an empty one.
    ::UserData& Tree();

    std::string nick;
    std::optional<std::vector<::BattleData>> battleData;
    int32_t battlePoint = 0;
};
