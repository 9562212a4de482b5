/*
 * Checks the game tables against one another and returns a report with a summary entry for each
 * table and a list of problems in words. A Checker carries that report through the check
 * functions, which test that ids lead to existing rows, that parallel arrays have equal lengths
 * and that id bands and level sequences have no gaps. Text ids are only collected on the way and
 * tested at the end against the tables of each language. A problem never stops the run, and tests
 * that need an absent table are passed over.
 */
#include "core/content/ContentCheck.h"

#include <map>
#include <memory>
#include <set>

#include "core/content/CompanionContents.h"
#include "core/content/GameDataContents.h"
#include "core/content/GardenContents.h"
#include "core/content/ItemContents.h"
#include "core/content/JsonHelper.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"

namespace {

// All three languages are tested on every run, whichever one the manager has loaded.
constexpr LocalizationType kLanguages[] = {LocalizationType::EN, LocalizationType::KR, LocalizationType::JP};
constexpr int8_t kTalkPicture = 3;

// Loads a text or dialog table of one language outside the manager, so the manager's own language
// and slots stay as they are. The caller owns the result; null means that the file could not be
// read or parsed.
template <class T>
std::unique_ptr<T> LoadLanguageTable(const ContentsManager::TextLoader& loader, LocalizationType type) {
    auto table = std::make_unique<T>();
    // Must come before GetFilePath, because the path depends on the language.
    table->language = type;
    std::optional<std::string> text = loader(table->GetFilePath());
    if (!text || !JsonHelper::ParseJson(*text, table->GetFilePath(), *table)) return nullptr;
    // Set again so that the table carries the requested language whatever the parse put into the
    // object.
    table->language = type;
    table->Load();
    return table;
}

// Gathers what the check functions find. It holds references to the manager and the report, so
// both must outlive it. Broken links and unequal lengths are reported at once, while text ids wait
// in textIds until CheckTexts has the language tables at hand.
class Checker {
public:
    Checker(const ContentsManager& manager, ContentCheckReport& report) : m(manager), report(report) {}

    // Fetches a table and reports it when it is absent, then still returns the null, so the
    // callers have to cope with it. Asking twice for the same absent table would report it twice.
    template <class T>
    const T* Table(ContentIndex index) {
        const T* table = m.GetContents<T>(index);
        if (!table) Problem("table in slot " + std::to_string(static_cast<int>(index)) + " did not load");
        return table;
    }

    void Problem(std::string text) { report.problems.push_back(std::move(text)); }

    // `id` must be a row of `table`; `what` names the referring field.
    template <class T>
    void Link(const std::string& what, int32_t id, const T* table) {
        // With no table there is nothing to compare with, so the link is passed over. Otherwise
        // one absent table would yield a problem for each row that refers to it.
        if (table && !table->Contain(id)) {
            Problem(what + " " + std::to_string(id) + " has no row in " + table->GetName());
        }
    }
    // Links each id of a list. Pass true for skipZero where a 0 marks an empty place, as in skill
    // lists; with false a 0 must have a row like any other id.
    template <class T>
    void Links(const std::string& what, const std::vector<int32_t>& ids, const T* table, bool skipZero) {
        for (int32_t id : ids) {
            if (!(skipZero && id == 0)) Link(what, id, table);
        }
    }
    // Only records the id. As a multimap, textIds keeps every referrer of a shared text, so a
    // missing text is reported once for each of them.
    void Text(const std::string& what, int32_t id) { textIds.emplace(id, what); }
    // Two lists that are read by the same index must match in length, or the longer one has
    // entries without a partner.
    void Pairs(const std::string& what, size_t a, size_t b) {
        if (a != b) Problem(what + ": paired arrays differ in length");
    }
    template <class T>
    void Duplicates(const T* table) {
        // Ten rows under nine ids mean that an id occurs twice. Only the counts are compared, so
        // the report names the table and not the id.
        if (table && table->Ids().size() != table->Rows().size()) {
            Problem(table->GetName() + ": repeated row ids (the later row wins)");
        }
    }

