/*
 * Keeps hidden pickup pieces ready by kind and shows them where monsters, mimics and raided plants
 * drop something. Start sets up the recipe, and MakeItems builds the pools from its pages, called
 * by InitDropItems for a raid or by SetCurrentStageDrop, which also brings the stage's drop
 * records; the recipe must be in place first. A kill takes the next record, books it in
 * ItemDataManager and splits the amounts over free pieces. When a piece reaches the camera,
 * ItemMove hands its ItemParams to GetBattleItem, which raises head-up counters kept apart from
 * the booked earnings.
 */
#include "stage/ItemManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "engine/loop/Random.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/ScanPannel.h"
#include "stage/GameManager.h"
#include "stage/ItemMove.h"
#include "stage/ZoneManager.h"
#include "ui/ItemParams.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kGoldItem = 43;
constexpr int32_t kMagicStone = 86;
constexpr int32_t kGem = 84;
// How many pool entries one piece may look through for a free one, which bounds the work when many
// are out.
constexpr size_t kSearchSpan = 10;
// The monster-pack list holds ten entries per pack, the pack id second.
constexpr size_t kPackStride = 10;

// A record may be shorter than four entries; the absent amounts read as 0.
int32_t CheckAt(const std::vector<int32_t>& checks, size_t i) { return i < checks.size() ? checks[i] : 0; }

// Pieces for a chip or element amount: that many below 4, else three to five.
int32_t SmallCount(int32_t amount) { return amount < 4 ? amount : engine::Random::Range(3, 6); }

ItemDataManager* Items() { return GameInstance::ItemDataManager(); }

}  // namespace

void ItemManager::Awake() {
    // The first manager to awake keeps the place; a later one does not replace it while it exists.
    if (!instance) instance = this;
}

void ItemManager::Start() {
    const ZoneManager* zones = GameInstance::ZoneManager();
    ResetRecipe(zones ? zones->GetCurElement() : 0);
    // The string has to match the name registered in DeclareMethods.
    Invoke("ResetMySupportParam", 1.0f);
}

void ItemManager::ResetRecipe(int32_t element) {
    using T = DropType;
    // Starting from a fresh recipe also empties the pools, so this has to come before MakeItems;
    // later it would forget pieces already made.
    dRecipe = DropRecipe{};
    dRecipe.pages = {{T::bronze, 41, 10}, {T::silver, 42, 10}, {T::gold, 43, 10},          {T::gem, 84, 5},
                     {T::exp, 71, 10},    {T::chip, 101, 10},  {T::soul, 89, 5},           {T::element, 74, 10},
                     {T::cSeed, 90 + element, 5}, {T::box, 103, 10}, {T::organic, 105, 5}};
}

void ItemManager::Init() {
    // The balance test starts from the counters as they stand and leaves the head-up display
    // alone.
    if (uType == UseType::Test) return;
    if (const ItemDataManager* items = Items()) {
        const EarnItem& earn = items->GetEarnRewards();
        curGold = earn.gold;
        curExp = earn.exp;
        curBox = earn.box;
        curSource = earn.source;
    }
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateBattleHeadupUI(*this, true);
}

void ItemManager::InitDropItems() {
    const ::DataManager* data = GameInstance::DataManager();
    // A raid has no drop records, so its pools are made here; other battles get theirs through
    // SetCurrentStageDrop.
    if (uType == UseType::Main && data && data->CurrentPlayType() == ZonePlayType::PlotStorm) MakeItems();
}

void ItemManager::SetCurrentStageDrop(std::vector<std::vector<int32_t>> drops, std::vector<int32_t> monIndexes) {
    DropData data;
    data.monIndexs = std::move(monIndexes);
    for (auto& checks : drops) data.drops.push_back(DropInfo{std::move(checks)});
    // Stored before MakeItems, because AddKillKeys at its end adds keys to these records and
    // returns early without them.
    dData = std::move(data);
    MakeItems();
}

