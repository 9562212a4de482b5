/*
 * Plays queued buff words over a unit, each rising from the same start point. InitText queues a
 * word and, if nothing is running, activates the object and schedules StartDisplay, which starts
 * the Display routine. End sets isEnd, after which InitText drops further words.
 */
#include "ui/UIBuffSkill.h"

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "units/CharacterParams.h"

namespace {

constexpr float kRiseSpeed = 5.0f;
constexpr float kTopHeight = 5.0f;
constexpr float kStartDelay = 0.1f;

// Fixed words, not from the text table.
std::string BuffWord(int type) {
    switch (type) {
    case 1: return "공격력";
    case 2: return "공격속도";
    case 3: return "공격거리";
    case 4: return "치명타율";
    case 5: return "이동속도";
    case 6: return "체력";
    case 7: return "치명데미지";
    default: return "";
    }
}

}  // namespace

void UIBuffSkill::Awake() {
    // InitText sets isInit before activating the object, so an Awake caused by that activation
    // does not hide it again.
    if (!isInit) Owner()->SetActive(false);
}

void UIBuffSkill::InitText(int type, CharacterParams* unit) {
    // Only the first call sets the unit and start position; later calls just add words.
    if (!isInit) {
        isInit = true;
        param = unit;
        if (!buffT) buffT = Owner()->GetComponent<engine::Text>();
        originPos = Owner()->LocalPosition();
        buffs.clear();
    }
    if (isEnd) return;
    buffs.push_back(BuffWord(type));
    if (isRun) return;
    isRun = true;
    Owner()->SetActive(true);
    Invoke("StartDisplay", kStartDelay);
}

void UIBuffSkill::StartDisplay() {
    if (Owner()->ActiveInHierarchy()) StartRoutine(Display());
}

engine::Routine UIBuffSkill::Display() {
    buffStep = 0;
    // The size is read again each pass, so words queued during the display still get their turn.
    while (buffStep < static_cast<int32_t>(buffs.size())) {
        if (param && param->isDead) break;
        if (buffT) buffT->SetText(buffs[static_cast<size_t>(buffStep)]);
        glm::vec3 pos = Owner()->LocalPosition();
        pos.y += kRiseSpeed * engine::Time::DeltaTime();
        Owner()->SetLocalPosition(pos);
        // The limit is a local height, not a distance: from y 0 a word takes about 1 second, from
        // y 2 about 0.6.
        if (pos.y > kTopHeight) {
            ++buffStep;
            Owner()->SetLocalPosition(originPos);
        }
        co_await engine::NextFrame();
    }
    End();
}

void UIBuffSkill::End() {
    if (buffT) buffT->SetText("");
    Owner()->SetLocalPosition(originPos);
    isRun = false;
    isEnd = true;
    Owner()->SetActive(false);
}
