/*
 * Builds the zone lookups at load time and answers questions about zones from them. Load fills the
 * keyed index, the index-to-id map and the farm cave count from the same rows, and the queries
 * then read those rows in table order. Several results depend on that order: the next zone is the
 * following row, and the stage range stops at the first id past its end.
 */
#include "core/content/ZoneContents.h"

#include "core/DebugUtil.h"
#include "core/formulas/GameDefine.h"

namespace {
// Farm caves: the zone group BASE_BATTLE_HOLE, stage numbers 1 to 99.
constexpr int32_t kBattleHoleBase = GameDefine::BASE_BATTLE_HOLE * 100;

// Lobby bases have ids 901 to 990; 900 is outside.
bool IsLobbyBase(int32_t id) { return id > 900 && id <= 990; }
}  // namespace

bool ZoneContents::Load() {
    ConvertToDic(zones);
    // Both derived values are reset first, so a second Load does not add to the old map or count.
    // Rows with index -1 stay out of the map, and when two rows share an index the later one wins.
    zoneIds.clear();
    farmCaveNum = 0;
    for (const ZoneContent& row : zones) {
        // Indexes mostly rise: the hint makes each insert constant time.
        if (row.index != -1) zoneIds.insert_or_assign(zoneIds.end(), row.index, row.id);
        // With the base at 80100 this counts ids 80101 to 80199.
        if (row.id > kBattleHoleBase && row.id < kBattleHoleBase + 100) ++farmCaveNum;
    }
    DebugUtil::Log("Zone content loading completed");
    return true;
}

bool ZoneContents::Validate() const {
    for (const ZoneContent& row : zones) {
        if (row.id == 0) {
            DebugUtil::Assert(false, "zone row with id 0");
            return false;
        }
    }
    return true;
}

// Takes the row after zoneId in the table and returns its id if it is less than 1000 higher. From
// 1005, a next row of 1101 is accepted (difference 96), but 2005 gives -1 (difference 1000). An
// unknown zone or the last row also gives -1.
int32_t ZoneContents::GetForceNextZoneID(int32_t zoneId) const {
    int32_t index = GetIndex(zoneId);
    if (index < 0 || index + 1 >= static_cast<int32_t>(zones.size())) return -1;
    int32_t next = zones[static_cast<size_t>(index) + 1].id;
    // Compared in 64 bits: ids come from data and may sit near the limits.
    return static_cast<int64_t>(next) - zoneId < 1000 ? next : -1;
}

int32_t ZoneContents::GetSelectLobbyBase(const RandomRange& random) const {
    std::vector<int32_t> bases = GetAllLobbyBase();
    if (bases.empty() || !random) {
        DebugUtil::LogError("Reset LobbyBase: the zone table holds no lobby base");
        return -1;
    }
    int32_t pick = random(0, static_cast<int32_t>(bases.size()));
    // A draw outside the list falls back to the first base, so the index below stays in range.
    if (pick < 0 || pick >= static_cast<int32_t>(bases.size())) pick = 0;
    int32_t id = bases[static_cast<size_t>(pick)];
    DebugUtil::Log("Reset LobbyBase: " + std::to_string(id));
    return id;
}

std::vector<int32_t> ZoneContents::GetAllLobbyBase() const {
    std::vector<int32_t> ids;
    for (const ZoneContent& row : zones) {
        if (IsLobbyBase(row.id)) ids.push_back(row.id);
    }
    return ids;
}

void ZoneContents::Visit(const std::function<bool(const ZoneContent&)>& visitor) const {
    for (const ZoneContent& row : zones) {
        if (visitor(row)) return;
    }
}

// Collects ids from baseId up to, but not including, baseId + count: 80101 with count 3 covers
// 80101 to 80103. The break relies on rows sorted by rising id; an earlier larger id would hide
// the rest. The sum is 64-bit so it cannot overflow.
std::vector<int32_t> ZoneContents::LoadCurrentZoneStages(int32_t baseId, int32_t count) const {
    std::vector<int32_t> ids;
    int64_t end = static_cast<int64_t>(baseId) + count;
    for (const ZoneContent& row : zones) {
        if (row.id >= end) break;
        if (row.id >= baseId) ids.push_back(row.id);
    }
    return ids;
}

std::vector<int32_t> ZoneContents::GetLockElements(int32_t chapterId) const {
    std::vector<int32_t> digits;
    const ZoneContent* row = GetContent(chapterId);
    if (!row) return digits;
    // Digits come out lowest first: 305 gives 5, 0, 3. A tod of zero or less gives an empty list.
    for (int32_t tod = row->tod; tod > 0; tod /= 10) digits.push_back(tod % 10);
    return digits;
}

bool ZonePackContents::Load() { return LoadKeyed("Zone pack content loading completed"); }

bool MonPackContents::Load() { return LoadKeyed("mon pack content loading completed"); }
