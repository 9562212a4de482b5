// The zone manager's drop caps, reward lines and stage records.
#include <algorithm>
#include <numeric>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/content/ContentsManager.h"
#include "core/content/ZoneContents.h"
#include "core/formulas/GameUtil.h"
#include "core/formulas/Rounding.h"
#include "engine/loop/Random.h"
#include "player/DataManager.h"
#include "player/EarnItem.h"
#include "player/ItemDataManager.h"
#include "player/UserDataManager.h"
#include "screens/ScanPannel.h"
#include "stage/GameManager.h"
#include "stage/ItemManager.h"
#include "stage/ZoneManager.h"
#include "ui/UIManager.h"

namespace {

// The two box ids are used both as entries of dropBoxs and as the ids of reward lines, so a box
// can be rolled, counted and shown under one number.
constexpr int32_t kGemBox = 84;
constexpr int32_t kTimeStoneBox = 113;
constexpr int32_t kLeaguePoints = 114;

ZonePlayType CurrentPlayType() {
    const ::DataManager* data = GameInstance::DataManager();
    return data ? data->CurrentPlayType() : ZonePlayType::None;
}

// Amounts of zero or less make no line, so callers can pass every earning without a test.
void AddLine(std::vector<StageRewardParams>& lines, int32_t id, int32_t num) {
    if (num > 0) lines.push_back({RewardType::Token, 0, 0, id, num, 0});
}

}  // namespace

// Rolls the caps that SplitStageDrop later shares out among the enemies. Zone and star are stored
// before anything can return, because ResetZoneDropCap repeats the roll from them.
void ZoneManager::MakeZoneDropCap(int32_t zid, int32_t star, const std::vector<int32_t>* tutoCap) {
    curDropZone = zid;
    // Clamped before the narrowing cast, so a large star count cannot wrap round to a negative
    // one.
    curZoneStar = static_cast<int8_t>(Rounding::Clamp(star, INT8_MIN, INT8_MAX));
    dropBoxs.clear();
    const ZoneContents* zones = ContentsManager::Zones();
    const ZoneContent* zone = zones ? zones->GetContent(zid) : nullptr;
    if (!zone) {
        // No row, no drops: the battle still runs.
        dropExpCap = dropChipCap = dropElCap = 0;
        return;
    }
    // A coverRank of 2 gives 1.4, so chips and elements are each scaled by their own random factor
    // from 1 to 1.4. The experience cap takes no such factor.
    const float m = 1.0f + 0.2f * static_cast<float>(zone->coverRank);
    const float c = engine::Random::Range(1.0f, m);
    const float e = engine::Random::Range(1.0f, m);
    dropExpCap = GameUtil::CalAdventureExpCap(zone->coverage, zone->coverRank);
    // Rounded up: a base cap of 7 with a factor of 1.2 gives 8.4 and so 9.
    dropElCap = Rounding::CeilToInt(e * static_cast<float>(GameUtil::CalDropElementCap()));
    dropChipCap = Rounding::CeilToInt(c * static_cast<float>(GameUtil::CalDropMagicChipCap()));
    // The tutorial reads only entry 1, the experience cap. It drops no chips and returns before
    // the box rolls, while the element cap rolled above stays.
    if (tutoCap) {
        if (tutoCap->size() < 2) {
            DebugUtil::LogError("MakeZoneDropCap: tutorial caps need two entries, got " +
                                std::to_string(tutoCap->size()));
            dropExpCap = 0;
        } else {
            dropExpCap = (*tutoCap)[1];
        }
        dropChipCap = 0;
        return;
    }
    // Seven tries at 700 in 10000 average about half a gem box per battle; three tries at 100
    // average 0.03 time stone boxes.
    CalBoxDrop(kGemBox, 7, 700, dropBoxs);
    CalBoxDrop(kTimeStoneBox, 3, 100, dropBoxs);
}

// Passes no tutorial caps, so a reset after a tutorial battle goes back to the ordinary roll. The
// earnings collected so far are cleared as well.
void ZoneManager::ResetZoneDropCap() {
    if (::ItemDataManager* items = GameInstance::ItemDataManager()) items->ResetEarnRewards();
    MakeZoneDropCap(curDropZone, curZoneStar, nullptr);
}

