/*
 * Shows a list of feedback records one at a time in a single set of controls, refilled at every
 * step. SetFeedbacks stores the list and ShowFeedbacks opens it at step 0; MoveNext and MoveBack
 * then change curStep and redraw through SetCard, which picks a filler by type. Every filler
 * starts with DrawHead, so the stat groups are switched for each card. isPumping refuses page
 * turns while the card's scale animation runs, and isForce keeps the close button hidden until the
 * last card.
 */
#include "screens/FeedbackPanel.h"

#include <utility>

#include "core/content/LocalizationTextManager.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"

namespace {

constexpr float kPumpScale = 1.2f;
constexpr float kPumpFall = 0.5f;

// A missing value clears the text, so nothing from the previous card stays behind.
void SetText(engine::Text* text, const std::optional<std::string>& value) {
    if (text) text->SetText(value.value_or(std::string()));
}

void SetInteractable(engine::Button* button, bool on) {
    if (button) button->interactable = on;
}

void SetShown(engine::Component* component, bool on) {
    if (component) component->Owner()->SetActive(on);
}

void SetShown(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

// The group of a stat line is the text's parent object.
engine::Ref<engine::SceneObject> GroupOf(engine::Text* text) {
    return text ? engine::Ref<engine::SceneObject>(text->Owner()->Parent()) : engine::Ref<engine::SceneObject>();
}

}  // namespace

void FeedbackPanel::InitLoad() {
    isLoaded = true;
    if (auto* labels = Owner()->GetComponent<LocalizationTextManager>()) labels->Init();
    SetInteractable(backBtn.Get(), false);
    // This line is shown and hidden through the text's own enabled flag in SetSpecIcons, so its
    // object has to stay active.
    if (engine::Text* unlock = unlockT.Get()) {
        unlock->Owner()->SetActive(true);
        unlock->SetEnabled(false);
    }
    atkSpr = GroupOf(atkT.Get());
    hpSpr = GroupOf(hpT.Get());
    countSpr = GroupOf(growCountT.Get());
    farmSkillSpr = GroupOf(farmSkillT.Get());
    structCapSpr = GroupOf(structCapT.Get());
    fuelSpr = GroupOf(fuelT.Get());
    wellSpr = GroupOf(wellT.Get());
    vegeSpr = GroupOf(vegeT.Get());
    // All groups start hidden; SetSpecIcons later turns on atkSpr, hpSpr and countSpr for the
    // cards that have those values.
    for (engine::SceneObject* group : {atkSpr.Get(), hpSpr.Get(), countSpr.Get(), farmSkillSpr.Get(),
                                       structCapSpr.Get(), fuelSpr.Get(), wellSpr.Get(), vegeSpr.Get()}) {
        SetShown(group, false);
    }
}

void FeedbackPanel::OnDisable() {
    // Hiding stops the pump before its end: without this every later page turn would
    // be refused.
    isPumping = false;
    // The stopped routine does not reach its own reset, so a card hidden at a scale of 1.1 would
    // otherwise come back at that size.
    if (engine::SceneObject* target = card.Get()) target->SetLocalScale(glm::vec3(1.0f));
}

void FeedbackPanel::SetFeedbacks(std::vector<FeedParam> feeds) {
    // Must be set before ShowFeedbacks, which reads it to decide whether to hide the close button.
    if (feeds.size() > 1) isForce = true;
    feedbacks = std::move(feeds);
    ShowFeedbacks();
}

void FeedbackPanel::ShowFeedbacks() {
    if (!isLoaded) InitLoad();
    // An empty list returns before the panel is activated, so calling this after CloseFeedbacks
    // shows nothing.
    if (feedbacks.empty()) return;
    const bool paged = feedbacks.size() > 1;
    SetInteractable(nextBtn.Get(), feedbacks.size() != 1);
    // A list shown again starts on its first card, where there is nothing to go back to.
    SetInteractable(backBtn.Get(), false);
    curStep = 0;
    ShowPaging(paged);
    SetCard(0);
    if (isForce) SetForceSetting(false);
    Owner()->SetActive(true);
}

// Uses the structure filler whatever the record's type says, and hides both paging buttons.
void FeedbackPanel::ShowLabFeedback(FeedParam param) {
    if (!isLoaded) InitLoad();
    curStep = 0;
    feedbacks = {std::move(param)};
    ShowPaging(false);
    SetInteractable(nextBtn.Get(), false);
    // Reads the stored copy, because param has already been moved from.
    SetStructCard(feedbacks.front());
    Owner()->SetActive(true);
}

// False locks the list: back is disabled and close hidden, while isForce stays set. True drops the
// flag and gives both buttons back.
void FeedbackPanel::SetForceSetting(bool reset) {
    if (reset) isForce = false;
    SetInteractable(backBtn.Get(), reset);
    SetShown(closeBtn.Get(), reset);
}

void FeedbackPanel::MoveNext() {
    if (isPumping || curStep + 1 >= static_cast<int32_t>(feedbacks.size())) return;
    StartRoutine(PumpingCard());
    ++curStep;
    SetCard(curStep);
    SetInteractable(backBtn.Get(), true);
    // Arriving at the last card ends paging forward and releases a forced list. With 3 cards this
    // happens when curStep becomes 2.
    if (curStep + 1 == static_cast<int32_t>(feedbacks.size())) {
        SetInteractable(nextBtn.Get(), false);
        if (isForce) SetForceSetting(true);
    }
}

void FeedbackPanel::MoveBack() {
    if (isPumping || curStep <= 0 || feedbacks.empty()) return;
    StartRoutine(PumpingCard());
    --curStep;
    SetCard(curStep);
    SetInteractable(nextBtn.Get(), true);
    // Only the paging buttons change on the way back; a close button already released stays
    // visible.
    if (curStep == 0) SetInteractable(backBtn.Get(), false);
}

void FeedbackPanel::CloseFeedbacks() {
    Owner()->SetActive(false);
    feedbacks = {};
}

void FeedbackPanel::SetCard(int32_t step) {
    if (step < 0 || step >= static_cast<int32_t>(feedbacks.size())) return;
    const FeedParam& param = feedbacks[static_cast<size_t>(step)];
    switch (param.type) {
        case FeedbackType::Zone: SetZoneCard(param); break;
        case FeedbackType::Lab: SetStructCard(param); break;
        case FeedbackType::Help: SetHelpPointCard(param); break;
        // Types without a filler of their own land here too; for those, such as Fuel, SetUnitCard
        // draws just the head.
        default: SetUnitCard(param); break;
    }
}

void FeedbackPanel::DrawHead(const FeedParam& param, const engine::Sprite& picture,
                             const std::optional<std::string>& level) {
    if (nameT) nameT->SetText(param.name && !param.name->empty() ? *param.name : std::string("Unknown"));
    if (face) face->sprite = picture;
    SetText(levelT.Get(), level);
    SetSpecIcons(param);
}

void FeedbackPanel::SetZoneCard(const FeedParam& param) {
    DrawHead(param, mapSpr, std::nullopt);
    SetText(unlockT.Get(), param.unlockS);
}

void FeedbackPanel::SetHelpPointCard(const FeedParam& param) {
    DrawHead(param, helpSpr, std::nullopt);
    SetText(unlockT.Get(), param.unlockS);
}

void FeedbackPanel::SetStructCard(const FeedParam& param) {
    DrawHead(param, param.face, param.lvS);
    SetText(unlockT.Get(), param.unlockS);
}

void FeedbackPanel::SetUnitCard(const FeedParam& param) {
    DrawHead(param, param.face, param.lvS);
    switch (param.type) {
        case FeedbackType::User: SetText(unlockT.Get(), param.unlockS); break;
        // Falls through on purpose: a companion shows its count as well as the two stat lines that
        // Avata cards have.
        case FeedbackType::Companion: SetText(growCountT.Get(), param.countS); [[fallthrough]];
        case FeedbackType::Avata:
            SetText(atkT.Get(), param.atkS);
            SetText(hpT.Get(), param.hpS);
            break;
        default: break;
    }
}

// Presence decides, not content: a string that is set but empty still shows its group.
void FeedbackPanel::SetSpecIcons(const FeedParam& param) {
    if (unlockT) unlockT->SetEnabled(param.unlockS.has_value());
    SetShown(atkSpr.Get(), param.atkS.has_value());
    SetShown(hpSpr.Get(), param.hpS.has_value());
    SetShown(countSpr.Get(), param.countS.has_value());
}

void FeedbackPanel::ShowPaging(bool show) {
    SetShown(nextBtn.Get(), show);
    SetShown(backBtn.Get(), show);
}

// Jumps to 1.2 and shrinks by a share of the current scale each frame. At 60 frames a second the
// factor is about 0.9917, so the card is back at 1 after about 22 frames, or 0.36 seconds.
engine::Routine FeedbackPanel::PumpingCard() {
    isPumping = true;
    engine::SceneObject* target = card.Get();
    if (target) target->SetLocalScale(glm::vec3(kPumpScale));
    for (;;) {
        co_await engine::NextFrame();
        // Looked up again after every wait, since the card may have gone during the frame.
        target = card.Get();
        if (!target || target->LocalScale().x <= 1.0f) break;
        target->SetLocalScale(target->LocalScale() * (1.0f - kPumpFall * engine::Time::DeltaTime()));
    }
    // The last shrink usually lands a little below 1, so the scale is set exactly.
    if (target) target->SetLocalScale(glm::vec3(1.0f));
    isPumping = false;
}