// The three coin types share one pool. MakeItems uses the result without a null check, so a new
// DropType needs its case here before a page can name it.
ItemManager::Pool* ItemManager::PagePool(DropType type) {
    switch (type) {
    case DropType::bronze:
    case DropType::silver:
    case DropType::gold: return &dRecipe.coins;
    case DropType::gem: return &dRecipe.gems;
    case DropType::exp: return &dRecipe.exps;
    case DropType::chip: return &dRecipe.chips;
    case DropType::soul: return &dRecipe.souls;
    case DropType::element: return &dRecipe.elements;
    case DropType::cSeed: return &dRecipe.seeds;
    case DropType::box: return &dRecipe.boxs;
    case DropType::organic: return &dRecipe.organics;
    }
    return nullptr;
}

engine::SceneObject* ItemManager::MakePiece(int32_t id, bool randomElementIcon) {
    if (!itemTemplate) {
        DebugUtil::LogError("ItemManager: no pickup template");
        return nullptr;
    }
    engine::SceneObject* piece = engine::Instantiate(itemTemplate.Get(), Owner());
    // ItemParams has to be on the piece before GetIcon runs, since GetIcon looks it up and keeps
    // it for the pickup.
    ItemParams* params = piece->GetComponent<ItemParams>();
    if (!params) params = piece->AddComponent<ItemParams>();
    params->id = id;
    const ItemDataManager* items = randomElementIcon ? Items() : nullptr;
    params->Init(items ? items->GetRandomElementIconString() : std::string{});
    ItemMove* move = piece->GetComponent<ItemMove>();
    if (!move) move = piece->AddComponent<ItemMove>();
    // Hidden from the start, so a piece made during a drop shows for it.
    move->GetIcon();
    return piece;
}

void ItemManager::MakeItems() {
    for (int32_t id : buffs) {
        if (engine::SceneObject* piece = MakePiece(id, false)) buffItems.emplace_back(piece);
    }
    for (const DropPage& page : dRecipe.pages) {
        Pool* pool = PagePool(page.type);
        for (int32_t i = 0; i < page.num; ++i) {
            engine::SceneObject* piece = MakePiece(page.item, page.type == DropType::element);
            if (!piece) continue;
            // Each piece goes into two lists: monItems, which CheckItemDropEnd watches, and the
            // pool of its kind, which drops draw from.
            monItems.emplace_back(piece);
            pool->emplace_back(piece);
        }
    }
    // Coins are made in blocks of ten bronze, ten silver and ten gold, and a drop takes the first
    // free piece from the front. Unshuffled, small drops would show bronze alone.
    CommonUtil::ShuffleList(dRecipe.coins);
    AddKillKeys();
}

// Adds a key for each monster the registered packs will spawn, as far as the drop table names the
// pack. Pack 12 with a count of 3 gives 1201, 1202 and 1203. Keys already present are skipped, so
// running it again after more packs register adds just the new ones.
void ItemManager::AddKillKeys() {
    mItems.clear();
    if (const ZoneManager* zones = GameInstance::ZoneManager()) zones->LoadMonDropFromCSV(mItems);
    const GameManager* world = GameManager::instance.Get();
    // A raid makes its pools before any drop records exist: no keys to write then.
    if (!dData || !world) return;
    const std::vector<int32_t>& packs = world->GetPackIds();
    const std::vector<int32_t>& counts = world->GetEarnNums();
    for (size_t i = 1; i < mItems.size(); i += kPackStride) {
        const int32_t pack = mItems[i];
        const auto at = std::find(packs.begin(), packs.end(), pack);
        // Pack ids and counts are matched by position. A pack that has not registered lands one
        // past the last id, where equally long lists give a count of 0 and no keys.
        const size_t p = static_cast<size_t>(at - packs.begin());
        const int32_t count = p < counts.size() ? counts[p] : 0;
        for (int32_t k = 1; k <= count; ++k) {
            // Widened first, so a large pack id cannot overflow before the range test below.
            const int64_t key = static_cast<int64_t>(pack) * 100 + k;
            if (key > INT32_MAX) break;
            std::vector<int32_t>& keys = dData->monIndexs;
            if (std::find(keys.begin(), keys.end(), static_cast<int32_t>(key)) == keys.end()) {
                keys.push_back(static_cast<int32_t>(key));
            }
        }
    }
}

