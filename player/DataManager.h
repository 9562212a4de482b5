#pragma once
// The facade of the play state: the account, the game clock, what is being played
// now, and the flags and lists this installation keeps in the settings store. The
// account password lives in the protected credential store only; it never reaches
// the settings store or a log line, and neither does the Google ID token.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "core/DictionaryWrapper.h"
#include "engine/object/Ref.h"
#include "engine/ui/SpriteSheet.h"
#include "player/TokenType.h"
#include "screens/RoulettePanel.h"
#include "screens/ScanEnemyInfo.h"
#include "screens/TestEquipData.h"
#include "ui/SkillTipInfo.h"
#include "units/InstanceBuffs.h"
#include "units/SpecParams.h"

struct AutoSpawnParam;
struct CompanionContent;
class BattleReadyButton;
class BattleUnitButton;
class ChangeCard;
class FriendParam;
class InformationPanel;
class PlayerInfoPanel;
class Slot;
class SlotParam;
struct SupportParam;
struct ChangeParam;
struct FeedParam;
struct GridParam;
class CharacterParams;
class MonsterParams;
class PlayerParams;
struct PostData;
struct SeedBaseParam;
struct TokenData;

namespace engine {
class SceneObject;
}

enum class ZonePlayType : uint8_t { None = 0, Adventure = 1, PlotStorm = 2 };

// Index of a first-time guide flag in "firstGuides".
enum class FirstCheck : int32_t {
    StageGuide = 0,
    PlantingGuide = 1,
    GuideParty = 2,
    FirstParty = 3,
    GuideInfo = 4,
    FirstUpgrade = 5,
    GuideCraft = 6,
    FirstCraft = 7,
    EnemyInfo = 8,
    FirstRush = 9,
    FirstAdventure = 10,
    NpcGuide1 = 11,
    NpcGuide2 = 12,
    GuideUpgrade = 13,
    FirstGarden = 14,
    Clear = 1000,
};

class DataManager {
public:
    // The stat buff kinds, as the buff texts number them.
    enum class BuffsTag : int32_t {
        atkPower = 0,
        atkSpeed = 1,
        atkRange = 2,
        atkCri = 3,
        CriDamage = 4,
        maxHp = 5,
        moveSpeed = 6,
    };

    // The credential store's name for the account password.
    static constexpr std::string_view PasswordCredential = "account_password";

    // The input and output of one run of the balance formula.
    class BaseSpec {
    public:
        // Row of the balance table.
        int32_t type = 0;
        int32_t lev = 0;
        int32_t size = 0;
        int32_t atk = 0;
        // The base of heals, shields and skill damage.
        int32_t force = 0;
        int32_t hp = 0;
        // Attack interval in seconds.
        float aspd = 0.0f;
        // 1 is neutral.
        float modify = 1.0f;
        bool isNamed = false;
        bool isElite = false;
        bool isMon = false;
    };

    DataManager();

    // Start of play: level tables, player state, catalogues, zones, stored selections.
    void Init();
    void InitialData();
    void InitSpecParams();

    // Unit stats (DataManagerBalance.cpp, DataManagerUnits.cpp). False (logged) when the
    // rank is outside 0 to 11, the spec type has no row or the row cannot divide: the
    // unit is not made and the record keeps what it held.
    bool InitBaseSpec(BaseSpec& spec, int8_t rank) const;
    // False (logged) for an unknown monster or a refused formula; the unit is not made.
    bool LoadMonsterParamsFromCSV(int32_t monId, MonsterParams& param, bool isNamed) const;
    // The index is a unit id, or the plant id of an owned plant; a forced level above 0 wins.
    bool LoadPlayerParamsFromCSV(int64_t index, PlayerParams& param, int32_t forceLevel) const;
    // Display numbers of a lobby visitor; no formula runs.
    bool LoadVisitorParamsFromCSV(int32_t unitId, PlayerParams& param) const;
    static void SetAtkValue(CharacterParams& param, int32_t atkV);
    static float CalLevelAmp(int32_t level);
    // Appends one skill and level per digit pair ("31": skill 9031 at level 1). A text of
    // odd length or with other characters is logged and adds nothing.
    bool AddBuffSkills(std::string_view buff, std::vector<int32_t>& skills, std::vector<int32_t>& levels) const;

