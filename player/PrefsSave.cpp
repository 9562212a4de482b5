/*
 * Packs booleans, 64-bit values and arrays into the ints and texts that the settings store can
 * hold, and unpacks them again. The SaveKey overloads turn the key into its name and pass it on,
 * so both kinds of key share one stored form. Arrays pass through a byte block and then Base64 on
 * the way in, and through the reverse on the way out, with each stage able to reject the data and
 * fall back to the caller's default. The last three functions serve the header's record templates:
 * they escape, split and report.
 */
#include "player/PrefsSave.h"

#include <array>

#include "core/DebugUtil.h"
#include "engine/prefs/Prefs.h"
#include "player/Base64.h"

namespace {

// First byte of each packed block. Unpacking compares it, so an int array stored under a key is
// refused when read as a bool array, and the reverse.
constexpr uint8_t kIntArrayType = 1;
constexpr uint8_t kBoolArrayType = 2;

// Indexed by the SaveKey value, so the order must match the enum: LAST_CLEAR_ZONE is 7 and picks
// the eighth name. A changed or shifted name would make existing settings unreachable, and
// JsonSave builds its file names from these too.
constexpr std::array<std::string_view, 20> kSaveKeyNames = {
    "debug_mode",      "feed_back_user_lv",   "feed_back_last_chapter", "feed_back_avatar_ids",
    "feed_back_avatar_lvs", "feed_back_plant_ids", "feed_back_plant_lvs", "last_clear_zone",
    "revenge",         "downplant",           "user_data",              "reset",
    "report_data",     "supporter_data",      "boid",                   "farm_cave",
    "account",         "password",            "nick_tag",               "mailaddress",
};

// Shifting the value rather than copying its memory gives the same bytes on every machine: 258
// (0x0102) is appended as 2, 1, 0, 0.
void AppendLittleEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// Does no bounds check: the caller must ensure that four bytes exist from `at`. Each byte is
// widened before the shift so that the top one lands in bits 24 to 31 of an unsigned value.
uint32_t ReadLittleEndian(std::span<const uint8_t> bytes, size_t at)
{
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return value;
}

std::string LowKey(std::string_view key) { return std::string(key) + "_lowBits"; }
std::string HighKey(std::string_view key) { return std::string(key) + "_highBits"; }

// The stored text of an array key decoded to its byte block; none when absent, and
// none with an error line when it is not Base64.
std::optional<std::vector<uint8_t>> StoredBlock(std::string_view key)
{
    if (!engine::Prefs::HasKey(key)) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = Base64Decode(engine::Prefs::GetString(key));
    if (!bytes) DebugUtil::LogErrorFormat("PrefsSave: {0} is not Base64; read as absent", key);
    return bytes;
}

// A zero or negative size gives an empty vector; without the test, a negative one would convert to
// a huge size_t.
template <class T>
std::vector<T> Filled(T value, int32_t size)
{
    return std::vector<T>(size > 0 ? static_cast<size_t>(size) : 0, value);
}

}  // namespace

std::string PrefsSave::GetSaveKeyString(SaveKey key)
{
    // A negative key becomes a very large index here, so the single comparison below rejects
    // values on both sides of the table.
    auto index = static_cast<size_t>(key);
    if (index >= kSaveKeyNames.size()) {
        DebugUtil::LogErrorFormat("PrefsSave: no name for key {0}", static_cast<int32_t>(key));
        return "";
    }
    return std::string(kSaveKeyNames[index]);
}

void PrefsSave::SetInt(SaveKey key, int32_t val) { engine::Prefs::SetInt(GetSaveKeyString(key), val); }
int32_t PrefsSave::GetInt(SaveKey key) { return GetInt(key, 0); }
int32_t PrefsSave::GetInt(SaveKey key, int32_t defaultVal)
{
    return engine::Prefs::GetInt(GetSaveKeyString(key), defaultVal);
}
void PrefsSave::SetString(SaveKey key, std::string_view val) { engine::Prefs::SetString(GetSaveKeyString(key), val); }
std::string PrefsSave::GetString(SaveKey key) { return engine::Prefs::GetString(GetSaveKeyString(key)); }
void PrefsSave::SetBool(SaveKey key, bool val) { SetBool(GetSaveKeyString(key), val); }
bool PrefsSave::GetBool(SaveKey key, bool defaultVal) { return GetBool(GetSaveKeyString(key), defaultVal); }
void PrefsSave::SetLong(SaveKey key, int64_t val) { SetLong(GetSaveKeyString(key), val); }
int64_t PrefsSave::GetLong(SaveKey key) { return GetLong(GetSaveKeyString(key)); }
void PrefsSave::SetIntArray(SaveKey key, std::span<const int32_t> val) { SetIntArray(GetSaveKeyString(key), val); }
std::vector<int32_t> PrefsSave::GetIntArray(SaveKey key) { return GetIntArray(GetSaveKeyString(key)); }
bool PrefsSave::HasKey(SaveKey key) { return engine::Prefs::HasKey(GetSaveKeyString(key)); }
void PrefsSave::DeleteKey(SaveKey key) { engine::Prefs::DeleteKey(GetSaveKeyString(key)); }

