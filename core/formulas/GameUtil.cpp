/*
 * Implements the level, card, rank and structure formulas, the packing of two numbers into one id,
 * and the short decimal text for display. MakeSeed fills the shared threshold and card tables
 * once, and the level and card functions only read them afterwards. Unit and user levels share the
 * same search and bar code and differ just in the table passed in. Results that could leave the
 * 32-bit range are in several places computed in 64 bits and then saturated.
 */
#include "core/formulas/GameUtil.h"

#include <cstdio>
#include <string>

#include "core/DebugUtil.h"
#include "core/formulas/ItemDefine.h"
#include "core/formulas/Rounding.h"
#include "core/formulas/StructDefine.h"

// Until MakeSeed runs the tables hold zeros: any positive exp would then count as level 50 and
// every bar would be empty.
std::array<int32_t, GameDefine::MAX_USER_LEVEL> GameUtil::levelCaps{};
std::array<int32_t, GameDefine::MAX_USER_LEVEL> GameUtil::userLevelCaps{};
std::array<int32_t, 5> GameUtil::cardExpSeeds{};
std::array<int32_t, 5> GameUtil::cardExpTicks{};

// Entry k is the total exp at which level k + 1 begins. For k = 1, b is 2 and cube is 6, so the
// unit threshold is 250 + 7.2, floored to 257, and the user threshold is 180. Entry 0 is 0 in both
// tables, which the searches below rely on.
void GameUtil::MakeSeed()
{
    for (int32_t k = 0; k < GameDefine::MAX_USER_LEVEL; ++k) {
        const int32_t b = k + 1;
        const int32_t cube = b * b * b - b;
        levelCaps[k] = Rounding::FloorToInt(static_cast<float>(250 * k) + 1.2f * static_cast<float>(cube));
        userLevelCaps[k] = 30 * cube;
    }
    cardExpSeeds = {150, 390, 630, 900, 1200};
    cardExpTicks = {7, 19, 31, 43, 55};
}

// The index of the first threshold above xp is the level, because entry i starts level i + 1. With
// unit thresholds 0, 257 and 528, an xp of 300 stops at index 2 and gives level 2; exactly 257 is
// already level 2. The thresholds must rise for this to hold.
int32_t GameUtil::CalLevelOn(const std::array<int32_t, GameDefine::MAX_USER_LEVEL>& caps, int32_t xp)
{
    if (xp <= 0) {
        return 1;
    }
    for (int32_t i = 0; i < GameDefine::MAX_USER_LEVEL; ++i) {
        if (xp < caps[i]) {
            return i;
        }
    }
    return GameDefine::MAX_USER_LEVEL;
}

int32_t GameUtil::CalLevel(int32_t xp)
{
    return CalLevelOn(levelCaps, xp);
}

int32_t GameUtil::CalUserLevel(int32_t xp)
{
    return CalLevelOn(userLevelCaps, xp);
}

std::array<int32_t, 2> GameUtil::GetBarInfoOn(const std::array<int32_t, GameDefine::MAX_USER_LEVEL>& caps,
                                              int32_t xp)
{
    // A negative exp would find the first threshold and read before the table: it
    // shows as an empty first level instead.
    if (xp < 0) {
        DebugUtil::LogErrorFormat("Level bar of a negative exp: {0}", xp);
        xp = 0;
    }
    // Starting at 1 keeps caps[i - 1] inside the table. For a unit xp of 300 the pair is 528 - 257
    // = 271 and 300 - 257 = 43.
    for (int32_t i = 1; i < GameDefine::MAX_USER_LEVEL; ++i) {
        if (caps[i] > xp) {
            const int64_t span = static_cast<int64_t>(caps[i]) - caps[i - 1];
            const int64_t into = static_cast<int64_t>(xp) - caps[i - 1];
            return {Rounding::SaturateToInt(span), Rounding::SaturateToInt(into)};
        }
    }
    return {0, 0};
}

std::array<int32_t, 2> GameUtil::GetLevelBarInfo(int32_t xp)
{
    return GetBarInfoOn(levelCaps, xp);
}

std::array<int32_t, 2> GameUtil::GetUserLevelBarInfo(int32_t xp)
{
    return GetBarInfoOn(userLevelCaps, xp);
}

// Caps exp at the threshold of level 10 * rank, using the MakeSeed formula with b = 10 * rank.
// Rank 1 gives 2250 + 1188 = 3438, the same as levelCaps[9], so a capped unit reads as level 10.
// The two formulas have to change together.
int32_t GameUtil::GetRankLimitedExp(int32_t xp, int8_t rank)
{
    const int32_t a = 10 * rank;
    const float cap = static_cast<float>(2500 * rank - 250) + 1.2f * static_cast<float>(a * a * a - a);
    const int32_t limit = Rounding::FloorToInt(cap);
    return xp < limit ? xp : limit;
}

int32_t GameUtil::MaxUnitLevel(int8_t rank)
{
    return 10 * rank;
}

