/*
 * Shows two kinds of speech bubble, each switched on by its own routine and off again after a
 * delay. `Awake` finds the text inside each frame, and `InitSkillActionIcon` ties skill ids to
 * slots before `ShowSkillAction` can look them up. Both kinds share `isHit` as a busy flag: a hit
 * text is dropped while it is set, but a skill bubble takes over from a hit. Each routine clears
 * the flag when it ends.
 */
#include "skills/ActionSkill.h"

#include "engine/loop/Random.h"

namespace {

engine::Text* FirstChildText(engine::SceneObject* frame) {
    if (!frame || frame->ChildCount() == 0) return nullptr;
    return frame->Child(0)->GetComponent<engine::Text>();
}

}  // namespace

void ActionSkill::Awake() {
    if (actSkillFrame) {
        actSkillFrame->SetActive(false);
        skillTxt = FirstChildText(actSkillFrame.Get());
    }
    // The hit texts are filled in only when there is a frame to show them.
    if (!actHitFrame) return;
    actHitFrame->SetActive(false);
    hitTxt = FirstChildText(actHitFrame.Get());
    hit1 = "hit1";
    hit2 = "hit2";
    hit3 = "hit3";
    hit4 = "hit4";
}

std::string* ActionSkill::SlotText(int32_t slot) {
    std::array<std::string*, 5> texts{&skillA, &skillB, &skillC, &skillD, &skillE};
    if (slot < 1 || slot > 5) return nullptr;
    return texts[static_cast<size_t>(slot - 1)];
}

// The bubble names its slot, not the skill: the name is left to the text of the slot.
void ActionSkill::InitSkillActionIcon(int32_t slot, int32_t skillId, const std::string&) {
    std::string* text = SlotText(slot);
    // This null check is also the range check for the `ids` index below: slot 5 writes index 4,
    // slot 6 stops here.
    if (!text) return;
    static constexpr std::array<const char*, 5> kSlotNames{"skillA", "skillB", "skillC", "skillD", "skillE"};
    ids[static_cast<size_t>(slot - 1)] = skillId;
    *text = kSlotNames[static_cast<size_t>(slot - 1)];
}

void ActionSkill::ShowSkillAction(int32_t skillId) {
    if (isHit) {
        // `OnceHit` ends by clearing `isHit`, which would free the flag while the skill bubble is
        // still up. Stopping it also skips its own hiding step, so the frame is hidden here.
        StopRoutine("OnceHit");
        if (actHitFrame) actHitFrame->SetActive(false);
    }
    isHit = true;
    // The first slot with this id wins; with no match the bubble still opens, with the text it had
    // before.
    for (int32_t slot = 1; slot <= 5; ++slot) {
        if (ids[static_cast<size_t>(slot - 1)] != skillId) continue;
        if (skillTxt) skillTxt->SetText(*SlotText(slot));
        break;
    }
    StartRoutine("OnceSkill");
}

void ActionSkill::ShowHitAction() {
    if (isHit) return;
    const std::array<const std::string*, 4> hits{&hit1, &hit2, &hit3, &hit4};
    // The upper end of the range is exclusive, so the index stays within 0 to 3.
    ShowHit(*hits[static_cast<size_t>(engine::Random::Range(0, 4))]);
}

void ActionSkill::ShowDrainAction() {
    if (isHit) return;
    // The draw is 1 to 9, so "..!" comes for 6 to 9, four times in nine.
    ShowHit(engine::Random::Range(1, 10) >= 6 ? "..!" : "....");
}

void ActionSkill::ShowHit(const std::string& text) {
    isHit = true;
    if (hitTxt) hitTxt->SetText(text);
    StartRoutine("OnceHit");
}

engine::Routine ActionSkill::OnceSkill() {
    if (actSkillFrame) actSkillFrame->SetActive(true);
    auto wait = engine::Seconds(kOnceDelay);
    co_await wait;
    if (actSkillFrame) actSkillFrame->SetActive(false);
    isHit = false;
}

engine::Routine ActionSkill::OnceHit() {
    if (actHitFrame) actHitFrame->SetActive(true);
    auto wait = engine::Seconds(kHitDelay);
    co_await wait;
    if (actHitFrame) actHitFrame->SetActive(false);
    isHit = false;
}
