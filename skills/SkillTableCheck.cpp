/*
 * Looks through the skill, monster and companion tables for entries that could do nothing, point
 * at something missing or contradict their tip, and adds a sentence to the report for each
 * finding. The overload taking a ContentsManager gathers the tables, the English texts and the
 * template lookups into a SkillTableSources, then hands it to the other overload, which walks the
 * rows and calls the helpers. Without a text source or a template lookup, the checks that need it
 * are skipped. The helpers only append to the report and leave the tables as they are.
 */
#include "skills/SkillTableCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "core/content/CompanionContents.h"
#include "core/content/JsonHelper.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Templates.h"
#include "skills/BulletAction.h"
#include "skills/SkillAction.h"
#include "skills/SkillKinds.h"

namespace {

using T = SkillType;

// The word a tip names its kind by, lower case. Kinds sharing a word (the heals) may
// use each other's; a tip holding the word of a kind with another word describes that
// kind.
constexpr std::array<std::pair<T, std::string_view>, 51> kKindWords{{
    {T::PassivePoison, "poison"},      {T::PassiveDrainBlood, "drain"},   {T::PassiveBurn, "burn"},
    {T::PassiveFreeze, "freeze"},      {T::PassiveStun, "stun"},          {T::PassiveBlind, "blind"},
    {T::PassiveCurse, "curse"},        {T::PassiveFear, "frighten"},      {T::PassiveSlow, "slow"},
    {T::PassiveDefenseDown, "armour"}, {T::PassiveKnockback, "knock"},    {T::PassivePullUp, "pull"},
    {T::SpecBuff, "raises its"},       {T::Heal, "heal"},                 {T::RangeHeal, "heal"},
    {T::Shield, "shield"},             {T::Bless, "bless"},               {T::Berserk, "berserk"},
    {T::Ghost, "ghost"},               {T::Dash, "dash"},                 {T::Revive, "revive"},
    {T::Rush, "charge"},               {T::TeleportDash, "teleport"},     {T::Explosion, "explode"},
    {T::Bomb, "bomb"},                 {T::SpawnTrap, "trap"},            {T::AddAttack, "second strike"},
    {T::SpawnServant, "servant"},      {T::RangeDebuff, "weaken"},        {T::RangeBuff, "hasten"},
    {T::AddAttackNova, "blast"},       {T::AddAttackRange, "long shot"},  {T::AddAttackDash, "dash"},
    {T::SpellHeal, "heal"},            {T::SpellFast, "haste"},
    {T::Fusion, "fuse"},               {T::Decomposition, "split"},       {T::SpawnCheckDistance, "breaks open"},
    {T::SpawnCheckLife, "lets out"},   {T::SpawnBullet, "hatch"},
    {T::PassiveHealDown, "heal less"}, {T::PassiveAttackDown, "sap the strength"},
    {T::PassiveNearSight, "shorten the reach"}, {T::Getaway, "runs off"},
    {T::RangeDespell, "dispel"},     {T::ElementAttackBuff, "empower"}, {T::ElementDefenseCurse, "hex"},
    {T::SearchType, "hunts"},          {T::StrongType, "slayer"},
    {T::LeaderBuff, "leads"},        {T::PersonalBuff, "strikes back"},
}};

// Gives nothing for None and for numbers outside the kinds; CheckTip then skips the search for the
// tip's own word.
std::optional<std::string_view> WordOf(T type) {
    for (const auto& [t, w] : kKindWords) {
        if (t == type) return w;
    }
    return std::nullopt;
}

// Works on its own copy of the text. The characters go through unsigned char because tolower is
// undefined for negative values, which a plain char may hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Row(int32_t id) { return "skill " + std::to_string(id); }

// Makes two tests on the lower-case tip: it must contain its own kind's word, and it must not
// contain the word of another kind. Both look for the word anywhere in the text, so "heals"
// satisfies "heal".
void CheckTip(const SkillContent& r, const SkillTableSources& in, ContentCheckReport& report) {
    const T type = static_cast<T>(r.type);
    if (type == T::None || r.textId == 0 || !in.englishText) return;
    const std::string tip = Lower(in.englishText(r.textId));
    if (tip.empty()) return;  // a missing text is the text check's
    const std::optional<std::string_view> own = WordOf(type);
    if (own && tip.find(*own) == std::string::npos) {
        report.problems.push_back(Row(r.id) + " tip does not name its kind " + std::string(SkillTypeName(type)) +
                                  " (\"" + std::string(*own) + "\")");
    }
    // Stops at the first foreign word, so a tip yields at most two problems; the order of
    // kKindWords decides which foreign kind is named.
    for (const auto& [other, word] : kKindWords) {
        // Besides the kind itself this passes over kinds with the same word: a Dash tip is not
        // held against AddAttackDash, since both use "dash".
        if (other == type || (own && word == *own)) continue;
        // A PassiveHealDown tip should hold "heal less", which also holds Heal's word "heal", so
        // that entry gets past this test and is let go by the next one. The other way round there
        // is no such mercy: a Heal tip saying "heal less" is reported.
        if (tip.find(word) == std::string::npos) continue;
        // "heals itself" of a heal holds no other word; a longer own word may hold a shorter one.
        if (own && own->find(word) != std::string_view::npos) continue;
        report.problems.push_back(Row(r.id) + " tip names another kind " + std::string(SkillTypeName(other)) +
                                  " (\"" + std::string(word) + "\")");
        break;
    }
}

// A pattern or motion of no known value launches or flies nothing.
void CheckLaunchKinds(const std::string& owner, const std::string& effect, const SkillTableSources& in,
                      ContentCheckReport& report) {
    // A melee swing and an empty name have no template whose launch could be looked at.
    if (!in.launchKinds || effect.empty() || effect == "skill_meele") return;
    const std::string path = "Effect/skill/" + effect;
    const std::optional<LaunchKinds> kinds = in.launchKinds(path);
    // No result means the template is missing or has no launcher; a skill's missing template is
    // reported by CheckTemplates instead.
    if (!kinds) return;
    // ActorTypeName gives an empty name for a value that is no pattern, so the raw number can be
    // cast first and judged by its name.
    if (SkillAction::ActorTypeName(static_cast<SkillAction::ActorType>(kinds->pattern)).empty()) {
        report.problems.push_back(owner + " effect template " + path + " launches in pattern " +
                                  std::to_string(kinds->pattern) + ", which is no pattern");
    }
    // Each bad motion gets its own line, so two bullets with the same unknown motion are reported
    // twice.
    for (int32_t motion : kinds->motions) {
        if (!BulletAction::MoveTypeName(static_cast<BulletAction::MoveType>(motion)).empty()) continue;
        report.problems.push_back(owner + " effect template " + path + " flies motion " + std::to_string(motion) +
                                  ", which is no motion");
    }
}

// Reads the launch pattern and the bullet motions from the template itself, without making an
// instance of it. Existence is asked first, so Load is not called for a path that is not there.
std::optional<LaunchKinds> LoadedLaunchKinds(const std::string& path) {
    const engine::SceneObject* loaded = engine::Resources::Exists(path) ? engine::Templates::Load(path) : nullptr;
    const SkillAction* launcher = loaded ? loaded->GetComponent<SkillAction>() : nullptr;
    if (!launcher) return std::nullopt;
    LaunchKinds kinds;
    kinds.pattern = static_cast<int32_t>(launcher->actorType);
    // The main actor comes first and its variants follow; either may be null, and the loop below
    // passes over nulls and over actors without a BulletAction.
    std::vector<const engine::SceneObject*> actors{launcher->actorObj.Get()};
    for (const engine::Ref<engine::SceneObject>& variant : launcher->actorGroup) actors.push_back(variant.Get());
    for (const engine::SceneObject* actor : actors) {
        if (const BulletAction* bullet = actor ? actor->GetComponent<BulletAction>() : nullptr) {
            kinds.motions.push_back(static_cast<int32_t>(bullet->moveType));
        }
    }
    return kinds;
}

void CheckTemplates(const SkillContent& r, const SkillTableSources& in, ContentCheckReport& report) {
    // Runs before the test for templateExists because it depends only on launchKinds; either
    // lookup may be given without the other.
    CheckLaunchKinds(Row(r.id), r.prefab, in, report);
    if (!in.templateExists) return;
    if (!r.prefab.empty() && r.prefab != "skill_meele" && !in.templateExists("Effect/skill/" + r.prefab)) {
        report.problems.push_back(Row(r.id) + " effect template Effect/skill/" + r.prefab + " is missing");
    }
    // The position is the trap's subIndex less one: subIndex 3 reads element 2, "trapSpikeA". The
    // order has to agree with kTrapNames, which SetSpawnTrap reads by the same rule.
    static constexpr std::array<const char*, 7> kTraps{"trapFireA",   "trapIceA",   "trapSpikeA", "trapPoisonA",
                                                       "trapSlowA",   "trapBlindA", "trapCurseA"};
    // A subIndex outside 1 to 7 is reported by the range test in CheckSkillTable; here the bounds
    // only keep the array read valid.
    if (static_cast<T>(r.type) == T::SpawnTrap && r.subIndex >= 1 && r.subIndex <= 7) {
        const std::string path = std::string("Effect/trap/") + kTraps[static_cast<size_t>(r.subIndex - 1)];
        if (!in.templateExists(path)) report.problems.push_back(Row(r.id) + " trap template " + path + " is missing");
    }
}

// The numbers a kind needs to act at all.
void CheckNumbers(const SkillContent& r, ContentCheckReport& report) {
    // Holds the first reason found, and stays empty for a row that can act. The tests of a kind
    // form an else-if chain, so a row with several bad numbers shows only the first until that is
    // corrected.
    std::string why;
    switch (static_cast<T>(r.type)) {
    // Durations are in tenths of a second: 7 ends together with the first 0.7 seconds and is
    // reported, 8 passes.
    case T::SpawnTrap:
        // A trap strikes every 0.7 s while it lies.
        if (r.power <= 0) why = "its traps deal no damage";
        else if (r.duration <= 7) why = "its traps go before their first strike";
        break;
    case T::Rush:
        if (r.count <= 0) why = "its charge has no leg";
        break;
    case T::Revive:
        if (r.power <= 0) why = "it revives with no hp";
        break;
    case T::TeleportDash:
        // It teleports once an enemy is nearer than its range.
        if (r.range <= 0) why = "no enemy comes near enough";
        break;
    case T::SpawnServant:
        if (r.count <= 0) why = "it may call no servant";
        break;
    // Both spells need the same four numbers, and SpellFast needs a rate above 0 as well. A
    // SpellHeal row with a rate of 0 passes.
    case T::SpellHeal:
    case T::SpellFast:
        // The ticks share the spell's time (duration) and its power; each reaches its radius.
        if (r.count <= 0) why = "its spell has no tick";
        else if (r.duration <= 0) why = "its spell lasts no time";
        else if (r.range <= 0) why = "its spell reaches no one";
        else if (r.power <= 0) why = "its spell gives nothing";
        else if (static_cast<T>(r.type) == T::SpellFast && r.rate <= 0) why = "its haste lasts no time";
        break;
    case T::Dash:
        // Its speed-up (power) carries it to the enemy for the dash's time.
        if (r.power <= 0) why = "its dash is no faster than a walk";
        else if (r.duration <= 0) why = "its dash lasts no time";
        break;
    case T::Fusion:
        // It seeks a partner within its range for its duration and fuses into count monsters.
        if (r.count <= 0) why = "it fuses into no monster";
        else if (r.range <= 0) why = "no partner is near enough";
        else if (r.duration <= 0) why = "it stops seeking before it starts";
        break;
    case T::Decomposition:
        if (r.count <= 0) why = "it splits into no monster";
        break;
    // Only a power of exactly 0 is reported here; a negative one counts as an effect and passes.
    case T::Bless:
    case T::ElementAttackBuff:
    case T::ElementDefenseCurse:
        // Each play reaches its radius, gives its power and lasts a share of its period.
        if (r.range <= 0) why = "its play reaches no one";
        else if (r.power == 0) why = "its play gives nothing";
        else if (r.duration <= 0) why = "its play lasts no time";
        break;
    case T::RangeDespell:
        if (r.range <= 0) why = "its play reaches no one";
        break;
    case T::SearchType:
        // Set type 1 leaves the unit's search as it was (0 is out of the kind's range).
        if (r.subIndex == 1) why = "it seeks no set type";
        break;
    case T::StrongType:
        if (r.power <= 0) why = "it strikes no harder";
        break;
    case T::SpawnCheckDistance:
    case T::SpawnCheckLife:
    case T::SpawnBullet:
        if (r.count <= 0) why = "it spawns no monster";
        break;
    // PassiveCurse and PassiveFear need only a rate and a duration, and PassiveBlind also a range.
    // Passive kinds not listed here, such as PassiveStun, go to the default and have no numbers
    // checked.
    case T::PassiveBlind:
    case T::PassiveCurse:
    case T::PassiveFear:
    case T::PassiveHealDown:
    case T::PassiveAttackDown:
    case T::PassiveNearSight: {
        // The condition lands on rate% of first hits and lasts its duration; the blind
        // miss share is its range, the other weakenings their power.
        const T type = static_cast<T>(r.type);
        if (r.rate <= 0) why = "its attacks never carry it";
        else if (r.duration <= 0) why = "its condition lasts no time";
        else if (type == T::PassiveBlind && r.range <= 0) why = "the blinded miss nothing";
        else if ((type == T::PassiveHealDown || type == T::PassiveAttackDown || type == T::PassiveNearSight) &&
                 r.power <= 0) why = "it weakens nothing";
        break;
    }
    case T::Explosion:
    case T::Bomb:
        // The blast's force is shared by its count and reaches its range.
        if (r.count <= 0) why = "its blast is shared by no one";
        else if (r.range <= 0) why = "its blast reaches no one";
        else if (r.power <= 0) why = "its blast deals no damage";
        break;
    case T::LeaderBuff: {
        // The digits of subIndex from the ones up name the stats its power, range and
        // duration raise; 8 and 9 name none.
        static constexpr std::array<const char*, 8> kStats{
            "", "attack power", "attack speed", "attack range", "critical rate", "move speed", "max hp",
            "critical damage"};
        const std::array<int32_t, 3> values{r.power, r.range, r.duration};
        // With subIndex 201 the digit 1 pairs attack power with power, the 0 leaves range unused
        // and the 2 pairs attack speed with duration. Range may then be 0, but power and duration
        // must be above 0.
        int32_t rest = r.subIndex;
        // Ends after three digits, when no digits are left or at the first reason; a fourth digit
        // would not be looked at.
        for (size_t i = 0; i < values.size() && rest > 0 && why.empty(); ++i, rest /= 10) {
            const int32_t digit = rest % 10;
            // Must come before kStats is read, since a digit of 8 or 9 lies past its end.
            if (digit >= static_cast<int32_t>(kStats.size())) {
                why = "its digit " + std::to_string(digit) + " names no stat";
            } else if (digit > 0 && values[i] <= 0) {
                why = std::string("its lead raises ") + kStats[static_cast<size_t>(digit)] + " by nothing";
            }
        }
        break;
    }
    case T::PersonalBuff:
        // The revenge rate is five times its power, in percent.
        if (r.power <= 0) why = "it never strikes back";
        break;
    // Subindex 0 lies within the kind's allowed range, so the range test lets it through and only
    // this case reports it.
    case T::Getaway:
        // Subindex 0 speeds it up where it stands; 1 runs off, 2 and 3 into a cave.
        if (r.duration <= 0) why = "it runs for no time";
        else if (r.subIndex == 0) why = "it never leaves its place";
        break;
    default: break;
    }
    // Fired once the hp share drops below the rate: at 0 it never drops below.
    const auto use = static_cast<SkillUse>(r.use);
    // Looked at only when no reason was found above and the pair has a behaviour, since
    // CheckSkillTable reports a pair without one itself. A Heal row with OnceLive and a rate of 30
    // passes; the same row with a rate of 0 is reported.
    if (why.empty() && HasBehaviour(static_cast<T>(r.type), use) &&
        (use == SkillUse::OnceLive || use == SkillUse::RepeatTimeTrigger) && r.rate <= 0) {
        why = "its hp never falls below 0%";
    }
    if (!why.empty()) report.problems.push_back(Row(r.id) + " does nothing: " + why);
}

// A unit whose skill makes monsters of its change id must name a monster there.
void CheckChange(const std::string& unit, int32_t change, const std::vector<int32_t>& ids,
                 const SkillTableSources& in, ContentCheckReport& report) {
    // Set by a single skill that makes monsters, whichever of the unit's skills it is.
    bool needs = false;
    for (int32_t id : ids) {
        // An id of 0 is an empty place. Contain is asked before GetContent because the table logs
        // a missing row, so an unknown id is passed over quietly.
        const SkillContent* s = id != 0 && in.skills && in.skills->Contain(id) ? in.skills->GetContent(id) : nullptr;
        if (s && UsesChangeMonster(static_cast<T>(s->type))) needs = true;
    }
    // A change id other than 0 is checked even when no skill uses it, so a stray number is found
    // too. A unit with 0 and no such skill is fine.
    if (!needs && change == 0) return;
    // Without a monster table no change id can be confirmed, so every unit that gets this far is
    // reported.
    if (!in.monsters || !in.monsters->Contain(change)) {
        report.problems.push_back(unit + " change " + std::to_string(change) + " names no monster");
    }
}

// The leader buffs reach the player's units only: a monster's would raise its enemies.
void CheckNoLead(int32_t monster, const std::vector<int32_t>& ids, const SkillTableSources& in,
                 ContentCheckReport& report) {
    // Reports each leader skill on its own line; an id that stands in the list twice gives two
    // lines.
    for (int32_t id : ids) {
        const SkillContent* s = id != 0 && in.skills && in.skills->Contain(id) ? in.skills->GetContent(id) : nullptr;
        if (!s || static_cast<T>(s->type) != T::LeaderBuff) continue;
        report.problems.push_back("monster " + std::to_string(monster) + " skill " + std::to_string(id) +
                                  " leads the player's units, not its own");
    }
}

}  // namespace

