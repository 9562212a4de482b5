#pragma once
// The UI hub of one scene: it holds the scene's panels, through which the rest of the
// game reaches them, and offers the refreshes, the raid scan and the return paths. Its
// role (Main in a battle, Lobby on the farm) is fixed in the scene. The first hub to
// wake in a scene becomes `instance`, which reads null once its scene is gone (title,
// prologue and loading scenes have none).
//
// Panels whose screens are not built yet have no field; a field whose object the
// scene lacks is skipped by every operation.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/SpriteSheet.h"
#include "garden/CraftPanel.h"
#include "garden/GridEditPanel.h"
#include "screens/AdventureReadyPannel.h"
#include "screens/CalendarPanel.h"
#include "screens/ChapterPanel.h"
#include "screens/ChangeRepresentPanel.h"
#include "screens/DeckEditPannel.h"
#include "screens/EquipPanel.h"
#include "screens/PlantControl.h"
#include "screens/ScanPannel.h"
#include "screens/UnitPanel.h"
#include "screens/UnitUpgradePannel.h"
#include "screens/PostPanel.h"
#include "screens/RankingPanel.h"
#include "screens/RoulettePanel.h"
#include "screens/ShopPassControl.h"
#include "screens/StagePanel.h"
#include "screens/StaticMenuPanel.h"
#include "screens/SupportPanel.h"
#include "stage/Inventory.h"
#include "ui/BattleMessage.h"
#include "ui/ClearPanel.h"
#include "ui/InformationPanel.h"
#include "ui/MessagePanel.h"
#include "ui/MiniTip.h"
#include "ui/OptionPanel.h"
#include "ui/SubMenuPanel.h"
#include "ui/CutSceneControl.h"
#include "ui/TutorialTip.h"

class Slot;
class ItemManager;
class MainUpdate;
class StageClearStar;

class UIManager : public engine::Behaviour {
public:
    enum class UseType : int32_t { Main = 0, Lobby = 1 };

    static inline engine::Ref<UIManager> instance;
    // The scene's popup; null in a scene without a hub (title, prologue, loading).
    static MessagePanel* ScenePopup() {
        UIManager* hub = instance.Get();
        return hub ? hub->msgPanel.Get() : nullptr;
    }

    UseType uType = UseType::Main;
    engine::Ref<MessagePanel> msgPanel;
    engine::Ref<OptionPanel> optionPanel;
    engine::Ref<AlarmPanel> alarmPanel;
    engine::Ref<MiniTip> miniTip;
    engine::Ref<MiniTip> guideTip;
    engine::Ref<InformationPanel> infoPanel;
    engine::Ref<ChangeRepresentPanel> changeRepreset;
    engine::Ref<PlantControl> plantPanel;
    engine::Ref<UnitPanel> unitPanel;
    engine::Ref<UnitPanel> avatarPanel;
    engine::Ref<UnitUpgradePannel> unitUpgradePannel;
    engine::Ref<DeckEditPannel> deckEditPannel;
    // The object carrying the lobby's one unit card.
    engine::Ref<engine::SceneObject> changeResult;
    engine::Ref<EquipPanel> equipPanel;
    engine::Ref<SupportPanel> supportPanel;
    engine::Ref<SupportPanel> friendPanel;
    engine::Ref<RoulettePanel> adLuckyPanel;
    engine::Ref<PostPanel> postPanel;
    engine::Ref<CalendarPanel> giftPanel;
    engine::Ref<RankingPanel> rankingPanel;
    engine::Ref<GridEditPanel> gridPanel;
    engine::Ref<CraftPanel> craftPanel;
    engine::Ref<ShopPassControl> shopPass;
    // The objects carrying the shop screen and the garden sub-menu.
    engine::Ref<engine::SceneObject> shopPanel;
    engine::Ref<SubMenuPanel> subMenu;
    engine::Ref<StaticMenuPanel> baseMenu;
    engine::Ref<ChapterPanel> chapterPanel;
    engine::Ref<StagePanel> stagePanel;
    engine::Ref<AdventureReadyPannel> adventurePannel;

