#include "ui/MiniTip.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "screens/EquipButton.h"
#include "ui/SkillTip.h"
#include "ui/UIManager.h"

void MiniTip::InitMiniTips() {
    isLoaded = true;
    ogPos = Owner()->Position();
    const UIManager* hub = UIManager::instance.Get();
    scaleFactor = hub ? hub->GetCanvasScaleFactor() : 1.0f;
    if (scaleFactor <= 0.0f) scaleFactor = 1.0f;
    const auto* rect = Owner()->GetComponent<engine::RectTransform>();
    frameWidth = (rect ? rect->size.x : 0.0f) / scaleFactor;
}

void MiniTip::PlaceBeside(const glm::vec3& anchor, bool right) {
    Owner()->SetPosition({anchor.x + frameWidth * (right ? -0.5f : 0.5f), anchor.y, anchor.z});
}

void MiniTip::ShowSkillTips(const SkillTip& tip) { ShowDescription(tip.skillDesc, tip.Owner()->Position(), tip.isRight); }

void MiniTip::ShowEquipTips(const EquipButton& tip) {
    ShowDescription(tip.equipDesc, tip.Owner()->Position(), tip.isRight);
}

void MiniTip::ShowDescription(const std::string& desc, const glm::vec3& at, bool isRight) {
    if (!isLoaded) InitMiniTips();
    if (isShow) return;
    isShow = true;
    if (comment) comment->SetText(desc);
    PlaceBeside(at, isRight);
    SetTipHeight();
    if (tipScreen) tipScreen->SetActive(true);
    isShow = false;
}

void MiniTip::SetTipHeight() {
    auto* rect = Owner()->GetComponent<engine::RectTransform>();
    if (rect && comment) rect->size.y = comment->PreferredHeight() * 1.2f;
}

void MiniTip::HidePanel() {
    if (isShow) return;
    if (tipScreen) tipScreen->SetActive(false);
    switch (tipType) {
        case TipType::Resource:
        case TipType::GuideTip: Owner()->SetPosition(ogPos); break;
        case TipType::BuffTip:
        case TipType::StarReport: Owner()->SetActive(false); break;
        case TipType::None: break;
    }
}