// Without a skill table it returns at once, and the monsters and companions are not looked at
// either. Otherwise the tests of a row do not depend on one another, so one row may yield several
// problems.
void CheckSkillTable(const SkillTableSources& in, ContentCheckReport& report) {
    if (!in.skills) return;
    for (const SkillContent& r : in.skills->skills) {
        const T type = static_cast<T>(r.type);
        const SkillUse use = static_cast<SkillUse>(r.use);
        if (!HasBehaviour(type, use)) {
            report.problems.push_back(Row(r.id) + " type " + std::to_string(r.type) + " with use " +
                                      std::to_string(r.use) + " does nothing");
        }
        // A type outside the kinds has the range 0 to 0 and the name "Unknown", so such a row with
        // subIndex 2 is reported here as well as for its type. None is left out and may hold any
        // subIndex.
        const SubIndexRange range = SubIndexRangeOf(type);
        if (type != T::None && (r.subIndex < range.lo || r.subIndex > range.hi)) {
            report.problems.push_back(Row(r.id) + " subIndex " + std::to_string(r.subIndex) + " outside " +
                                      std::to_string(range.lo) + " to " + std::to_string(range.hi) + " of " +
                                      std::string(SkillTypeName(type)));
        }
        CheckNumbers(r, report);
        CheckTemplates(r, in, report);
        CheckTip(r, in, report);
    }
    if (in.monsters) {
        for (const MonsterContent& m : in.monsters->monsters) {
            // A copy, so that the three skill lists of the monster can be joined for the checks
            // without changing its row.
            std::vector<int32_t> ids = m.skills;
            ids.insert(ids.end(), m.Nskills.begin(), m.Nskills.end());
            ids.insert(ids.end(), m.Rskills.begin(), m.Rskills.end());
            CheckChange("monster " + std::to_string(m.id), m.change, ids, in, report);
            CheckNoLead(m.id, ids, in, report);
            // Looks only at how the monster's own effect launches; a template that does not exist
            // is passed over without a report.
            CheckLaunchKinds("monster " + std::to_string(m.id), m.sPrefab, in, report);
        }
    }
    if (in.companions) {
        for (const CompanionContent& c : in.companions->companions) {
            // Companions keep one skill list, and a leader buff is allowed there, so CheckNoLead
            // is not called.
            CheckChange("companion " + std::to_string(c.id), c.change, c.skills, in, report);
            CheckLaunchKinds("companion " + std::to_string(c.id), c.sPrefab, in, report);
        }
    }
}