    engine::Ref<BattleMessage> bMessage;
    engine::Ref<CutSceneControl> cutScenePanel;
    engine::Ref<TutorialTip> tutoTip;
    engine::Ref<ClearPanel> clearPanel;

    // Top bar.
    engine::Ref<engine::Text> userNameT;
    engine::Ref<engine::Text> playerGold;
    engine::Ref<engine::Text> playerGem;
    engine::Ref<engine::Text> steminaT;
    engine::Ref<engine::Image> playerFace;
    engine::Ref<engine::Image> faceBack;
    engine::Ref<engine::Text> playerFarmSkill;
    engine::Ref<engine::Text> playerBattlePoint;
    engine::Ref<engine::Image> battleRankBack;
    engine::Ref<engine::Image> playerExpBar;
    // One colour per 600-point league band.
    std::vector<glm::vec4> rankC;
    // The battle's core bar; the top bar hides its block.
    engine::Ref<engine::Image> coreBar;
    // Fly icon templates: a unit face and an item.
    engine::Ref<engine::SceneObject> seedItem;
    engine::Ref<engine::SceneObject> seedGold;
    // Taken from the layout when the hub wakes.
    engine::Ref<engine::Image> battleRankIcon;
    engine::Ref<engine::Text> playerExpBarT;

    // Fly icons: the parent of the first finder is the layer icons are made in.
    std::vector<engine::Ref<engine::SceneObject>> finders;

    // Lobby layout.
    engine::Ref<engine::SceneObject> lobbyBottom;
    engine::Ref<engine::SceneObject> homeInfo;
    engine::Ref<engine::SceneObject> shortCutGroup;
    engine::Ref<engine::SceneObject> bagButton;
    engine::Ref<engine::SceneObject> adBtn;
    engine::Ref<engine::SceneObject> postBtn;
    engine::Ref<engine::SceneObject> harvestTag;
    engine::Ref<engine::SceneObject> newSeed;
    engine::Ref<engine::Slider> effectV;
    engine::Ref<engine::Slider> bgmV;
    engine::Ref<engine::Slider> ambientV;
    engine::Ref<engine::SceneObject> debugMenu;
    engine::Ref<engine::SceneObject> debugConsole;

    FIELDS(uType, msgPanel, clearPanel, optionPanel, alarmPanel, miniTip, guideTip, infoPanel, changeRepreset, plantPanel,
           unitPanel, avatarPanel, unitUpgradePannel, deckEditPannel, changeResult, equipPanel, supportPanel, friendPanel,
           adLuckyPanel, postPanel, giftPanel, rankingPanel, gridPanel, craftPanel, shopPass, shopPanel,
           subMenu, baseMenu, chapterPanel, stagePanel, adventurePannel, bMessage, cutScenePanel, tutoTip, userNameT, playerGold, playerGem, steminaT, playerFace, faceBack, playerFarmSkill,
           playerBattlePoint, battleRankBack, playerExpBar, rankC, coreBar, seedItem, seedGold, finders, lobbyBottom, homeInfo,
           shortCutGroup, bagButton, adBtn, postBtn, harvestTag, newSeed, effectV, bgmV, ambientV, debugMenu,
           debugConsole, clearStars, curGold, curExp, curBox, curSource, coreFace, coreNumT, killMark, warningScreen,
           battleStaticInfo, rushStaticInfo, rushReturnBtn, activeUnitNumT, scanManager, inven)

    // The stamina the top bar shows.
    int32_t curStamina = 0;
    int32_t ampGold = 0;
    int32_t ampExp = 0;
    glm::vec3 homeInfoPos{0.0f};
    glm::vec3 bagOriPos{0.0f};
    glm::vec3 spawnUnitPos{0.0f};
    float canvasScaleFactor = 1.0f;
    bool showResult = false;
    // The outcome of the battle's result, once it is shown.
    std::optional<bool> clearResult;
    bool allGimmickLock = false;