// The caller's start moves past the piece just used, so a run of calls for one drop does not
// search the same entries again. Returns false when no piece could be shown.
bool ItemManager::ShowPiece(Pool& pool, size_t& start, std::optional<int32_t> value, glm::vec3 pos,
                            bool elementIcons) {
    for (size_t k = 0; k < kSearchSpan; ++k) {
        const size_t idx = start + k;
        if (idx >= pool.size()) {
            // A pool grows by copying the item id of its first entry, so an empty pool cannot grow
            // and the search ends there.
            const ItemParams* first = pool.empty() || !pool[0] ? nullptr : pool[0]->GetComponent<ItemParams>();
            engine::SceneObject* piece = first ? MakePiece(first->id, elementIcons) : nullptr;
            if (!piece) break;
            pool.emplace_back(piece);
            monItems.emplace_back(piece);
        }
        engine::SceneObject* obj = pool[idx].Get();
        // The active flag is what marks a piece as taken; ItemMove clears it after the pickup, and
        // the piece can be used again.
        if (!obj || obj->ActiveSelf()) continue;
        if (value) obj->GetComponent<ItemParams>()->value = *value;
        obj->SetActive(true);
        obj->GetComponent<ItemMove>()->SetPosition(pos);
        start = idx + 1;
        return true;
    }
    // All ten were taken, or the pool could not grow: the next piece begins beyond this span.
    start += kSearchSpan;
    return false;
}

// Type picks the pool: 0 coins, 1 exp, 2 chips, 3 element. The sum is divided evenly with the rest
// on the last piece: 10 over 4 pieces gives 2, 2, 2 and 4. This only shows pieces; booking the
// earnings is up to the caller.
void ItemManager::SetDropItem(int32_t type, int32_t sumVar, int32_t objNum, glm::vec3 pos) {
    Pool* pool = nullptr;
    switch (type) {
    case 0: pool = &dRecipe.coins; break;
    case 1: pool = &dRecipe.exps; break;
    case 2: pool = &dRecipe.chips; break;
    case 3: pool = &dRecipe.elements; break;
    default: return;
    }
    // Also keeps the division below from dividing by zero.
    if (objNum <= 0) return;
    const int32_t share = sumVar / objNum;
    size_t start = 0;
    for (int32_t i = 0; i < objNum; ++i) {
        // The last piece carries the remainder; a piece not shown loses its share.
        const int32_t value = i == objNum - 1 ? static_cast<int32_t>(sumVar - static_cast<int64_t>(share) * i) : share;
        ShowPiece(*pool, start, value, pos, type == 3);
    }
}

void ItemManager::SetDropBoxItem(glm::vec3 pos) {
    size_t start = 0;
    // No value is passed, so the piece keeps its own. The search starts at the front each time; a
    // second box from the same kill skips the first because that one is already active.
    ShowPiece(dRecipe.boxs, start, std::nullopt, pos, false);
}

