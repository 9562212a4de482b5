#pragma once
// The small dialog between the stage list and an Adventure stage: the chapter, the
// player's gold and time stones, the start through the lobby's portal and the sweep
// ("adventure-pass") of a stage that already has 3 stars.
#include <cstdint>
#include <string>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Methods.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"

class AdventureReadyPannel : public engine::Behaviour {
public:
    engine::Ref<engine::Button> autoClearBtn;
    engine::Ref<engine::Text> subjectT;
    // The gold entry fee of the selected stage.
    int32_t ticketGold = 0;
    engine::Ref<engine::Text> goldT;
    engine::Ref<engine::Text> timeStoneT;
    bool isLoaded = false;

    FIELDS(autoClearBtn, subjectT, goldT, timeStoneT)

    void ShowPannel();
    void HidePannel();
    void StartBattlePlay();
    void StartAutoComplete();
    // The sweep once confirmed: bag, gold, time stone and star checks, then the request.
    void RunAutoComplete();
    void Server_OnAdventurePass(const std::string& text);
    void UpdateSourceInfo();
    bool CheckIsCanAutoClear() const;
    void Init();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("HidePannel", &AdventureReadyPannel::HidePannel);
        t.Add("StartBattlePlay", &AdventureReadyPannel::StartBattlePlay);
        t.Add("StartAutoComplete", &AdventureReadyPannel::StartAutoComplete);
    }
};