void PrefsSave::SetBool(std::string_view key, bool value) { engine::Prefs::SetInt(key, value ? 1 : 0); }

bool PrefsSave::GetBool(std::string_view key, bool defaultValue)
{
    // Only a stored 1 is true. Any other stored int, such as 2, reads as false even when the
    // default is true.
    return engine::Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PrefsSave::SetLong(std::string_view key, int64_t value)
{
    // Split as unsigned so that both halves are plain bit patterns: -2 is stored as low -2 and
    // high -1.
    auto bits = static_cast<uint64_t>(value);
    engine::Prefs::SetInt(LowKey(key), static_cast<int32_t>(static_cast<uint32_t>(bits)));
    engine::Prefs::SetInt(HighKey(key), static_cast<int32_t>(static_cast<uint32_t>(bits >> 32)));
}

int64_t PrefsSave::GetLong(std::string_view key, int64_t defaultValue)
{
    std::string low = LowKey(key), high = HighKey(key);
    // The default applies only when both halves are absent; one present half is enough to go on
    // and combine them.
    if (!engine::Prefs::HasKey(low) && !engine::Prefs::HasKey(high)) return defaultValue;
    // Going through uint32_t stops sign extension. A low half stored as -2 must widen to
    // 0x00000000FFFFFFFE, or its upper ones would overwrite the high half in the OR below.
    auto lowBits = static_cast<uint32_t>(engine::Prefs::GetInt(low));
    auto highBits = static_cast<uint32_t>(engine::Prefs::GetInt(high));
    return static_cast<int64_t>((static_cast<uint64_t>(highBits) << 32) | lowBits);
}

void PrefsSave::SetIntArray(std::string_view key, std::span<const int32_t> values)
{
    engine::Prefs::SetString(key, Base64Encode(PackIntArray(values)));
}

std::vector<int32_t> PrefsSave::GetIntArray(std::string_view key) { return GetIntArray(key, 0, 0); }

std::vector<int32_t> PrefsSave::GetIntArray(std::string_view key, int32_t defaultValue, int32_t defaultSize)
{
    std::optional<std::vector<uint8_t>> bytes = StoredBlock(key);
    // Reached for an absent key and for text that is not Base64; StoredBlock has already logged
    // the second case.
    if (!bytes) return Filled(defaultValue, defaultSize);
    std::optional<std::vector<int32_t>> values = UnpackIntArray(*bytes);
    if (!values) {
        DebugUtil::LogErrorFormat("PrefsSave: {0} is not an int array; read as absent", key);
        return Filled(defaultValue, defaultSize);
    }
    return *values;
}

void PrefsSave::SetBoolArray(std::string_view key, const std::vector<bool>& values)
{
    engine::Prefs::SetString(key, Base64Encode(PackBoolArray(values)));
}

std::vector<bool> PrefsSave::GetBoolArray(std::string_view key) { return GetBoolArray(key, false, 0); }

std::vector<bool> PrefsSave::GetBoolArray(std::string_view key, bool defaultValue, int32_t defaultSize)
{
    std::optional<std::vector<uint8_t>> bytes = StoredBlock(key);
    if (!bytes) return Filled(defaultValue, defaultSize);
    std::optional<std::vector<bool>> values = UnpackBoolArray(*bytes);
    if (!values) {
        DebugUtil::LogErrorFormat("PrefsSave: {0} is not a bool array; read as absent", key);
        return Filled(defaultValue, defaultSize);
    }
    return *values;
}

std::vector<uint8_t> PrefsSave::PackIntArray(std::span<const int32_t> values)
{
    // Braces make one element holding the type byte; parentheses would make a count of zero bytes
    // instead.
    std::vector<uint8_t> bytes{kIntArrayType};
    bytes.reserve(1 + values.size() * 4);
    for (int32_t value : values) AppendLittleEndian(bytes, static_cast<uint32_t>(value));
    return bytes;
}

std::optional<std::vector<int32_t>> PrefsSave::UnpackIntArray(std::span<const uint8_t> bytes)
{
    // The length carries the element count, so what follows the type byte must divide by four. A
    // lone type byte is valid and means an empty array.
    if (bytes.empty() || bytes[0] != kIntArrayType || (bytes.size() - 1) % 4 != 0) return std::nullopt;
    std::vector<int32_t> values;
    values.reserve((bytes.size() - 1) / 4);
    for (size_t at = 1; at < bytes.size(); at += 4) {
        values.push_back(static_cast<int32_t>(ReadLittleEndian(bytes, at)));
    }
    return values;
}

std::vector<uint8_t> PrefsSave::PackBoolArray(const std::vector<bool>& values)
{
    std::vector<uint8_t> bytes{kBoolArrayType};
    AppendLittleEndian(bytes, static_cast<uint32_t>(values.size()));
    // Five header bytes, then the flags rounded up to whole bytes, zeroed so that the loop need
    // only set bits. Ten flags take 5 + 17 / 8 = 7 bytes, and flag 9 is bit 1 of byte 6.
    bytes.resize(5 + (values.size() + 7) / 8, 0);
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i]) bytes[5 + i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
    return bytes;
}

