#pragma once
// Bounds on what the numbers and lists in an answer may make the client allocate. The
// server is outside input: a relic `count` of 32,767 is a valid number, but a few
// thousand of them in one answer would expand into tens of millions of records. Each
// bound is what the game can use (board cells, avatar slots, bag size, decks, raiders
// shown, buff skills, drop boxes). An answer past a hard bound is refused whole by the
// answer error rule (NetUtil.h), as if the server had failed; a list or count past a
// soft bound is cut to it before the handler sees the answer, with one warning line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/formulas/GameDefine.h"
#include "server/NetRecords.h"

struct WWWPacketLoadUserRes;
struct WWWPacketLoadLeagueRes;
struct WWWPacketScanRes;
struct WWWPacketAdventureRes;
struct WWWPacketHarvestRes;
struct WWWPacketRankUpRes;
struct WWWPacketRevolutionizeSeedRes;

// The most relic records one answer may expand into (about 400 KB of them).
inline constexpr int64_t kMaxRelicRecords = 100000;
// The cells of a raid target's garden: more defenders or grid entries cannot stand.
inline constexpr size_t kMaxBoardCells = 100;
// The avatars of a raid target that stand around the garden's centre (a deck's slots).
inline constexpr size_t kMaxRaidAvatars = 5;
// Buff skills of one unit; its buff text holds two digits per skill.
inline constexpr size_t kMaxBuffSkills = 10;
// Gem and time-stone boxes one stage drops.
inline constexpr int32_t kMaxDropBoxes = 100;
// Raiders waiting in the garden for revenge: per answer, and in the stored list.
inline constexpr size_t kMaxRaidReports = 30;
// Decks of the deck bar.
inline constexpr size_t kMaxDecks = 10;
// Plants one player owns: the largest bag, and as many again that arrived while it was
// full (the bag shows each past its size). Every one is a bag button.
inline constexpr size_t kMaxOwnedPlants = 2 * size_t{GameDefine::MAX_PLANT_BAG_SIZE};

// The records the owned-relic list expands into; a count below zero adds none.
inline int64_t RelicRecordCount(const std::vector<NetRelic>& relics) {
    int64_t total = 0;
    for (const NetRelic& relic : relics) total += relic.count > 0 ? relic.count : 0;
    return total;
}

// Why an answer that reports success must still be refused; empty when it may be applied.
std::string AnswerRefusal(const WWWPacketLoadUserRes& answer);
std::string AnswerRefusal(const WWWPacketScanRes& answer);
template <class T>
std::string AnswerRefusal(const T&) {
    return {};
}

// Cuts what passes a soft bound; what was cut, empty when nothing was.
std::string AnswerCut(WWWPacketLoadUserRes& answer);
std::string AnswerCut(WWWPacketLoadLeagueRes& answer);
std::string AnswerCut(WWWPacketScanRes& answer);
std::string AnswerCut(WWWPacketAdventureRes& answer);
std::string AnswerCut(WWWPacketHarvestRes& answer);
std::string AnswerCut(WWWPacketRankUpRes& answer);
std::string AnswerCut(WWWPacketRevolutionizeSeedRes& answer);
template <class T>
std::string AnswerCut(T&) {
    return {};
}

// The stored raider list and a raid report list held to kMaxRaidReports, the newest
// kept (they stand at the end); true when something was dropped.
template <class T>
bool KeepNewestRaids(std::vector<T>& raids) {
    if (raids.size() <= kMaxRaidReports) return false;
    raids.erase(raids.begin(), raids.end() - static_cast<std::ptrdiff_t>(kMaxRaidReports));
    return true;
}
