#pragma once
// The lobby's battle-ready screen for the chosen stage: five unit buttons in a row
// across the screen, the battle item buttons, the pass button coloured by whether the
// stage may be passed, and the start, which checks the stamina cost and enters the
// stage. No hub field holds it; its controls call it.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "ui/ItemParams.h"

class BattleReadyPanel : public engine::Behaviour {
public:
    static constexpr int32_t ButtonCount = 5;

    engine::Ref<engine::SceneObject> battleUnitBase;
    engine::Ref<engine::Text> portalGem;
    // Set in the layout; nothing changes it.
    int32_t curFuelCost = 0;
    engine::Ref<engine::Image> battlePassBtn;
    std::vector<engine::Ref<ItemParams>> items;
    FIELDS(battleUnitBase, portalGem, curFuelCost, battlePassBtn, items)

    // The unit button objects, the template first.
    std::vector<engine::Ref<engine::SceneObject>> allUnits;
    std::vector<glm::vec3> btnPos;
    float originBaseY = 0.0f;
    glm::vec4 portalGemC{1.0f};
    glm::vec4 canPassC{1.0f};
    glm::vec4 blockPassC{0.6f, 0.6f, 0.6f, 1.0f};
    bool isCanPass = false;
    bool isLoaded = false;

    void InitLoad();
    // One row a fifth of the screen width × 0.92 apart, centred on the screen.
    void ResetPosition();
    void ResetButton();
    // The automatic item choice runs on the first call of the app's run only.
    void InitbattleItems();
    void ResetBattleUnitInfo() {}
    void ShowSupportPanel();
    void ShowStagePanel();
    void HidePanel();
    // Opened by a stage card: set up on first use (the item pass first), the row placed
    // and showing the current deck, the pass button coloured for the stage, the cost shown.
    void ShowReadyPanel();
    // Too little stamina opens the refusal; otherwise the chosen stage becomes the
    // current zone and the lobby's portal enters it.
    void StartBattle();
    void ResetBattlePassButton();
    // Whether the chosen stage may be passed, shown on a pass button in one of two colours.
    static bool ShowPassState(engine::Image* button, const glm::vec4& canPass, const glm::vec4& blockPass);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("InitLoad", &BattleReadyPanel::InitLoad);
        t.Add("ResetButton", &BattleReadyPanel::ResetButton);
        t.Add("InitbattleItems", &BattleReadyPanel::InitbattleItems);
        t.Add("ShowSupportPanel", &BattleReadyPanel::ShowSupportPanel);
        t.Add("ShowStagePanel", &BattleReadyPanel::ShowStagePanel);
        t.Add("HidePanel", &BattleReadyPanel::HidePanel);
        t.Add("ShowReadyPanel", &BattleReadyPanel::ShowReadyPanel);
        t.Add("StartBattle", &BattleReadyPanel::StartBattle);
        t.Add("ResetBattlePassButton", &BattleReadyPanel::ResetBattlePassButton);
    }

private:
    void AutoSelectItems();
    void ShowDeckUnits();
    engine::SceneObject* CopyBase(int32_t j);
};