    const ContentsManager& m;
    ContentCheckReport& report;
    std::multimap<int32_t, std::string> textIds;
};

std::string Row(const std::string& table, int32_t id) { return table + " " + std::to_string(id); }

// Tests the links from zones to monsters and to other zones, and two rules for the table as a
// whole: it must hold a lobby base and be sorted by id.
void CheckZones(Checker& c, const ZoneContents* zones, const MonsterContents* monsters) {
    if (!zones) return;
    for (const ZoneContent& z : zones->zones) {
        std::string at = Row("zone", z.id);
        // A 0 in one of these six fields means that nothing spawns there.
        for (int32_t mon : {z.mainA, z.mainB, z.subA, z.subB, z.trapA, z.trapB}) {
            if (mon != 0) c.Link(at + " spawn monster", mon, monsters);
        }
        // Zero and negative values both stand for no named monster.
        if (z.named > 0) c.Link(at + " named", z.named, monsters);
        // Zeros are not skipped in this list or the next, so an unused place must be left out of
        // the table rather than filled with 0.
        c.Links(at + " mimic", z.mimics, monsters, false);
        c.Links(at + " next", z.next, zones, false);
        // The division makes this the id range 60100 to 80099. Outside it cannonA and servant are
        // not read as monsters.
        bool defense = z.id / 100 >= 601 && z.id / 100 <= 800;
        // The last digit is not part of the monster id: 12345 links to monster 1234. A value from
        // 1 to 9 becomes 0 and is looked up as such.
        if (defense && z.cannonA != 0) c.Link(at + " cannonA / 10", z.cannonA / 10, monsters);
        if (defense && z.servant != 0) c.Link(at + " servant / 10", z.servant / 10, monsters);
        // Zone 901 needs text 300901, and zone 60102 belongs to chapter 601, itself a zone row.
        // Zone 10000 meets both conditions, so it needs text 310000 and chapter 100.
        if (z.id <= 10000) c.Text(at + " name", 300000 + z.id);
        if (z.id >= 10000) c.Link(at + " chapter", z.id / 100, zones);
    }
    if (zones->GetAllLobbyBase().empty()) c.Problem("zone table holds no lobby base (901 to 990)");
    // Ids must rise strictly, so two equal neighbours are reported as well. Starting at 1 keeps
    // the look back at the previous row within the list.
    for (size_t i = 1; i < zones->zones.size(); ++i) {
        if (zones->zones[i].id <= zones->zones[i - 1].id) c.Problem("zone table is not sorted by id");
    }
}

// Tests monsters, companions, skills and equipment, whose rows share the skill table. Each part
// has its own null test, so one absent table does not hide the problems of the others.
void CheckUnits(Checker& c, const MonsterContents* monsters, const CompanionContents* units,
                const SkillContents* skills, const EquipContents* equips) {
    if (monsters) {
        for (const MonsterContent& r : monsters->monsters) {
            std::string at = Row("monster", r.id);
            c.Links(at + " skill", r.skills, skills, true);
            c.Links(at + " named skill", r.Nskills, skills, true);
            c.Links(at + " rank skill", r.Rskills, skills, true);
            // Each skill list has its own list of levels. Empty places filled with 0 count towards
            // the length on both sides.
            c.Pairs(at + " skills", r.skills.size(), r.skLevs.size());
            c.Pairs(at + " named skills", r.Nskills.size(), r.NskLevs.size());
            c.Pairs(at + " rank skills", r.Rskills.size(), r.RskLevs.size());
            if (r.change != 0) c.Link(at + " change", r.change, monsters);
        }
    }
    if (units) {
        for (const CompanionContent& r : units->companions) {
            std::string at = Row("unit", r.id);
            c.Links(at + " skill", r.skills, skills, true);
            c.Pairs(at + " skills", r.skills.size(), r.skLvs.size());
            if (r.change != 0) c.Link(at + " change", r.change, units);
            // Load derives nameId as the id plus 100000, so unit 101 needs text 100101.
            c.Text(at + " name", r.nameId);
        }
    }
    if (skills) {
        for (const SkillContent& r : skills->skills) {
            if (r.actionSkill != 0) c.Link(Row("skill", r.id) + " actionSkill", r.actionSkill, skills);
            if (r.textId != 0) c.Text(Row("skill", r.id) + " text", r.textId);
        }
        // Covers the seven ids 9001, 9011 and so on up to 9061, which no table row has to mention.
        for (int i = 0; i < 7; ++i) c.Link("stat buff skill", 9001 + 10 * i, skills);
        // The skill lists of the information panels and the unit card add these tips.
        for (int32_t tip : {101, 102}) c.Link("fixed skill tip", tip, skills);
    }
    if (equips) {
        for (const EquipContent& r : equips->equips) {
            // No exception for 0: equipment without a valid skill is a problem.
            c.Link(Row("equip", r.id) + " skill", r.skill, skills);
            c.Text(Row("equip", r.id) + " name", r.nameId);
        }
    }
}

// An equipment product sells the equipment of its first goods id.
constexpr int8_t kEquipShopType = 4;

// Tests items, shop products and packages. Payment, goods and bonuses lead to the item table,
// apart from the first goods id of an equipment product, which leads to the equipment table.
void CheckShop(Checker& c, const ItemContents* items, const EquipContents* equips, const ShopContents* shops,
               const PackageContents* packages) {
    if (items) {
        // Item names are found by offset, not by a field: item 12 needs text 500012.
        for (const ItemContent& r : items->items) c.Text(Row("item", r.id) + " name", 500000 + r.id);
    }
    if (shops) {
        for (const ShopContent& r : shops->shops) {
            std::string at = Row("shop", r.id);
            c.Link(at + " payId", r.payId, items);
            // The test for an empty list protects the access to the first element and the copy
            // that starts after it. An equipment product without goods takes the other branch,
            // where there is nothing to link.
            if (r.type == kEquipShopType && !r.buyIds.empty()) {
                c.Link(at + " equipment", r.buyIds[0], equips);
                c.Links(at + " buyIds", std::vector<int32_t>(r.buyIds.begin() + 1, r.buyIds.end()), items, false);
            } else {
                c.Links(at + " buyIds", r.buyIds, items, false);
            }
            c.Links(at + " bonusIds", r.bonusIds, items, false);
            // The equipment id counts here too, so it needs its own entry in buyNums.
            c.Pairs(at + " goods", r.buyIds.size(), r.buyNums.size());
            c.Pairs(at + " bonus", r.bonusIds.size(), r.bonusNums.size());
            if (r.noteTxtId != 0) c.Text(at + " note", r.noteTxtId);
        }
    }
    if (packages) {
        for (const PackageContent& r : packages->packages) {
            c.Links(Row("package", r.id) + " item", r.items, items, false);
            c.Pairs(Row("package", r.id) + " goods", r.items.size(), r.nums.size());
        }
    }
}

// Tests the rewards of zones and monsters. Both pack tables use the id of their owner as their own
// row id, so the id itself must exist in the zone or monster table.
void CheckRewards(Checker& c, const ContentsManager& m, const ItemContents* items, const CompanionContents* units) {
    if (const auto* packs = m.GetContents<ZonePackContents>(ContentIndex::ZONE_PACK)) {
        for (const ZonePackContent& r : packs->zone_packs) {
            c.Link(Row("zone pack", r.id) + " zone", r.id, m.GetContents<ZoneContents>(ContentIndex::ZONE));
            // The type decides which table clearReward belongs to: 1 means an item, any other
            // value a companion.
            if (r.type == 1) c.Link(Row("zone pack", r.id) + " item", r.clearReward, items);
            else c.Link(Row("zone pack", r.id) + " unit", r.clearReward, units);
        }
    }
    if (const auto* packs = m.GetContents<MonPackContents>(ContentIndex::MON_PACK)) {
        for (const MonPackContent& r : packs->monPacks) {
            c.Link(Row("mon pack", r.id) + " monster", r.id, m.GetContents<MonsterContents>(ContentIndex::MONSTER));
            c.Links(Row("mon pack", r.id) + " item", r.items, items, false);
            // Three lists share one index here, more than Pairs compares, so the test is written
            // out.
            if (r.items.size() != r.nums.size() || r.items.size() != r.rates.size()) {
                c.Problem(Row("mon pack", r.id) + ": items, nums and rates differ in length");
            }
        }
    }
}

// The roulettes take six prizes from a band: the lucky bands draw distinct rows among
// base + 0 .. base + size - 1, the friend-point rows are read in place.
void CheckRouletteBands(Checker& c, const GiftContents& gifts) {
    // The two friend-point bands have a fixed size and cover ids 101 to 106 and 401 to 406. The
    // other two ask the gift table for their size; a battle band of 8 covers 201 to 208.
    constexpr int32_t kPrizes = 6;
    const struct {
        const char* name;
        int32_t base;
        int32_t size;
    } bands[] = {{"friend-point", 101, kPrizes},
                 {"friend-point double", 401, kPrizes},
                 {"battle roulette", 201, gifts.GetBattleRouletteItemSize()},
                 {"lobby lucky box", 301, gifts.GetLobbyLuckyItemSize()}};
    for (const auto& band : bands) {
        // Six distinct prizes cannot come from fewer than six rows.
        if (band.size < kPrizes) {
            c.Problem(std::string("gift ") + band.name + " band: " + std::to_string(band.size) +
                      " rows, the roulette needs " + std::to_string(kPrizes));
        }
        // A band can be long enough and still have a hole, so each id in it is looked up by
        // itself.
        for (int32_t i = 0; i < band.size; ++i) {
            c.Link(std::string("gift ") + band.name + " band row", band.base + i, &gifts);
        }
    }
}

// Tests mail, gifts, talk lines and crafting recipes, all of which name their goods or texts by
// id.
void CheckMailAndCrafts(Checker& c, const ContentsManager& m, const ItemContents* items, const CompanionContents* units) {
    if (const auto* posts = m.GetContents<PostContents>(ContentIndex::POST)) {
        for (const PostContent& r : posts->posts) {
            std::string at = Row("post", r.id);
            // The type tells what item means: an item row for 0, a package for 10. Types 1 and 11
            // are known but have no link to test, and any other type is reported. A new type has
            // to be added to this list.
            if (r.type == 0) c.Link(at + " item", r.item, items);
            if (r.type == 10) c.Link(at + " package", r.item, m.GetContents<PackageContents>(ContentIndex::PACKAGE));
            if (r.type != 0 && r.type != 1 && r.type != 10 && r.type != 11) c.Problem(at + ": unknown post type");
            c.Text(at + " sender", r.hostId);
            c.Text(at + " message", r.messageId);
        }
    }
    if (const auto* gifts = m.GetContents<GiftContents>(ContentIndex::GIFT)) {
        for (const GiftContent& r : gifts->gifts) {
            // For type 10 the companion id sits in itemNum. Types 9 and 90 are not links, and
            // every other itemType is itself the id of an item row.
            if (r.itemType == 10) c.Link(Row("gift", r.id) + " unit", r.itemNum, units);
            else if (r.itemType != 9 && r.itemType != 90) c.Link(Row("gift", r.id) + " item", r.itemType, items);
        }
        CheckRouletteBands(c, *gifts);
    }
    if (const auto* talks = m.GetContents<TalkContents>(ContentIndex::TALK)) {
        // A picture line names its picture by number, not a text.
        for (const TalkContent& r : talks->talks) {
            if (r.type != kTalkPicture) c.Text(Row("talk", r.id) + " line", r.commentId);
        }
    }
    if (const auto* crafts = m.GetContents<CraftContents>(ContentIndex::CRAFT)) {
        for (const CraftContent& r : crafts->crafts) {
            std::string at = Row("craft", r.id);
            c.Link(at + " product", r.product, items);
            c.Link(at + " sourceA", r.sourceA, items);
            // The second source is optional, and zero or less means none; the first one must
            // exist.
            if (r.sourceB > 0) c.Link(at + " sourceB", r.sourceB, items);
            // The last digit alone picks the title, so crafts 7 and 27 both need text 1010207.
            c.Text(at + " title", 1010200 + r.id % 10);
        }
    }
}

// The garden scans run on until their end row: every farm needs every level, in order.
void CheckGardens(Checker& c, const GardenContents* gardens) {
    if (!gardens) return;
    int32_t farm = -1;
    int32_t level = 0;
    for (const GardenContent& r : gardens->gardens) {
        // A row id is the farm times 1000 plus the level. After 1001 and 1002, an id of 1004 is
        // reported because level 3 was expected. A new farm has to start at level 1, and so does a
        // farm whose rows resume after those of another.
        int32_t nextLevel = r.id / 1000 == farm ? level + 1 : 1;
        if (r.id % 1000 != nextLevel) c.Problem(Row("garden", r.id) + ": expected level " + std::to_string(nextLevel));
        // Follows the row actually found, so a gap is reported once and the levels after it are
        // judged from there.
        farm = r.id / 1000;
        level = r.id % 1000;
    }
}

// Tests the data a new player starts with and the two tables of system neighbours. Both use
// companion ids for faces, avatars and planted units.
void CheckPlayers(Checker& c, const ContentsManager& m, const CompanionContents* units) {
    const auto* zones = m.GetContents<ZoneContents>(ContentIndex::ZONE);
    if (const auto* start = m.GetContents<GameDataContents>(ContentIndex::GAME_DATA)) {
        const UserData& u = start->userData;
        c.Link("start data face", u.player.face, units);
        c.Link("start data farm", u.player.farm, zones);
        for (const AvatarData& a : u.avatars) c.Link("start data avatar", a.id, units);
        for (const PlantData& p : u.plants) c.Link("start data plant unit", p.unitId, units);
        for (const FarmData& f : u.farms) {
            c.Link("start data farm", f.id, zones);
            // Farm 101 at level 3 must have garden row 101003. The product is built in 64 bits
            // because a farm id such as 3000000 would overflow 32 bits; the range test then comes
            // before the cast back.
            int64_t level = static_cast<int64_t>(f.id) * 1000 + f.lv;
            if (level < INT32_MIN || level > INT32_MAX) c.Problem("start data farm " + std::to_string(f.id) + " out of range");
            else c.Link("start data farm level", static_cast<int32_t>(level), m.GetContents<GardenContents>(ContentIndex::GARDEN));
        }
        for (const UserRelicData& r : u.relics) c.Link("start data relic", r.relic, m.GetContents<EquipContents>(ContentIndex::EQUIP));
    }
    for (ContentIndex slot : {ContentIndex::SYSTEM_USER, ContentIndex::SYETEM_MENTO}) {
        // Both slots hold tables with the same base class, so the cast to that base lets one loop
        // serve them. An empty slot also gives null here and is reported by CheckContents.
        const auto* table = dynamic_cast<const SystemNeighbourContents*>(m.GetSlot(slot));
        if (!table) continue;
        std::string at = table->GetName();
        for (const SystemUser& r : table->users) c.Link(at + " avatar", r.avatar, units);
        for (const SystemUserUnit& r : table->units) c.Link(at + " unit", r.unitId, units);
        for (const SystemUserAvatar& r : table->avatars) c.Links(at + " avatar set", r.avatar_set, units, false);
        for (const SystemUserPot& r : table->pots) {
            for (const SystemUserPotSet& p : r.pot_set) c.Link(at + " pot unit", p.unitId, units);
        }
    }
}

// Tests the collected text ids and the dialog ids in each language. Run it after all functions
// that call Text, because ids added later would not be looked at.
void CheckTexts(Checker& c, const ContentsManager& m, const ContentsManager::TextLoader& loader) {
    // Ids that code names directly rather than through a row.
    for (int32_t id : {101, 102, 105, 1001, 1002, 800000, 1011051, 1011052}) c.Text("named text", id);
    // The dialog table held by the manager is the yardstick: each language must have all of its
    // ids. Without that table the set stays empty and no dialog is compared.
    std::set<int32_t> dialogIds;
    if (const auto* dialogs = m.GetContents<LocalizationDialogContents>(ContentIndex::DIALOG)) {
        dialogIds.insert(dialogs->Ids().begin(), dialogs->Ids().end());
    }
    for (LocalizationType type : kLanguages) {
        std::string lang = TextTablePath(type);
        auto texts = LoadLanguageTable<LocalizationTextContents>(loader, type);
        if (!texts) {
            c.Problem(lang + " did not load");
            // Goes on to the next language at once, so the dialog table of this one is not loaded
            // either.
            continue;
        }
        // Done here because this function sees the text table of every language, while
        // CheckDuplicates works on the tables of the manager.
        c.Duplicates(texts.get());
        for (const auto& [id, what] : c.textIds) {
            // An empty text counts as missing, so a row that exists but was left untranslated is
            // reported too.
            if (texts->LoadSingleText(id).empty()) c.Problem(what + ": text " + std::to_string(id) + " missing in " + lang);
        }
        auto dialogs = LoadLanguageTable<LocalizationDialogContents>(loader, type);
        if (!dialogs) {
            c.Problem(DialogTablePath(type) + " did not load");
            continue;
        }
        for (int32_t id : dialogIds) {
            // Contain is asked first, so that GetContent is only followed for an id that has a
            // row. A dialog without comments counts as missing.
            const bool present = dialogs->Contain(id) && !dialogs->GetContent(id)->comments.empty();
            if (!present) c.Problem("dialog " + std::to_string(id) + " missing in " + DialogTablePath(type));
        }
    }
}

// Adds the summary entry of one table. The probe is a fresh, empty table that supplies name and
// path, so a table that did not load still appears, with 0 rows.
template <class T>
void Summarise(ContentCheckReport& report, const ContentsManager& m, ContentIndex index, T probe) {
    const auto* table = m.GetContents<T>(index);
    report.tables.push_back({probe.GetName(), probe.GetFilePath(), table != nullptr,
                             table ? static_cast<int>(table->Rows().size()) : 0});
}

// These tables consist of six lists instead of one, so their row count is the sum of them all.
int NeighbourRows(const SystemNeighbourContents& t) {
    return static_cast<int>(t.users.size() + t.units.size() + t.avatars.size() + t.pots.size() +
                            t.structs.size() + t.decos.size());
}

// Adds the entries in a fixed order. Tables that give their size in another way than Rows have
// their name, path and count written out here, so a changed path must be changed here as well.
void SummariseAll(ContentCheckReport& report, const ContentsManager& m) {
    Summarise(report, m, ContentIndex::ZONE, ZoneContents());
    Summarise(report, m, ContentIndex::ZONE_PACK, ZonePackContents());
    Summarise(report, m, ContentIndex::MONSTER, MonsterContents());
    Summarise(report, m, ContentIndex::MON_PACK, MonPackContents());
    Summarise(report, m, ContentIndex::ITEM, ItemContents());
    Summarise(report, m, ContentIndex::SHOP, ShopContents());
    Summarise(report, m, ContentIndex::POST, PostContents());
    Summarise(report, m, ContentIndex::COMPANION, CompanionContents());
    Summarise(report, m, ContentIndex::SKILL, SkillContents());
    Summarise(report, m, ContentIndex::EQUIP, EquipContents());
    Summarise(report, m, ContentIndex::CRAFT, CraftContents());
    Summarise(report, m, ContentIndex::STRUCTCOST, StructCostContents());
    Summarise(report, m, ContentIndex::GARDEN, GardenContents());
    Summarise(report, m, ContentIndex::GIFT, GiftContents());
    LocalizationDialogContents dialogs;
    // The path of a dialog table depends on its language, so the probe takes the manager's before
    // it is asked; the text table below needs the same.
    dialogs.language = m.GetLanguage();
    Summarise(report, m, ContentIndex::DIALOG, std::move(dialogs));
    Summarise(report, m, ContentIndex::TALK, TalkContents());
    Summarise(report, m, ContentIndex::PACKAGE, PackageContents());
    const auto* sup = m.GetContents<SupporterContents>(ContentIndex::SUPPORTER);
    report.tables.push_back({"SupporterContents", "tables/supporter_table", sup != nullptr, sup ? sup->GetSupportNum() : 0});
    // This slot holds one record, so its count is 1 when present and 0 otherwise.
    const bool game = m.GetSlot(ContentIndex::GAME_DATA) != nullptr;
    report.tables.push_back({"GameDataContents", "tables/game_data_table", game, game ? 1 : 0});
    LocalizationTextContents texts;
    texts.language = m.GetLanguage();
    Summarise(report, m, ContentIndex::LOCALIZATION, std::move(texts));
    const auto* cal = m.GetContents<CalDataContents>(ContentIndex::CAL_DATA);
    report.tables.push_back({"CalDataContents", "tables/cal_data", cal != nullptr,
                             cal ? static_cast<int>(cal->homeBuffCaps.size() + cal->decoPaySteps.size()) : 0});
    for (ContentIndex slot : {ContentIndex::SYSTEM_USER, ContentIndex::SYETEM_MENTO}) {
        const auto* t = dynamic_cast<const SystemNeighbourContents*>(m.GetSlot(slot));
        bool user = slot == ContentIndex::SYSTEM_USER;
        report.tables.push_back({user ? "SystemUserContents" : "SystemMentoContents",
                                 user ? "tables/system_user_table" : "tables/system_mento_table", t != nullptr,
                                 t ? NeighbourRows(*t) : 0});
    }
}

// Looks for repeated ids in each keyed table of the manager. Absent tables are passed over by
// Duplicates. A new keyed table needs its own line here, as nothing is found by iterating over the
// slots.
void CheckDuplicates(Checker& c, const ContentsManager& m) {
    c.Duplicates(m.GetContents<ZoneContents>(ContentIndex::ZONE));
    c.Duplicates(m.GetContents<ZonePackContents>(ContentIndex::ZONE_PACK));
    c.Duplicates(m.GetContents<MonsterContents>(ContentIndex::MONSTER));
    c.Duplicates(m.GetContents<MonPackContents>(ContentIndex::MON_PACK));
    c.Duplicates(m.GetContents<ItemContents>(ContentIndex::ITEM));
    c.Duplicates(m.GetContents<ShopContents>(ContentIndex::SHOP));
    c.Duplicates(m.GetContents<PostContents>(ContentIndex::POST));
    c.Duplicates(m.GetContents<CompanionContents>(ContentIndex::COMPANION));
    c.Duplicates(m.GetContents<SkillContents>(ContentIndex::SKILL));
    c.Duplicates(m.GetContents<EquipContents>(ContentIndex::EQUIP));
    c.Duplicates(m.GetContents<CraftContents>(ContentIndex::CRAFT));
    c.Duplicates(m.GetContents<StructCostContents>(ContentIndex::STRUCTCOST));
    c.Duplicates(m.GetContents<GardenContents>(ContentIndex::GARDEN));
    c.Duplicates(m.GetContents<GiftContents>(ContentIndex::GIFT));
    c.Duplicates(m.GetContents<TalkContents>(ContentIndex::TALK));
    c.Duplicates(m.GetContents<PackageContents>(ContentIndex::PACKAGE));
    c.Duplicates(m.GetContents<LocalizationDialogContents>(ContentIndex::DIALOG));
}

}  // namespace