// Pays out one drop record for a kill. The key, pack id times 100 plus the ordinal, only decides
// whether the kill counts; the record is simply the next in line, so records go out in the order
// of kills.
void ItemManager::DropItemToPosition(glm::vec3 pos, int32_t monIndex, int32_t mStep) {
    if (!dData) return;
    if (dData->drops.empty()) return;
    const int64_t key = static_cast<int64_t>(monIndex) * 100 + mStep;
    const std::vector<int32_t>& keys = dData->monIndexs;
    // Looks through a reference to the live list, so the second call sees keys AddKillKeys has
    // just added.
    const auto known = [&] { return std::find(keys.begin(), keys.end(), key) != keys.end(); };
    // Offline the records are set while the zone is laid out, before its spawners register
    // their monster packs: the keys are read again once a kill names a pack not yet listed.
    if (!known()) AddKillKeys();
    if (!known()) return;
    // Copied, because the erase on the next line destroys the record.
    const std::vector<int32_t> checks = dData->drops.front().checks;
    dData->drops.erase(dData->drops.begin());
    ItemDataManager* items = Items();
    if (!items) return;
    const int32_t gold = CheckAt(checks, 0);
    if (gold > 0) {
        // Booked at the drop, not the pickup, so a piece that is never collected or never shown
        // costs the player nothing.
        items->UpdateEarnResource(41, gold);
        SetDropItem(0, gold, engine::Random::Range(4, 7), pos);
    }
    const int32_t exp = CheckAt(checks, 1);
    items->UpdateEarnResource(71, exp);
    SetDropItem(1, exp, engine::Random::Range(1, 3), pos);
    const int32_t chips = CheckAt(checks, 2);
    if (chips > 0) {
        items->UpdateEarnResource(101, chips);
        SetDropItem(2, chips, SmallCount(chips), pos);
    }
    const int32_t element = CheckAt(checks, 3);
    if (element > 0) {
        items->UpdateEarnResource(74, element);
        SetDropItem(3, element, SmallCount(element), pos);
    }
    // Entries from the fifth on are item ids, not amounts; each one books its item and shows one
    // box piece.
    for (size_t i = 4; i < checks.size(); ++i) {
        if (checks[i] <= 0) continue;
        items->UpdateEarnBox(checks[i]);
        SetDropBoxItem(pos);
    }
}

// Returns the position of the item in the list, or -1, so that callers can read the count and rate
// standing at the same position.
int32_t ItemManager::CheckIsValidMimicItem(const std::vector<int32_t>& items, int32_t type) {
    const auto it = std::find(items.begin(), items.end(), type);
    return it == items.end() ? -1 : static_cast<int32_t>(it - items.begin());
}

void ItemManager::DropMimicItem(glm::vec3 pos, int32_t monIndex) {
    if (!UIManager::instance) return;
    const MonPackContents* packs = ContentsManager::MonPacks();
    const MonPackContent* row = packs ? packs->GetContent(monIndex) : nullptr;
    ItemDataManager* items = Items();
    if (!row || !items) return;
    // The table's three arrays run side by side; an entry past a shorter one reads 0.
    auto at = [](const std::vector<int32_t>& v, int32_t i) { return i >= 0 && static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0; };
    const int32_t g = CheckIsValidMimicItem(row->items, kGoldItem);
    if (g >= 0) {
        const int32_t num = engine::Random::Range(1, at(row->nums, g));
        // The manager answers with the amount to credit, which is booked as resource 41 like the
        // gold of a kill; the pieces show the full roll.
        const int32_t credited = items->UpdateEarnMimic(kGoldItem, num, at(row->nums, g));
        if (credited > 0) items->UpdateEarnResource(41, credited);
        SetDropItem(0, num, engine::Random::Range(4, 7), pos);
    }
    std::vector<int32_t> queued;
    for (int32_t id : {kMagicStone, kGem}) {
        const int32_t i = CheckIsValidMimicItem(row->items, id);
        if (i < 0) continue;
        const int32_t r = engine::Random::Range(0, 10000);
        if (r >= at(row->rates, i)) continue;
        // One roll decides both the chance and the amount. With a rate of 600, a roll of 450
        // passes and asks for 450 / 200 + 1 = 3, which is also the most that rate can ask for.
        const int32_t k = items->UpdateEarnMimic(id, r / 200 + 1, at(row->nums, i));
        // The id is queued once per credited item. The floor at 0 matters because a negative count
        // cast to size_t would become enormous.
        queued.insert(queued.end(), static_cast<size_t>(std::max(k, 0)), id);
    }
    for (int32_t id : queued) {
        items->UpdateEarnBox(id);
        SetDropBoxItem(pos);
    }
}