// Each hit appends one more copy of the id, so the number of copies is the number of boxes. The
// container is not cleared, which lets two kinds of box share it.
void ZoneManager::CalBoxDrop(int32_t tid, int32_t tryNum, int32_t rate, std::vector<int32_t>& container) {
    for (int32_t i = 0; i < tryNum; ++i) {
        if (engine::Random::Range(0, 10000) < rate) container.push_back(tid);
    }
}

// Takes the place of the local roll when online, then splits the new caps over dropNum enemies at
// once.
void ZoneManager::Server_MakeZoneDropCap(int32_t dropChip, int32_t dropEl, int32_t dropExp, int32_t dropGem,
                                         int32_t /*dropGold*/, int32_t dropStone) {
    if (GameInstance::IsOffline()) {
        DebugUtil::LogError("Server_MakeZoneDropCap: the offline mode makes its own caps");
        return;
    }
    dropChipCap = dropChip;
    dropElCap = dropEl;
    dropExpCap = dropExp;
    // Negative counts become 0 before the cast, as size_t would turn them into huge sizes. assign
    // also throws out the old boxes of both kinds.
    dropBoxs.assign(static_cast<size_t>(std::max(dropGem, 0)), kGemBox);
    dropBoxs.insert(dropBoxs.end(), static_cast<size_t>(std::max(dropStone, 0)), kTimeStoneBox);
    LoadCurrentStageDrop(dropNum);
}

// Gives one row per enemy, laid out as 0, experience, chips, elements and then any boxes. The last
// row takes what the division leaves and all the boxes: an experience cap of 100 over 3 enemies
// gives 33, 33 and 34, so the rows add up to the cap.
std::vector<std::vector<int32_t>> ZoneManager::SplitStageDrop(int32_t num) const {
    std::vector<std::vector<int32_t>> drops;
    if (num <= 0) return drops;
    const int32_t exp = dropExpCap / num;
    const int32_t chip = dropChipCap / num;
    const int32_t el = dropElCap / num;
    drops.assign(static_cast<size_t>(num - 1), {0, exp, chip, el});
    // 64-bit: a share times the enemy count stays below the cap, but be safe on bad data.
    const int64_t handed = static_cast<int64_t>(num) - 1;
    std::vector<int32_t> last{0, static_cast<int32_t>(dropExpCap - handed * exp),
                              static_cast<int32_t>(dropChipCap - handed * chip),
                              static_cast<int32_t>(dropElCap - handed * el)};
    last.insert(last.end(), dropBoxs.begin(), dropBoxs.end());
    drops.push_back(std::move(last));
    return drops;
}

void ZoneManager::LoadCurrentStageDrop(int32_t num) {
    // A zone with no counted enemy drops nothing rather than dividing by zero.
    if (num <= 0) {
        DebugUtil::LogWarning("LoadCurrentStageDrop: no enemy to carry the drops of zone " +
                              std::to_string(curDropZone));
        return;
    }
    ItemManager* items = ItemManager::instance.Get();
    if (!items) {
        DebugUtil::LogError("LoadCurrentStageDrop: no drop manager in the scene");
        return;
    }
    items->SetCurrentStageDrop(SplitStageDrop(num), {});
}

// Appends ten values per pack in one flat run, so two packs give twenty values with no separator
// between them.
void ZoneManager::LoadMonDropFromCSV(std::vector<int32_t>& items) const {
    const GameManager* world = GameManager::instance.Get();
    if (!world) return;
    for (int32_t pack : world->GetPackIds()) {
        items.insert(items.end(), {0, pack, 43, 10000, 42, 3000, 41, 1000, 71, 5000});
    }
}

