#pragma once
// The paged grid of unit buttons of the bag: every owned plant (the hub's unitPanel) or
// every owned avatar (avatarPanel), page by page a screen apart, with each plant's use
// (in a deck, in the garden) and the selection frames of the work screens it hosts.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/scene/SceneFields.h"
#include "screens/BattleUnitButton.h"
#include "ui/SortButton.h"

class UnitPanel : public engine::Behaviour {
public:
    enum class UseType : int32_t { Plant = 0, Avata = 1 };
    enum class PannelType : int32_t { Bag = 0, Upgrade = 1, Deck = 2, EasyUpgrade = 3 };

    // The setting the unit bag and the seed house share.
    static constexpr const char* kSortKey = "curSort";

    UseType uType = UseType::Plant;
    engine::Ref<BattleUnitButton> baseUnit;
    std::vector<glm::vec4> useC;
    engine::Ref<engine::SceneObject> bagTr;
    engine::Ref<engine::SceneObject> unitContainer;
    engine::Ref<engine::SceneObject> sortPanel;
    std::vector<engine::Ref<SortButton>> allSorts;
    FIELDS(uType, baseUnit, useC, bagTr, unitContainer, sortPanel, allSorts)

    PannelType curType = PannelType::Bag;
    std::vector<engine::Ref<BattleUnitButton>> allUnits;
    std::vector<int64_t> deckUses;
    std::vector<int64_t> gardenUses;
    glm::vec3 originPos{0.0f};
    glm::vec3 bagPos{0.0f};
    int32_t curBagSize = 0;
    int32_t curSortType = 0;
    int32_t rowNum = 5;
    int32_t columnNum = 4;
    int32_t bagColumn = 6;
    float baseStep = 0.0f;
    bool isLoaded = false;

    void ShowUnitPanel(PannelType type);
    void ShowAvataPanel();
    void ShowEditDeckPanel();
    void ResetUnitPanel();
    void ResetAvataPanel();
    int32_t CheckInUse(int64_t plantId) const;
    glm::vec4 GetUseColor(int32_t index) const;
    void ResetInDeckUse(int64_t plantId, bool add);
    void ResetDeckUnits(const std::vector<int64_t>& units);
    void ResetTargetButton(int64_t id);
    void ResetNewTags();
    void ResetHoldTags(int64_t plantId, bool hold);
    void StartSortUnits();
    void RunSortSeeds(int32_t sortType);
    void HideSortPanel();
    void ResetSortPanel(int32_t type);
    void SortSeeds() {}
    void Server_OnSupporters(const std::string&) {}
    void SetDeselectButton(int64_t plantId);
    void RemoveInGardenUse(int64_t plantId);
    // Where button `step` stands on a grid of `col` rows per page.
    glm::vec3 GetFixPosition(int32_t step, int32_t col) const;

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("ShowEditDeckPanel", &UnitPanel::ShowEditDeckPanel);
        t.Add("StartSortUnits", &UnitPanel::StartSortUnits);
        t.Add("RunSortSeeds", &UnitPanel::RunSortSeeds);
        t.Add("HideSortPanel", &UnitPanel::HideSortPanel);
    }

private:
    void Init();
    BattleUnitButton* MakeButton();
    void EnsureButtons(size_t count);
    void SizeUpUnitBag();
    void SizeUpUnitBagTemporary(int32_t over);
    void UpdateDeckData();
    void UpdateGardenData();
    void MoveContainer(const glm::vec3& pos);
    void SnapPages(int32_t pages);

    // The template's place once centred: every button's offset starts there.
    glm::vec3 firstPos{0.0f};
};