int32_t GameUtil::CalCardExp(int8_t rank, int32_t lv)
{
    if (rank < 1 || rank > GameDefine::MAX_UNIT_RANK) {
        DebugUtil::LogErrorFormat("CalCardExp: rank {0} out of 1 to {1}", rank, GameDefine::MAX_UNIT_RANK);
        return 0;
    }
    // The first term adds up the maximum levels of all lower ranks, so steps continues across
    // ranks. Rank 2 at level 1 has 10 steps and yields 390 + 19 * 10 = 580.
    const int64_t steps = 5 * rank * (rank - 1) + static_cast<int64_t>(lv) - 1;
    return Rounding::SaturateToInt(cardExpSeeds[rank - 1] + cardExpTicks[rank - 1] * steps);
}

int32_t GameUtil::CalResourceCardExp(int8_t rank)
{
    return 1000 * rank;
}

float GameUtil::CalRankCorrecting(int8_t rank, bool isExt)
{
    if (rank == 0) {
        return -0.3f;
    }
    int32_t r = rank;
    // Without isExt, ranks above the maximum count as rank 5; with it the curve simply continues,
    // so rank 6 gives 4.0.
    if (!isExt) {
        r = Rounding::Clamp(r, 1, GameDefine::MAX_UNIT_RANK);
    }
    if (r < 2) {
        return 0.0f;
    }
    // Ranks 2 to 5 give 40, 100, 180 and 280 percent. The product of two consecutive numbers is
    // even, so halving it loses nothing.
    const int32_t percent = 60 * r + 20 * ((r - 2) * (r - 3) / 2) - 80;
    return static_cast<float>(percent) * 0.01f;
}

int32_t GameUtil::CalRankUpGoldPay(int8_t rank)
{
    return rank * (rank + 1) * 5000;
}

int32_t GameUtil::CalRankUpMagicStonePay(int8_t rank)
{
    return rank * (rank + 3);
}

// Each case tests for equality, so a level above the maximum does not count as maxed. The default
// case accepts only structures whose enum value is OilDrilling or higher, which makes the order of
// StructIndex matter.
bool GameUtil::CheckIsMaxUngrade(StructIndex index, int32_t lv)
{
    switch (index) {
    case StructIndex::None:
        DebugUtil::Assert(false, "CheckIsMaxUngrade: no structure");
        return false;
    case StructIndex::FarmOffice:
        return lv == StructDefine::MaxOfficeLevel;
    case StructIndex::FarmLab:
        return lv == StructDefine::MaxLabLevel;
    case StructIndex::Roulette:
    case StructIndex::MergeSeed:
    case StructIndex::PostBox:
    case StructIndex::NoticeBoard:
        return lv == 1;
    case StructIndex::GateEast:
        return lv == StructDefine::MaxCraftLevel;
    default:
        return static_cast<int32_t>(index) >= static_cast<int32_t>(StructIndex::OilDrilling) &&
               lv == StructDefine::MaxCraftLevel;
    }
}

int32_t GameUtil::CalNextFarmLevelForStructUpgrade(StructType type, int32_t lv)
{
    // Level 3 requires farm level 8, or 6 for oil drilling.
    const int64_t level = 2 * static_cast<int64_t>(lv) + (type == StructType::OilDrilling ? 0 : 2);
    return Rounding::SaturateToInt(level);
}

int32_t GameUtil::GetRelic(uint16_t id, int8_t lv)
{
    // The id fills the low 16 bits and the level the top byte: id 5 at level 2 becomes 0x02000005.
    // Going through uint8_t keeps a negative level inside its byte, and GetLvFromRelic restores
    // the sign.
    const uint32_t packed = static_cast<uint32_t>(id) | (static_cast<uint32_t>(static_cast<uint8_t>(lv)) << 24);
    return static_cast<int32_t>(packed);
}

uint16_t GameUtil::GetIdFromRelic(int32_t relic)
{
    return static_cast<uint16_t>(static_cast<uint32_t>(relic) & 0xFFFFu);
}

int8_t GameUtil::GetLvFromRelic(int32_t relic)
{
    return static_cast<int8_t>(static_cast<uint8_t>(static_cast<uint32_t>(relic) >> 24));
}

int32_t GameUtil::GetGimmickId(int32_t gIndex, int32_t checkIndex)
{
    // gIndex must fit in 24 bits and checkIndex in 8; higher bits of gIndex would mix into the
    // check index. 10 and 1 give 16777226. Unlike a relic level, the check index is read back
    // unsigned, from 0 to 255.
    const uint32_t packed = static_cast<uint32_t>(gIndex) | (static_cast<uint32_t>(checkIndex) << 24);
    return static_cast<int32_t>(packed);
}

int32_t GameUtil::GetGIndexFromGimmickId(int32_t gimmickId)
{
    return static_cast<int32_t>(static_cast<uint32_t>(gimmickId) & 0xFFFFFFu);
}

