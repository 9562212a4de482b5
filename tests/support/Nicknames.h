#pragma once
// Nicknames around the short-string limit of std::string (15 bytes): a text of 16
// bytes or more lives on the heap, where reading it after it was replaced is caught
// by the address sanitizer. The short fixture names ("Farmer#1234") never are.
#include <cstddef>

namespace testsupport {

struct NicknameCase {
    const char* nick;
    std::size_t bytes;  // checked by the tests, so the table cannot drift
    const char* name;
    const char* tag;
};

inline constexpr NicknameCase kNicknameCases[] = {
    {"FarmerJo#123456", 15, "FarmerJo", "#123456"},
    {"FarmerJoe#123456", 16, "FarmerJoe", "#123456"},
    {"OldMacDonaldsGreenThumbFarmstead1#123456", 40, "OldMacDonaldsGreenThumbFarmstead1", "#123456"},
};

}  // namespace testsupport
