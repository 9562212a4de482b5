/*
 * Ties the names used in scene data to the C++ component classes of the screens, so the scene
 * loader can create a component from its name. Everything happens in one function that makes one
 * registration call per class and keeps no state of its own. It has to run before a scene that
 * uses these components is loaded.
 */
#include "screens/ScreenTypes.h"

#include "engine/scene/SceneFields.h"
#include "screens/AdventureReadyPannel.h"
#include "screens/BagPanel.h"
#include "screens/BattleUnitButton.h"
#include "screens/CalendarPanel.h"
#include "screens/BattleReadyButton.h"
#include "screens/BattleReadyPanel.h"
#include "screens/ChangeCard.h"
#include "screens/ChapterPanel.h"
#include "screens/FriendParam.h"
#include "screens/SupportPanel.h"
#include "screens/DeckEditPannel.h"
#include "screens/PassRewardPannel.h"
#include "screens/PlantControl.h"
#include "screens/UnitPanel.h"
#include "screens/UnitUpgradePannel.h"
#include "screens/FeedbackPanel.h"
#include "screens/ChangeRepresentPanel.h"
#include "screens/EquipButton.h"
#include "screens/EquipPanel.h"
#include "screens/GiftParam.h"
#include "screens/MissionButton.h"
#include "screens/PostCard.h"
#include "screens/PostPanel.h"
#include "screens/RankingButton.h"
#include "screens/RankingPanel.h"
#include "screens/RegionButton.h"
#include "screens/RegionPanel.h"
#include "screens/RoulettePanel.h"
#include "screens/ScanPannel.h"
#include "screens/StageEnemyInfo.h"
#include "screens/StagePanel.h"
#include "screens/StageParam.h"
#include "screens/ShopButton.h"
#include "screens/ShopPanel.h"
#include "screens/ShopPassControl.h"
#include "screens/StaticMenuPanel.h"
#include "screens/VehiclePanel.h"
#include "screens/WeekStagePanel.h"
#include "screens/WeekStageParam.h"
#include "screens/WeeklyReadyPanel.h"

// The template argument picks the class and the string is the key the loader knows it by. The
// compiler checks the first but not the second, so a misspelt string still builds. A new screen
// component needs its header above and a call here.
void RegisterScreenTypes() {
    engine::RegisterSceneType<PostPanel>("PostPanel");
    engine::RegisterSceneType<PostCard>("PostCard");
    engine::RegisterSceneType<CalendarPanel>("CalendarPanel");
    engine::RegisterSceneType<GiftParam>("GiftParam");
    engine::RegisterSceneType<RankingPanel>("RankingPanel");
    engine::RegisterSceneType<RankingButton>("RankingButton");
    engine::RegisterSceneType<RoulettePanel>("RoulettePanel");
    // The key keeps the class's spelling with a double n, as do AdventureReadyPannel,
    // PassRewardPannel, UnitUpgradePannel and DeckEditPannel; the other panels use a single n.
    // Correcting one in C++ alone would break the match with scenes that hold the old name. The
    // pools and curGrids are not in this class's FIELDS list, since ResetBlocks fills them at run
    // time.
    engine::RegisterSceneType<ScanPannel>("ScanPannel");
    engine::RegisterSceneType<StageEnemyInfo>("StageEnemyInfo");
    engine::RegisterSceneType<StageParam>("StageParam");
    engine::RegisterSceneType<StagePanel>("StagePanel");
    engine::RegisterSceneType<AdventureReadyPannel>("AdventureReadyPannel");
    engine::RegisterSceneType<ChapterPanel>("ChapterPanel");
    engine::RegisterSceneType<RegionButton>("RegionButton");
    engine::RegisterSceneType<RegionPanel>("RegionPanel");
    engine::RegisterSceneType<WeekStageParam>("WeekStageParam");
    engine::RegisterSceneType<WeekStagePanel>("WeekStagePanel");
    engine::RegisterSceneType<WeeklyReadyPanel>("WeeklyReadyPanel");
    engine::RegisterSceneType<StaticMenuPanel>("StaticMenuPanel");
    engine::RegisterSceneType<ShopPanel>("ShopPanel");
    engine::RegisterSceneType<ShopButton>("ShopButton");
    // No header above bears this name: the class comes in with another include, and its methods
    // sit beside those of ShopButton.
    engine::RegisterSceneType<BonusSeedInfo>("BonusSeedInfo");
    engine::RegisterSceneType<ShopPassControl>("ShopPassControl");
    engine::RegisterSceneType<PassRewardPannel>("PassRewardPannel");
    engine::RegisterSceneType<FeedbackPanel>("FeedbackPanel");
    engine::RegisterSceneType<VehiclePanel>("VehiclePanel");
    engine::RegisterSceneType<MissionButton>("MissionButton");
    engine::RegisterSceneType<EquipButton>("EquipButton");
    engine::RegisterSceneType<EquipPanel>("EquipPanel");
    engine::RegisterSceneType<BagPanel>("BagPanel");
    engine::RegisterSceneType<BattleUnitButton>("BattleUnitButton");
    engine::RegisterSceneType<UnitPanel>("UnitPanel");
    engine::RegisterSceneType<PlantControl>("PlantControl");
    engine::RegisterSceneType<ChangeCard>("ChangeCard");
    engine::RegisterSceneType<SupportPanel>("SupportPanel");
    engine::RegisterSceneType<FriendParam>("FriendParam");
    // This class, too, arrives through the header of another screen, so removing an include that
    // looks unused can break this call.
    engine::RegisterSceneType<RevengeButton>("RevengeButton");
    engine::RegisterSceneType<BattleReadyButton>("BattleReadyButton");
    engine::RegisterSceneType<BattleReadyPanel>("BattleReadyPanel");
    engine::RegisterSceneType<UnitUpgradePannel>("UnitUpgradePannel");
    engine::RegisterSceneType<DeckEditPannel>("DeckEditPannel");
    engine::RegisterSceneType<ChangeRepresentPanel>("ChangeRepresentPanel");
}
