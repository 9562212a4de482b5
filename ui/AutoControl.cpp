/*
 * Drives an auto button and a smoothed frame-time label. The control hides itself at start unless
 * the world is a test scene or the player data answers yes to CanIgnoreTuto, and SetAutoButton
 * switches the button's look by step. HUDFrame averages in Update and draws in LateUpdate.
 */
#include "ui/AutoControl.h"

#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/device/Device.h"
#include "engine/loop/Time.h"
#include "engine/ui/Gui.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"
#include "ui/FractureControl.h"

void AutoControl::Start() {
    const GameManager* world = GameManager::instance.Get();
    const ::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr;
    const bool testScene = world && world->uType == GameManager::UseType::Test;
    if (!testScene && !(data && data->CanIgnoreTuto())) Owner()->SetActive(false);
}

// The step indexes the label table, so values outside 0 to 2 must leave before that; they hide the
// button.
void AutoControl::SetAutoButton(int step) {
    if (step < 0 || step > 2) {
        if (autoButton) autoButton->SetActive(false);
        return;
    }
    static constexpr const char* kLabels[] = {"Auto", "Playing", "X2"};
    const bool useB = step == 2;
    if (engine::Image* tinted = useB ? autoB.Get() : autoA.Get()) tinted->color = step == 0 ? offAutoC : onAutoC;
    if (autoA) autoA->SetEnabled(!useB);
    if (autoB) autoB->SetEnabled(useB);
    if (autoTagT) autoTagT->SetText(kLabels[step]);
    if (!autoButton) return;
    autoButton->SetActive(true);
    if (FractureControl* pulse = autoButton->GetComponent<FractureControl>()) pulse->SetEnabled(step != 0);
}

// Each frame closes a tenth of the gap: from 0, a 20 ms frame gives 2 ms and the next one 3.8 ms.
void HUDFrame::Update() { deltaTime += (engine::Time::UnscaledDeltaTime() - deltaTime) * 0.1f; }

void HUDFrame::LateUpdate() {
    // The check on deltaTime also keeps the division 1 / deltaTime below from dividing by zero.
    if (engine::Time::TimeScale() == 0.0f || deltaTime <= 0.0f) return;
    const int h = engine::Device::ScreenHeight();
    engine::GuiLabel label;
    label.width = static_cast<float>(engine::Device::ScreenWidth());
    label.height = static_cast<float>(h * 2 / 100);
    label.fontSize = h * 4 / 100;
    label.align = engine::GuiAlign::UpperCenter;
    label.color = {0.6f, 0.6f, 0.6f, 1.0f};
    label.text = DebugUtil::Format("{0:.1f} ms ({1:.0f} fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
    engine::Gui::Label(std::move(label));
}