// Appends to the lines already in the list. The first-clear step has to stay last, because it
// searches the lines added before it.
void ZoneManager::ApplyRewardParam(std::vector<StageRewardParams>& sParam) const {
    const ::ItemDataManager* itemData = GameInstance::ItemDataManager();
    const EarnItem earn = itemData ? itemData->GetEarnRewards() : EarnItem{};
    if (CurrentPlayType() == ZonePlayType::PlotStorm) {
        const ScanPannel* scan = UIManager::instance ? UIManager::instance->scanManager.Get() : nullptr;
        // Pushed directly and not through AddLine, so the points line appears even when it is
        // zero.
        sParam.push_back({RewardType::Token, 0, 0, kLeaguePoints, scan ? scan->winPoint : 0, 0});
    }
    AddLine(sParam, 43, earn.gold);
    AddLine(sParam, 71, earn.exp);
    AddLine(sParam, kGemBox, earn.gem);
    AddLine(sParam, 86, earn.mStone);
    AddLine(sParam, 101, earn.mChip);
    AddLine(sParam, 74, earn.element);
    AddLine(sParam, 93, earn.seed);
    AddLine(sParam, 96, earn.rndSeed);
    AddLine(sParam, kTimeStoneBox, earn.tStone);
    // Each plant gets a line of its own with an amount of 1; duplicates are not merged.
    for (int32_t plant : earn.plants) sParam.push_back({RewardType::Unit, 0, 0, plant, 1, 0});
    if (earn.avatar > 0) sParam.push_back({RewardType::Unit, 0, 0, earn.avatar, 1, 0});
    if (isFirstClear && CurrentPlayType() == ZonePlayType::Adventure) AddFirstClearLine(sParam);
}

// Splits the first-clear reward off the matching line, so the total stays the same: 5 earned with
// a clearNum of 3 becomes a line of 2 and a marked line of 3. A unit line is only marked in place.
// If no line carries the reward's id, nothing is added.
void ZoneManager::AddFirstClearLine(std::vector<StageRewardParams>& lines) const {
    const ZonePackContents* packs = ContentsManager::ZonePacks();
    const ZonePackContent* pack = packs && packs->Contain(curZoneID) ? packs->GetContent(curZoneID) : nullptr;
    if (!pack) return;
    auto found = std::find_if(lines.begin(), lines.end(),
                              [&](const StageRewardParams& line) { return line.bonusId == pack->clearReward; });
    if (found == lines.end()) return;
    if (found->rewardType == RewardType::Unit) {
        found->tagStep = 2;
        return;
    }
    found->bonusNum -= pack->clearNum;
    const bool spent = found->bonusNum < 1;
    // The erase comes before the push_back, which may move the vector's storage and leave found
    // dangling.
    if (spent) lines.erase(found);
    lines.push_back({RewardType::Token, 0, 0, pack->clearReward, pack->clearNum, 2});
}

// Pays out the full caps as if every drop had been picked up. The earnings go to the item manager
// first because ApplyRewardParam reads them from there, and the reset comes last because it clears
// them and rolls new caps.
void ZoneManager::LoadBattlePassRewards(std::vector<StageRewardParams>& sParamList) {
    EarnItem earn;
    earn.exp = dropExpCap;
    earn.mChip = dropChipCap;
    if (dropElCap > 0) earn.element = dropElCap;
    for (int32_t box : dropBoxs) {
        if (box == kGemBox) ++earn.gem;
        if (box == kTimeStoneBox) ++earn.tStone;
    }
    if (::ItemDataManager* items = GameInstance::ItemDataManager()) items->UpdateEarnRewards(earn);
    ApplyRewardParam(sParamList);
    ResetZoneDropCap();
}

// Raises isFirstClear only for a three-star result in a zone not yet cleared. ApplyRewardParam
// reads the flag, so this has to run before the reward lines are built.
void ZoneManager::UpdateAdventureStageData() {
    isFirstClear = false;
    const GameManager* world = GameManager::instance.Get();
    const ::UserDataManager* user = GameInstance::UserDataManager();
    // The cleared state is tested before ClearZone below records the clear; afterwards the first
    // clear could no longer be told from a repeat.
    if (!world || !user || world->GetClearStar() != 3 || user->IsClearedZone(curZoneID)) return;
    // Offline the player file takes the clear before the settings store does: a kill in
    // between leaves a clear the next start reads back from the file.
    SetClearStarNum(3);
    if (::DataManager* data = GameInstance::DataManager()) data->ClearZone(curZoneID);
    isFirstClear = true;
}

void ZoneManager::SetClearStarNum(int8_t num) const {
    if (::UserDataManager* user = GameInstance::UserDataManager()) user->SetZoneClearStarNum(curZoneID, num);
}

// A coverage of 10 with a numAmp of 5 gives 10 + 2 and the text <12~14>. Both ends are clamped on
// their own, so 49 gives <49~50>.
std::string ZoneManager::StageCoverText(const ZoneContent& zone) {
    const int32_t a = zone.coverage + zone.numAmp / 2;
    return "<" + std::to_string(std::clamp(a, 1, 50)) + "~" + std::to_string(std::clamp(a + 2, 1, 50)) + ">";
}

