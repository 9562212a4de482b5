// The battle head-up display of the hub: the information block of the battle kind,
// the pickup counters, the core bar, the stars and the warning overlay.
#include <algorithm>
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "player/ItemDataManager.h"
#include "screens/ScanPannel.h"
#include "stage/ItemManager.h"
#include "ui/SimpleBlink.h"
#include "ui/StageClearStar.h"
#include "ui/UIManager.h"

namespace {

// Draws the battle display from values kept on the hub and in the item manager. ResetDropAmpParam
// copies the gold and exp amplifiers into the hub and then redraws the pickup counters, which put
// them in front of the totals. The core bar is a pure function of the current and total core
// health, so it has to be redrawn after either changes. Missing widgets are skipped, so a hub
// without some of them still works.
void Show(engine::SceneObject* object, bool show) {
    if (object) object->SetActive(show);
}

// Switches the first direct child that carries an Image and stops there; further images under the
// same text keep their state.
void EnableIcon(engine::Text* text, bool on) {
    if (!text) return;
    engine::SceneObject* holder = text->Owner();
    for (int i = 0; i < holder->ChildCount(); ++i) {
        if (auto* icon = holder->Child(i)->GetComponent<engine::Image>()) {
            icon->SetEnabled(on);
            return;
        }
    }
}

// "(+20%)150+" with an amplifier, "150+" without; a total of 0 leaves the text.
void ShowPickup(engine::Text* text, int32_t total, int32_t amp) {
    if (!text || total <= 0) return;
    const std::string amount = std::to_string(total) + "+";
    text->SetText(amp > 0 ? "(+" + std::to_string(amp) + "%)" + amount : amount);
    EnableIcon(text, true);
}

bool InTutorial() {
    const ::DataManager* data = GameInstance::Existing() ? GameInstance::DataManager() : nullptr;
    return data && data->isTutoMode;
}

}  // namespace

void UIManager::SetBattleScanMode(int type) {
    struct Look {
        bool battle, rush, scan;
    };
    // The row is the type and the columns are battle, rush and scan: type 1 shows the rush block
    // alone, type 2 adds the scan panel to it.
    static constexpr Look kLooks[] = {{true, false, true}, {false, true, false}, {false, true, true},
                                      {true, false, false}};
    // An unknown type leaves the present blocks as they are and keeps the table index in range.
    if (type < 0 || type > 3) return;
    const Look& look = kLooks[type];
    Show(battleStaticInfo.Get(), look.battle);
    Show(rushStaticInfo.Get(), look.rush);
    // Type 2 alone decides on the return button, hiding it during the tutorial; the other types
    // leave its state untouched.
    if (type == 2) Show(rushReturnBtn.Get(), !InTutorial());
    if (scanManager) scanManager->Owner()->SetActive(look.scan);
}

void UIManager::UpdateBattleHeadupUI(const ItemManager& items, bool init) {
    if (uType != UseType::Main) return;
    if (init) {
        // The counters are blanked here because ShowPickup ignores a total of 0, so old numbers
        // and icons would otherwise stay on screen.
        for (engine::Text* text : {curGold.Get(), curExp.Get(), curBox.Get(), curSource.Get()}) {
            if (!text) continue;
            text->SetText("");
            EnableIcon(text, false);
        }
    }
    ShowPickup(curGold.Get(), items.curGold, ampGold);
    ShowPickup(curExp.Get(), items.curExp, ampExp);
    // Boxes and source have no amplifier; passing 0 selects the plain form.
    ShowPickup(curBox.Get(), items.curBox, 0);
    ShowPickup(curSource.Get(), items.curSource, 0);
}

void UIManager::ResetDropAmpParam() {
    if (const ::ItemDataManager* catalogue = GameInstance::Existing() ? GameInstance::ItemDataManager() : nullptr) {
        ampGold = catalogue->battleGoldAmp;
        ampExp = catalogue->battleExpAmp;
    }
    // Redrawing without init lets a new amplifier appear on counters already showing, while those
    // still at 0 stay blank.
    if (ItemManager* items = ItemManager::instance.Get()) UpdateBattleHeadupUI(*items, false);
}

void UIManager::HideStageClearStars() {
    // The stars are hidden through the parent of the first one, so an empty list or an empty first
    // entry leaves them as they are.
    if (!clearStars.empty() && clearStars[0]) Show(clearStars[0]->Owner()->Parent(), false);
}

void UIManager::ShowWarningScreen(bool show) {
    if (!warningScreen) return;
    SimpleBlink* blink = warningScreen->GetComponent<SimpleBlink>();
    if (show) {
        // Repeated calls while the warning is up must not start the blink again.
        if (warningScreen->ActiveSelf()) return;
        warningScreen->SetActive(true);
        if (blink) blink->BlinkStart();
    } else if (warningScreen->ActiveSelf()) {
        if (blink) blink->StopBlink(true);
        // A transparent overlay left active would keep every later warning from blinking.
        warningScreen->SetActive(false);
    }
}

void UIManager::DrawCoreBar() {
    if (!coreBar) return;
    // 150 left of 600 gives a width of 0.25; with no cores registered the total is 0 and the bar
    // is drawn empty instead of dividing by zero.
    const float share = allCoreHp > 0 ? static_cast<float>(curCoreHp) / static_cast<float>(allCoreHp) : 0.0f;
    coreBar->Owner()->SetLocalScale(glm::vec3(share, 1.0f, 1.0f));
}
