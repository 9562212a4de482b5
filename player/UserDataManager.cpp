/*
 * Sets up, saves and changes the player's state. Set-up clears what the last sign-in left, then
 * takes over a tree: the stored file or the start data offline, the start data online. Taking it
 * over copies plants and garden cells into dictionaries, and offline the zone clear values follow.
 * Saving runs the other way, rebuilding those lists of the tree from the dictionaries before
 * writing the file, so a change made to the lists alone is lost at the next save.
 */
#include "player/UserDataManager.h"

#include <utility>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/GameDataContents.h"
#include "player/DataManager.h"
#include "player/JsonSave.h"

namespace {

// A copy of the start-data table's tree: what the player changes must never reach
// the table, which later set-ups start from again.
UserData StartData()
{
    const GameDataContents* table = ContentsManager::GameData();
    if (table == nullptr) {
        DebugUtil::LogError("UserDataManager: no start data table; starting from an empty player");
        return UserData{};
    }
    return table->userData;
}

}  // namespace

void UserDataManager::InitUserData()
{
    InitOffline();
    InitNetwork();
}

void UserDataManager::InitOffline()
{
    if (!GameInstance::IsOffline()) return;
    ClearState();
    std::optional<::UserData> stored;
    JsonSave::LoadGameData(SaveKey::USER_DATA, stored);
    // A stored tree without a nickname counts as no player and gives way to the start data.
    if (!stored || stored->player.nick.empty()) stored = StartData();
    AdoptTree(std::move(*stored));
    // Must come before PostInit: that one saves through SetNick, and the save rebuilds the star
    // list from this dictionary, so the stored clear values would be lost.
    for (const ZoneClearStar& star : userData->zoneClearStars) zoneClearStars.Set(star.zoneId, star.starNum);
    PostInit();
}

void UserDataManager::InitNetwork()
{
    if (GameInstance::IsOffline()) return;
    ClearState();
    // A placeholder until "load-user" replaces it.
    AdoptTree(StartData());
}

void UserDataManager::PostInit() { SetNick(Tree().player.nick); }

void UserDataManager::ResetUserData()
{
    // Online the fresh tree already holds a new gift record.
    userData = std::make_unique<::UserData>();
    if (GameInstance::IsOffline()) SaveUserData();
}

void UserDataManager::SaveUserData()
{
    // Online and before set-up this does nothing, so setters can call it without checking the
    // mode.
    if (!GameInstance::IsOffline() || userData == nullptr) return;
    std::vector<ZoneClearStar> stars;
    stars.reserve(static_cast<size_t>(zoneClearStars.Count()));
    zoneClearStars.IterateKeyValue([&](const int32_t& zoneId, const int8_t& starNum) {
        ZoneClearStar star;
        star.zoneId = zoneId;
        star.starNum = starNum;
        stars.push_back(star);
    });
    userData->zoneClearStars = std::move(stars);
    std::vector<PlantData> list;
    list.reserve(static_cast<size_t>(plants.Count()));
    plants.IterateAction([&](const std::shared_ptr<PlantData>& plant) { list.push_back(*plant); });
    userData->plants = std::move(list);
    std::vector<GridSlotData> cells;
    cells.reserve(static_cast<size_t>(grids.Count()));
    grids.IterateKeyValue([&](const int32_t& slot, const int64_t& plant) { cells.push_back({slot, plant}); });
    userData->grids = std::move(cells);
    JsonSave::SaveGameData(SaveKey::USER_DATA, *userData);
}

void UserDataManager::SetNick(std::string_view value)
{
    // `value` may view the tree's own nickname (PostInit passes it): both results are
    // made before the old text is replaced.
    std::string full(value);
    // The member holds the name as SplitNameTag returns it, while the tree keeps the full text.
    nick = CommonUtil::SplitNameTag(full);
    Tree().player.nick = std::move(full);
    SaveUserData();
}

std::string UserDataManager::GetUIFarmTag() const
{
    const std::string& full = userData ? userData->player.nick : nick;
    size_t hash = full.find('#');
    // Exactly one '#' is accepted: "Rose#12" gives "#12", while "Rose" and "Rose#1#2" give the
    // error text.
    if (hash == std::string::npos || full.find('#', hash + 1) != std::string::npos) return "Tag Error";
    return full.substr(hash);
}

void UserDataManager::SetLeague(int32_t score, const std::vector<::BattleData>& battles)
{
    battlePoint = score;
    // Even an empty list sets the optional, so BattleData then returns an empty list and not null.
    battleData = battles;
}

void UserDataManager::StolenHarvest(int32_t productUt, int64_t harvestGold, int64_t harvestEl)
{
    PlayerData& player = Tree().player;
    // A time of 0 and a store of -1 mean unchanged; a store of 0 is a real value and empties it.
    if (productUt != 0) player.productUt = productUt;
    if (harvestGold != -1) player.harvestGold = harvestGold;
    if (harvestEl != -1) player.harvestEl = harvestEl;
}

bool UserDataManager::SetPlant(const PlantData& plant)
{
    // A new record replaces the old one, so a pointer taken earlier no longer leads to the plant
    // that is saved.
    plants.Set(plant.id, std::make_shared<PlantData>(plant));
    SaveUserData();
    if (::DataManager* data = GameInstance::DataManager()) data->AddUnitTagList(plant.unitId);
    return true;
}

void UserDataManager::SetLastLogoutNow()
{
    const ::DataManager* data = GameInstance::DataManager();
    Tree().player.logoutUt = data ? data->GetTimeNowUt() : CommonUtil::NowUt();
}

void UserDataManager::ClearState()
{
    userData.reset();
    zoneClearStars.Clear();
    plants.Clear();
    grids.Clear();
    deckSets.clear();
    nick.clear();
    battleData.reset();
    battlePoint = 0;
}

// Expects empty dictionaries, since it adds to them without clearing; both set-up paths run
// ClearState first.
void UserDataManager::AdoptTree(::UserData tree)
{
    userData = std::make_unique<::UserData>(std::move(tree));
    for (const PlantData& plant : userData->plants) plants.Set(plant.id, std::make_shared<PlantData>(plant));
    for (const GridSlotData& cell : userData->grids) grids.Set(cell.slot, cell.plant);
}

::UserData& UserDataManager::Tree()
{
    if (userData == nullptr) {
        DebugUtil::LogError("UserDataManager: player state used before set-up; starting an empty one");
        userData = std::make_unique<::UserData>();
    }
    return *userData;
}
