#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/ContentIndex.h"
#include "core/content/IContent.h"

class ZoneContents;
class ZonePackContents;
class MonsterContents;
class MonPackContents;
class ItemContents;
class EquipContents;
class ShopContents;
class PostContents;
class CompanionContents;
class SkillContents;
class CraftContents;
class StructCostContents;
class GardenContents;
class GiftContents;
class TalkContents;
class PackageContents;
class SupporterContents;
class GameDataContents;
class CalDataContents;
class SystemUserContents;
class SystemMentoContents;
class LocalizationTextContents;
class LocalizationDialogContents;

// The registry of the static tables: loaded once at start-up in a fixed order,
// validated, then read-only for the life of the process.
class ContentsManager {
public:
    // Reads a text resource by path ("tables/zone_table"); nothing when it is
    // absent. Tests point this at fixture folders.
    using TextLoader = std::function<std::optional<std::string>(std::string_view path)>;
    // Where the static accessors find the application's registry.
    using RegistryProvider = ContentsManager* (*)();

    ContentsManager();
    ~ContentsManager();
    ContentsManager(const ContentsManager&) = delete;
    ContentsManager& operator=(const ContentsManager&) = delete;

    // Loads and validates every table; true when all of it succeeded.
    bool Start();
    bool IsInit() const { return _init; }
    // Started, with every table file read: a missing or unreadable file leaves its
    // slot empty without stopping start-up, and is listed here by path.
    bool IsFullyLoaded() const { return _init && notLoaded.empty(); }
    const std::vector<std::string>& NotLoadedTables() const { return notLoaded; }

    // Read before Start: the language of the text and dialog tables.
    void SetLanguage(LocalizationType type) { language = type; }
    LocalizationType GetLanguage() const { return language; }
    // Defaults to the engine's resource store.
    void SetTextLoader(TextLoader loader);

    // The table in a slot, or null when the slot is empty or of another type.
    template <class T>
    const T* GetContents(ContentIndex index) const {
        return dynamic_cast<const T*>(GetSlot(index));
    }
    IContent* GetSlot(ContentIndex index) const;
    int FilledSlotCount() const;

    // One load step; false stops start-up. Defined for the registry's own tables.
    template <class T>
    bool LoadContents();
    bool ValidateContents();

    // The application root installs this so that the first use creates it;
    // without one the accessors use the most recently made live registry.
    static void SetRegistryProvider(RegistryProvider provider);
    static ContentsManager* Registry();

    static const ZoneContents* Zones();
    static const ZonePackContents* ZonePacks();
    static const MonsterContents* Monsters();
    static const MonPackContents* MonPacks();
    static const ItemContents* Items();
    static const EquipContents* Equips();
    static const ShopContents* Shops();
    static const PostContents* Posts();
    static const CompanionContents* Companions();
    static const SkillContents* Skills();
    static const CraftContents* Crafts();
    static const StructCostContents* StructCosts();
    static const GardenContents* Gardens();
    static const GiftContents* Gifts();
    static const TalkContents* Talks();
    static const PackageContents* Packages();
    static const SupporterContents* Supporters();
    static const GameDataContents* GameData();
    static const CalDataContents* CalData();
    static const SystemUserContents* SystemUser();
    static const SystemMentoContents* SystemMento();

    // The language tables of the loaded language; null until they load.
    static const LocalizationTextContents* Texts;
    static const LocalizationDialogContents* Dialogs;

private:
    // The table's text, in a buffer reused from table to table; null when missing.
    const std::string* ReadText(const std::string& path);
    bool StoreLoaded(std::unique_ptr<IContent> content);
    bool RunLoadSteps();
    bool LoadDialogs();
    bool LoadTexts();

    std::array<std::unique_ptr<IContent>, static_cast<size_t>(ContentIndex::COUNT)> _contentList;
    bool _init = false;
    std::vector<std::string> notLoaded;
    LocalizationType language = LocalizationType::EN;
    TextLoader textLoader;
    std::string readBuffer;
};
