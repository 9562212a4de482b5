#pragma once
// The app-wide skill service: copies skill-table rows into slot records and fills
// skill tips.
#include <array>
#include <cstdint>

struct SkillParam;
class SkillTip;

class SkillManager {
public:
    void Start();

    // Element k is the power of row 9001 + 10 k.
    void MakeSpecBuffBase();
    const std::array<int32_t, 7>& LoadSpecBuffBase() const { return specBuffBase; }

    // Copies row `id` into `param` (all but `lev`); false, with `param` untouched,
    // when the table has no such row.
    bool LoadSkillParamsFromCSV(int32_t id, SkillParam& param) const;
    // Icon, description and the action badge of the tip's skill.
    void LoadSkillInfoFromCSV(SkillTip& tip) const;

    std::array<int32_t, 7> specBuffBase{};
};
