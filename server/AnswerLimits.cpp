/*
 * Measures decoded answers against the limits of AnswerLimits.h. The AnswerRefusal overloads read
 * an answer and return the reason it cannot be used; the AnswerCut overloads shorten it in place
 * and return what was cut. In both, an empty string means nothing to report. Each cut gathers its
 * notes in a local Cuts and ends with Done(), which hands them back as one text. An answer type
 * without an overload falls to the header's templates, which return an empty string.
 */
#include "server/AnswerLimits.h"

#include <algorithm>

#include "core/formulas/GameDefine.h"
#include "server/AccountPackets.h"
#include "server/BattlePackets.h"
#include "server/GardenPackets.h"

namespace {

// The notes of one answer's cuts, joined into its one warning line.
class Cuts {
public:
    void Add(const std::string& note) { text += (text.empty() ? "" : "; ") + note; }
    template <class T>
    void List(std::vector<T>& list, size_t bound, const char* what) {
        if (list.size() <= bound) return;
        Add(std::to_string(list.size()) + " " + what + " cut to " + std::to_string(bound));
        list.resize(bound);
    }
    // A buff text past its skills keeps its first pairs.
    void Buff(std::string& buff) {
        // Two characters per skill make the limit 20: a text of 26 loses its last 6 and counts
        // once, one of 20 stays.
        if (buff.size() <= 2 * kMaxBuffSkills) return;
        ++buffs;
        buff.resize(2 * kMaxBuffSkills);
    }
    template <class T>
    void Buffs(std::vector<T>& units) {
        for (T& unit : units) Buff(unit.buff);
    }
    // Call it once, as the last step: it adds the buff count as a single note, however many units
    // were cut, and moves the text out.
    std::string Done() {
        if (buffs > 0) {
            Add(std::to_string(buffs) + (buffs == 1 ? " buff text" : " buff texts") + " cut to " +
                std::to_string(kMaxBuffSkills) + " skills");
        }
        return std::move(text);
    }

private:
    std::string text;
    size_t buffs = 0;
};

std::string Over(size_t count, const char* what, size_t bound) {
    return std::to_string(count) + " " + what + ", more than " + std::to_string(bound);
}

}  // namespace

// Plants are not cut: the decks and the garden name them by id.
std::string AnswerRefusal(const WWWPacketLoadUserRes& answer) {
    if (answer.plants.size() > kMaxOwnedPlants) return Over(answer.plants.size(), "plants", kMaxOwnedPlants);
    // Summed from the counts before anything is expanded: three relics of 32,767 make 98,301 and
    // pass, four make 131,068 and are refused.
    int64_t relics = RelicRecordCount(answer.relics);
    if (relics <= kMaxRelicRecords) return {};
    return Over(static_cast<size_t>(relics), "relic records", static_cast<size_t>(kMaxRelicRecords));
}

// A garden of more cells than the board has is not a garden: no raid on it can start.
std::string AnswerRefusal(const WWWPacketScanRes& answer) {
    // Refused instead of cut, since `grids` names `units` by position and a shortened unit list
    // could leave entries pointing past its end.
    if (answer.grids.size() > kMaxBoardCells) return Over(answer.grids.size(), "grid entries", kMaxBoardCells);
    if (answer.units.size() > kMaxBoardCells) return Over(answer.units.size(), "defenders", kMaxBoardCells);
    return {};
}

std::string AnswerCut(WWWPacketLoadUserRes& answer) {
    Cuts cuts;
    constexpr int16_t bagCap = GameDefine::MAX_PLANT_BAG_SIZE;
    if (answer.player.bagSize > bagCap) {
        cuts.Add("bag size " + std::to_string(answer.player.bagSize) + " cut to " + std::to_string(bagCap));
        answer.player.bagSize = bagCap;
    }
    // A deck index past the bar has no page; the rest are cut to the bar's count.
    const size_t decks = answer.decks.size();
    std::erase_if(answer.decks, [](const NetDeck& deck) { return deck.idx >= kMaxDecks; });
    // Needed when indices repeat: fifteen decks all with idx 3 pass the erase and are cut to 10
    // here.
    if (answer.decks.size() > kMaxDecks) answer.decks.resize(kMaxDecks);
    if (answer.decks.size() < decks) {
        cuts.Add(std::to_string(decks) + " decks cut to " + std::to_string(answer.decks.size()));
    }
    cuts.Buffs(answer.plants);
    cuts.Buffs(answer.avatars);
    return cuts.Done();
}

std::string AnswerCut(WWWPacketLoadLeagueRes& answer) {
    Cuts cuts;
    cuts.List(answer.battles, kMaxRaidReports, "raid reports");
    return cuts.Done();
}

std::string AnswerCut(WWWPacketHarvestRes& answer) {
    Cuts cuts;
    cuts.List(answer.battles, kMaxRaidReports, "raid reports");
    return cuts.Done();
}

std::string AnswerCut(WWWPacketScanRes& answer) {
    Cuts cuts;
    // Cut before the buffs, so dropped avatars do not add to the buff count.
    cuts.List(answer.avatars, kMaxRaidAvatars, "avatars");
    cuts.Buffs(answer.units);
    cuts.Buffs(answer.avatars);
    return cuts.Done();
}

std::string AnswerCut(WWWPacketAdventureRes& answer) {
    Cuts cuts;
    const int32_t gem = std::clamp(answer.dropGem, 0, kMaxDropBoxes);
    // Gems are served first and time stones get the rest: 70 and 50 become 70 and 30. As gem is at
    // most kMaxDropBoxes, the upper bound cannot fall below 0, which std::clamp requires.
    const int32_t stone = std::clamp(answer.dropTStone, 0, kMaxDropBoxes - gem);
    if (gem != answer.dropGem || stone != answer.dropTStone) {
        cuts.Add("drop boxes " + std::to_string(answer.dropGem) + " gem and " + std::to_string(answer.dropTStone) +
                 " time stone cut to " + std::to_string(gem) + " and " + std::to_string(stone));
        answer.dropGem = gem;
        answer.dropTStone = stone;
    }
    return cuts.Done();
}

std::string AnswerCut(WWWPacketRankUpRes& answer) {
    Cuts cuts;
    cuts.Buff(answer.buff);
    return cuts.Done();
}

std::string AnswerCut(WWWPacketRevolutionizeSeedRes& answer) {
    Cuts cuts;
    cuts.Buff(answer.buff);
    return cuts.Done();
}
