#pragma once
// The pieces the unit and the player information panels lay out the same way: the
// skill icons in two rows of 7, the rank stars, the equipment row centred on the
// unlocked slots, the exp bar and the stat numbers kept in tenths.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/object/Ref.h"
#include "engine/ui/Graphics.h"
#include "screens/EquipButton.h"
#include "screens/TestEquipData.h"
#include "ui/SkillTip.h"

namespace infopanel {

inline constexpr int32_t kSkillIcons = 14;
inline constexpr int32_t kStars = 5;

// The skill icon placed in the layout and 13 copies under its parent, all hidden.
void BuildSkillIcons(std::vector<engine::Ref<SkillTip>>& tips);
void HideSkillIcons(const std::vector<engine::Ref<SkillTip>>& tips);
// Skill i on icon i, with its new mark only when asked; an empty list shows the notice.
void ShowSkills(const std::vector<SkillTipInfo>& list, const std::vector<engine::Ref<SkillTip>>& tips,
                engine::Text* notice, bool checkNew = false);
// Star k hidden from the cap on, white below the rank, dark between.
void ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, int32_t rank, int32_t cap,
               const glm::vec4& darkStar);

struct EquipRow {
    engine::Ref<engine::SceneObject>& group;
    glm::vec3& oriPos;
    float& dist;
};
// Half the step between two objects of a row, and where the first one's parent stands.
void MeasureRow(engine::SceneObject* first, const engine::SceneObject* second, EquipRow row);
// Half the step between the first two buttons, and where their parent stands.
void MeasureEquipRow(const std::vector<engine::Ref<EquipButton>>& buttons, EquipRow row);
// Shifted right by a step per slot under 5, then one button per entry.
void ShowEquipRow(const std::vector<engine::Ref<EquipButton>>& buttons, EquipRow row, int32_t cap,
                  const EquipArray& entries);

// The first text under the bar's parent, which shows the bar's numbers.
engine::Text* BarText(const engine::Image* bar);
// The exp into the level over its span ([span, into]), drawn as the bar's horizontal
// scale; full with the max text at the cap.
void ShowBar(engine::Image* bar, engine::Text* text, std::array<int32_t, 2> spanInto, bool isMax,
             std::string_view maxText);
// A number kept in tenths, with one decimal.
std::string Tenths(int32_t value, bool grouped);
std::string Text(int32_t id);

}  // namespace infopanel