    // Unit table look-ups (DataManagerLookups.cpp). A unit id without a row is logged
    // and answers empty, 0 or false.
    std::string LoadPlayerBodyFromCSV(int32_t unitId) const;
    std::string LoadPlayerSpawnFromCSV(int32_t unitId) const;
    engine::Sprite LoadPlayerFaceFromCSV(int32_t unitId) const;
    std::vector<int32_t> LoadPlayerSkillsFromCSV(int32_t unitId) const;
    int32_t LoadCompanionElement(int32_t unitId) const;
    std::string LoadCompanionName(int32_t unitId) const;
    void LoadChangeParamFromCSV(int32_t unitId, ChangeParam& param) const;
    // Indexes from 500 up are plant ids.
    void LoadAutoParamRange(int64_t index, AutoSpawnParam& param) const;
    std::string LoadMonsterBodyFromCSV(int32_t monId) const;
    std::string LoadMonsterSpawnFromCSV(int32_t monId) const;
    int32_t LoadChangeMonsterFromCSV(int32_t monId) const;
    engine::Sprite GetMonsterElement(int32_t monId) const;
    // A monster listed twice counts twice.
    int32_t GetMonsterSize(const std::vector<int32_t>& monIds) const;
    // 1 to cap + 1, each step up a 36 % draw.
    static int32_t GetSkillLev(int32_t cap);

    // Account.
    const std::string& Account() const { return account; }
    void SetAccount(std::string_view value);
    const std::string& Password() const { return password; }
    void SetPassword(std::string_view value);
    const std::string& MailAddress() const { return mailAddress; }
    void SetMailAddress(std::string_view value) { mailAddress = value; }
    const std::string& GoogleToken() const { return googleToken; }
    void SetGoogleToken(std::string_view value) { googleToken = value; }
    const std::string& DumpAddress() const { return dumpAddress; }
    void SetDumpAddress(std::string_view value) { dumpAddress = value; }
    void SetLocalAccount();
    void SetAccount(std::string_view newAccount, std::string_view newPassword);
    bool IsAccountCreated() const { return !account.empty(); }
    bool CheckAccountLink() const { return !mailAddress.empty(); }

    // The game clock: the device time corrected by the offset the server's time gave.
    int32_t GetTimeNowUt() const;
    // Aligns the game clock with the server and starts the player tree again.
    void SetServerTime(int32_t serverUt);
    void ResetDayContent() {}

    // Developer features.
    bool IsDebugMode() const { return debugMode; }
    void SetIsDebugMode(bool value);
    void ToogleDebugMode();
    // The third press and every later one wipes the installation and quits.
    void DebugReset();

    // Play context.
    ZonePlayType CurrentPlayType() const { return curStageType; }
    void SetCurrentPlayType(ZonePlayType value) { curStageType = value; }
    void SetTutoUnits(std::vector<int32_t> units) { tutoUnits = std::move(units); }
    const std::vector<int32_t>& TutoUnits() const { return tutoUnits; }
    ScanEnemyInfo& GetScanEnemyData() { return scanEnemy; }
    int32_t CurrentTowerLevel() const { return curTowerLevel; }
    int8_t CurrentTowerRank() const { return curTowerRank; }
    int8_t GetCurrentFogDensity() const { return battleFogDensity; }
    int32_t GetCurrentMonLevel() const { return curZoneMonLevel; }
    int8_t GetCurrentMonRank() const { return curZoneMonRank; }
    void SetCurrentZoneSpec(int32_t lv, int8_t rank);

    int32_t LastClearZone() const { return lastClearZone; }
    // Offline the value is also stored.
    void SetLastClearZone(int32_t value);
    // Only adventure zones below the weekly ones move the last clear.
    void ClearZone(int32_t clearZoneId);
    bool CanIgnoreTuto() const { return debugMode || lastClearZone > 0; }
    // Offline, the tutorial battle just played by a player without a name: the prologue
    // asks for one, as it does online, for a named player is the one the next start continues.
    bool IsOfflineTutorialUnnamed() const;
    void SetStageCount(int32_t) {}

    void InitLeaderBuffs() { leaderBuffs = InstanceBuffs{}; }
    InstanceBuffs GetLeaderBuffs() const { return leaderBuffs; }
    // Types 1 to 7; other types change nothing.
    void SetLeaderBuffs(int32_t type, float value);
    void InitHomeBuffs() {}
    void InitPlayerBuffs() {}
    InstanceBuffs GetHomeBuffs() const { return hBuffs; }

