#pragma once
// The seed house over a list of seed buttons, in five modes: the house itself, a merge
// of seeds, a preview, a seed change and the rank-up of a plant, seed or avatar that
// consumes source seeds and magic stones. The screen owns the selection rules, the
// cost and the order of steps; the seed data and the server side stay with DataManager.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "garden/SeedSelectButton.h"
#include "ui/GuideTips.h"
#include "ui/SortButton.h"

class InformationPanel;
class PlayerInfoPanel;

class SeedPanel : public engine::Behaviour {
public:
    using PanelType = SeedPanelType;
    static constexpr const char* kSortKey = "curSort";

    PanelType curType = PanelType::SeedHouse;
    engine::Ref<engine::Text> subjectT;
    engine::Ref<engine::SceneObject> baseUnit;
    int32_t curUnknown = 0;
    engine::Ref<engine::SceneObject> changeBase;
    std::vector<engine::Ref<engine::SceneObject>> changeUnits;
    engine::Ref<engine::Button> changeBtn;
    engine::Ref<engine::SceneObject> upgradeBase;
    engine::Ref<engine::SceneObject> upgradeBaseUnit;
    engine::Ref<engine::Button> upgradeBtn;
    std::vector<engine::Ref<engine::SceneObject>> sourceSeeds;
    SeedBaseParam baseParam;
    engine::Ref<engine::Text> curMStoneT;
    engine::Ref<engine::Text> growMStoneT;
    engine::Ref<engine::Text> growSeedNoteT;
    int32_t payMagicStone = 0;
    glm::vec4 confirmC{1.0f};
    glm::vec4 rejectC{1.0f, 0.2f, 0.2f, 1.0f};
    // The list step of the seed in each source slot, -1 while free.
    std::vector<int32_t> upgradeCheck;
    // The chosen sources' list steps, in choice order.
    std::vector<int32_t> upgradeSources;
    std::vector<engine::Ref<engine::SceneObject>> allUnits;
    int32_t curBagSize = 0;
    engine::Ref<GuideTips> upgradeGuide;
    engine::Ref<engine::SceneObject> seedContainer;
    engine::Ref<engine::SceneObject> upperBar;
    glm::vec3 originPos{0.0f};
    float topMargin = 0.0f;
    float sizeMargin = 0.0f;
    float stepY = 0.0f;
    float lastHeight = 0.0f;
    float lastUnitY = 0.0f;
    engine::Ref<engine::SceneObject> sortPanel;
    std::vector<engine::Ref<SortButton>> allSorts;
    int32_t curSortType = 0;
    // List steps picked for a merge.
    std::vector<int32_t> revolStep;
    bool closeLock = false;
    bool isLoaded = false;

    FIELDS(subjectT, baseUnit, changeBase, changeUnits, changeBtn, upgradeBase, upgradeBaseUnit, upgradeBtn, sourceSeeds,
           curMStoneT, growMStoneT, growSeedNoteT, confirmC, rejectC, upgradeGuide, seedContainer, upperBar, allSorts)

    static constexpr int32_t kMergeLimit = 3;
    // Magic stones for a rank-up from rank r: 6, 14, 24, 36 for ranks 1 to 4.
    static int32_t RankUpCost(int32_t rank) { return rank * (rank + 5); }

    void ShowSeedPanel(PanelType type);
    // The lobby's controls pass the mode as its number.
    void ShowSeedPanel(int32_t type);
    void HidePanel();
    void SetUpgradeBaseParam(const InformationPanel& info, bool isRankUp);
    void SetUpgradeBaseParam(const PlayerInfoPanel& info, bool isRankUp);
    void SetUpgradeSeed();
    void SetChangeSeed();
    void StartSortSeeds();
    void RunSortSeeds(int32_t sortType);
    void SetUiTutoGuideArrow();
    // The popup's confirmations.
    void RunUpgradeSeed();
    void RunOpenSeed();
    // The seed change has no effect of its own yet.
    void RunChangeSeed() {}
    // A tap on one of the list's buttons, by the current mode's rules.
    void SelectSeed(SeedSelectButton& button);

    void ResetMergeSeed();
    void ClearMergeStep() { revolStep.clear(); }
    void ResetMergeResourceSeed(int8_t rankCap, int32_t baseStep);
    // A list of its own, so that later picks leave it as it was.
    std::vector<int32_t> GetMergeResource(const std::vector<int32_t>& targets) const { return targets; }
    // Empty as shipped: the list lays out no buttons beyond its template, so there is no
    // bag to enlarge, no top-bar buttons to reset and no order to change.
    void SizeUpSeedBag() {}
    void ResetUpperButtons() {}
    void SortSeeds() {}
    // Seeds carry no new mark the list could refresh.
    void ResetNewTags() {}

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowSeedPanel", static_cast<void (SeedPanel::*)(int32_t)>(&SeedPanel::ShowSeedPanel));
        t.Add("HidePanel", &SeedPanel::HidePanel);
        t.Add("SetUpgradeSeed", &SeedPanel::SetUpgradeSeed);
        t.Add("SetChangeSeed", &SeedPanel::SetChangeSeed);
        t.Add("StartSortSeeds", &SeedPanel::StartSortSeeds);
        t.Add("RunSortSeeds", &SeedPanel::RunSortSeeds);
        t.Add("SetUiTutoGuideArrow", &SeedPanel::SetUiTutoGuideArrow);
    }

private:
    void InitLoad();
    void ResetPanel();
    void ResetBase();
    void SetSwipePanel();
    void ReadyUpgradeSeed();
    void ReadySelectResourceSeed(int32_t step, bool add);
    void ClearUpgradeSources();
    void ShowOpenSeed(const SeedSelectButton& button);
    void Client_RunUpgradeSeed();
    void SetUpgradeButton(bool ready);
    SeedSelectButton* ButtonAt(int32_t step) const;
    SeedSelectButton* SourceSlot(size_t i) const;
    template <class F>
    void ForEachButton(F&& f) const;
};
