#pragma once
// The seed house's modes, shared by the screen and its buttons.
#include <cstdint>

enum class SeedPanelType : int32_t { SeedHouse = 0, Revolution = 1, Preview = 2, ChangePreview = 3, RankUpSeed = 4 };
