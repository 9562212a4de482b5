/*
 * Holds the item catalogue and the icon sheets in memory and answers lookups for names, parameters
 * and sprites, along with a few small player records kept in the preferences. LoadItemData fills
 * the catalogue, the unit sample and the sheets, and the energy icons last, since they are picked
 * from the item sheet. Start clears systemPosts, which LoadItemData fills, so the mail templates
 * last only if Start does not run afterwards. Most sprite lookups answer a missing name or row
 * with an empty sprite, so callers should be ready for one.
 */
#include "player/ItemDataManager.h"

#include <algorithm>
#include <string>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/ItemContents.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "core/content/PostContents.h"
#include "engine/loop/Random.h"
#include "engine/prefs/Prefs.h"
#include "player/DataManager.h"
#include "player/PrefsSave.h"
#include "player/UserDataManager.h"
#include "screens/GiftParam.h"
#include "ui/ItemParams.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kFirstChecker = "firstChecker";
constexpr const char* kRankUpTutoSource = "rankUpTutoSource";

std::string Text(int32_t id)
{
    const LocalizationTextContents* texts = ContentsManager::Texts;
    return texts ? texts->LoadSingleText(id) : std::string();
}

// Walks the sheet and returns the first sprite whose name matches exactly, or an empty sprite if
// there is none.
engine::Sprite FindSprite(const std::vector<engine::Sprite>& sheet, std::string_view name)
{
    for (const engine::Sprite& sprite : sheet) {
        if (sprite.Name() == name) return sprite;
    }
    return {};
}

// Copies the sprites out in the order of the sheet's name list, giving FindSprite a plain list to
// search.
std::vector<engine::Sprite> LoadSheet(std::string_view path)
{
    const engine::SpriteSheet& sheet = engine::SpriteSheet::Load(path);
    std::vector<engine::Sprite> sprites;
    sprites.reserve(sheet.Names().size());
    for (const std::string& name : sheet.Names()) sprites.push_back(sheet.Get(name));
    return sprites;
}

}  // namespace

ItemDataManager::ItemDataManager()
    : energyIconT{"energy01", "energy02", "energy03", "energy04", "energy05", "energy06", "energy07", "energy08"}
{
}

// The two sizes limit the shuffled roulette bands. Without a gift table they are 0, and those
// roulettes then have nothing to draw from.
void ItemDataManager::Start()
{
    systemPosts.clear();
    const GiftContents* gifts = ContentsManager::Gifts();
    battleRouletteItemSize = gifts ? gifts->GetBattleRouletteItemSize() : 0;
    lobbyLuckyItemSize = gifts ? gifts->GetLobbyLuckyItemSize() : 0;
}

// LoadIconSheets must come before InitEnergyIcons, which searches iconSprites and would find only
// empty sprites in an unloaded sheet.
void ItemDataManager::LoadItemData()
{
    MakeItemCSV();
    InitUnitSample();
    LoadIconSheets();
    InitEnergyIcons();
}

void ItemDataManager::MakeItemCSV()
{
    const ItemContents* items = ContentsManager::Items();
    if (!items) {
        DebugUtil::LogError("item catalogue: no item table");
        return;
    }
    // Built again at every start of play, so the templates do not pile up.
    systemPosts.clear();
    for (const ItemContent& row : items->items) {
        // A later row with the same id replaces the earlier entry. The map is not cleared first,
        // so ids from an earlier load stay until they are overwritten.
        dicUseItems[row.id] = UseParams{row.id, row.name, row.type, row.value, row.icon};
        // Rows 1001 to 9999, both ends included, also become mail templates; the others are only
        // catalogue entries.
        if (row.id < 1001 || row.id > 9999) continue;
        SystemPost post;
        post.postId = row.id;
        post.rType = row.postType;
        post.level = row.cap;
        // For post type 90 the row's value serves as the face and the mail has its own title;
        // every other type shares face 1001 and the second title.
        post.face = row.postType == 90 ? row.value : 1001;
        post.name = Text(row.postType == 90 ? 1011051 : 1011052);
        systemPosts.push_back(std::move(post));
    }
}

void ItemDataManager::LoadIconSheets()
{
    iconSprites = LoadSheet("Icons/iconItem");
    exSprites = LoadSheet("Icons/exIcons");
    emotionSprites = LoadSheet("UI/actionIcon01");
    skillSprites = LoadSheet("Icons/IconSkill");
    elementSprites = LoadSheet("Icons/elementIcons");
    charSprites = LoadSheet("Icons/charIcons");
    finderSprites = LoadSheet("Icons/finderBase");
    goalSprites = LoadSheet("Icons/goalIcons");
    unitSprites = LoadSheet("Icons/unitIcons");
    monSprites = LoadSheet("Icons/monIcons");
    equipSprites = LoadSheet("Icons/iconEquips");
}

