#pragma once
#include <array>
#include <cstdint>

class SkillManager {
public:
    void Start();

    std::array<int32_t, 7> specBuffBase{};
};