std::optional<std::vector<bool>> PrefsSave::UnpackBoolArray(std::span<const uint8_t> bytes)
{
    // The type byte and the count must be present before the count can be read. Unlike the int
    // form, the count is stored, because the padding bits in the last byte would otherwise look
    // like flags.
    if (bytes.size() < 5 || bytes[0] != kBoolArrayType) return std::nullopt;
    uint32_t count = ReadLittleEndian(bytes, 1);
    // 64-bit arithmetic: a hostile count must not wrap the size check.
    if (static_cast<uint64_t>(bytes.size()) < 5 + (static_cast<uint64_t>(count) + 7) / 8) return std::nullopt;
    // Allocated only after the size check, so the count is bounded by the bytes really held. Bytes
    // beyond the needed ones are ignored.
    std::vector<bool> values(count);
    for (size_t i = 0; i < count; ++i) values[i] = (bytes[5 + i / 8] >> (i % 8)) & 1u;
    return values;
}

// Works on finished JSON, byte by byte. In UTF-8 a byte equal to ";" is never part of a longer
// character, so no other text is altered.
void PrefsSave::AppendEscaped(std::string& out, std::string_view json)
{
    for (char c : json) {
        if (c == ';') out += "\\u003b";
        else out += c;
    }
}

// Cuts at each ";" and drops the piece before the first one: ";A;B" gives "", "A", "B" and returns
// A and B. Text with no ";" at all is a single leading piece, so it is logged and nothing is
// returned.
std::vector<std::string> PrefsSave::SplitArray(SaveKey key, const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at = text.find(';'); at != std::string::npos; at = text.find(';', start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // Must come before the final push, which would otherwise add an empty piece for a store that
    // holds no elements.
    if (text.empty()) return pieces;
    pieces.push_back(text.substr(start));
    // Everything before the first ";" is no element.
    if (!pieces.front().empty()) {
        DebugUtil::LogErrorFormat("PrefsSave: {0} has text before its first element; left out",
                                  GetSaveKeyString(key));
    }
    pieces.erase(pieces.begin());
    return pieces;
}

// Passes the parse result through and logs a failure. An index of -1 marks a single record; zero
// and up is the element's position in the stored text, counting the unreadable ones.
bool PrefsSave::ReadStored(SaveKey key, int index, const engine::json::ReadResult& result)
{
    if (result.ok) return true;
    if (index < 0) {
        DebugUtil::LogErrorFormat("PrefsSave: {0} is not a readable record: {1}", GetSaveKeyString(key), result.error);
    } else {
        DebugUtil::LogErrorFormat("PrefsSave: element {1} of {0} is not a readable record: {2}",
                                  GetSaveKeyString(key), index, result.error);
    }
    return false;
}