    // Battle head-up display: three stage stars, then three raid stars.
    std::vector<engine::Ref<StageClearStar>> clearStars;
    // Pickup counters, each text with an icon below it.
    engine::Ref<engine::Text> curGold;
    engine::Ref<engine::Text> curExp;
    engine::Ref<engine::Text> curBox;
    engine::Ref<engine::Text> curSource;
    engine::Ref<engine::SceneObject> warningScreen;
    engine::Ref<engine::SceneObject> battleStaticInfo;
    engine::Ref<engine::SceneObject> rushStaticInfo;
    engine::Ref<engine::SceneObject> rushReturnBtn;
    engine::Ref<engine::Text> activeUnitNumT;
    engine::Ref<engine::Image> coreFace;
    engine::Ref<engine::Text> coreNumT;
    engine::Ref<engine::SceneObject> killMark;
    int32_t allCoreNum = 0;
    int32_t lastHp = 0;
    int32_t allCoreHp = 0;
    int32_t curCoreHp = 0;
    engine::Ref<MainUpdate> mu;
    engine::Ref<Inventory> inven;
    engine::Ref<ScanPannel> scanManager;
    // The card last selected on a lobby screen.
    engine::Ref<Slot> selectSlot;

    void Awake() override;
    void Start() override;

    // Top bar: every group in the lobby; gold and stamina in a battle.
    void UpdateUserInfo();
    void ResetPlayerFace();
    void UpdateUserNameLevel(std::string_view uName);
    void UpdateBattlePoint();
    void UpdateUserBar();
    void UpdateBattleResource();
    // The league colour of a point total: one band per 600 points, clamped to the colours.
    glm::vec4 GetBattleRankColor(int32_t point) const;
    // The gold and gem texts (a blank, then the number) from the player state.
    void UpdateResourceItem();
    // After a purchase; the shop screen refreshes its own buttons once it exists.
    void UpdateBuyResult();
    void UpdateLuckboxRewardResult();
    // The stored stamina plus one point per stamina unit since the base time on the
    // game clock, capped; below the cap with the time to the next point.
    void UpdateSteminaAmount(int32_t cap, int32_t baseUt);
    int32_t CurrentStamina() const { return curStamina; }
    // The lobby's ad button: shown once an ad is ready; it plays a lobby ad.
    void ShowLobbyAdsButton(bool show);
    void RunLobbyAds();

    // Fly icons.
    void SpawnUnitItemIcon(int64_t plantId, const glm::vec3& position);
    void SpawnHarvestIcon(int32_t el, int32_t gold, const std::vector<glm::vec3>& positions);
    void SpawnMultyRewardsIcons(const std::vector<int32_t>& items, const std::vector<int32_t>& nums,
                                const glm::vec3& position);
    void SpawnRewardIcons(int32_t item, int32_t num, const glm::vec3& position);
    void SpawnFactoryProductIcons(int32_t item, int32_t num, const glm::vec3& position);

    // The battle head-up core bar: a target added, a target gone.
    void InitCoreHp(int32_t hp, const engine::Sprite& face);
    void RemoveCoreCount();
    // The core's hit points move by the delta, never below 0.
    void UpdateCoreHp(int32_t delta);

    // The information block of the battle kind: 0 a battle, 1 and 2 a raid (2 with its
    // return button), 3 a battle without the scan panel.
    void SetBattleScanMode(int type);
    // The pickup counters from the world's totals; init empties them first.
    void UpdateBattleHeadupUI(const ItemManager& items, bool init);
    void ResetDropAmpParam();
    void HideStageClearStars();
    void ShowWarningScreen(bool show);