// Needs the tables already held by the manager, but reads the English texts itself through the
// loader, so the tips are checked in English whatever language is in use.
void CheckSkillTable(const ContentsManager& manager, const ContentsManager::TextLoader& loader,
                     ContentCheckReport& report) {
    // Shared because the lambda stored in englishText keeps its own reference, and the texts must
    // live as long as that lambda can be called.
    auto english = std::make_shared<LocalizationTextContents>();
    english->language = LocalizationType::EN;
    const std::optional<std::string> text = loader(english->GetFilePath());
    // The order matters: the text is used only if the loader returned one.
    if (!text || !JsonHelper::ParseJson(*text, english->GetFilePath(), *english)) {
        report.problems.push_back("skill tips: " + english->GetFilePath() + " did not load");
        // Leaves englishText unset below, so CheckTip skips every row and the failed load shows as
        // one problem instead of one for each skill.
        english.reset();
    } else {
        english->Load();
    }
    SkillTableSources in;
    // A table that the manager does not have arrives as null, and the other overload tests each
    // one before walking it.
    in.skills = manager.GetContents<SkillContents>(ContentIndex::SKILL);
    in.monsters = manager.GetContents<MonsterContents>(ContentIndex::MONSTER);
    in.companions = manager.GetContents<CompanionContents>(ContentIndex::COMPANION);
    if (english) in.englishText = [english](int32_t id) { return english->LoadSingleText(id); };
    in.templateExists = [](const std::string& path) { return engine::Resources::Exists(path); };
    // Loads the real templates; the table walk only sees a function from path to launch kinds, so
    // another source can stand in its place.
    in.launchKinds = LoadedLaunchKinds;
    CheckSkillTable(in, report);
}