void ItemDataManager::InitEnergyIcons()
{
    // Both arrays are walked with one index, so energyIconT needs at least as many names as
    // energyIcons has places.
    for (size_t i = 0; i < energyIcons.size(); ++i) energyIcons[i] = FindSprite(iconSprites, energyIconT[i]);
}

// Passes the catalogue's own icon name on to the other overload. That name is a view into the map
// entry, which stays valid because the map is not changed during the call.
void ItemDataManager::LoadUseItemFromCSV(int32_t id, ItemParams& param)
{
    auto it = dicUseItems.find(id);
    if (it == dicUseItems.end()) {
        LogMissingContent("ItemDataManager", id);
        return;
    }
    LoadUseItemFromCSV(id, param, it->second.icon);
}

void ItemDataManager::LoadUseItemFromCSV(int32_t id, ItemParams& param, std::string_view iconName)
{
    auto it = dicUseItems.find(id);
    if (it == dicUseItems.end()) {
        LogMissingContent("ItemDataManager", id);
        return;
    }
    const UseParams& entry = it->second;
    param.itemName = entry.name;
    param.value = entry.value;
    // A type outside 0 to 4 is not cast; the component keeps the item type it had.
    if (entry.type >= 0 && entry.type <= 4) param.itemType = static_cast<ItemParams::ItemType>(entry.type);
    // No icon name clears the picture, while a name that is not in the sheet leaves the previous
    // picture in place.
    if (iconName.empty()) {
        param.iconImage = {};
        return;
    }
    engine::Sprite icon = FindSprite(iconSprites, iconName);
    if (icon) param.iconImage = icon;
}

// Returns 0 when the item is not in the table.
int32_t ItemDataManager::GetPostItem(int32_t id) const
{
    const ItemContents* items = ContentsManager::Items();
    const ItemContent* row = items ? items->GetContent(id) : nullptr;
    return row ? row->postType : 0;
}

// Item names sit in the text table at 500000 plus the item id, so item 41 uses text 500041.
std::string ItemDataManager::LoadItemName(int32_t id) const { return Text(500000 + id); }

engine::Sprite ItemDataManager::LoadItemIcon(int32_t id) const
{
    // Id 0 means no item and returns quietly, while an unknown id is logged.
    if (id == 0) return {};
    auto it = dicUseItems.find(id);
    if (it == dicUseItems.end()) {
        LogMissingContent("ItemDataManager", id);
        return {};
    }
    return it->second.icon.empty() ? engine::Sprite{} : FindSprite(iconSprites, it->second.icon);
}

engine::Sprite ItemDataManager::LoadItemIcon(std::string_view name) const { return FindSprite(iconSprites, name); }

// Unit sprites are named after their number, so the id is turned into text for the search.
engine::Sprite ItemDataManager::LoadUnitIcon(int32_t id) const
{
    return id == 0 ? engine::Sprite{} : FindSprite(unitSprites, std::to_string(id));
}

engine::Sprite ItemDataManager::LoadGoalIcon(int32_t id) const
{
    return id == 0 ? engine::Sprite{} : FindSprite(goalSprites, std::to_string(id));
}

engine::Sprite ItemDataManager::LoadExtentIcon(int32_t id) const
{
    return id == 0 ? engine::Sprite{} : FindSprite(exSprites, std::to_string(id));
}

engine::Sprite ItemDataManager::LoadExtentIcon(std::string_view name) const { return FindSprite(exSprites, name); }

// Goes through the monster's row because the sprites are named by face, not by monster id.
engine::Sprite ItemDataManager::LoadMonsterIcon(int32_t id) const
{
    if (id == 0) return {};
    const MonsterContents* monsters = ContentsManager::Monsters();
    const MonsterContent* row = monsters ? monsters->GetContent(id) : nullptr;
    return row ? FindSprite(monSprites, std::to_string(row->face)) : engine::Sprite{};
}

// Finds the portrait and its fallback in one pass. An owned character returns as soon as its id
// matches; one that is not owned, or has no portrait, gets the "unknown" sprite once the whole
// sheet has been searched.
engine::Sprite ItemDataManager::LoadCharacterIcon(int32_t id, bool isOwned) const
{
    const std::string own = std::to_string(id);
    engine::Sprite unknown;
    for (const engine::Sprite& sprite : charSprites) {
        if (isOwned && sprite.Name() == own) return sprite;
        if (sprite.Name() == "unknown") unknown = sprite;
    }
    return unknown;
}

engine::Sprite ItemDataManager::LoadEmotionIcon(std::string_view motion) const
{
    return FindSprite(emotionSprites, motion);
}

engine::Sprite ItemDataManager::LoadFinderSprite(std::string_view name) const { return FindSprite(finderSprites, name); }

engine::Sprite ItemDataManager::LoadSkillIcon(std::string_view prefix, int32_t skillId) const
{
    return FindSprite(skillSprites, std::string(prefix) + std::to_string(skillId));
}