    // The clear stars of the battle being played (0 to 3): a raid's from its board.
    int8_t GetBattleClearStars() const;
    // Hides the general and the guide tooltip; their catcher layers are bound to it.
    void HideAllMiniTip();
    // Starts the result of the current battle, once.
    void ShowResult();
    // The battle's result with its earnings: the result panel of the play type and the
    // count-up; the outcome is kept.
    virtual void ShowClearResult(bool win);
    // Result lock: no result screen follows once it is set.
    void SetResultLock() { showResult = true; }
    bool GetShowResult() const { return showResult; }

    // Garden editor, opened once the zone scene has set up its pointer.
    void ShowEditGridPanel();
    // Raid start and scan.
    void StartPlotStorm();
    void Server_Scan(int uid);
    void RunRescan(bool ad);
    void Server_OnScan(const std::string& json);

    void InitSoundSlider();
    void SetSoundVolumn(int type);
    void SetEffectVolumn(engine::Slider* slider);
    float GetCanvasScaleFactor() const { return canvasScaleFactor; }

    // The tutorial's speech tip; None hides it.
    void ShowTutorialTip(TutorialTip::TipType type, int32_t posStep, int32_t faceId);
    void ShowMainButtons(bool show);
    void ToggleAllStaticPanel(bool show);
    void ShowShopPanel(int select);
    void HideShopPanel();
    void CheckNewSeedBag(bool show);
    // The bag button's new mark follows the plant screen's new tags.
    void ResetNewSeedTag();
    void SyncSelectFilled(Slot* slot);
    // Fills the lobby's unit card with a rank-change result and shows it.
    void ShowChangeResult(int32_t seed, int8_t rank, std::string_view buff, bool isNew);
    // The post button blinks while mail is waiting.
    void CheckNewPost();
    void ResetEditGridMode();
    // Closes the garden sub-menu's structure information while the sub-menu shows.
    void CheckEditUnit();
    // A tapped own unit of the garden: a downed one opens its revive menu, any other
    // is offered for taking back.
    void SelectPlantedUnit(engine::SceneObject* unit);
    engine::SceneObject* GetFinderBase(int step) const;
    void ReturnTitle();
    void ReturnFarm(bool win);
    void SetAllGimmickLock(bool on) { allGimmickLock = on; }
    bool CheckAllGimmickLock() const { return allGimmickLock; }

    static void DeclareMethods(engine::MethodTable& t) {
        t.Add("StartPlotStorm", &UIManager::StartPlotStorm);
        t.Add("RunLobbyAds", &UIManager::RunLobbyAds);
        t.Add("Server_Scan", &UIManager::Server_Scan);
        t.Add("ReturnTitle", &UIManager::ReturnTitle);
        t.Add("ReturnFarm", &UIManager::ReturnFarm);
        t.Add("SetSoundVolumn", &UIManager::SetSoundVolumn);
        t.Add("ShowShopPanel", &UIManager::ShowShopPanel);
        t.Add("HideShopPanel", &UIManager::HideShopPanel);
        t.Add("ShowMainButtons", &UIManager::ShowMainButtons);
        t.Add("ToggleAllStaticPanel", &UIManager::ToggleAllStaticPanel);
        t.Add("SetAllGimmickLock", &UIManager::SetAllGimmickLock);
        t.Add("ShowEditGridPanel", &UIManager::ShowEditGridPanel);
        t.Add("WaitZoneSetUp", &UIManager::WaitZoneSetUp);
        t.Add("HideAllMiniTip", &UIManager::HideAllMiniTip);
        t.Add("ResetDropAmpParam", &UIManager::ResetDropAmpParam);
        t.Add("ShowWarningScreen", &UIManager::ShowWarningScreen);
    }

    // Waits, frame after frame, for the zone scene's set-up, then opens the editor.
    engine::Routine WaitZoneSetUp();

private:
    void AwakeLobby();
    void StartLobby();
    void StartBattle();
    void DrawCoreBar();
};