int32_t GameUtil::GetCheckIndexFromGimmickId(int32_t gimmickId)
{
    return static_cast<int32_t>(static_cast<uint32_t>(gimmickId) >> 24);
}

int8_t GameUtil::GetElementIndexFromSeedItem(int32_t seed)
{
    // Subtracting in 64 bits lets the range test see the true difference before it is narrowed to
    // 8 bits.
    const int64_t index = static_cast<int64_t>(seed) - ItemDefine::SEED_BASE;
    if (index < INT8_MIN || index > INT8_MAX) {
        DebugUtil::LogErrorFormat("Seed item {0} has no element index", seed);
        return -1;
    }
    return static_cast<int8_t>(index);
}

bool GameUtil::CheckIsSealedSeedItem(int32_t item)
{
    return item >= 91 && item <= 96;
}

int32_t GameUtil::GetBattleItemIndex(int32_t item)
{
    // The last decimal digit, counted from one, becomes a zero-based index: 43 gives 2, while 40
    // gives -1.
    return item % 10 - 1;
}

int32_t GameUtil::GetElementItemIndex(int32_t item)
{
    return Rounding::SaturateToInt(static_cast<int64_t>(item) - 74);
}

std::string GameUtil::GetN2(float a)
{
    return std::to_string(Rounding::TruncateToInt(a * 100.0f));
}

namespace {

// A float shown through a custom pattern goes through seven significant digits
// first, and the pattern then rounds those digits half away from zero; printing
// the binary value straight to two decimals differs (1.005 gives "1.01", 0.125
// gives ".13").
struct DecimalDigits {
    std::string digits; // significant digits, no trailing zeros; empty for zero
    int scale = 0;      // value = 0.digits times 10 to the scale
    bool negative = false;
};

// Splits a finite value into digits and scale: 123.45 prints as 1.234500e+02 and becomes "12345"
// with scale 3. NaN and infinity have no exponent to parse, so GetN2String handles them before
// calling this.
DecimalDigits ToSevenDigits(float value)
{
    DecimalDigits number;
    number.negative = value < 0.0f;
    char text[32];
    std::snprintf(text, sizeof(text), "%.6e", static_cast<double>(value < 0.0f ? -value : value));
    const std::string formatted(text);
    const size_t e = formatted.find('e');
    number.digits = formatted.substr(0, 1) + formatted.substr(2, e - 2);
    number.scale = std::stoi(formatted.substr(e + 1)) + 1;
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.scale = 0;
    }
    return number;
}

void RoundToDecimals(DecimalDigits& number, int decimals)
{
    // Position of the first digit to drop. For 1.005 the digits are "1005" with scale 1, so pos is
    // 3 and its 5 rounds the rest up to "101".
    const int pos = number.scale + decimals;
    std::string& d = number.digits;
    // A negative pos means even the first digit lies beyond the rounding place, so the value
    // becomes zero. A pos past the end leaves nothing to round.
    if (pos < 0 || static_cast<size_t>(pos) >= d.size()) {
        if (pos < 0) {
            d.clear();
        }
    } else {
        const bool up = d[pos] >= '5';
        d.resize(pos);
        if (up) {
            int i = pos;
            // Carries through trailing nines. For 9.996 all three kept digits are nines, so the
            // number turns into "1" with scale 2, which is 10.
            while (i > 0 && d[i - 1] == '9') {
                --i;
            }
            d.resize(i);
            if (i > 0) {
                ++d[i - 1];
            } else {
                d = "1";
                ++number.scale;
            }
        }
    }
    while (!d.empty() && d.back() == '0') {
        d.pop_back();
    }
    // Clearing the sign stops a tiny negative such as -0.001 from printing a lone minus.
    if (d.empty()) {
        number.scale = 0;
        number.negative = false;
    }
}

} // namespace

std::string GameUtil::GetN2String(float a)
{
    if (a != a) {
        return "NaN";
    }
    // The literal is the largest finite float, so only the infinities pass this test.
    if (a > 3.4028235e38f || a < -3.4028235e38f) {
        return a > 0.0f ? "Infinity" : "-Infinity";
    }
    DecimalDigits number = ToSevenDigits(a);
    RoundToDecimals(number, 2);
    std::string text = number.negative ? "-" : "";
    const std::string& d = number.digits;
    // Pads whole numbers whose trailing zeros were stripped: "12" with scale 4 prints as 1200.
    for (int i = 0; i < number.scale; ++i) {
        text += i < static_cast<int>(d.size()) ? d[i] : '0';
    }
    std::string fraction;
    // A negative scale yields the zeros after the point: 0.05 is "5" with scale -1 and prints as
    // ".05".
    for (int i = number.scale; i < static_cast<int>(d.size()); ++i) {
        fraction += i < 0 ? '0' : d[i];
    }
    if (!fraction.empty()) {
        text += "." + fraction;
    }
    return text;
}
