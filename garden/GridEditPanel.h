#pragma once
// The garden editor of the lobby. While open it shows the board of cells with a body
// for every planted plant, the plant bag and the harvest stores. The player drags
// plants from the bag onto free cells, taps bodies to take them back, unlocks cells
// for gold and saves the layout, which goes to the server as "defense" and into the
// player state. The board is rebuilt from the stored layout at every opening; an
// unsaved board is lost on leaving.
//
// Stores are counted in ten-thousandths of a unit and grow each second from the
// rates of the last built or saved layout, against caps that grow with the level.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Graphics.h"
#include "garden/GridParam.h"
#include "player/UserData.h"

class DragScreenControl;
class GridEditBlock;
class GridEditButton;

class GridEditPanel : public engine::Behaviour {
public:
    // Totals, stores against caps, the harvest bonus and the rank icon.
    engine::Ref<engine::Text> curElT;
    engine::Ref<engine::Text> curGoldT;
    engine::Ref<engine::Text> elNumT;
    engine::Ref<engine::Text> goldNumT;
    engine::Ref<engine::Text> harvestInfoT;
    engine::Ref<engine::Image> harvestRankImg;
    engine::Ref<engine::Text> gridInfoT;
    engine::Ref<engine::Image> barElement;
    engine::Ref<engine::Image> barGold;
    engine::Ref<engine::Image> harvestImg;
    engine::Ref<engine::Text> waitTimeT;
    // The board's cells in index order, and the markers around it (rocks only).
    std::vector<engine::Ref<GridEditBlock>> allBlocks;
    std::vector<engine::Ref<GridEditBlock>> outBlocks;
    engine::Ref<engine::SceneObject> editBlock;
    engine::Ref<engine::SceneObject> baseButton;
    std::vector<engine::Ref<engine::SceneObject>> rocks;
    engine::Ref<engine::SceneObject> rockContainer;
    engine::Ref<engine::SceneObject> giftLocs;
    engine::Ref<engine::SceneObject> giftBase;
    engine::Ref<engine::SceneObject> revengeBase;
    engine::Ref<engine::SceneObject> moveLobbyBtn;
    engine::Ref<engine::SceneObject> plantingBtn;
    std::vector<engine::Ref<engine::SceneObject>> buttons;
    engine::Ref<engine::SceneObject> editUnitPanel;
    // The bag's paging.
    engine::Ref<DragScreenControl> pageControl;
    int32_t pageNum = 10;
    int32_t rowNum = 5;
    int32_t columnNum = 3;

    FIELDS(curElT, curGoldT, elNumT, goldNumT, harvestInfoT, harvestRankImg, gridInfoT, barElement, barGold,
           harvestImg, waitTimeT, allBlocks, outBlocks, editBlock, baseButton, rocks, rockContainer, giftLocs,
           giftBase, revengeBase,           moveLobbyBtn, plantingBtn, buttons, editUnitPanel, pageControl, pageNum, rowNum, columnNum)

    engine::Ref<engine::Image> harvestRankBack;
    float harvestAmp = 1.0f;
    std::array<int32_t, 2> harvestCaps{0, 0};
    int64_t elementHarvest = 0;
    int64_t goldHarvest = 0;
    int32_t elPerHour = 0;
    int32_t goldPerHour = 0;
    int32_t elPerSec = 0;
    int32_t goldPerSec = 0;
    int32_t elPerReady = 0;
    int32_t goldPerReady = 0;
    int32_t harvestUt = 0;
    int32_t lastHarvestUt = 0;
    bool isRun = false;
    int32_t isWaitStep = 0;
    std::vector<GridParam> curGrids;
    std::map<int64_t, int32_t> useNums;
    std::vector<engine::Ref<engine::SceneObject>> editBodys;
    bool isInvalid = false;
    engine::Ref<engine::SceneObject> targetBody;
    std::vector<engine::Ref<GridEditButton>> allButtons;
    int32_t allBlockNum = 0;
    std::vector<int32_t> validGrids;
    std::vector<int32_t> enableGrids;
    int32_t curGridCap = 0;
    std::map<int32_t, engine::Ref<engine::SceneObject>> rockDecos;
    // Raiders shown as footprints; reports not merged yet (none when null).
    std::vector<RobData> robData;
    std::optional<std::vector<RobData>> newRobs;
    std::vector<engine::Ref<engine::SceneObject>> revenges;
    int32_t curDownedNum = 0;
    std::vector<DownParam> downs;
    engine::LayerMask editMask = 0;
    std::vector<int32_t> actives;
    int32_t curSize = 0;
    engine::Ref<engine::SceneObject> lastActive;
    engine::Ref<engine::SceneObject> compContainer;
    glm::vec3 editUnitOgPos{0.0f};
    glm::vec3 editUnitHidePos{0.0f};
    bool isLoaded = false;

