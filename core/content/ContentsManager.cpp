#include "core/content/ContentsManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/content/CompanionContents.h"
#include "core/DebugUtil.h"
#include "core/content/GameDataContents.h"
#include "core/content/GardenContents.h"
#include "core/content/ItemContents.h"
#include "core/content/JsonHelper.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"

const LocalizationTextContents* ContentsManager::Texts = nullptr;
const LocalizationDialogContents* ContentsManager::Dialogs = nullptr;

namespace {
ContentsManager::RegistryProvider registryProvider = nullptr;
ContentsManager* liveRegistry = nullptr;

// Rows that repeat an id: the designer meant one of them, and only the later one counts.
template <class Row>
void ReportRepeatedIds(const std::string& path, const std::vector<Row>& rows) {
    constexpr size_t kNamed = 10;
    // Tables are written in id order: rising ids repeat none, and need no sorted copy.
    if (std::adjacent_find(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.id >= b.id; }) ==
        rows.end()) {
        return;
    }
    std::vector<int32_t> ids;
    ids.reserve(rows.size());
    for (const Row& row : rows) ids.push_back(row.id);
    std::sort(ids.begin(), ids.end());
    std::vector<int32_t> repeated;
    for (size_t i = 1; i < ids.size(); ++i) {
        if (ids[i] == ids[i - 1] && (repeated.empty() || repeated.back() != ids[i])) repeated.push_back(ids[i]);
    }
    if (repeated.empty()) return;
    std::string named;
    for (size_t i = 0; i < repeated.size() && i < kNamed; ++i) named += (i ? ", " : "") + std::to_string(repeated[i]);
    if (repeated.size() > kNamed) named += " and " + std::to_string(repeated.size() - kNamed) + " more";
    DebugUtil::LogError(path + ": repeated row ids " + named + " (the later row wins)");
}
}  // namespace

ContentsManager::ContentsManager() { liveRegistry = this; }

ContentsManager::~ContentsManager() {
    if (liveRegistry == this) liveRegistry = nullptr;
    // The static handles must not outlive the tables they point to.
    if (Texts && Texts == GetContents<LocalizationTextContents>(ContentIndex::LOCALIZATION)) Texts = nullptr;
    if (Dialogs && Dialogs == GetContents<LocalizationDialogContents>(ContentIndex::DIALOG)) Dialogs = nullptr;
}

void ContentsManager::SetTextLoader(TextLoader loader) { textLoader = std::move(loader); }

IContent* ContentsManager::GetSlot(ContentIndex index) const {
    auto i = static_cast<int32_t>(index);
    if (i < 0 || i >= static_cast<int32_t>(ContentIndex::COUNT)) {
        DebugUtil::Assert(false, "content slot out of range: " + std::to_string(i));
        return nullptr;
    }
    return _contentList[static_cast<size_t>(i)].get();
}

int ContentsManager::FilledSlotCount() const {
    int n = 0;
    for (const auto& slot : _contentList) n += slot ? 1 : 0;
    return n;
}

const std::string* ContentsManager::ReadText(const std::string& path) {
    if (!textLoader) return JsonHelper::LoadTextInto(path, readBuffer) ? &readBuffer : nullptr;
    std::optional<std::string> text = textLoader(path);
    if (!text || text->empty()) {
        JsonHelper::ReportMissing(path);
        return nullptr;
    }
    readBuffer = std::move(*text);
    return &readBuffer;
}

template <class T>
bool ContentsManager::LoadContents() {
    auto table = std::make_unique<T>();
    auto applyLanguage = [&] {
        if constexpr (requires { table->language; }) table->language = language;
    };
    applyLanguage();
    auto slot = static_cast<int32_t>(table->GetContentType());
    if (slot < 0 || slot >= static_cast<int32_t>(ContentIndex::COUNT)) {
        DebugUtil::Assert(false, "content slot out of range: " + std::to_string(slot));
        return false;
    }
    const std::string path = table->GetFilePath();
    const std::string* text = ReadText(path);
    // A missing or broken file leaves its slot empty and does not stop start-up.
    if (!text || !JsonHelper::ParseJson(*text, path, *table)) {
        notLoaded.push_back(path);
        return true;
    }
    applyLanguage();  // reading starts from a fresh record
    if (!table->Load()) return false;
    if constexpr (requires { table->Ids(); table->Rows(); }) ReportRepeatedIds(path, table->Rows());
    _contentList[static_cast<size_t>(slot)] = std::move(table);
    return true;
}

