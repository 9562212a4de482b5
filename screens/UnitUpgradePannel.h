#pragma once
// The level-up and rank-up work screen of the bag, above the unit grid: one target
// (a plant or an avatar) fed with other plants through "level-up", or ranked up for
// gold and magic stones through "rank-up" once at its level cap. Its bar runs to the
// level the chosen sources would give.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "screens/BattleUnitButton.h"
#include "screens/DeckParam.h"
#include "ui/Slot.h"

class UnitUpgradePannel : public engine::Behaviour {
public:
    enum class UnitType : int32_t { None = 0, Unit = 1, Avatar = 2 };

    engine::Ref<Slot> baseUnit;
    engine::Ref<BattleUnitButton> baseAvatarUnit;
    engine::Ref<engine::Text> haveGoldT;
    engine::Ref<engine::Text> haveStoneT;
    engine::Ref<engine::Text> curGoldT;
    engine::Ref<engine::Text> curMStoneT;
    engine::Ref<engine::Text> nameLvT;
    engine::Ref<engine::Image> barUnit;
    engine::Ref<engine::Text> barUnitT;
    engine::Ref<engine::SceneObject> levelUpBtn;
    engine::Ref<engine::SceneObject> rankUpBtn;
    engine::Ref<engine::SceneObject> maxLvBtn;
    engine::Ref<engine::SceneObject> emptyBtn;
    engine::Ref<engine::SceneObject> unselectBtn;
    engine::Ref<engine::SceneObject> cancelBtn;
    engine::Sprite star;
    engine::Sprite starEmpty;
    FIELDS(baseUnit, baseAvatarUnit, haveGoldT, haveStoneT, curGoldT, curMStoneT, nameLvT, barUnit, barUnitT,
           levelUpBtn, rankUpBtn, maxLvBtn, emptyBtn, unselectBtn, cancelBtn, star, starEmpty)

    UnitType baseType = UnitType::None;
    std::vector<engine::Ref<BattleUnitButton>> allAvatars;
    glm::vec4 goldC{1.0f};
    glm::vec4 stoneC{1.0f};
    // The target's plant id, or avatar id; 0 with no target.
    int64_t curPlant = 0;
    int32_t curEl = 0;
    int8_t curRank = 0;
    int8_t curRankCap = 0;
    int32_t curExp = 0;
    int32_t unitId = 0;
    std::vector<int64_t> sourceIds;
    int32_t addExp = 0;
    int32_t payMagicStone = 0;
    int32_t payGold = 0;
    int32_t moveLv = 0;
    int32_t curLv = 0;
    float moveRate = 0.0f;
    float curBarRate = 0.0f;
    glm::vec3 barScale{1.0f};
    float barSpeed = 1.0f;
    // 0 still, 1 rising, 2 falling.
    int32_t runStep = 0;
    bool isRun = false;
    glm::vec3 ogScale{1.0f};
    std::vector<DeckParam> decks;
    bool isLevelUp = false;
    bool isLoaded = false;

    void LateUpdate() override;

    void ShowUpgradePannel();
    void ShowEasyUpgradePannel();
    void HidePannel();
    void SetUnitUpgradeParam(int64_t id, UnitType type);
    void SetEmptyUpgradeParam();
    int64_t GetCurrentTarget() const { return curPlant; }
    // False while the target cannot gain levels.
    bool AddSelectedUnit(int64_t id, int32_t value, int32_t element);
    void RemoveSelectedUnit(int64_t id, int32_t value, int32_t element);
    void SetLevelUpUnit();
    void SetRankUpUnit();
    void RunLevelUpUnit();
    void RunRankUpUnit();
    void Server_LevelUp();
    void Server_OnLevelUp(const std::string& text);
    void Server_RunRankUp();
    void Server_OnRankUp(const std::string& text);
    void SetUpgradeButton();
    bool CheckCanLevelUp() const;
    bool CheckInDeck(int64_t plantId) const;
    void ApplyBar(int32_t add, bool reset);
    void ApplyEmpty();
    void UpdateAvatars();
    void ResetAvatarButtons();
    void RunPumping();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowEasyUpgradePannel", &UnitUpgradePannel::ShowEasyUpgradePannel);
        t.Add("HidePannel", &UnitUpgradePannel::HidePannel);
        t.Add("SetEmptyUpgradeParam", &UnitUpgradePannel::SetEmptyUpgradeParam);
        t.Add("SetLevelUpUnit", &UnitUpgradePannel::SetLevelUpUnit);
        t.Add("SetRankUpUnit", &UnitUpgradePannel::SetRankUpUnit);
    }

private:
    void Init();
    void UpdateDeckData();
    // The feed value of a source: the same element gives 1.2 times, truncated.
    int32_t FeedValue(int32_t value, int32_t element) const;
    void ShowFill(float fill);
    void StepBar(float dt);
    void StepPump(float dt);
    // After a level-up or rank-up answer: the target chosen again, the grids redrawn.
    void RefreshAfterAnswer();
    // The target and sources a request was sent for: the answer applies to them even
    // when the player has chosen another target meanwhile.
    int64_t sentPlant = 0;
    UnitType sentType = UnitType::None;
    std::vector<int64_t> sentSources;
};
