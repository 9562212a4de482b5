/*
 * Completes the monster rows after parsing and holds the number rules shared with other tables.
 * Load splits the packed speed and resolves numeric attack names before the id map is built.
 */
#include "core/content/MonsterContents.h"

#include <charconv>

#include "core/DebugUtil.h"

namespace ContentRules {

// The output can change even on failure: "12a" stores 12 and returns false.
bool ParseInt32(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;  // the original parser took a leading sign
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// Name "3" becomes "skill_meele" with kind 3.
void ApplyMeeleName(std::string& prefab, int32_t& meeleType) {
    int32_t kind = 0;
    if (!ParseInt32(prefab, kind)) return;
    prefab = "skill_meele";
    meeleType = kind;
}

int32_t MoveVar(int32_t speedV) {
    // A speed of 15200 leaves 5200 here, giving 3900; AspdVar takes the 1 in front.
    float move = static_cast<float>(speedV % 10000) * 0.75f;
    return static_cast<int32_t>(move);
}

int32_t AspdVar(int32_t speedV) { return speedV / 10000; }

}  // namespace ContentRules

bool MonsterContents::Load() {
    for (MonsterContent& row : monsters) {
        ContentRules::ApplyMeeleName(row.sPrefab, row.meeleType);
        row.aspdVar = ContentRules::AspdVar(row.speedV);
        row.moveVar = ContentRules::MoveVar(row.speedV);
    }
    ConvertToDic(monsters);
    DebugUtil::Log("Monster content loading completed");
    return true;
}