    void SetCurrentRevenge(const glm::vec3& pos) { curRobPos = pos; }
    void ResetCurrentRevenge() { curRobPos = glm::vec3(0.0f); }
    glm::vec3 CurrentRevenge() const { return curRobPos; }
    // Removes the avenged raid from the stored ones.
    void CheckCurrentRevenge();

    void InitLobbyScene();
    void InitBattleScene();
    void UpdateCurrentCaps();
    const std::vector<int32_t>& GetCurrentCaps() const { return curCaps; }
    // How many units one plant of this unit type fields in battle.
    uint8_t GetCapacityNum(int32_t unitId) const;

    // Garden (DataManagerGarden.cpp). Marks the cells a plant of `size` anchored at
    // `step` covers (id 1); the anchor and cells off the board are left alone.
    static void GetFilledGridArray(int32_t size, int32_t step, std::vector<GridParam>& grids);
    // Body templates by unit id: an id already cached is refused (logged).
    void AddEditUnit(int32_t unitId, engine::SceneObject* unit);
    engine::SceneObject* GetEditUnitBody(int32_t key) const;
    // The cached body template of a unit, loaded from "Companions/" and cached on first use;
    // null (logged by the caller) for a unit without a body.
    engine::SceneObject* LoadEditUnitBody(int32_t unitId);
    // Stores the plant record; an unknown plant changes nothing.
    void ApplyUnitExp(int32_t exp, int64_t plantId);
    int32_t HarvestGemValue(int32_t plantId, int32_t criRate, int32_t criAmount, int32_t gemAmp);
    int32_t HarvestSoulStoneValue(int32_t) const { return 0; }
    int32_t HarvestElementValue(int32_t el, int32_t criRate, int32_t tryNum, int32_t plantEl);

    // First-time guides: asking grows the stored array to reach the flag.
    bool GetFirstGuides(FirstCheck type);
    void SetFirstGuides(FirstCheck type, bool v);

    // New-item tags.
    std::vector<int32_t> newAvatas() const;
    void SetNewAvatas(const std::vector<int32_t>& value);
    std::vector<int32_t> newUnits() const;
    void SetNewUnits(const std::vector<int32_t>& value);
    std::vector<int32_t> checkedUnits() const;
    void SetCheckedUnits(const std::vector<int32_t>& value);
    // Marks an avatar as new until it is seen.
    void AddAvataTagList(int32_t aid);
    bool CheckIsNewAvata(int32_t aid) const;
    std::vector<int32_t> GetNewAvataTagList() const { return newAvatas(); }
    void RemoveNewAvataList(int32_t aid);
    // Marks a unit type as new the first time this installation sees it.
    void AddUnitTagList(int32_t unitid);
    // The same for many units at once: one read and one write of each list.
    void AddUnitTagList(const std::vector<int32_t>& unitIds);
    bool CheckIsNewUnit(int32_t unitId) const;
    std::vector<int32_t> GetNewUnitTagList() const { return newUnits(); }
    void RemoveNewUnitList(int32_t uid);

    bool IsShowDamage() const { return showDamage; }
    void ToggleShowDamage();

    // Battle items: 0 marks an empty slot.
    int32_t SelectBattleItemCount() const { return static_cast<int32_t>(selectedBattleItems.size()); }
    int32_t GetSelectBattleItem(int32_t index) const;
    bool FindSelectedBattleItem(int32_t pid) const;
    int32_t GetSelectedBattleItemNum() const;
    void RemoveBattleItem(int32_t pid);
    int32_t AddBattleItem(int32_t) { return 2; }
    bool CheckIsAutoSelected();

    // Tutorial record: only the mine guide (type 6) is kept.
    void ClearTutorial(int32_t tType);

    // Avatar and plant lookups over the player state.
    std::vector<int32_t> GetNpcList() const;
    std::vector<int32_t> GetAvatarList() const;
    bool CheckIsUsedNpc(int32_t npc) const;
    // Grants an avatar the player does not own yet; one already owned is refused (logged).
    void AddAvatar(int32_t aid);
    int32_t GetCurrentAvataExp(int32_t aid) const;
    int32_t GetCurrentAvataRank(int32_t aid) const;
    int32_t GetCurrentAvataLevel(int32_t aid) const;
    int32_t GetCurrentUnitRank(int32_t plantId) const;
    int32_t GetPlantLevel(int32_t pid) const;

