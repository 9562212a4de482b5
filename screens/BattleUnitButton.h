#pragma once
// The button of one owned plant or avatar in the bag's unit grids: face, level, stars
// out of the rank cap, a use tag ("AT" in a deck, "DF" in the garden, "CH" an avatar),
// the new, hold and lock marks and a selection frame. A tap acts by the grid's use.
#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"

class UnitPanel;

class BattleUnitButton : public engine::Behaviour {
public:
    enum class UseType : int32_t { None = 0, Bag = 1, Edit = 2, Upgrade = 3 };

    engine::Sprite starEmpty;
    engine::Sprite emptyFace;
    engine::Ref<engine::Image> face;
    engine::Ref<engine::Image> lockImg;
    engine::Ref<engine::Text> levT;
    engine::Ref<engine::Text> partyLvT;
    engine::Ref<engine::Text> partyT;
    engine::Ref<engine::SceneObject> lockMark;
    engine::Ref<engine::Image> coverEff;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::SceneObject> newTag;
    engine::Ref<engine::SceneObject> frame;
    FIELDS(starEmpty, emptyFace, face, lockImg, levT, partyLvT, partyT, lockMark, coverEff, stars, newTag, frame)

    UseType curType = UseType::None;
    int64_t plantId = 0;
    int32_t unitId = 0;
    int32_t level = 0;
    int32_t groupNum = 0;
    int8_t rank = 0;
    int8_t rankCap = 0;
    int32_t cardExp = 0;
    int32_t cardEl = 0;
    bool isHold = false;
    engine::Sprite star;
    engine::Ref<engine::Button> useButton;
    // -1 empty, 0 free, 1 in a deck, 2 in the garden, 3 an avatar.
    int32_t useStep = -1;
    bool isLock = false;
    glm::vec4 coverC{1.0f};
    glm::vec4 deckC{0.96f, 0.87f, 0.11f, 0.86f};
    glm::vec4 upgradeC{1.0f, 1.0f, 1.0f, 0.86f};
    engine::Ref<engine::Image> selectImg;
    bool isSelected = false;
    bool isAvata = false;
    bool isLoaded = false;
    // The grid the button belongs to, for its use lists and tag colours.
    engine::Ref<UnitPanel> owner;

    void InitLoad();
    void InitButton(int64_t id, UseType use, bool lockSelf);
    void EmptyButton();
    void ShowFrame(bool show);
    void SetUseTag();
    void SetStar();
    void ResetUseTag();
    void ResetNewTag();
    void ResetHoldTag(bool hold);
    void SetLock(bool lock);
    void SimpleUnlockButton() { SetTappable(true); }
    void ShowUnitInfo();
    void SelectUnit();
    // The cover from 0.8 alpha down to clear by the frame time; nothing starts it yet.
    engine::Routine FadeCover();
    // Scales the template button to a column of `columns` across the screen and moves
    // it to the first of them, so that the row is centred; returns the column step.
    float FitToColumns(int32_t columns);

    static void DeclareMethods(engine::MethodTable& t) { t.Add("SelectUnit", &BattleUnitButton::SelectUnit); }

private:
    void SetTappable(bool on);
    void SelectForUpgrade();
    void SelectForDeck();
    // On the weekly screen's grid a tap adds the plant to the party or takes it out.
    void SelectForWeekly();
    int32_t UseOf() const;
};
