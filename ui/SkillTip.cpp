/*
 * Fills a skill icon from its skill id and level and opens the tip for it, with the same object
 * handed first to the skill manager to be filled and later to the tip panel to be shown.
 */
#include "ui/SkillTip.h"

#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "skills/SkillManager.h"
#include "ui/MiniTip.h"

namespace {
// The badge's layout size is drawn for an icon this wide.
constexpr float kBadgeIconWidth = 60.0f;
}  // namespace

void SkillTip::Start() {
    if (!isLoaded) Init();
}

void SkillTip::Init() {
    isLoaded = true;
    InitAnchor();
    const auto* own = Owner()->GetComponent<engine::RectTransform>();
    auto* badge = actionTag ? actionTag->Owner()->GetComponent<engine::RectTransform>() : nullptr;
    // The size is multiplied in place, so a second run would scale it again; isLoaded prevents
    // that. An icon 90 wide makes the badge 1.5 times its size.
    if (own && badge) badge->size *= own->size.x / kBadgeIconWidth;
}

void SkillTip::SetSkillInfo(int32_t sid, int32_t slv, bool isNew) {
    if (!isLoaded) Init();
    id = sid;
    if (skillLvT) {
        // Level 0 or below hides the label and leaves its old text.
        skillLvT->SetEnabled(slv > 0);
        if (slv > 0) skillLvT->SetText("+" + std::to_string(slv));
    }
    if (const SkillManager* skills = GameInstance::SkillManager()) skills->LoadSkillInfoFromCSV(*this);
    if (backLight) backLight->SetActive(isNew);
    Owner()->SetActive(true);
}

void SkillTip::ShowTips() {
    if (!isLoaded) Init();
    if (!BeginOpen()) return;
    StartWait();
    tipPanel->ShowSkillTips(*this);
}