    // Resource checks with their refusals, offline shop purchases, server totals and
    // offline grants (DataManagerTokens.cpp, DataManagerGrants.cpp). A refusal opens
    // the scene's popup; the caller gets false and does not go on.
    bool CheckUserToken(TokenType token, int32_t num, bool feed);
    bool CheckGem(int32_t ge);
    void GetGem(int32_t payN, int32_t buyN);
    void GetGold(int32_t payN, int32_t buyN);
    void BuyMagicStone(int32_t payN, int32_t buyN);
    void FullChargeFuel(int32_t gem);
    void LevelUpChargeFuel();
    // Offline shop rows that grant nothing.
    void GetGrowthPortions(int32_t, int32_t) {}
    void GetFertilizer(int32_t, int32_t) {}
    void GetBattlePass(int32_t, int32_t) {}
    void BuySeedBagSize(int32_t) {}
    void GetRainbowSeed(int32_t, int32_t) {}

    // Online only: the server decides every reward and its answers carry new totals.
    void Server_AddTokens(const std::vector<TokenData>& tokens);
    void Server_GetItem(int32_t item, int32_t diff, int32_t sum, int64_t goldSum, bool isNoMessage);
    bool CheckIsValidSum(int32_t preNum, int32_t diff, int32_t sum);
    void Server_OnCoupon(const std::string& text);

    // Offline grants.
    bool GetItem(int32_t id, int32_t v, bool isNetForce);
    void GetPostItem(int32_t id, int32_t v);
    bool InitPostData(const std::function<void(const PostData&)>& action);
    // 1 unknown coupon, 2 already redeemed, 0 online (the server decides), 3 gems granted.
    int32_t GetCouponItem(std::string_view str);
    void GetRouletteReward(RoulettePanel::RouletteType type, int32_t item, int32_t num);
    // Grants the weekly package and returns item, count, item, count, ...
    std::vector<int32_t> GetWeeklyReward(int32_t type);
    void UpdateRewardResource();
    int32_t UpdateUserToken(TokenType token, int32_t num);
    void SetFarmName(std::string_view nick);
    void AddUserExp(int32_t exp);
    int32_t AddAvatarExp(int32_t diffExp, int32_t aid);
    int32_t AddExpToCurrentAvatar(int32_t exp) { return AddAvatarExp(exp, -1); }

    // News cards (made by the screens; nothing in the game opens the carousel yet).
    void LoadChapterFeedbackParam(FeedParam& param, const std::vector<int32_t>& newChapters) const;
    void LoadHelpFeedbackParam(FeedParam& param, int32_t potCount, int32_t battleCount) const;
    void LoadUserFeedbackParam(FeedParam&) const {}
    void CheckFeedback() {}
    // Missions have no table or request yet.
    void CheckMissions() {}

    // Daily gift calendar.
    bool CheckUnusedGift();
    void UseGift();
    void UnlockNextDailyGifts();

    // The information panels' fillers (DataManagerFillers.cpp). A plant or avatar the
    // player does not own is logged and leaves the panel's numbers at zero.
    void LoadUnitInformation(int64_t plantId, InformationPanel& iPanel, bool avatar);
    // A negative id fills the farm page, any other the page of that avatar.
    void LoadFarmInformation(PlayerInfoPanel& pPanel, int32_t cid);
    // The buff skills (newest last and marked new), the impact and set tips, then the
    // row's skills in table order.
    std::vector<SkillTipInfo> GetSkillInfo(const CompanionContent& row, std::string_view buff, bool isAvata) const;
    // Skill id, level, skill id, ...; a text that is not pairs of digits is logged and gives none.
    std::vector<int32_t> LoadBuffData(std::string_view buff) const;
    // The buff levels into the odd slots of a stat work array.
    void LoadBuffInfo(std::string_view buff, std::array<int32_t, 10>& container) const;
    void CalBuffApplyValue(std::array<int32_t, 10>&) const {}
    std::string GetShapeTypeString(int32_t type) const;
    // The unit buttons of the bag grids; for an avatar the id is its unit id.
    void LoadButtonInfoFrowCSV(BattleUnitButton& unitBtn, int64_t plantId, bool avata);
    // A battle card's unit data; a test record keeps its own exp and rank.
    void LoadButtonInfoFromCSV(SlotParam& sp, int64_t plantId);
    void LoadAvataButtonInfoFromCSV(SlotParam& sp, int32_t unitId);
    // The unit card: a rank-change result, or a table unit at level 1 and rank 1.
    void LoadChangeUnitInfo(ChangeCard& card);
    void LoadSupportUnitInfo(ChangeCard& card, const SupportParam& param);
    void LoadCraftUnitInfo(ChangeCard& card, int32_t unitId);
    // A friend or supporter row: the unit's face and element, and how many plants of it.
    void LoadFriendUnitInfo(const SupportParam& sParam, FriendParam& fParam);
    // A unit button of the battle-ready screen for an owned plant.
    void LoadBattleUnitInfo(int64_t plantId, BattleReadyButton& brBtn);
    // A card's face and level for a plant; a missing plant reads as level 1 with no face.
    void LoadExtendSlotInfo(Slot& slot, int32_t plantId);
    // Flips an owned plant's hold flag and saves it.
    void SetHoldAction(int64_t plantId);
    // The equipment of one plant or avatar, kept on the device for the run: one entry per
    // slot up to the cap, the slots the rank earned open.
    EquipArrayRef GetUnitEquips(int64_t id, int8_t rank, int8_t cap);

