#pragma once
// The item catalogue of the screens: item display data by id, icons by sprite name
// from the icon sheets, resource tips, daily gift and roulette prizes, received-item
// notices, first-time tip flags, battle item stacks and buffs, and what the player
// earns in the battle being played (ItemDataEarn.cpp).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ui/SpriteSheet.h"
#include "player/EarnItem.h"
#include "player/UserData.h"
#include "screens/RoulettePanel.h"
#include "ui/MiniTip.h"
#include "units/InstanceBuffs.h"

class ItemParams;
class GiftParam;
struct StageRewardParams;
struct SupportParam;

// A system mail template: one per item row of the post range.
struct SystemPost {
    int32_t postId = 0;
    int32_t face = 0;
    std::string name;
    int32_t level = 0;
    int32_t rType = 0;

    bool operator==(const SystemPost&) const = default;
};

class ItemDataManager {
public:
    struct UseParams {
        int32_t id = 0;
        std::string name;
        int32_t type = 0;
        int32_t value = 0;
        std::string icon;
    };

    ItemDataManager();

    void Start();
    // Each start of play: the catalogue, the system units, the icon sheets.
    void LoadItemData();

    // Catalogue. A fixed icon name, when given, replaces the entry's own.
    void LoadUseItemFromCSV(int32_t id, ItemParams& param);
    void LoadUseItemFromCSV(int32_t id, ItemParams& param, std::string_view iconName);
    int32_t GetPostItem(int32_t id) const;
    std::string LoadItemName(int32_t id) const;
    MiniTip::ResouceType GetResourceTipType(int32_t id) const;
    const std::map<int32_t, UseParams>& UseItems() const { return dicUseItems; }
    const std::vector<SystemPost>& SystemPosts() const { return systemPosts; }

    // Icons: a linear search of one sheet by exact name, the first match wins; none
    // when nothing matches.
    engine::Sprite LoadItemIcon(int32_t id) const;
    engine::Sprite LoadItemIcon(std::string_view name) const;
    engine::Sprite LoadUnitIcon(int32_t id) const;
    engine::Sprite LoadGoalIcon(int32_t id) const;
    engine::Sprite LoadExtentIcon(int32_t id) const;
    engine::Sprite LoadExtentIcon(std::string_view name) const;
    engine::Sprite LoadMonsterIcon(int32_t id) const;
    // Owned: the id's own sprite; otherwise (or without one) the "unknown" sprite.
    engine::Sprite LoadCharacterIcon(int32_t id, bool isOwned) const;
    engine::Sprite LoadEmotionIcon(std::string_view motion) const;
    engine::Sprite LoadFinderSprite(std::string_view name) const;
    engine::Sprite LoadSkillIcon(std::string_view prefix, int32_t skillId) const;
    engine::Sprite LoadElementIcon(int32_t element) const;
    engine::Sprite LoadLockElementIcon(int32_t element) const;
    engine::Sprite LoadBattleRankIcon(int32_t leaguePoint) const;
    engine::Sprite LoadEquipIcon(std::string_view name) const;
    engine::Sprite LoadEquipIcon(int32_t equipId) const;
    // Gold, then three energy icons (the energy icons are shuffled in place).
    std::array<engine::Sprite, 4> LoadVegetableIcon();
    std::string GetRandomElementIconString() const;

    // Gifts and notices.
    void LoadDailyGiftFromCSV(int32_t giftId, GiftParam& slot) const;
    // Six prizes; arrays shorter than six are refused (logged).
    void LoadRouletteParam(RoulettePanel::RouletteType type, std::vector<int32_t>& ids,
                           std::vector<int32_t>& nums, bool isFarmDouble) const;
    void UseDailyGift(int32_t item, int32_t num);
    void NoticeGetItem(int32_t item, int32_t num, bool isMulti) const;

    // Player-side operations.
    void InitUnitSample();
    int32_t GetRandomCompanion() const;
    bool CheckFirstChecker(int32_t tipId) const;
    void AddFirstChecker(int32_t tipId);
    int32_t GetRankUpTutoSource() const;
    void SetRankUpTutoSource(int32_t plantId);
    bool CheckCompleteRankUpTuto() const { return GetRankUpTutoSource() > 0; }
    void RemovePost(int32_t index);

