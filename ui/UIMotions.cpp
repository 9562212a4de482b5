/*
 * Plays short UI motions by rewriting a scale or a text a little on each step. UIDeco keeps one
 * currentType, which picks the step that Update runs, so starting a bar or a pump replaces
 * whatever motion was under way. UIEffect runs its pump as a routine instead, and ButtonMotion
 * shrinks its own object from Update until the scale recorded at the first ShowButton is back.
 */
#include "ui/UIMotions.h"

#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "ui/Slot.h"

namespace {

constexpr float kPumpStart = 1.2f;
constexpr float kPumpFall = 2.0f;
constexpr float kButtonShrink = 0.97f;
constexpr float kBarTime = 0.5f;
constexpr int32_t kMaxDots = 4;

void SetScale(engine::Image* image, float scale) {
    if (image) image->Owner()->SetLocalScale(glm::vec3(scale));
}

}  // namespace

void UIDeco::Awake() {
    if (currentType != UseType::TextDeco1_Auto_Loop) return;
    if (!textDeco1T) {
        currentType = UseType::None;
        return;
    }
    // Kept as the base text, so StepText rebuilds from it and the dots never pile up.
    textDeco1S = textDeco1T->text;
}

void UIDeco::Update() {
    switch (currentType) {
    case UseType::TextDeco1_Auto_Loop: StepText(); break;
    case UseType::BarControl_Custom_Once: StepBar(); break;
    case UseType::PumpScale_Custom_Once: StepPump(); break;
    case UseType::None: break;
    }
}

void UIDeco::StepText() {
    if (!textDeco1T) return;
    textDeco1T->SetText(textDeco1S + std::string(static_cast<size_t>(dotNum), '.'));
    // Cycles through 0 to 4 dots, then starts again at 0.
    dotNum = dotNum >= kMaxDots ? 0 : dotNum + 1;
}

void UIDeco::StepBar() {
    engine::SceneObject* bar = targetBar ? targetBar->Owner() : nullptr;
    if (timer < kBarTime) {
        if (bar) bar->SetLocalScale({oldProgress, bar->LocalScale().y, bar->LocalScale().z});
        oldProgress += step;
        timer += engine::Time::DeltaTime();
        return;
    }
    if (bar) bar->SetLocalScale({nextProgress, bar->LocalScale().y, bar->LocalScale().z});
    currentType = UseType::None;
}

void UIDeco::StepPump() {
    SetScale(targetIcon.Get(), tRate);
    // From 1.2, falling 2.0 a second, this is reached after about 0.1 s. The rate can land below
    // 1, so the exact size is written last.
    if (tRate <= 1.0f) {
        SetScale(targetIcon.Get(), 1.0f);
        currentType = UseType::None;
        return;
    }
    tRate -= kPumpFall * engine::Time::DeltaTime();
}

void UIDeco::StartPumping() {
    // A returning unit's icon landed on its card: the card counts it first.
    if (Slot* card = Owner()->GetComponent<Slot>()) card->UpdateUnspawnNum();
    tRate = kPumpStart;
    currentType = UseType::PumpScale_Custom_Once;
}

void UIDeco::StartBar(float next, float old, bool up) {
    oldProgress = old;
    nextProgress = next;
    isUp = up;
    timer = 0.0f;
    // With up set, the bar runs towards 1 and StepBar then snaps it to next: old 0.75 and next
    // 0.25 cover 0.25 first.
    step = ((up ? 1.0f : next) - old) * engine::Time::DeltaTime() * 2.0f;
    currentType = UseType::BarControl_Custom_Once;
}

void UIDeco::SetInitBar(float pro) {
    oldProgress = pro;
    nextProgress = pro;
    if (targetBar) {
        engine::SceneObject* bar = targetBar->Owner();
        bar->SetLocalScale({pro, bar->LocalScale().y, bar->LocalScale().z});
    }
}

void UIDeco::InitBar() {
    currentType = UseType::None;
    SetScale(targetIcon.Get(), 1.0f);
}

void UIEffect::SimplePumping() {
    if (Owner()->ActiveInHierarchy()) StartRoutine(Pump());
}

engine::Routine UIEffect::Pump() {
    // A local rate, so overlapping pumps do not share their progress.
    float rate = kPumpStart;
    for (;;) {
        co_await engine::NextFixedStep();
        SetScale(targetIcon.Get(), rate);
        if (rate <= 1.0f) break;
        rate -= kPumpFall * engine::Time::DeltaTime();
    }
    SetScale(targetIcon.Get(), 1.0f);
}

void ButtonMotion::ShowButton(bool show) {
    // Recorded once only, because a later call may come mid-pump, when the scale is still
    // enlarged.
    if (!isLoaded) {
        isLoaded = true;
        originScale = Owner()->LocalScale();
    }
    Owner()->SetActive(show);
    if (!show) return;
    Owner()->SetLocalScale(originScale * kPumpStart);
    isPump = true;
}

void ButtonMotion::Update() {
    if (!isPump) return;
    if (Owner()->LocalScale().x > originScale.x) {
        // A fixed factor per frame: from 1.2 times the origin, six frames end just below it and
        // the seventh restores it exactly.
        Owner()->SetLocalScale(Owner()->LocalScale() * kButtonShrink);
        return;
    }
    Owner()->SetLocalScale(originScale);
    isPump = false;
}
