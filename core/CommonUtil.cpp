/*
 * Converts times, byte orders and short texts, with no state of its own. The two buffer methods
 * share one bounds check and one layout, most significant byte first, so a number written by one
 * reads back the same through the other. The two duration methods pick minutes, hours or days by
 * the same limits, and differ in where their wording comes from.
 */
#include "core/CommonUtil.h"

#include <algorithm>
#include <bit>

#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/device/Device.h"
#include "engine/loop/Clock.h"

namespace {

bool FitsFour(size_t size, int offset) {
    // The sign is tested first, since a negative offset cast to size_t would become huge. In a
    // buffer of 8, offset 4 fits (4 + 4 = 8) and offset 5 does not.
    if (offset >= 0 && static_cast<size_t>(offset) + 4 <= size) return true;
    DebugUtil::LogErrorFormat("CommonUtil: 4 bytes at offset {0} do not fit a buffer of {1}", offset, size);
    return false;
}

}  // namespace

int32_t CommonUtil::NowUt() { return static_cast<int32_t>(engine::NowUt()); }

int32_t CommonUtil::ToUnixTimestamp(const std::tm& dateTime, bool isUniversal) {
    // Local means the device's time zone, never the machine's.
    std::tm copy = dateTime;
    // timegm may normalise the fields it is given, so it works on the copy and the caller's date
    // stays as it was.
    int64_t seconds = isUniversal ? static_cast<int64_t>(timegm(&copy)) : engine::Device::FromLocalTime(copy);
    return static_cast<int32_t>(seconds);
}

std::string CommonUtil::GetTimeString(int32_t t) {
    auto text = [](int32_t id) {
        const LocalizationTextContents* texts = ContentsManager::Texts;
        return texts ? texts->LoadSingleText(id) : std::string();
    };
    // The limits are inclusive: 3600 gives 60 minutes 0 seconds, and 3661 gives 1 hour 1 minute.
    // Without loaded texts the format is empty, and so is the result.
    if (t <= 3600) return DebugUtil::Format(text(101), t / 60, t % 60);
    if (t <= 86400) return DebugUtil::Format(text(102), t / 3600, (t % 3600) / 60);
    return DebugUtil::Format(text(105), t / 86400, (t % 86400) / 3600, (t % 3600) / 60);
}

void CommonUtil::ToBigEndian(std::vector<uint8_t>& bytes) {
    // Reverses the whole vector, so it must hold the bytes of exactly one number in the machine's
    // own order.
    if constexpr (std::endian::native == std::endian::little) std::reverse(bytes.begin(), bytes.end());
}

int32_t CommonUtil::BigToLittleEndian(int32_t value) {
    if constexpr (std::endian::native == std::endian::little) {
        return value;
    } else {
        uint32_t v = static_cast<uint32_t>(value);
        v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
        return static_cast<int32_t>(v);
    }
}

int CommonUtil::SetIntToBuffer(int32_t value, std::span<uint8_t> buffer, int offset) {
    if (!FitsFour(buffer.size(), offset)) return 0;
    uint32_t v = static_cast<uint32_t>(value);
    // The shifts run 24, 16, 8, 0, so 0x01020304 is stored as 01 02 03 04 on any machine.
    for (int i = 0; i < 4; ++i) buffer[offset + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    return 4;
}

int CommonUtil::GetIntFromBuffer(std::span<const uint8_t> buffer, int32_t& value, int offset) {
    // On failure the caller's value is left untouched, so the returned 0 is the only sign of it.
    if (!FitsFour(buffer.size(), offset)) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | buffer[offset + i];
    value = static_cast<int32_t>(v);
    return 4;
}

std::string CommonUtil::GetTimeStringSimple(int32_t t) {
    // Minutes and hours share one shape: 125 gives "2:05" (minutes, seconds) and 3725 gives "1:02"
    // (hours, minutes). 90061 gives "1d:01:01".
    if (t <= 3600) return fmt::format("{}:{:02}", t / 60, t % 60);
    if (t <= 86400) return fmt::format("{}:{:02}", t / 3600, (t % 3600) / 60);
    return fmt::format("{}d:{:02}:{:02}", t / 86400, (t % 86400) / 3600, (t % 3600) / 60);
}

std::string CommonUtil::SplitNameTag(std::string_view nickname) {
    // With no '#', find returns npos and substr keeps the whole name; "Ann#12" gives "Ann".
    return std::string(nickname.substr(0, nickname.find('#')));
}

std::string CommonUtil::CombineString(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts) out += text;
    return out;
}
