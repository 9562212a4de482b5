#pragma once
// The deck editor, above the unit grid: one page per battle deck, each a row of the
// player's avatars and a row of plant places. A changed page is stored in the player
// state and sent with "deck" when the page is turned or the editor closes.
#include <cstdint>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "screens/DeckParam.h"

class DeckEditPannel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> pageT;
    engine::Ref<engine::Button> nextBtn;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::SceneObject> cancelBtn;
    // The avatar places first (rowNum of them), then the plant places.
    std::vector<engine::Ref<engine::SceneObject>> allButtons;
    FIELDS(pageT, nextBtn, backBtn, cancelBtn, allButtons)

    std::vector<DeckParam> decks;
    // The page shown, from 1.
    int32_t curPage = 1;
    bool isFromBag = false;
    int32_t pageNum = 0;
    int32_t rowNum = 5;
    bool isLoaded = false;

    void ShowDeckEditPannel();
    void ReturnToBackStep();
    void SetNext();
    void SetBack();
    // False: nothing changed (a full deck, or no plant to take out).
    bool UpdateDeckData(int64_t plantId, bool add);
    void SaveDeck();
    void HidePannel();
    void ResetPage(bool reset);
    void ResetPageButtonInfo();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ReturnToBackStep", &DeckEditPannel::ReturnToBackStep);
        t.Add("SetNext", &DeckEditPannel::SetNext);
        t.Add("SetBack", &DeckEditPannel::SetBack);
    }

private:
    void Init();
    void ShowPageSlots();
    // The page of the current deck index; null (logged) when the index has no page.
    DeckParam* CurrentDeck();
};
