#pragma once
// The result panel: a title, the clear stars stamped in one after another, up to 15
// reward cards in a 5 x 3 grid centred for the number of lines, a level-up notice and
// the collect or close button once every card is open. It shows battle results,
// Adventure sweeps and the workshop's products.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "player/StageRewardParams.h"

struct WWWPacketAdventurePassRes;

class ClearPanel : public engine::Behaviour {
public:
    enum class RewardType : int32_t { PlotStorm = 0, Adventure = 1, BattlePass = 2 };

    static constexpr int kCardCount = 15;
    static constexpr int kColumns = 5;

    engine::Ref<engine::SceneObject> packGroup;
    // The first card, laid out in the scene, is the template of the others.
    std::vector<engine::Ref<engine::SceneObject>> packs;
    engine::Ref<engine::SceneObject> star;
    engine::Ref<engine::Text> subjectTxt;
    engine::Ref<engine::Text> failNoticeT;
    engine::Ref<engine::SceneObject> allUnpackBtn;
    engine::Ref<engine::SceneObject> rewardBtn;
    engine::Ref<engine::SceneObject> closeBtn;
    engine::Ref<engine::Text> levelUpNoticeT;
    // Stamina cap, a fixed line, garden cells, unit capacity; each in its own row.
    std::vector<engine::Ref<engine::Text>> levelUpTips;
    FIELDS(packGroup, packs, star, subjectTxt, failNoticeT, allUnpackBtn, rewardBtn, closeBtn, levelUpNoticeT,
           levelUpTips)

    glm::vec3 originGroupPos{0.0f};
    engine::Ref<engine::SceneObject> basePack;
    // The order in which cards are used: the middle of the first row first.
    std::vector<int32_t> packStep{2, 3, 1, 4, 0};
    glm::vec3 basePos{0.0f};
    int32_t bStep = 0;
    bool isBattle = false;
    int32_t wStep = 0;
    bool isLoaded = false;
    int32_t lastLv = 0;
    int32_t rowNum = 6;
    engine::Ref<engine::SceneObject> levelUpPannel;
    // Where the star template was laid out, and the copies of the last result.
    glm::vec3 starOrigin{0.0f};
    std::vector<engine::Ref<engine::SceneObject>> starCopies;

    void ShowClearPanel(RewardType type, bool win);
    void Server_ShowBattlePassPanel(const WWWPacketAdventurePassRes& res);
    void ShowCraftResult(const std::vector<StageRewardParams>& list, bool isBonus);
    void SetLastUserLevel(int32_t lv) { lastLv = lv; }

    // Bound to the panel's controls.
    void AutoCheck();
    void GetClearReward();
    void HidePanel();
    void CloseLevelUpPannel();
    void CompleteTutorial();

    void CheckAllUnpacked();
    void ResetButton(bool isUnpacked);
    void ShowLevelUpPannel();

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("AutoCheck", &ClearPanel::AutoCheck);
        t.Add("GetClearReward", &ClearPanel::GetClearReward);
        t.Add("HidePanel", &ClearPanel::HidePanel);
        t.Add("CloseLevelUpPannel", &ClearPanel::CloseLevelUpPannel);
    }

private:
    void InitPanel();
    void SetStar();
    void ClearStars();
    void ResetPacks(const std::vector<StageRewardParams>& list);
    void SetTitle(const std::string& text);
    // The panel as every kind of result finishes it: buttons, stars, cards, shown.
    void Present(const std::vector<StageRewardParams>& list, bool unpacked, bool withStars);
};