engine::Sprite ItemDataManager::LoadElementIcon(int32_t element) const
{
    static constexpr std::array<const char*, 5> names = {"fireBase", "waterBase", "landBase", "lightBase", "darkBase"};
    // Elements count from 1 while the array counts from 0: 1 gives fireBase and 5 gives darkBase.
    // The range test keeps other values from reading outside the array.
    return FindSprite(elementSprites, element >= 1 && element <= 5 ? names[element - 1] : "");
}

engine::Sprite ItemDataManager::LoadLockElementIcon(int32_t element) const
{
    static constexpr std::array<const char*, 5> names = {"fireLock", "waterLock", "landLock", "lightLock", "darkLock"};
    return FindSprite(elementSprites, element >= 1 && element <= 5 ? names[element - 1] : "");
}

engine::Sprite ItemDataManager::LoadBattleRankIcon(int32_t leaguePoint) const
{
    // Each limit already belongs to the higher league: 599 points is still sprout, 600 is wood,
    // and 2400 or more is gold.
    const char* name = leaguePoint < 600    ? "league_sprout"
                       : leaguePoint < 1200 ? "league_wood"
                       : leaguePoint < 1800 ? "league_bronze"
                       : leaguePoint < 2400 ? "league_silver"
                                            : "league_gold";
    return FindSprite(iconSprites, name);
}

engine::Sprite ItemDataManager::LoadEquipIcon(std::string_view name) const
{
    return name.empty() ? engine::Sprite{} : FindSprite(equipSprites, name);
}

// Takes the icon name from the equipment row and leaves the search to the overload above.
engine::Sprite ItemDataManager::LoadEquipIcon(int32_t equipId) const
{
    const EquipContents* equips = ContentsManager::Equips();
    const EquipContent* row = equips ? equips->GetContent(equipId) : nullptr;
    return row ? LoadEquipIcon(row->icon) : engine::Sprite{};
}

// Shuffles the stored energy icons in place, so it cannot be const, and afterwards energyIcons no
// longer lines up with energyIconT. The result is the icon of item 43 followed by places 1 to 3 of
// the new order; taking different places keeps one energy icon from being picked twice.
std::array<engine::Sprite, 4> ItemDataManager::LoadVegetableIcon()
{
    std::vector<engine::Sprite> energy(energyIcons.begin(), energyIcons.end());
    CommonUtil::ShuffleArray(energy);
    std::copy(energy.begin(), energy.end(), energyIcons.begin());
    return {LoadItemIcon(43), energyIcons[1], energyIcons[2], energyIcons[3]};
}

std::string ItemDataManager::GetRandomElementIconString() const
{
    // The size itself is passed as the upper bound, so the index is valid only because Range
    // leaves that bound out.
    return energyIconT[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(energyIconT.size())))];
}

void ItemDataManager::InitialData()
{
    if (GameInstance::IsOffline()) ResetSystemSupport();
}

// Without a companion table the sample is empty, and GetRandomCompanion then logs an error and
// returns 0.
void ItemDataManager::InitUnitSample()
{
    const CompanionContents* companions = ContentsManager::Companions();
    unitSamples = companions ? companions->GetAllSystemUnits() : std::vector<int32_t>{};
}

int32_t ItemDataManager::GetRandomCompanion() const
{
    if (unitSamples.empty()) {
        DebugUtil::LogError("GetRandomCompanion: no system units");
        return 0;
    }
    return unitSamples[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unitSamples.size())))];
}

// Returns true while the tip has not been recorded yet, and false once AddFirstChecker has stored
// it.
bool ItemDataManager::CheckFirstChecker(int32_t tipId) const
{
    const std::vector<int32_t> checked = PrefsSave::GetIntArray(kFirstChecker);
    return std::find(checked.begin(), checked.end(), tipId) == checked.end();
}

// Reads the whole stored array, appends the id and writes it back. Adding the same tip twice
// stores it twice, which does not change the answer of CheckFirstChecker.
void ItemDataManager::AddFirstChecker(int32_t tipId)
{
    std::vector<int32_t> checked = PrefsSave::GetIntArray(kFirstChecker);
    checked.push_back(tipId);
    PrefsSave::SetIntArray(kFirstChecker, checked);
}

// Gives 0 as long as nothing has been stored.
int32_t ItemDataManager::GetRankUpTutoSource() const { return engine::Prefs::GetInt(kRankUpTutoSource, 0); }

void ItemDataManager::SetRankUpTutoSource(int32_t plantId) { engine::Prefs::SetInt(kRankUpTutoSource, plantId); }

void ItemDataManager::RemovePost(int32_t index)
{
    if (::UserDataManager* user = GameInstance::UserDataManager()) user->RemovePost(index);
}

void ItemDataManager::SetCurrentFriendAction(uint8_t type, const glm::vec3& position)
{
    // Starting from a fresh value keeps leftovers of the previous action out of the fields that
    // are not set below.
    curFriendAction = BoidData{};
    curFriendAction.type = type;
    curFriendAction.x = position.x;
    curFriendAction.y = position.y;
    curFriendAction.z = position.z;
}
