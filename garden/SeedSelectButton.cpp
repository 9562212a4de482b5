/*
 * Keeps the look and state of one seed button and passes its taps on to the panel. isLock rules a
 * button out, while isHold sets it aside for as long as enough others are picked; both tint the
 * face with lockColor, and either one stops a tap. The stars are drawn from seedRank and
 * seedRankCap, so a caller of InitButton fills those in first.
 */
#include "garden/SeedSelectButton.h"

#include "engine/object/SceneObject.h"
#include "garden/SeedPanel.h"

namespace {

constexpr glm::vec4 kWhite{1.0f};

void Show(engine::SceneObject* o, bool show) {
    if (o) o->SetActive(show);
}

void Show(engine::Image* image, bool show) {
    if (image) image->SetEnabled(show);
}

}  // namespace

void SeedSelectButton::SetFaceColor(const glm::vec4& colour) {
    if (face) face->color = colour;
}

void SeedSelectButton::InitEmpty() {
    isLoaded = true;
    // An empty button is locked so that a tap on it goes nowhere. The seed's id and ranks are left
    // as they were.
    isLock = true;
    isSelected = false;
    isHold = false;
    if (face) {
        face->color = emptyColor;
        face->sprite = emptyImg;
    }
    if (levT) levT->SetText("");
    Show(holdImg.Get(), false);
    Show(representTag.Get(), false);
    Show(element.Get(), false);
    Show(frame.Get(), false);
    Show(newTag.Get(), false);
    Show(rankUpTag.Get(), false);
    for (auto& r : ranks) Show(r.Get(), false);
}

void SeedSelectButton::InitButton(SeedPanelType type, int32_t step, bool isResource) {
    isLoaded = true;
    pType = type;
    myStep = step;
    isSelected = false;
    isHold = false;
    isLock = false;
    SetFaceColor(kWhite);
    ShowFrame(false);
    SetStar(isResource);
}

void SeedSelectButton::InitButton(SeedPanelType type, int32_t step, int8_t targetRank, int32_t selfStep,
                                  int32_t /*curEl*/) {
    // The button keeps no element of its own, so the base's element rules nothing out.
    InitButton(type, step, false);
    // The base cannot be its own source, so it is locked whatever its rank. Other buttons stay
    // open only if their rank equals the target's.
    if (step == selfStep) {
        LockButton();
        return;
    }
    CheckRankButton(static_cast<uint8_t>(targetRank));
}

void SeedSelectButton::InitPreviewButton(int32_t id, int8_t rank) {
    isLoaded = true;
    pType = SeedPanelType::Preview;
    seedId = id;
    seedRank = rank;
    isSelected = false;
    isHold = false;
    // The lock makes a preview display only: SelectButton drops its taps.
    isLock = true;
    SetFaceColor(kWhite);
    SetStar(false);
}

// Handles at most five stars. With rank 2 and cap 4, two are filled, two are empty and the fifth
// is hidden; a resource hides the two empty ones as well.
void SeedSelectButton::SetStar(bool isResource) {
    for (size_t i = 0; i < ranks.size() && i < 5; ++i) {
        engine::Image* image = ranks[i].Get();
        if (!image) continue;
        const auto at = static_cast<int32_t>(i);
        image->SetEnabled(at < seedRankCap);
        if (at < seedRank) {
            image->sprite = star;
        } else if (isResource) {
            image->SetEnabled(false);
        } else {
            image->sprite = starEmpty;
        }
    }
}

void SeedSelectButton::HoldButton() {
    isHold = true;
    SetFaceColor(lockColor);
}

void SeedSelectButton::UnholdButton() {
    isHold = false;
    SetFaceColor(kWhite);
}

void SeedSelectButton::LockButton() {
    isLock = true;
    SetFaceColor(lockColor);
}

void SeedSelectButton::UnlockButton() {
    isLock = false;
    SetFaceColor(kWhite);
}

void SeedSelectButton::ResetButton() {
    isSelected = false;
    ShowFrame(false);
}

void SeedSelectButton::ShowFrame(bool show) { Show(frame.Get(), show); }

// The rank-up tag takes precedence over the new tag, but isNewState records the request either
// way.
void SeedSelectButton::SetNewTag(bool isNew) {
    isNewState = isNew;
    const bool rankUpShown = rankUpTag && rankUpTag->ActiveSelf();
    Show(newTag.Get(), isNew && !rankUpShown);
}

void SeedSelectButton::SetRankUpTag(bool show) {
    Show(rankUpTag.Get(), show);
    if (show) Show(newTag.Get(), false);
}

// Only ever locks. Lifting the lock is left to UnlockButton, so a button that fits now but was
// locked earlier stays locked.
void SeedSelectButton::CheckCanMergeButton(int8_t rCap) {
    const bool held = holdImg && holdImg->IsEnabled();
    if (seedRankCap != rCap || held || IsUnknown()) LockButton();
}

void SeedSelectButton::CheckHoldButton() {
    // Locked buttons are skipped, so releasing the holds later does not repaint them as available.
    if (!isLock && !isSelected) HoldButton();
}

void SeedSelectButton::CheckUnholdButton() {
    if (isHold) UnholdButton();
}

void SeedSelectButton::CheckRankButton(uint8_t rank) {
    if (seedRank != static_cast<int8_t>(rank)) LockButton();
}

void SeedSelectButton::CheckMaxLvButton() {
    if (isMaxLv) LockButton();
}

void SeedSelectButton::SelectButton() {
    if (isLock || isHold) return;
    if (SeedPanel* screen = panel.Get()) screen->SelectSeed(*this);
}
