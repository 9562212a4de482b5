#pragma once
// The deck panel: the player's battle decks as pages of unit cards (the battle's deck
// bar, the lobby's battle preparation, the balance test's spawner buttons), and the
// settlement of a finished battle with the game server.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "core/BalanceParam.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "screens/DeckParam.h"
#include "screens/StageEnemyInfo.h"

class Inventory : public engine::Behaviour {
public:
    enum class UseType : int32_t { Main = 0, Lobby = 1, Test = 2 };

    void Start() override;

    void ShowControlPannel();
    void HideControlPannel();
    void InitLoad();
    void ResetPannel();
    void SetBattleButton();
    bool CheckUnitEmpty() const;
    void StartBattlePlay();
    void ShowEditDeckPanel();
    void ReturnSelectStage();
    virtual void SetAllSlotDelay(float t);
    virtual void SetBattleStartDeck();
    bool CheckIsFull() const;
    void MakeSelectButton(engine::SceneObject* sBase) { selectButtons.emplace_back(sBase); }
    void UpdateRewardInfo(bool win) { (void)win; }
    virtual void SetClearResult(bool win);
    void Server_OnBattleClear(const std::string& text);
    void Server_OnAdventureClear(const std::string& text);

    static void DeclareMethods(engine::MethodTable& t);

    UseType useType = UseType::Main;
    engine::Ref<engine::SceneObject> baseUnit;
    engine::Ref<engine::Text> readyBtnT;
    glm::vec4 readyBtnC{1.0f};
    std::vector<engine::Ref<engine::SceneObject>> unitButtons;
    std::vector<engine::Ref<engine::SceneObject>> selectButtons;
    bool isControlUnitFull = false;
    std::vector<DeckParam> curDecks;
    int32_t rowNum = 0;
    int32_t columnNum = 2;
    engine::Ref<BalanceParam> testParam;
    // The selected stage's enemy faces (lobby).
    engine::Ref<StageEnemyInfo> enemyInfo;
    bool isLoaded = false;

    FIELDS(useType, baseUnit, readyBtnT, isControlUnitFull, columnNum, testParam, enemyInfo)

private:
    // Steps shared by the deck pages and the test buttons: the template's scale and
    // start, and the cell size.
    struct Grid {
        float x0 = 0.0f;
        float y0 = 0.0f;
        float z0 = 0.0f;
        float d = 0.0f;
    };
    Grid PlaceTemplate();
    void LayoutPages(const Grid& g);
    void LayoutTest(const Grid& g);
    engine::SceneObject* CopyAt(const engine::SceneObject& original, glm::vec3 at);
    int32_t PageCount() const;
};