void ItemManager::DropRushItem(glm::vec3 pos, int32_t unitId) {
    const ::DataManager* data = GameInstance::DataManager();
    if (!UIManager::instance || !data || data->CurrentPlayType() != ZonePlayType::PlotStorm) return;
    const CompanionContents* companions = ContentsManager::Companions();
    const CompanionContent* row = companions ? companions->GetContent(unitId) : nullptr;
    ItemDataManager* items = Items();
    if (!row || !items) return;
    std::vector<int32_t> gained;
    items->GetEarnRushItem(row->size, gained);
    // GetEarnRushItem has to leave two entries, element first and gold second.
    const int32_t element = gained[0];
    const int32_t gold = gained[1];
    // Capping by the amount keeps the pieces from outnumbering what they share, so none is worth
    // 0. The outer max guarantees one piece when the amount is 1.
    if (element > 0) SetDropItem(3, element, std::max(1, engine::Random::Range(1, std::min(element, 4))), pos);
    if (gold > 0) SetDropItem(0, gold, std::max(1, engine::Random::Range(1, std::min(gold, 10))), pos);
    // The share counts toward the raid's loot, which ends the raid once the pools are empty.
    if (ScanPannel* board = UIManager::instance->scanManager.Get()) board->ApplyRushPool(element, gold);
}

void ItemManager::DropRandomBuff(glm::vec3 pos) {
    // The index below spans all seven buffs, so nothing drops until each has its piece. If the
    // chosen piece is already out, it is moved to the new place.
    if (buffItems.size() < buffs.size()) return;
    engine::SceneObject* piece = buffItems[static_cast<size_t>(engine::Random::Range(0, 7))].Get();
    if (!piece) return;
    piece->SetActive(true);
    piece->GetComponent<ItemMove>()->SetPosition(pos);
}

void ItemManager::BoxDropDummy(const std::vector<int32_t>& ids) {
    for (int32_t id : ids) {
        // These pieces stay out of the recipe's pools, so ShowPiece does not hand them out, but
        // CheckItemDropEnd counts them once shown.
        if (engine::SceneObject* piece = MakePiece(id, false)) monItems.emplace_back(piece);
    }
}

namespace {

bool AnyShown(const ItemManager::Pool& items) {
    for (const auto& item : items) {
        // Asks for the hierarchy state, so a piece under an inactive parent does not hold up the
        // end of the drops.
        if (item && item->ActiveInHierarchy()) return true;
    }
    return false;
}

}  // namespace

bool ItemManager::CheckItemDropEnd() const { return !AnyShown(monItems) && !AnyShown(buffItems); }

// Adds a collected piece to the head-up counters by its type, using the value ShowPiece gave it.
// The earnings were handled at the drop, so booking them here would count them twice. Buffs and
// portions change no counter.
void ItemManager::GetBattleItem(const ItemParams& param) {
    switch (param.itemType) {
    case ItemParams::ItemType::Gold:
        AddGold(param.value);
        break;
    case ItemParams::ItemType::Element:
        SetElementItem(param.id, param.value);
        break;
    case ItemParams::ItemType::Resource:
        SetResourceItem(param.id, param.value);
        break;
    case ItemParams::ItemType::Buff:
    case ItemParams::ItemType::Portion:
        break;
    }
}

void ItemManager::AddGold(int32_t gold) {
    curGold += gold;
    UpdateHeadup();
}

void ItemManager::SetElementItem(int32_t id, int32_t var) {
    if (id == 71) {
        curExp += var;
    } else if (id >= 72 && id <= 76) {
        curSource += var;
    }
    UpdateHeadup();
}

void ItemManager::SetResourceItem(int32_t id, int32_t num) {
    if (id == 84 || id == 89 || id == 113) {
        curBox += num;
    } else if (id == 101) {
        curSource += num;
    }
    UpdateHeadup();
}

void ItemManager::UpdateHeadup() {
    if (UIManager* hub = UIManager::instance.Get()) hub->UpdateBattleHeadupUI(*this, false);
}