bool ContentsManager::RunLoadSteps() {
    // The order is part of the behaviour: later tables' loads may read earlier ones.
    return LoadContents<ZoneContents>() && LoadContents<ZonePackContents>() &&
           LoadContents<MonsterContents>() && LoadContents<ItemContents>() &&
           LoadContents<EquipContents>() && LoadContents<ShopContents>() &&
           LoadContents<PostContents>() && LoadContents<CompanionContents>() &&
           LoadContents<SkillContents>() && LoadContents<CraftContents>() &&
           LoadContents<StructCostContents>() && LoadContents<GardenContents>() &&
           LoadContents<GiftContents>() && LoadContents<TalkContents>() &&
           LoadContents<PackageContents>() && LoadContents<MonPackContents>() &&
           LoadDialogs() && LoadContents<SupporterContents>() &&
           LoadContents<GameDataContents>() && LoadTexts() &&
           LoadContents<CalDataContents>() && LoadContents<SystemUserContents>() &&
           LoadContents<SystemMentoContents>();
}

bool ContentsManager::LoadDialogs() {
    if (!LoadContents<LocalizationDialogContents>()) return false;
    Dialogs = GetContents<LocalizationDialogContents>(ContentIndex::DIALOG);
    return true;
}

bool ContentsManager::LoadTexts() {
    if (!LoadContents<LocalizationTextContents>()) return false;
    Texts = GetContents<LocalizationTextContents>(ContentIndex::LOCALIZATION);
    return true;
}

bool ContentsManager::ValidateContents() {
    for (const auto& slot : _contentList) {
        if (slot && !slot->Validate()) {
            DebugUtil::LogError("Failed to validate: " + slot->GetName());
            return false;
        }
    }
    return true;
}

bool ContentsManager::Start() {
    if (_init) {
        DebugUtil::LogWarning("Already loaded ContentsManager");
        return true;
    }
    bool loaded = RunLoadSteps();
    readBuffer = std::string();  // the largest table's text: not kept after start-up
    if (!loaded || !ValidateContents()) {
        DebugUtil::LogError("Failed to initialize ContentsManager");
        DebugUtil::Assert(false);
        return false;
    }
    _init = true;
    DebugUtil::Log("Init ContentsManager");
    return true;
}

void ContentsManager::SetRegistryProvider(RegistryProvider provider) { registryProvider = provider; }

ContentsManager* ContentsManager::Registry() {
    return registryProvider ? registryProvider() : liveRegistry;
}

namespace {
template <class T>
const T* Slot(ContentIndex index) {
    ContentsManager* registry = ContentsManager::Registry();
    return registry ? registry->GetContents<T>(index) : nullptr;
}
}  // namespace

const ZoneContents* ContentsManager::Zones() { return Slot<ZoneContents>(ContentIndex::ZONE); }
const ZonePackContents* ContentsManager::ZonePacks() { return Slot<ZonePackContents>(ContentIndex::ZONE_PACK); }
const MonsterContents* ContentsManager::Monsters() { return Slot<MonsterContents>(ContentIndex::MONSTER); }
const MonPackContents* ContentsManager::MonPacks() { return Slot<MonPackContents>(ContentIndex::MON_PACK); }
const ItemContents* ContentsManager::Items() { return Slot<ItemContents>(ContentIndex::ITEM); }
const EquipContents* ContentsManager::Equips() { return Slot<EquipContents>(ContentIndex::EQUIP); }
const ShopContents* ContentsManager::Shops() { return Slot<ShopContents>(ContentIndex::SHOP); }
const PostContents* ContentsManager::Posts() { return Slot<PostContents>(ContentIndex::POST); }
const CompanionContents* ContentsManager::Companions() { return Slot<CompanionContents>(ContentIndex::COMPANION); }
const SkillContents* ContentsManager::Skills() { return Slot<SkillContents>(ContentIndex::SKILL); }
const CraftContents* ContentsManager::Crafts() { return Slot<CraftContents>(ContentIndex::CRAFT); }
const StructCostContents* ContentsManager::StructCosts() { return Slot<StructCostContents>(ContentIndex::STRUCTCOST); }
const GardenContents* ContentsManager::Gardens() { return Slot<GardenContents>(ContentIndex::GARDEN); }
const GiftContents* ContentsManager::Gifts() { return Slot<GiftContents>(ContentIndex::GIFT); }
const TalkContents* ContentsManager::Talks() { return Slot<TalkContents>(ContentIndex::TALK); }
const PackageContents* ContentsManager::Packages() { return Slot<PackageContents>(ContentIndex::PACKAGE); }
const SupporterContents* ContentsManager::Supporters() { return Slot<SupporterContents>(ContentIndex::SUPPORTER); }
const GameDataContents* ContentsManager::GameData() { return Slot<GameDataContents>(ContentIndex::GAME_DATA); }
const CalDataContents* ContentsManager::CalData() { return Slot<CalDataContents>(ContentIndex::CAL_DATA); }
const SystemUserContents* ContentsManager::SystemUser() { return Slot<SystemUserContents>(ContentIndex::SYSTEM_USER); }
const SystemMentoContents* ContentsManager::SystemMento() { return Slot<SystemMentoContents>(ContentIndex::SYETEM_MENTO); }
