/*
 * Lays out the shared rows, stars, bars and numbers of the information panels. It keeps no state:
 * the icon lists and the measured row belong to the caller, who passes them in again on each call.
 * BuildSkillIcons must run before ShowSkills has copies to fill, and MeasureEquipRow before
 * ShowEquipRow can shift the group.
 */
#include "ui/InfoPanelParts.h"

#include <algorithm>

#include "core/NumberText.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "ui/UIManager.h"

namespace infopanel {

namespace {
constexpr int32_t kRowIcons = 7;
constexpr int32_t kEquipSlots = 5;
}  // namespace

void BuildSkillIcons(std::vector<engine::Ref<SkillTip>>& tips) {
    if (tips.empty() || !tips[0]) return;
    engine::SceneObject* first = tips[0]->Owner();
    // Only the layout's own icon is kept as the pattern, so the list ends with kSkillIcons entries
    // whatever it held before.
    tips.resize(1);
    const auto* rect = first->GetComponent<engine::RectTransform>();
    const UIManager* hub = UIManager::instance.Get();
    const float scale = hub && hub->GetCanvasScaleFactor() > 0.0f ? hub->GetCanvasScaleFactor() : 1.0f;
    // The step is the icon's width divided by the canvas scale plus a 5% gap: width 100 at scale 2
    // gives 52.5. Without a hub or with a zero scale the divisor is 1.
    const float spacing = (rect ? rect->size.x : 0.0f) / scale * 1.05f;
    const glm::vec3 origin = first->Position();
    for (int32_t i = 1; i < kSkillIcons; ++i) {
        engine::SceneObject* copy = engine::Instantiate(first, first->Parent());
        copy->SetName(first->Name() + std::to_string(i));
        // Icons 0 to 6 fill the upper row and 7 to 13 the lower; icon 8 stands in column 1, one
        // step down.
        const float column = static_cast<float>(i < kRowIcons ? i : i - kRowIcons);
        const float down = i < kRowIcons ? 0.0f : spacing;
        copy->SetPosition(origin + glm::vec3(spacing * column, -down, 0.0f));
        tips.push_back(copy->GetComponent<SkillTip>());
    }
    HideSkillIcons(tips);
}

void HideSkillIcons(const std::vector<engine::Ref<SkillTip>>& tips) {
    for (const auto& tip : tips) {
        if (tip) tip->Owner()->SetActive(false);
    }
}

void ShowSkills(const std::vector<SkillTipInfo>& list, const std::vector<engine::Ref<SkillTip>>& tips,
                engine::Text* notice, bool checkNew) {
    if (notice) {
        notice->SetEnabled(list.empty());
        if (list.empty()) notice->SetText(Text(800000));
    }
    // Skills beyond the icons are dropped, and icons beyond the skills are left as they were, so
    // the caller hides the old ones first.
    const size_t shown = std::min(list.size(), tips.size());
    for (size_t i = 0; i < shown; ++i) {
        if (tips[i]) tips[i]->SetSkillInfo(list[i].id, list[i].level, checkNew && list[i].isNew);
    }
}

void ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, int32_t rank, int32_t cap,
               const glm::vec4& darkStar) {
    for (int32_t k = 0; k < kStars && k < static_cast<int32_t>(stars.size()); ++k) {
        engine::Image* star = stars[static_cast<size_t>(k)].Get();
        if (!star) continue;
        // Rank 2 with cap 4 gives two white stars, two dark ones and a hidden fifth.
        star->Owner()->SetActive(k < cap);
        star->color = k < rank ? glm::vec4(1.0f) : darkStar;
    }
}

void MeasureRow(engine::SceneObject* first, const engine::SceneObject* second, EquipRow row) {
    if (!first) return;
    // EquipRow is passed by value but holds references, so these writes land in the caller's
    // fields. Buttons at x 100 and 160 give a dist of 30; with no second object dist keeps its
    // earlier value.
    if (second) row.dist = (second->Position().x - first->Position().x) * 0.5f;
    row.group = first->Parent();
    if (row.group) row.oriPos = row.group->Position();
}

void MeasureEquipRow(const std::vector<engine::Ref<EquipButton>>& buttons, EquipRow row) {
    if (buttons.empty() || !buttons[0]) return;
    const EquipButton* second = buttons.size() > 1 ? buttons[1].Get() : nullptr;
    MeasureRow(buttons[0]->Owner(), second ? second->Owner() : nullptr, row);
}

void ShowEquipRow(const std::vector<engine::Ref<EquipButton>>& buttons, EquipRow row, int32_t cap,
                  const EquipArray& entries) {
    if (row.group) {
        const glm::vec3 right(1.0f, 0.0f, 0.0f);
        // Each locked slot moves the row by half a step: cap 3 with dist 30 shifts it 60 to the
        // right, which puts the middle of three slots where the middle of five was. Starting from
        // oriPos keeps repeated calls from adding up.
        row.group->SetPosition(row.oriPos + right * row.dist * static_cast<float>(kEquipSlots - cap));
    }
    for (size_t k = 0; k < buttons.size(); ++k) {
        EquipButton* button = buttons[k].Get();
        if (!button) continue;
        const bool shown = k < entries.size();
        button->Owner()->SetActive(shown);
        if (!shown) continue;
        // A slot without an entry and one with a negative id are both drawn as an empty base, told
        // apart by the flag.
        const std::optional<TestEquipData>& entry = entries[k];
        if (!entry) button->SetEmptyBase(false);
        else if (entry->id < 0) button->SetEmptyBase(true);
        else button->SetEquipButton(entry->id, entry->level, static_cast<int32_t>(k));
    }
}

engine::Text* BarText(const engine::Image* bar) {
    engine::SceneObject* parent = bar ? bar->Owner()->Parent() : nullptr;
    return parent ? parent->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void ShowBar(engine::Image* bar, engine::Text* text, std::array<int32_t, 2> spanInto, bool isMax,
             std::string_view maxText) {
    float fill = 1.0f;
    std::string label(maxText);
    if (!isMax) {
        const auto [span, into] = spanInto;
        // 50 into a span of 200 fills a quarter and reads "50 / 200"; a span of 0 gives an empty
        // bar instead of a division by zero.
        fill = span > 0 ? static_cast<float>(into) / static_cast<float>(span) : 0.0f;
        label = std::to_string(into) + " / " + std::to_string(span);
    }
    if (text) text->SetText(label);
    if (!bar) return;
    // Only x is replaced, so the bar keeps its height and depth.
    glm::vec3 scale = bar->Owner()->LocalScale();
    scale.x = fill;
    bar->Owner()->SetLocalScale(scale);
}

std::string Tenths(int32_t value, bool grouped) {
    // 35 is shown as 3.5.
    const float shown = static_cast<float>(value) * 0.1f;
    return grouped ? numbertext::Grouped(shown, 1) : numbertext::Fixed(shown, 1);
}

std::string Text(int32_t id) {
    // Before the text tables exist each text is empty, so panels can still be laid out.
    return ContentsManager::Texts ? ContentsManager::Texts->LoadSingleText(id) : std::string();
}

}  // namespace infopanel