// Shuffles 1 to 10 and uses the first five numbers, so no two records share a chapter. An x of 3
// gives chapter 603 and zones counted from 60301, which keeps zoneId / 100 equal to the chapter.
const std::array<DefenseZoneData, 5>& ZoneManager::MakeCurrentDefenseDatas() {
    std::vector<int32_t> numbers(10);
    std::iota(numbers.begin(), numbers.end(), 1);
    CommonUtil::ShuffleArray(numbers);
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t x = numbers[static_cast<size_t>(k)];
        DefenseZoneData& rec = curDefDatas[static_cast<size_t>(k)];
        rec.chapterId = 600 + x;
        rec.zoneId = 60001 + 100 * x + engine::Random::Range(0, 16);
        rec.rank = static_cast<int8_t>(k + 1);
        rec.level = 1;
        // The records get harder in order: the first has 3 towers, 30 seconds and a length of 3,
        // the fifth 7 towers, 22 seconds and a length of 11.
        rec.towerNum = k + 3;
        rec.waveSec = 30 - 2 * k;
        rec.entrance = engine::Random::Range(0, 16);
        rec.length = 3 + 2 * k;
    }
    return curDefDatas;
}

// The reference points into curDefDatas, so the next MakeCurrentDefenseDatas changes what it
// shows. Copy the record to keep it.
const DefenseZoneData& ZoneManager::GetCurrentDefenseData() const {
    // The index comes from a caller: fall back to the first record when it is out of range.
    if (curDefIdx < 0 || curDefIdx >= static_cast<int32_t>(curDefDatas.size())) {
        DebugUtil::LogError("GetCurrentDefenseData: no defense record " + std::to_string(curDefIdx));
        return curDefDatas[0];
    }
    return curDefDatas[static_cast<size_t>(curDefIdx)];
}

void ZoneManager::SetAllShuffleStage(int32_t sNum, int32_t aNum) {
    const int32_t a = sNum > 0 ? engine::Random::Range(0, sNum) : 0;
    std::vector<int32_t> taken;
    // Asks for a single entry, so the two parallel lists get one element each: step 1 and the pick
    // a. With aNum at 0 or less both end up empty.
    if (aNum > 0) GetShuffleArray(taken, aNum, 1);
    stageSteps.clear();
    stageSelects.clear();
    for (size_t i = 0; i < taken.size(); ++i) {
        stageSteps.push_back(i == 0 ? 1 : 2);
        stageSelects.push_back(i == 0 ? a : taken[i - 1]);
    }
    useBonus = false;
}

// Appends up to length different numbers from 0 to sum - 1 without clearing the list. A length
// above sum gives all of them, and negative arguments count as 0.
void ZoneManager::GetShuffleArray(std::vector<int32_t>& list, int32_t sum, int32_t length) {
    std::vector<int32_t> numbers(static_cast<size_t>(std::max(sum, 0)));
    std::iota(numbers.begin(), numbers.end(), 0);
    CommonUtil::ShuffleArray(numbers);
    const size_t n = std::min(numbers.size(), static_cast<size_t>(std::max(length, 0)));
    list.insert(list.end(), numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(n));
}

// Spreads cap over the steps in rising shares, with the size of the vector as the number of
// shares. A cap of 100 over 4 steps has q = 25 and offsets of -12, -6 and 0, which gives 13, 19
// and 25.
void ZoneManager::CalSpreadDrop(std::vector<int32_t>& steps, int32_t cap) {
    const int32_t n = static_cast<int32_t>(steps.size());
    if (n == 0) return;
    const int32_t q = cap / n;
    int64_t sum = 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const float half = static_cast<float>(q) / 2.0f;
        const float t = static_cast<float>(i) / static_cast<float>(n);
        steps[static_cast<size_t>(i)] = q + static_cast<int32_t>(-half + (half - -half) * t);
        sum += steps[static_cast<size_t>(i)];
    }
    // The last step takes the rest, 43 in that example, so rounding never changes the total.
    steps[static_cast<size_t>(n - 1)] = static_cast<int32_t>(cap - sum);
}
