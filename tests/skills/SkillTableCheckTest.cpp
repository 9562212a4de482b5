/*
 * Proves that CheckSkillTable reports a row that would do nothing, a tip at odds with its kind, or
 * a name that leads nowhere, and stays silent on sound rows. The fixture holds a small base of
 * good rows, tips and monsters; a test edits the members, then Check loads the tables and passes
 * them on with lookups that answer from memory. The report must hold just the expected messages,
 * so the base has to stay free of problems. The last test leaves the fixture aside and runs the
 * check on the shipped tables through ContentsManager.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/MonsterContents.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"
#include "skills/SkillTableCheck.h"

namespace {

std::string Problems(const ContentCheckReport& report) {
    std::string all;
    for (const std::string& p : report.problems) all += p + "\n";
    return all;
}

// Kinds read the same number fields in different ways. Range 50 is 5 m for an area spell, the
// share of attacks a blinded target misses (half, as tip 19 says), and the amount of the tens
// digit's stat for a leader row. With all five filled, a case can spoil one field and get one
// problem.
SkillContent Row(int32_t id, int32_t type, int32_t use, int32_t sub, std::string prefab, int32_t textId) {
    SkillContent r;
    r.id = id;
    r.type = type;
    r.use = use;
    r.subIndex = sub;
    r.prefab = std::move(prefab);
    r.textId = textId;
    // Numbers every kind can act with; a case zeroes the one it tests.
    r.power = 20;
    r.duration = 30;
    r.count = 1;
    r.range = 50;
    r.rate = 50;
    return r;
}

// Changes one field, named by a pointer to member, on a copy of the row. Since it returns that
// copy, calls nest to set several fields: Spell sets range 40 inside and rate 30 outside.
SkillContent With(SkillContent r, int32_t SkillContent::*field, int32_t value) {
    r.*field = value;
    return r;
}

// An area spell that acts: a radius of 4 m and, for a haste, 3 s of haste a tick.
SkillContent Spell(int32_t id, int32_t type, int32_t textId = 0) {
    return With(With(Row(id, type, 12, 0, "", textId), &SkillContent::range, 40), &SkillContent::rate, 30);
}

class SkillTableCheckTest : public ::testing::Test {
protected:
    // Rebuilds skills, tips and monsters by assignment, so a test may call it again to drop its
    // own edits. Companions and launches are not touched here: what a test put in companions stays
    // through a second call.
    void SetUp() override {
        engine::Log::SetStderr(false);
        // A good row of each shape the bad ones below break.
        skills.skills = {Row(1, 24, 11, 0, "", 11), Row(2, 201, 2, 1, "buff_aura", 12), Row(3, 91, 1, 6, "", 13),
                         Row(4, 602, 12, 0, "", 14),
                         With(Row(5, 310, 3, 0, "", 15), &SkillContent::range, 60), Spell(6, 403, 16),
                         Spell(7, 404, 17), Row(8, 304, 12, 0, "", 18), Row(9, 25, 11, 0, "", 19),
                         Row(10, 30, 11, 0, "", 20), Row(11, 402, 4, 0, "", 21), Row(12, 305, 13, 1, "", 22),
                         Row(13, 92, 1, 561, "", 23), Row(14, 301, 1, 1, "", 24)};
        // Keyed by the rows' textId. A tip must carry the word of its kind and no word of another,
        // so the wording matters: tip 20 says "heal less", the word of type 30. Tip 23 has "Leads"
        // where the checker's word is "leads", so the match has to ignore letter case.
        texts = {{11, "Its attacks may stun the target."}, {12, "Raises a shield when its hp falls."},
                 {13, "Raises its max hp by 10%."}, {14, "Calls servant slimes while enemies are near."},
                 {15, "Once an enemy comes near, it will teleport next to it."},
                 {16, "Casts a healing spell: heals each ally near it."},
                 {17, "Casts a haste spell: allies near it move faster."},
                 {18, "Makes a dash at an enemy that stands off."},
                 {19, "Its attacks may blind the target: it misses half its attacks."},
                 {20, "Its attacks may make the target heal less."},
                 {21, "When it falls it goes off like a bomb."},
                 {22, "Once hurt, it runs off from its enemies."},
                 {23, "Leads your plants: they get more attack power, max hp and move speed."},
                 {24, "When struck, it strikes back at once."}};
        // The slime has no skills and no change, and passes so. The king carries the summoner row
        // 4 and therefore needs a change that names a monster in this list.
        MonsterContent slime;
        slime.id = 2001;
        MonsterContent king;
        king.id = 2011;
        king.change = 2001;
        king.skills = {4};
        monsters.monsters = {slime, king};
    }

    // Call it after the edits: the tables are loaded here from their current members, and the
    // lookups read texts and launches while CheckSkillTable runs.
    ContentCheckReport Check() {
        skills.Load();
        monsters.Load();
        companions.Load();
        SkillTableSources in;
        in.skills = &skills;
        in.monsters = &monsters;
        in.companions = &companions;
        // A textId with no entry gives an empty tip. Rows with textId 0 rely on this: the bad-row
        // cases expect no tip problem from them.
        in.englishText = [this](int32_t id) { return texts.count(id) ? texts[id] : std::string(); };
        // Knows two fixed templates and those in launches. The trap rows of subIndex 3 expect no
        // missing template, which leans on trapSpikeA being here, while subIndex 2 asks for
        // trapIceA and must be reported.
        in.templateExists = [this](const std::string& path) {
            return path == "Effect/skill/buff_aura" || path == "Effect/trap/trapSpikeA" || launches.count(path) > 0;
        };
        // The launch pattern comes first, then the motions the template flies. Pattern 304 with
        // motion 50 raises no problem. A path with no entry, such as trapSpikeA, gives nullopt
        // rather than an empty LaunchKinds.
        in.launchKinds = [this](const std::string& path) -> std::optional<LaunchKinds> {
            if (path == "Effect/skill/buff_aura") return LaunchKinds{304, {50}};
            if (!launches.count(path)) return std::nullopt;
            return launches[path];
        };
        ContentCheckReport report;
        CheckSkillTable(in, report);
        return report;
    }

    engine::LogCapture log;
    SkillContents skills;
    MonsterContents monsters;
    CompanionContents companions;
    std::map<int32_t, std::string> texts;
    // Effect templates of odd launch kinds the cases name.
    std::map<std::string, LaunchKinds> launches{{"Effect/skill/skill_odd_pattern", LaunchKinds{106, {10}}},
                                                {"Effect/skill/skill_odd_motion", LaunchKinds{101, {10, 12}}}};
};

// Guards the base the other cases stand on: a problem in it would add itself to their reports and
// upset their counts.
TEST_F(SkillTableCheckTest, GoodRowsPass) {
    const ContentCheckReport report = Check();
    EXPECT_TRUE(report.Ok()) << Problems(report);
}

// A ghost of no period acts: its trigger fires every frame, so the unit turns ghostly again
// whenever it stands or walks (it shows itself only while it fights).
TEST_F(SkillTableCheckTest, AGhostOfNoPeriodPasses) {
    // Duration 0 is a fault in several kinds of the table below, such as a dash or a curse, but
    // must not be one for type 303.
    skills.skills.push_back(With(Row(40, 303, 1, 0, "", 40), &SkillContent::duration, 0));
    texts[40] = "Turns ghost whenever it stops fighting: no enemy aims at it until it strikes or is struck.";
    const ContentCheckReport report = Check();
    EXPECT_TRUE(report.Ok()) << Problems(report);
}

// Takes one fault at a time. A case gives the bad row, its tip and the full text of the one
// message it must cause, so a change of wording in the checker has to be made here too.
TEST_F(SkillTableCheckTest, EachBadRowKindIsReported) {
    struct Case {
        const char* what;
        // Differs from a sound row in one way, for a second fault would add a second message and
        // fail the count. What a zero means depends on the kind: rate 0 is a blinding that is
        // never carried, an hp trigger at 0%, or a haste that lasts no time. The short-lived trap
        // has duration 7, not 0, because its bound is the first strike.
        SkillContent row;
        // Stored under the row's textId, and left unused when that id is 0.
        const char* text;
        // A subIndex can fail in two ways. Outside the kind's bounds it is reported as such, as 0
        // is for a hunt, whose bounds are 1 to 9. Inside them it may still name nothing: a hunt of
        // 1 passes the bounds and is reported as doing nothing.
        const char* problem;
    };
    // Leader rows (type 92) read subIndex digit by digit, and the digits draw on different fields:
    // units on power, tens on range, hundreds on duration. So 561 raises stat 1 by power, stat 6
    // (max hp) by range and stat 5 (move speed) by duration; with duration 0 the move speed part
    // is empty and gets reported. In 81 the tens digit 8 names no stat. A subIndex of 0 falls to
    // the bounds of 1 to 999 instead.
    const Case cases[] = {
        {"a type no kind has", Row(20, 13, 11, 0, "", 0), "", "skill 20 type 13 with use 11 does nothing"},
        {"a use the kind does nothing with", Row(21, 91, 12, 1, "", 0), "",
         "skill 21 type 91 with use 12 does nothing"},
        {"an explosion fired by a timer", Row(22, 401, 13, 0, "", 0), "",
         "skill 22 type 401 with use 13 does nothing"},
        {"a stat buff of no stat", Row(23, 91, 1, 0, "", 0), "", "skill 23 subIndex 0 outside 1 to 7 of SpecBuff"},
        {"a trap kind past the seven", Row(24, 504, 1, 8, "", 0), "",
         "skill 24 subIndex 8 outside 1 to 7 of SpawnTrap"},
        {"an effect with no template", Row(25, 601, 12, 0, "skill_gone", 0), "",
         "skill 25 effect template Effect/skill/skill_gone is missing"},
        {"a trap with no template", Row(26, 504, 1, 2, "", 0), "", "skill 26 trap template Effect/trap/trapIceA is missing"},
        {"a burn tip without its word", Row(27, 21, 11, 0, "", 27), "Its attacks may hurt the target.",
         "skill 27 tip does not name its kind PassiveBurn (\"burn\")"},
        {"a trap of no damage", With(Row(29, 504, 1, 3, "", 0), &SkillContent::power, 0), "",
         "skill 29 does nothing: its traps deal no damage"},
        {"a trap gone before it strikes", With(Row(30, 504, 1, 3, "", 0), &SkillContent::duration, 7), "",
         "skill 30 does nothing: its traps go before their first strike"},
        {"a summoner of no servant", With(Row(31, 602, 12, 0, "", 0), &SkillContent::count, 0), "",
         "skill 31 does nothing: it may call no servant"},
        {"a revival with no hp", With(Row(32, 307, 4, 0, "", 0), &SkillContent::power, 0), "",
         "skill 32 does nothing: it revives with no hp"},
        {"a charge of no leg", With(Row(33, 309, 2, 0, "", 0), &SkillContent::count, 0), "",
         "skill 33 does nothing: its charge has no leg"},
        {"a teleport of no range", With(Row(34, 310, 3, 0, "", 0), &SkillContent::range, 0), "",
         "skill 34 does nothing: no enemy comes near enough"},
        {"a spell of no tick", With(Spell(35, 403), &SkillContent::count, 0), "",
         "skill 35 does nothing: its spell has no tick"},
        {"a spell of no time", With(Spell(36, 404), &SkillContent::duration, 0), "",
         "skill 36 does nothing: its spell lasts no time"},
        {"a spell of no radius", With(Spell(37, 403), &SkillContent::range, 0), "",
         "skill 37 does nothing: its spell reaches no one"},
        {"a heal spell of no power", With(Spell(38, 403), &SkillContent::power, 0), "",
         "skill 38 does nothing: its spell gives nothing"},
        {"a haste spell of no haste time", With(Spell(39, 404), &SkillContent::rate, 0), "",
         "skill 39 does nothing: its haste lasts no time"},
        {"a dash no faster than a walk", With(Row(40, 304, 12, 0, "", 0), &SkillContent::power, 0), "",
         "skill 40 does nothing: its dash is no faster than a walk"},
        {"a dash of no time", With(Row(41, 304, 3, 0, "", 0), &SkillContent::duration, 0), "",
         "skill 41 does nothing: its dash lasts no time"},
        {"a haste spell tip without its word", Spell(42, 404, 42), "Allies near it move faster.",
         "skill 42 tip does not name its kind SpellFast (\"haste\")"},
        {"a fusion into nothing", With(Row(45, 306, 2, 0, "", 0), &SkillContent::count, 0), "",
         "skill 45 does nothing: it fuses into no monster"},
        {"a fusion seeking nowhere", With(Row(46, 306, 2, 0, "", 0), &SkillContent::range, 0), "",
         "skill 46 does nothing: no partner is near enough"},
        {"a fusion seeking for no time", With(Row(47, 306, 2, 0, "", 0), &SkillContent::duration, 0), "",
         "skill 47 does nothing: it stops seeking before it starts"},
        {"a split into nothing", With(Row(48, 308, 4, 0, "", 0), &SkillContent::count, 0), "",
         "skill 48 does nothing: it splits into no monster"},
        {"a swarm of none", With(Row(49, 501, 3, 0, "", 0), &SkillContent::count, 0), "",
         "skill 49 does nothing: it spawns no monster"},
        {"a brood of none", With(Row(50, 502, 2, 0, "", 0), &SkillContent::count, 0), "",
         "skill 50 does nothing: it spawns no monster"},
        {"shots that hatch none", With(Row(51, 503, 1, 0, "", 0), &SkillContent::count, 0), "",
         "skill 51 does nothing: it spawns no monster"},
        {"an hp-triggered skill at 0%", With(Row(52, 306, 2, 0, "", 0), &SkillContent::rate, 0), "",
         "skill 52 does nothing: its hp never falls below 0%"},
        {"a fusion tip without its word", Row(53, 306, 2, 0, "", 53), "Joins another of its kind.",
         "skill 53 tip does not name its kind Fusion (\"fuse\")"},
        {"an effect launching in no pattern", Row(55, 601, 12, 0, "skill_odd_pattern", 0), "",
         "skill 55 effect template Effect/skill/skill_odd_pattern launches in pattern 106, which is no pattern"},
        {"an effect flying no motion", Row(56, 601, 12, 0, "skill_odd_motion", 0), "",
         "skill 56 effect template Effect/skill/skill_odd_motion flies motion 12, which is no motion"},
        {"a blinding that never lands", With(Row(60, 25, 11, 0, "", 0), &SkillContent::rate, 0), "",
         "skill 60 does nothing: its attacks never carry it"},
        {"a curse of no time", With(Row(61, 26, 11, 0, "", 0), &SkillContent::duration, 0), "",
         "skill 61 does nothing: its condition lasts no time"},
        {"a fear of no time", With(Row(62, 27, 11, 0, "", 0), &SkillContent::duration, 0), "",
         "skill 62 does nothing: its condition lasts no time"},
        {"a blinding that makes no one miss", With(Row(63, 25, 11, 0, "", 0), &SkillContent::range, 0), "",
         "skill 63 does nothing: the blinded miss nothing"},
        {"a heal cut of nothing", With(Row(64, 30, 11, 0, "", 0), &SkillContent::power, 0), "",
         "skill 64 does nothing: it weakens nothing"},
        {"an attack cut of nothing", With(Row(65, 31, 11, 0, "", 0), &SkillContent::power, 0), "",
         "skill 65 does nothing: it weakens nothing"},
        {"a reach cut of nothing", With(Row(66, 32, 11, 0, "", 0), &SkillContent::power, 0), "",
         "skill 66 does nothing: it weakens nothing"},
        {"a bomb shared by none", With(Row(67, 402, 4, 0, "", 0), &SkillContent::count, 0), "",
         "skill 67 does nothing: its blast is shared by no one"},
        {"a bomb of no radius", With(Row(68, 402, 4, 0, "", 0), &SkillContent::range, 0), "",
         "skill 68 does nothing: its blast reaches no one"},
        {"an explosion of no force", With(Row(69, 401, 4, 0, "", 0), &SkillContent::power, 0), "",
         "skill 69 does nothing: its blast deals no damage"},
        {"a getaway of no time", With(Row(70, 305, 2, 1, "", 0), &SkillContent::duration, 0), "",
         "skill 70 does nothing: it runs for no time"},
        {"a getaway that stays put", Row(71, 305, 13, 0, "", 0), "", "skill 71 does nothing: it never leaves its place"},
        {"a getaway tip without its word", Row(72, 305, 2, 1, "", 72), "Once hurt, it flees.",
         "skill 72 tip does not name its kind Getaway (\"runs off\")"},
        {"a heal cut tip naming a heal", Row(73, 30, 11, 0, "", 73), "Its attacks may stop the target's heals.",
         "skill 73 tip does not name its kind PassiveHealDown (\"heal less\")"},
        {"a tip naming a second kind", Row(28, 601, 12, 0, "", 28), "Lands a second strike that may stun.",
         "skill 28 tip names another kind PassiveStun (\"stun\")"},
        {"a blessing of no radius", With(Row(60, 202, 12, 1, "", 0), &SkillContent::range, 0), "",
         "skill 60 does nothing: its play reaches no one"},
        {"a blessing of no power", With(Row(61, 202, 12, 1, "", 0), &SkillContent::power, 0), "",
         "skill 61 does nothing: its play gives nothing"},
        {"an empowering of no time", With(Row(62, 631, 12, 1, "", 0), &SkillContent::duration, 0), "",
         "skill 62 does nothing: its play lasts no time"},
        {"a hex of no power", With(Row(63, 632, 12, 5, "", 0), &SkillContent::power, 0), "",
         "skill 63 does nothing: its play gives nothing"},
        {"a dispel of no radius", With(Row(64, 605, 12, 1, "", 0), &SkillContent::range, 0), "",
         "skill 64 does nothing: its play reaches no one"},
        {"an empowering of element 6", Row(65, 631, 12, 6, "", 0), "",
         "skill 65 subIndex 6 outside 1 to 5 of ElementAttackBuff"},
        {"a dispel tip without its word", Row(66, 605, 12, 1, "", 66), "Frees held allies nearby.",
         "skill 66 tip does not name its kind RangeDespell (\"dispel\")"},
        {"a hex tip naming a blessing", Row(67, 632, 12, 5, "", 67), "Hexes the enemies and blesses its allies.",
         "skill 67 tip names another kind Bless (\"bless\")"},
        {"a hunt of set type 1, which is no type", Row(74, 381, 1, 1, "", 0), "",
         "skill 74 does nothing: it seeks no set type"},
        {"a hunt of set type 0", Row(75, 381, 1, 0, "", 0), "", "skill 75 subIndex 0 outside 1 to 9 of SearchType"},
        {"a slayer of no power", With(Row(76, 382, 1, 7, "", 0), &SkillContent::power, 0), "",
         "skill 76 does nothing: it strikes no harder"},
        {"a slayer of no set type", Row(77, 382, 1, 0, "", 0), "", "skill 77 subIndex 0 outside 1 to 9 of StrongType"},
        {"a hunt tip without its word", Row(78, 381, 1, 3, "", 78), "Goes for melee plants first.",
         "skill 78 tip does not name its kind SearchType (\"hunts\")"},
        {"a slayer tip naming a stun", Row(79, 382, 1, 7, "", 79), "A slayer of bosses that may stun them.",
         "skill 79 tip names another kind PassiveStun (\"stun\")"},
        {"a dispel of kind 5", Row(80, 605, 12, 5, "", 0), "", "skill 80 subIndex 5 outside 1 to 4 of RangeDespell"},
        {"a lead of a digit that names no stat", Row(74, 92, 1, 81, "", 0), "",
         "skill 74 does nothing: its digit 8 names no stat"},
        {"a lead of no range for its tens digit", With(Row(75, 92, 1, 61, "", 0), &SkillContent::range, 0), "",
         "skill 75 does nothing: its lead raises max hp by nothing"},
        {"a lead of no duration for its hundreds digit", With(Row(76, 92, 1, 561, "", 0), &SkillContent::duration, 0),
         "", "skill 76 does nothing: its lead raises move speed by nothing"},
        {"a lead of no power", With(Row(77, 92, 1, 7, "", 0), &SkillContent::power, 0), "",
         "skill 77 does nothing: its lead raises critical damage by nothing"},
        {"a lead of no stat at all", Row(78, 92, 1, 0, "", 0), "",
         "skill 78 subIndex 0 outside 1 to 999 of LeaderBuff"},
        {"a lead fired once hurt", Row(79, 92, 2, 1, "", 0), "", "skill 79 type 92 with use 2 does nothing"},
        {"a lead tip without its word", Row(80, 92, 1, 1, "", 80), "Your plants hit harder.",
         "skill 80 tip does not name its kind LeaderBuff (\"leads\")"},
        {"a revenge of no power", With(Row(81, 301, 1, 1, "", 0), &SkillContent::power, 0), "",
         "skill 81 does nothing: it never strikes back"},
        {"a revenge of type 2", Row(82, 301, 1, 2, "", 0), "", "skill 82 subIndex 2 outside 1 to 1 of PersonalBuff"},
        {"a revenge tip naming a charge", Row(83, 301, 1, 1, "", 83), "When struck, it strikes back with a charge.",
         "skill 83 tip names another kind Rush (\"charge\")"},
    };
    for (const Case& c : cases) {
        // Ids repeat between cases (60 is a blinding and later a blessing), and added rows would
        // pile up with their problems, so the base is restored for each case.
        SetUp();
        skills.skills.push_back(c.row);
        if (c.row.textId != 0) texts[c.row.textId] = c.text;
        const ContentCheckReport report = Check();
        // An ASSERT, because the next line reads problems[0] and needs an entry there. A failure
        // ends the whole test, so the cases after it do not run.
        ASSERT_EQ(report.problems.size(), 1u) << c.what << "\n" << Problems(report);
        EXPECT_EQ(report.problems[0], c.problem) << c.what;
    }
}

// Skill 13 is the leader row that passes in the base table, so the problem comes from who carries
// it, here the slime.
TEST_F(SkillTableCheckTest, AMonsterThatLeadsIsReported) {
    // A monster's leader buff would raise the player's units it fights.
    monsters.monsters[0].skills = {13};
    const ContentCheckReport report = Check();
    ASSERT_EQ(report.problems.size(), 1u) << Problems(report);
    EXPECT_EQ(report.problems[0], "monster 2001 skill 13 leads the player's units, not its own");
}

// A change is checked when a skill of the unit makes monsters, and also when it is not 0 without
// such a skill. The king needs one for skill 4; the companion is given no skills and is still
// reported for 3001.
TEST_F(SkillTableCheckTest, AChangeThatNamesNoMonsterIsReported) {
    // A packed id (monster 2001, three of them) is no monster id.
    monsters.monsters[1].change = 20013;
    ContentCheckReport report = Check();
    ASSERT_EQ(report.problems.size(), 1u) << Problems(report);
    EXPECT_EQ(report.problems[0], "monster 2011 change 20013 names no monster");

    SetUp();
    // A summoner with no change at all.
    monsters.monsters[1].change = 0;
    CompanionContent sprout;
    sprout.id = 1101;
    sprout.change = 3001;
    companions.companions = {sprout};
    report = Check();
    // Monsters are reported before companions, and the indexes below depend on that order.
    ASSERT_EQ(report.problems.size(), 2u) << Problems(report);
    EXPECT_EQ(report.problems[0], "monster 2011 change 0 names no monster");
    EXPECT_EQ(report.problems[1], "companion 1101 change 3001 names no monster");
}

// Tries each kind twice. With the slime's change left at 0 the check must complain; with 2011, the
// king, it must pass. The second half shows that the row itself is sound, so the first half's
// problem is due to the change alone.
TEST_F(SkillTableCheckTest, EveryKindThatMakesMonstersNeedsAChangeMonster) {
    // Fusion, split, and the spawns on reach, on hurt and at each shot's landing.
    const int32_t kinds[][2] = {{306, 2}, {308, 4}, {501, 3}, {502, 2}, {503, 1}};
    for (const auto& [type, use] : kinds) {
        SetUp();
        skills.skills.push_back(Row(50, type, use, 0, "", 0));
        monsters.monsters[0].skills = {50};
        ContentCheckReport report = Check();
        ASSERT_EQ(report.problems.size(), 1u) << type << "\n" << Problems(report);
        EXPECT_EQ(report.problems[0], "monster 2001 change 0 names no monster") << type;
        // Skill 50 was added above, so the base comes back before it is added again; otherwise two
        // rows would share the id.
        SetUp();
        skills.skills.push_back(Row(50, type, use, 0, "", 0));
        monsters.monsters[0].skills = {50};
        monsters.monsters[0].change = 2011;
        report = Check();
        EXPECT_TRUE(report.Ok()) << type << "\n" << Problems(report);
    }
}

// A unit's own attack effect meets the same launch rules as a skill's: sPrefab is looked up under
// Effect/skill/, and the message starts with the unit instead of a skill.
TEST_F(SkillTableCheckTest, AUnitAttackFlyingNoMotionIsReported) {
    // This template flies motions 10 and 12. The single message about 12 shows that 10 passes and
    // that a good motion does not hide a bad one beside it.
    monsters.monsters[0].sPrefab = "skill_odd_motion";
    CompanionContent cactus;
    cactus.id = 1102;
    cactus.sPrefab = "skill_odd_pattern";
    companions.companions = {cactus};
    const ContentCheckReport report = Check();
    ASSERT_EQ(report.problems.size(), 2u) << Problems(report);
    EXPECT_EQ(report.problems[0], "monster 2001 effect template Effect/skill/skill_odd_motion flies motion 12, which is no motion");
    EXPECT_EQ(report.problems[1],
              "companion 1102 effect template Effect/skill/skill_odd_pattern launches in pattern 106, which is no pattern");
}

// A bad row in the resources folder fails here. The source tree must be on disk at the path
// FARM_SOURCE_DIR_DEFAULT was given at build time.
TEST(ShippedSkillTable, EveryShippedSkillRowPasses) {
    engine::Log::SetStderr(false);
    // The root is shared by the whole process, so the value found here is kept to be set again on
    // the last line.
    const std::string saved = engine::Resources::Root();
    engine::Resources::SetRoot(std::string(FARM_SOURCE_DIR_DEFAULT) + "/resources");
    ContentsManager manager;
    // Serves both the manager's tables and the check, so both read under the root set above. It
    // has to be in place before Start.
    const ContentsManager::TextLoader loader = [](std::string_view path) { return engine::Resources::LoadText(path); };
    manager.SetTextLoader(loader);
    ASSERT_TRUE(manager.Start());
    ContentCheckReport report;
    CheckSkillTable(manager, loader, report);
    EXPECT_TRUE(report.Ok()) << Problems(report);
    engine::Resources::SetRoot(saved);
}

}  // namespace