    // Battle items.
    void InitBattleItemParams();
    void InitBattlePotions();
    std::vector<BattlePotion>& GetBattlePotions() { return battlePotions; }
    std::vector<BattlePotion>& GetCountPotions() { return countPotions; }
    int32_t GetBattlePotionNum() const { return static_cast<int32_t>(battlePotions.size()); }
    // Null (logged) outside the list.
    const BattlePotion* GetBattlePotion(int32_t index) const;
    bool CheckBattlePotionNum(int32_t id) const;
    // Takes one: what is left, 0 when the stack is used up (and gone), -1 without one.
    int32_t GetNextBattlePotionNum(int32_t id);
    void AddCountPotion(int32_t id, int32_t count);
    void ClearBattleBuffs() { battleBuffs = InstanceBuffs{}; }
    InstanceBuffs GetBattleBuffs() const { return battleBuffs; }
    void SetBattleBuffs(int32_t id, float value);

    void SetCurrentFriendAction(uint8_t type, const glm::vec3& position);
    const BoidData& GetCurrentFriendAction() const { return curFriendAction; }

    // Neighbour, supporter and report features have no effect.
    void InitZoneReport() {}
    void UpdateMySupportParam() {}
    void Server_OnSupporterChange(const std::string&) {}
    void RemoveNeighbor() {}
    void AddNeighbor() {}
    void LoadSystemSupport() {}
    void LoadNeighborParam(int32_t, const SupportParam&, bool) {}
    void LoadNeighborPotInfoParam() {}
    void LoadRequestParam(int32_t, const SupportParam&) {}
    void AddCurrentRequester() {}
    void RemoveNeighborSupport() {}
    void SendPostMe() {}
    void InitTempNeighborList() {}
    // Offline the system supporters start again from none.
    void InitialData();
    void ResetSystemSupport() {}
    // The facade's grant of a reward line has no effect, so neither has this.
    void GetFirstRewards(const StageRewardParams&) {}

    // Earnings of the current battle.
    void ResetEarnRewards();
    void ResetLastGem();
    void UpdateEarnResource(int32_t id, int32_t num);
    void UpdateEarnBox(int32_t id);
    // The amount actually credited under the cap.
    int32_t UpdateEarnMimic(int32_t id, int32_t num, int32_t cap);
    void SetFarmCaveReward(int32_t id, int32_t num);
    const std::vector<NetItem>& GetEarnMimic();
    void UpdateEarnRewards(const EarnItem& earn);
    void ApplyFirstBonus();
    const EarnItem& GetEarnRewards() const { return earnItem; }
    EarnItem& EarnRewards() { return earnItem; }

    // The share of a raided garden's pools earned so far.
    void ResetEarnRush(int32_t allSize, int32_t element, int32_t gold);
    // [element, gold] that taking `size` more adds.
    void GetEarnRushItem(int32_t size, std::vector<int32_t>& items);
    const EarnItem& GetRushEarn() const { return rushEarn; }

    int32_t seedBagSize = 0;
    int32_t battleGoldAmp = 0;
    int32_t battleExpAmp = 0;

private:
    void MakeItemCSV();
    void LoadIconSheets();
    void InitEnergyIcons();
    NetItem* FindMimic(int32_t id);

    std::map<int32_t, UseParams> dicUseItems;
    std::vector<BattlePotion> countPotions;
    std::vector<BattlePotion> battlePotions;
    InstanceBuffs battleBuffs;
    std::vector<int32_t> unitSamples;
    std::array<std::string, 8> energyIconT;
    std::array<engine::Sprite, 8> energyIcons;
    std::vector<SystemPost> systemPosts;
    int32_t battleRouletteItemSize = 0;
    int32_t lobbyLuckyItemSize = 0;
    std::vector<engine::Sprite> iconSprites, exSprites, emotionSprites, skillSprites, elementSprites,
        charSprites, finderSprites, goalSprites, unitSprites, monSprites, equipSprites;
    BoidData curFriendAction;

    EarnItem earnItem;
    std::vector<NetItem> earnMimic;
    EarnItem rushEarn;
    int32_t allRushSize = 0;
    int32_t rushElement = 0;
    int32_t rushGold = 0;
    int32_t rushSize = 0;
};
