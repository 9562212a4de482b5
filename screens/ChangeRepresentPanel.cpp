/*
 * Fills a fixed pool of buttons with what the player can pick as representative. The pool is built
 * once, on the first showing, by cloning the template button into a grid. Each showing then hands
 * out the buttons in order through one shared counter, avatars before units, and hides those left
 * over.
 */
#include "screens/ChangeRepresentPanel.h"

#include <set>
#include <string>

#include "core/GameInstance.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Rect.h"
#include "player/UserData.h"
#include "player/UserDataManager.h"
#include "ui/InfoPanelParts.h"
#include "ui/UIManager.h"

namespace {
constexpr int32_t kSubjectText = 1010254;
}  // namespace

void ChangeRepresentPanel::Init() {
    isLoaded = true;
    allButtons.clear();
    if (subjectT) subjectT->SetText(infopanel::Text(kSubjectText));
    if (!baseButton) return;
    engine::SceneObject* base = baseButton->Owner();
    const glm::vec3 p = base->Position();
    const auto* rect = base->GetComponent<engine::RectTransform>();
    const glm::vec2 size = rect ? rect->size : glm::vec2(0.0f);
    const UIManager* hub = UIManager::instance.Get();
    // A missing or non-positive scale factor counts as 1, so the divisions below are never by
    // zero. A button 200 wide under a factor of 2 gives a column step of 200 / 2 * 1.1 = 110.
    const float s = hub && hub->GetCanvasScaleFactor() > 0.0f ? hub->GetCanvasScaleFactor() : 1.0f;
    const float stepX = size.x / s * 1.1f;
    const float stepY = size.y / s * 1.3f;
    allButtons.push_back(baseButton);
    // Starts at 1 because the template itself is button 0. Button 6 lands in column 2, row 1: two
    // steps right and one step down.
    for (int32_t i = 1; i < ButtonCount; ++i) {
        const glm::vec3 at = p + glm::vec3(static_cast<float>(i % Columns) * stepX,
                                           -static_cast<float>(i / Columns) * stepY, 0.0f);
        engine::SceneObject* copy = engine::Instantiate(base, base->Parent());
        copy->SetName(base->Name() + std::to_string(i));
        copy->SetPosition(at);
        allButtons.emplace_back(copy->GetComponent<ButtonRepresent>());
    }
}

void ChangeRepresentPanel::ShowChangeRepresentPanel() {
    if (!isLoaded) Init();
    UserDataManager* user = GameInstance::UserDataManager();
    size_t next = 0;
    auto fill = [&](int64_t id, bool isUnit) {
        // Entries beyond the last button are dropped without notice.
        if (next >= allButtons.size()) return;
        if (ButtonRepresent* button = allButtons[next++].Get()) {
            button->SetButton(id, isUnit);
            button->Owner()->SetActive(true);
        }
    };
    if (user) {
        for (int32_t i = 0; i < user->AvatarNum(); ++i) {
            if (const AvatarData* avatar = user->GetAvatar(i)) fill(avatar->id, false);
        }
        std::set<int32_t> shownUnits;
        user->IteratePlants([&](PlantData& plant) {
            // A unit is passed by the id of its plant, not by its unit id; the set only filters
            // repeats.
            if (shownUnits.insert(plant.unitId).second) fill(plant.id, true);
        });
    }
    // An earlier showing may have filled more buttons than this one.
    for (size_t i = next; i < allButtons.size(); ++i) {
        if (allButtons[i]) allButtons[i]->Owner()->SetActive(false);
    }
    Owner()->SetActive(true);
}
