/*
 * Verifies that the sprites needed by the loaded tables, plus a fixed set, are present in their
 * icon sheets. The needs are first gathered in one map keyed by sheet path, from the fixed names
 * and then from the table rows. Each sheet is then loaded and parsed once and its names are looked
 * up. Findings go into the caller's report as text, and the check carries on after each one.
 */
#include "core/content/IconSheetCheck.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/content/CompanionContents.h"
#include "core/content/ItemContents.h"
#include "core/content/MonsterContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"
#include "engine/ui/SpriteSheet.h"

namespace {

// Sheet path -> (sprite name, who needs it).
using Needs = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;

// The first need for a sheet creates its entry. Repeated names are kept, so two rows sharing a
// missing sprite each get their own problem line.
void Need(Needs& needs, const std::string& sheet, std::string name, std::string who) {
    needs[sheet].emplace_back(std::move(name), std::move(who));
}

void FixedNames(Needs& needs) {
    // Each element needs two sprites, for example "fireBase" and "fireLock".
    for (const char* e : {"fire", "water", "land", "light", "dark"}) {
        Need(needs, "Icons/elementIcons", std::string(e) + "Base", "element badge");
        Need(needs, "Icons/elementIcons", std::string(e) + "Lock", "locked element badge");
    }
    // Gives "energy01" to "energy08". The zero is part of the prefix, so a count of 10 would ask
    // for "energy010".
    for (int n = 1; n <= 8; ++n) Need(needs, "Icons/iconItem", "energy0" + std::to_string(n), "energy icon");
    for (const char* r : {"sprout", "wood", "bronze", "silver", "gold"}) {
        Need(needs, "Icons/iconItem", std::string("league_") + r, "league icon");
    }
    Need(needs, "Icons/exIcons", "newPot", "new pot reward");
    Need(needs, "Icons/charIcons", "unknown", "character without a portrait");
}

// A table the manager does not return is skipped without a problem line, so its sprites go
// unchecked.
void RowNames(Needs& needs, const ContentsManager& m) {
    // Builds the label that opens a problem line, such as "item 12".
    const auto row = [](const char* table, int32_t id) { return std::string(table) + " " + std::to_string(id); };
    if (const auto* t = m.GetContents<ItemContents>(ContentIndex::ITEM)) {
        for (const ItemContent& r : t->items) {
            if (!r.icon.empty()) Need(needs, "Icons/iconItem", r.icon, row("item", r.id));
        }
    }
    if (const auto* t = m.GetContents<SkillContents>(ContentIndex::SKILL)) {
        for (const SkillContent& r : t->skills) {
            // Skill sprites carry the row id after the icon text: icon "abc" on row 12 needs
            // "abc12". Item and equipment icons are used as they stand.
            if (!r.icon.empty()) Need(needs, "Icons/IconSkill", r.icon + std::to_string(r.id), row("skill", r.id));
        }
    }
    if (const auto* t = m.GetContents<EquipContents>(ContentIndex::EQUIP)) {
        for (const EquipContent& r : t->equips) {
            if (!r.icon.empty()) Need(needs, "Icons/iconEquips", r.icon, row("equip", r.id));
        }
    }
    if (const auto* t = m.GetContents<CompanionContents>(ContentIndex::COMPANION)) {
        for (const CompanionContent& r : t->companions) {
            // One face number must exist in both sheets. The label carries the row id, which can
            // differ from the face.
            Need(needs, "Icons/unitIcons", std::to_string(r.face), row("unit", r.id));
            Need(needs, "Icons/charIcons", std::to_string(r.face), row("unit", r.id));
        }
    }
    if (const auto* t = m.GetContents<MonsterContents>(ContentIndex::MONSTER)) {
        for (const MonsterContent& r : t->monsters) {
            Need(needs, "Icons/monIcons", std::to_string(r.face), row("monster", r.id));
            Need(needs, "Icons/goalIcons", std::to_string(r.face), row("monster", r.id));
        }
    }
    if (const auto* t = m.GetContents<ZoneContents>(ContentIndex::ZONE)) {
        for (const ZoneContent& r : t->zones) {
            // Zero means the zone has no such sprite. Other values share the goal sheet with the
            // monster faces.
            if (r.named != 0) Need(needs, "Icons/goalIcons", std::to_string(r.named), row("zone", r.id) + " named");
        }
    }
    if (const auto* t = m.GetContents<TalkContents>(ContentIndex::TALK)) {
        for (const TalkContent& r : t->talks) {
            // Zero and negative face ids ask for no sprite.
            if (r.faceId > 0) Need(needs, "Icons/unitIcons", std::to_string(r.faceId), row("talk", r.id));
        }
    }
}

}  // namespace

void CheckIconSheets(const ContentsManager& manager, const ContentsManager::TextLoader& loader,
                     ContentCheckReport& report) {
    Needs needs;
    FixedNames(needs);
    RowNames(needs, manager);
    // The map is ordered by path, so the same data gives its problems in the same order on each
    // run.
    for (const auto& [path, names] : needs) {
        std::optional<std::string> text = loader(path);
        engine::SpriteSheet sheet;
        if (!text) {
            // One line stands for the whole sheet; going on would report every name in it as
            // missing too.
            report.problems.push_back("sheet " + path + " is missing");
            continue;
        }
        // Text that arrives but cannot be parsed gets its own wording, which tells a broken sheet
        // from an absent one.
        if (!sheet.Parse(path, *text)) {
            report.problems.push_back("sheet " + path + " does not read");
            continue;
        }
        for (const auto& [name, who] : names) {
            if (!sheet.Contains(name)) report.problems.push_back(who + ": sprite \"" + name + "\" missing in " + path);
        }
    }
}
