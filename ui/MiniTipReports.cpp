// The battle's own tips: the buff tip of the head-up buff row and the star report.
#include <algorithm>
#include <array>

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"
#include "player/ItemDataManager.h"
#include "ui/MessagePanel.h"
#include "ui/MiniTip.h"
#include "ui/UIManager.h"

namespace {

// Leader buffs and item buffs share one label per stat.
constexpr std::array<int32_t, 7> kBuffLabels = {1040002, 1040003, 1040004, 1040005, 1040007, 1040008, 1040006};
// Both the index of the first item buff and the number of labels, so `i % kFirstItemBuff` folds
// the two groups together: 9 becomes 2 and picks 1040004.
constexpr int kFirstItemBuff = 7;

}  // namespace

// Builds one text from the heading and a formatted entry for each positive value. The tip isn't
// moved to an anchor, so it appears where it was laid out.
void MiniTip::ShowBuffTips(const BuffValues& vars) {
    if (!isLoaded) {
        InitBuffTips();
        isLoaded = true;
    }
    if (isShow) return;
    isShow = true;
    std::string text = PopupText(1040001);
    bool itemHeading = false;
    for (int i = 0; i < kBuffTypes; ++i) {
        if (vars[static_cast<size_t>(i)] <= 0) continue;
        // The item heading goes in just before the first item buff with a value, so it is absent
        // when there are none.
        if (i >= kFirstItemBuff && !itemHeading) {
            text += PopupText(1040010);
            itemHeading = true;
        }
        text += DebugUtil::Format(PopupText(kBuffLabels[static_cast<size_t>(i % kFirstItemBuff)]),
                                  vars[static_cast<size_t>(i)]);
    }
    SetText(text);
    SetTipHeight();
    Owner()->SetActive(true);
    if (tipScreen) tipScreen->SetActive(true);
    isShow = false;
}

// Keeps `stars` and `onStars` parallel by index. The filled sprites must be captured before
// ShowStarReport first swaps in `offStar`, which is why this runs once, behind `isLoaded`.
void MiniTip::InitStarReport() {
    stars.clear();
    onStars.clear();
    for (engine::Image* image : Owner()->GetComponentsInChildren<engine::Image>(true)) {
        // The panel's own image is its frame, not a star, and would shift the count by one.
        if (image->Owner() == Owner()) continue;
        stars.push_back(image);
        onStars.push_back(image->sprite);
    }
    if (const ::ItemDataManager* items = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr) {
        offStar = items->LoadItemIcon("starEmpty");
    }
    const UIManager* hub = UIManager::instance.Get();
    scaleFactor = hub && hub->GetCanvasScaleFactor() > 0.0f ? hub->GetCanvasScaleFactor() : 1.0f;
}

// Fills the first `count` stars and empties the others: with 2 cleared out of 3, indexes 0 and 1
// get their filled sprite back. Without a hub the count is 0.
void MiniTip::ShowStarReport() {
    if (!isLoaded) {
        InitStarReport();
        isLoaded = true;
    }
    if (isShow) return;
    isShow = true;
    const UIManager* hub = UIManager::instance.Get();
    const int count = hub ? hub->GetBattleClearStars() : 0;
    for (size_t k = 0; k < stars.size(); ++k) {
        if (stars[k]) stars[k]->sprite = static_cast<int>(k) < count ? onStars[k] : offStar;
    }
    float widest = 0.0f;
    for (size_t line = 0; line < commentGroup.size(); ++line) {
        engine::Text* text = commentGroup[line].Get();
        if (!text) continue;
        // The first two lines share one text with 50 and 80 filled in; later lines use a fixed
        // text.
        if (line < 2) text->SetText(DebugUtil::Format(PopupText(1040011), line == 0 ? 50 : 80));
        else text->SetText(PopupText(1040012));
        widest = std::max(widest, text->PreferredWidth());
    }
    const auto* firstStar = stars.empty() || !stars[0] ? nullptr
                                                       : stars[0]->Owner()->GetComponent<engine::RectTransform>();
    if (auto* rect = Owner()->GetComponent<engine::RectTransform>()) {
        // Leaves room for three star widths beside the widest line: 200 with stars of 40 gives
        // 320.
        rect->size.x = widest + 3.0f * (firstStar ? firstStar->size.x : 0.0f);
    }
    Owner()->SetActive(true);
    if (tipScreen) tipScreen->SetActive(true);
    isShow = false;
}
