#pragma once
// The owner of the player's state: the record tree plus the live dictionaries built
// from it. While running, the dictionaries (not the tree's lists) hold the truth for
// plants, garden cells and zone clear values; the lists are rebuilt from them whenever
// the tree is saved. Online the tree comes from the server's answers and is never saved; offline
// it comes from the user-data file and is written back after every change.
#include <array>
#include <cstdint>
#include <functional>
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
    // Raid reports of a harvest answer.
    void SetBattleData(const std::vector<::BattleData>& battles) { battleData = battles; }
    // Null after ClearBattleData (and before the first "load-league").
    const std::vector<::BattleData>* BattleData() const { return battleData ? &*battleData : nullptr; }
    int32_t BattlePoint() const { return battlePoint; }
    void SetBattlePoint(int32_t score) { battlePoint = score; }

    // Inserts or replaces the plant under its id, saves and marks its unit as new.
    bool SetPlant(const PlantData& plant);

    int32_t LastLogoutUt() const { return userData ? userData->player.logoutUt : 0; }
    void SetLastLogoutNow();

    int32_t Exp() const { return userData != nullptr ? userData->player.exp : 0; }
    int16_t UnitBagSize() const { return userData != nullptr ? userData->player.bagSize : 0; }

    // Resources, records, collections and derived numbers: defined in
    // UserDataResources.cpp, UserDataPlants.cpp and UserDataFormulas.cpp.
    // Counters: every setter saves (offline). Resource counters change only here.
    int64_t Gold() const;
    void SetGold(int64_t value);
    int32_t Gem() const;
    void SetGem(int32_t value);
    int32_t MagicStone() const;
    void SetMagicStone(int32_t value);
    int32_t MagicChip() const;
    void SetMagicChip(int32_t value);
    int32_t TimeStone() const;
    void SetTimeStone(int32_t value);
    int32_t Element() const;
    void SetElement(int32_t value);
    int32_t Stamina() const;
    void SetStamina(int32_t value);
    int32_t StaminaUt() const;
    void SetStaminaUt(int32_t value);
    void SetExp(int32_t value);
    int32_t Face() const;
    void SetFace(int32_t value);
    // The garden's harvest state: the stores (ten-thousandths) grow from the product
    // time; the next harvest is allowed from the harvest time.
    void SetProductUt(int32_t value);
    void SetHarvestUt(int32_t value);
    void SetHarvestStores(int64_t el, int64_t gold);
    // Stored as 16 bits.
    void SetUnitBagSize(int32_t value);
    int32_t DeliveryUt() const;
    void SetDeliveryUt(int32_t value);

    // One element pool for every element: the index is ignored.
    int32_t GetElement(int32_t index) const;
    int32_t AddElement(int32_t index, int32_t count);
    // Offline a level reached sends its system post.
    void AddUserExp(int32_t exp);

    bool CheckResourceReady(int32_t sourceId, int32_t sourceNum) const;
    bool CheckSteminaAmount(int32_t cost) const;
    // Only checks (the server takes the stamina); too little opens the popup.
    bool UseStemina(int32_t point);

    // Shop counters: the first record of an id; a missing one is appended.
    std::vector<ShopData>& GetShotDatas();
    int32_t GetShopCount(int32_t shopId);
    void SetShopDataUt(int32_t id, int32_t limitUt, int32_t deliveryUt);
    // DeliveryUt becomes the earliest delivery of the pass that is not in the past.
    void SetShopDataNextUt(int32_t shopId, int32_t scheduleTime, int32_t scheduleCount);
    void SetShopCountAdd(int32_t id);

    int32_t PostCount() const;
    std::vector<PostData>& Posts();
    void SetPosts(std::vector<PostData> posts);
    void AddPost(const PostData& post);
    void RemovePost(int32_t index);
    void IteratePosts(const std::function<void(const PostData&)>& del) const;

    bool CheckExpiredCoupon(int32_t id) const;

    ::GiftData& GiftData();
    void SetGiftData(const ::GiftData& gift);
    EventCheckData& EventCheck();
    void SetEventCheck(const EventCheckData& eventCheck);
    const std::vector<int32_t>& BestAdventureUnits();
    void SetBestAdventureUnits(std::vector<int32_t> units);
    void ReplaceBestAdventureUnits(std::vector<int32_t> units);

    // Plants: null (and an assertion) for an id without a record.
    std::shared_ptr<PlantData> GetPlant(int64_t plantId) const;
    int32_t GetUnitId(int64_t plantId) const;
    // Null when the id is taken; the existing record stays.
    std::shared_ptr<PlantData> AddNewPlant(int64_t plantId, int32_t unitId, int8_t rank);
    // Not saved: the next save carries it.
    void RemovePlant(int64_t plantId);
    void IteratePlants(const std::function<void(PlantData&)>& del) const;
    int32_t PlantCounts() const { return plants.Count(); }
    int32_t GetUnitBagOverSize() const;
    bool CheckUnitBagEmpty(int32_t num) const;

    // Avatars: pointers stay valid until the avatar list changes.
    int32_t AvatarNum() const;
    AvatarData* GetAvatar(int32_t index);
    bool FindAvatar(int32_t id, AvatarData*& avatar);
    AvatarData* GetSelectedAvatar();
    void IterateAvatars(const std::function<void(AvatarData&)>& del);
    bool AddAvatar(int32_t aid);
    int32_t AddExpToAvatar(int32_t id, int32_t diffExp);
    // Saves after a caller changed the avatar in place.
    bool UpdateAvata(int32_t avataId);

    // Decks live in memory only.
    DeckSet* GetDeck(int32_t idx);
    void SetDeck(int32_t idx, std::vector<int64_t> deckPlants);
    // Empty deck sets for the indexes below `count` that have none.
    void AddEmptyDecks(int32_t count);

    FarmData* GetFarm();
    int32_t CurrentLobbyBase();
    bool CheckCurrentLobbyBase();
    void ResetLobbyBase();
    // Not saved.
    void LevelUpFarm();
    int64_t GetCurrentUnlockGridPay();

    // Zone clear values only rise (5 marks a taken star reward).
    int8_t GetZoneClearStarNum(int32_t zoneId) const;
    void SetZoneClearStarNum(int32_t zoneId, int8_t starNum);
    bool IsClearedZone(int32_t zoneId) const;
    bool SetStarReward(int32_t zoneId);
    int32_t GetClearStage(bool def, int32_t curEl) const;

    // Derived on demand, never stored; a level of 0 means the current one.
    int32_t UserLevel() const;
    int32_t GetUnitCapacity(int32_t lv) const;
    int32_t GetStaminaCap(int32_t lv) const;
    int32_t GetCurrentStamina() const;
    // [element cap, gold cap] in whole units.
    void GetHarvestCaps(std::array<int32_t, 2>& caps, int32_t cLv) const;
    int32_t GetRescanGold() const;
    int32_t UserSupportLimitLv() const;
    int32_t GetFriendSlotCapacity() const;
    // The league's harvest bonus in percent.
    int32_t GetHarvestAmpValue() const;
    std::string GetBattleRankInfo(bool showPower) const;

private:
    static int32_t GameClockNow();
    int32_t LevelOrCurrent(int32_t lv) const;
    void SetPlayerField(int64_t PlayerData::*field, int64_t value);
    void SetPlayerField(int32_t PlayerData::*field, int32_t value);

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