    // Opening and leaving (GridEditPanel.cpp).
    void SetGridPanel();
    void SetTutoGridPanel();
    void HideGridPanel();
    void SaveHide();
    void SetHide();
    // The bag's shown place and a hidden one a panel height lower, in screen units
    // through the canvas factor.
    void SetEditGroupPosition(float uiFactor);
    void SetUnitEdit(bool hide);
    void UpdateGardenInformation();
    void UpdateCurrentResource();
    bool IsOpen() const { return isOpen; }
    bool IsTutoGrid() const { return isTuto; }
    bool IsUnitEdit() const { return isUnitEdit; }

    // Footprints and placement rules (GridEditRules.cpp).
    static void GetFilledGridList(int32_t size, int32_t step, std::vector<int32_t>& listCon);
    bool CheckIsInvalid() const;
    // 0 not under the pointer, 1 under it and plantable, 2 under it and refused.
    int32_t CheckActiveBlock(int32_t idx) const;
    bool CheckIsValidEdit() const { return !isInvalid; }
    static glm::vec3 GetPlantPosition(int32_t size, const glm::vec3& pos);
    // A copy of a random rock template at `pos`, turned by a random quarter.
    static engine::SceneObject* MakeRock(const std::vector<engine::Ref<engine::SceneObject>>& rocks,
                                         const glm::vec3& pos, engine::SceneObject* parent);
    bool CheckIsDowned(int64_t plantId, int32_t step) const;

    // The board (GridEditBoard.cpp).
    void ResetBlocks(bool isClear);
    void ResetButtons();
    void ClearEdit();
    void ClearAllBodys();
    void TutoBlocks();

    // Editing (GridEditEdit.cpp).
    void SetEditBlock(int32_t size);
    void UpdateSpotInfo(const glm::vec3& mouse);
    bool SetAddUnitBody(int64_t plantId);
    void ResetActiveBlock();
    void RemovePlantedUnit(engine::SceneObject* body);
    void RunReplacePlant();
    void SetRemoveUnitBody(int64_t plantId, int32_t step, int32_t el, int32_t gold);
    void SaveEdit();
    bool CheckGridChanged() const;
    void SetUnlockGrids();
    void Server_OnFarmLevel(const std::string& text);
    void UnlockGrids();
    void ResetEnableGrids();

    // Raids suffered and the first gift (GridEditRaids.cpp).
    void UpdateRobPlantsData();
    void UpdateRobDataAtHarvest();
    void ResetRevengeSpot();
    void RemoveDownsData(int64_t id, int32_t step);
    void RemoveRevengedSpot(const glm::vec3& pos);
    void ClearRevenges();
    engine::SceneObject* FindEmptyRevengeSpot() const;
    void TutoRevengeSpot();
    void ResetGiftBox();
    void SetUnitButtonForFirst();

    // Harvest (GridEditHarvest.cpp).
    void UpdateHarvestInfo(int32_t now);
    void HarvestResources();
    void Server_OnHarvest(const std::string& text);

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("HideGridPanel", &GridEditPanel::HideGridPanel);
        t.Add("SaveEdit", &GridEditPanel::SaveEdit);
        t.Add("ClearEdit", &GridEditPanel::ClearEdit);
        t.Add("SetUnitEdit", &GridEditPanel::SetUnitEdit);
        t.Add("HarvestResources", &GridEditPanel::HarvestResources);
        t.Add("SetUnlockGrids", &GridEditPanel::SetUnlockGrids);
        t.Add("SetUnitButtonForFirst", &GridEditPanel::SetUnitButtonForFirst);
    }

private:
    void Init();
    void InitBlocks();
    void AddRock(GridEditBlock& block, int32_t key);
    void InitBagButtons();
    void ShowPanel();
    engine::SceneObject* MakeBody(int64_t plantId, int32_t size, int32_t cellIdx);
    void InitUnitBody(int32_t idx, const GridParam& gParam, int32_t size, bool tuto);
    void BuildAnchors(bool tuto);
    void TutoEdit();
    void SettleStores(int32_t now);
    // Growth since harvestUt at a rate in ten-thousandths per second, in 64 bits: a
    // long absence would overflow a 32-bit product.
    int64_t Growth(int32_t rate, int32_t now) const;
    // A store as the tick shows it, capped.
    int64_t ShownStore(int64_t store, int32_t rate, int32_t now, int32_t cap) const;
    // A store as a harvest sends it: never below 0 nor above the cap.
    int64_t HarvestedStore(int64_t store, int32_t rate, int32_t now, int32_t cap) const;
    // A store settled at a save: it grows up to the cap and keeps what it had above it.
    int64_t SettledStore(int64_t store, int32_t rate, int32_t now, int32_t cap) const;
    void RefreshBlockUse();
    void MarkActiveBlocks();
    void SetWaitLook(bool waiting);
    void ReadNewRobs();
    void ShowRaidNotice();
    void PlaceRevengeSpot(const RobData& rob);
    // Valid and enabled cells and the capacity of the player's farm, from the table.
    void ReadGrids();
    // An answer handler that reaches this panel only while it exists.
    std::function<void(const std::string&)> Answer(void (GridEditPanel::*handler)(const std::string&));

    bool isOpen = false;
    bool isTuto = false;
    bool isUnitEdit = false;
};