    engine::Sprite GetRewardItemIcon(int32_t rewardId, int32_t type) const;
    // The unit's name in the loaded language.
    std::string GetUnitName(int32_t unitId) const;
    void GetRewardItem() {}
    void AddVisitor() {}
    void LoadSeedUpgradeDataFromCSV() {}
    void LoadSeedPreviewFromCSV() {}
    // The seed house's own operations change nothing; it goes on as if each succeeded,
    // except the rank-up.
    bool GrowCapPlantSeed() { return true; }
    // There are no seed records to consume or raise yet: the rank-up is refused, so no
    // magic stones are taken for nothing.
    bool GetRankUpSeed(const SeedBaseParam& base, const std::vector<int32_t>& sources, int32_t cost);
    bool RunOpenUnknownSeed(int32_t, int32_t) { return true; }
    bool SellSeed(int32_t, int32_t) { return true; }
    int32_t GetCurrentSeedRank() const { return 0; }

    // Plain play-context fields, read and written by the stage, unit and screen code.
    int32_t curDeckIdx = 0;
    bool IsGodBody = false;
    bool IsLastFailed = false;
    int32_t battleHp = 0;
    bool isTutoMode = false;
    bool isSetSteminaPush = false;
    int32_t restorePoint = 0;
    InstanceBuffs hBuffs;
    // Garden edit-mode bodies by unit id.
    std::map<int32_t, engine::Ref<engine::SceneObject>> dicEditUnits;
    // Enemy values by small key; none until something keeps one.
    std::optional<DictionaryWrapper<uint8_t, int64_t>> enemyData;
    SpecParams specs;
    std::vector<int32_t> seedMeeleBuffs{9001, 9011, 9031, 9041, 9051, 9061};
    std::vector<int32_t> seedRangeBuffs{9001, 9011, 9021, 9031, 9041, 9051};

private:
    std::string account;
    std::string password;
    std::string mailAddress;
    std::string googleToken;
    std::string dumpAddress;
    int32_t offsetTime = 0;
    InstanceBuffs leaderBuffs;
    ZonePlayType curStageType = ZonePlayType::None;
    int32_t curZoneMonLevel = 0;
    int8_t curZoneMonRank = 0;
    ScanEnemyInfo scanEnemy;
    int32_t curTowerLevel = 1;
    int8_t curTowerRank = 1;
    bool showDamage = true;
    glm::vec3 curRobPos{0.0f};
    bool isAutoSelected = false;
    std::vector<int32_t> selectedBattleItems;
    bool debugMode = false;
    int32_t lastClearZone = 0;
    int32_t testLock = 0;
    std::vector<int32_t> curCaps;
    int8_t battleFogDensity = 0;
    std::vector<int32_t> tutoUnits;
    std::map<int64_t, EquipArrayRef> unitEquips;

    // The rank the formula runs with; the level, the unit's own rank (avatars only) and
    // the buff skills are written on the way.
    int8_t PlayerRankOf(int64_t index, int32_t unitId, const PlayerParams& param, int32_t forceLevel,
                        int32_t& level, int8_t& unitRank, std::vector<int32_t>& skillIds,
                        std::vector<int32_t>& skillLevels) const;

    void LoadFarmPage(PlayerInfoPanel& pPanel);
    void LoadAvatarPage(PlayerInfoPanel& pPanel, int32_t cid);
    void ClearNewMarks(int32_t unitId, bool avatar);
    void FillCardHead(ChangeCard& card, const CompanionContent& row, std::string name) const;

    void StorePassword(std::string_view value);
    // The password of an old installation, moved out of the settings store.
    std::optional<std::string> TakeLegacyPassword(bool credentialStored);
};