// Runs the whole check and returns the report by value. The loader is used only for the language
// tables; everything else is read from the manager, which must already have loaded its content.
ContentCheckReport CheckContents(const ContentsManager& manager, const ContentsManager::TextLoader& loader) {
    ContentCheckReport report;
    SummariseAll(report, manager);
    // Writes into report by reference, so report has to be declared first.
    Checker c(manager, report);
    if (!manager.IsInit()) c.Problem("ContentsManager did not start");
    // The tables used by several functions are fetched once and passed on, so their absence is
    // reported by Table a single time.
    const auto* zones = c.Table<ZoneContents>(ContentIndex::ZONE);
    const auto* monsters = c.Table<MonsterContents>(ContentIndex::MONSTER);
    const auto* units = c.Table<CompanionContents>(ContentIndex::COMPANION);
    const auto* skills = c.Table<SkillContents>(ContentIndex::SKILL);
    const auto* items = c.Table<ItemContents>(ContentIndex::ITEM);
    // Also covers slots that are not fetched through Table, such as talks or gifts. An empty slot
    // that is fetched that way appears in both forms.
    for (int i = 0; i < static_cast<int>(ContentIndex::COUNT); ++i) {
        if (!manager.GetSlot(static_cast<ContentIndex>(i))) c.Problem("slot " + std::to_string(i) + " is empty");
    }
    CheckDuplicates(c, manager);
    CheckZones(c, zones, monsters);
    const auto* equips = c.Table<EquipContents>(ContentIndex::EQUIP);
    CheckUnits(c, monsters, units, skills, equips);
    CheckShop(c, items, equips, c.Table<ShopContents>(ContentIndex::SHOP),
              c.Table<PackageContents>(ContentIndex::PACKAGE));
    CheckRewards(c, manager, items, units);
    CheckMailAndCrafts(c, manager, items, units);
    CheckGardens(c, c.Table<GardenContents>(ContentIndex::GARDEN));
    CheckPlayers(c, manager, units);
    // Has to stay last: the functions above fill the list of text ids that it works through.
    CheckTexts(c, manager, loader);
    return report;
}
