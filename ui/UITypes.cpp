/*
 * Ties component classes to the names that scene files use for them. One call to RegisterUITypes
 * first runs the registrations of the screen and garden types, then adds the UI types one by one.
 * Two registration calls are in use, RegisterSceneType and the plain TypeRegistry::Register, and
 * each line passes the class as template argument and its name as text. The headers above are
 * needed for the class definitions, and some of them supply several types, as UIMotions.h does
 * with three.
 */
#include "ui/UITypes.h"

#include "engine/scene/SceneFields.h"
#include "garden/GardenTypes.h"
#include "screens/ScreenTypes.h"
#include "ui/AutoControl.h"
#include "ui/BarControl.h"
#include "ui/BattleBuffPanel.h"
#include "ui/BattleMessage.h"
#include "ui/ButtonRepresent.h"
#include "ui/BonusCount.h"
#include "ui/ClearPanel.h"
#include "ui/ClickEffect.h"
#include "ui/CountSupport.h"
#include "ui/InformationPanel.h"
#include "ui/DrawUILine.h"
#include "ui/FinderTool.h"
#include "ui/FractureControl.h"
#include "ui/ItemDrag.h"
#include "ui/MessagePanel.h"
#include "ui/MiniTip.h"
#include "ui/NumbersRenderer.h"
#include "ui/ObjectManager.h"
#include "ui/ResourceTip.h"
#include "ui/OptionPanel.h"
#include "ui/PlayerInfoPanel.h"
#include "ui/PotSeedItem.h"
#include "ui/SimpleBlink.h"
#include "ui/ItemParams.h"
#include "ui/Slot.h"
#include "ui/SubMenuPanel.h"
#include "ui/UIBuffSkill.h"
#include "ui/SkillTip.h"
#include "ui/SortButton.h"
#include "ui/StageClearStar.h"
#include "ui/CutSceneControl.h"
#include "ui/TalkParam.h"
#include "ui/TutoManager.h"
#include "ui/TutoTrigger.h"
#include "ui/TutorialTip.h"
#include "ui/TitleMessageBox.h"
#include "ui/TreasureParam.h"
#include "ui/UIManager.h"
#include "ui/UIMotions.h"
#include "ui/UseItemPanel.h"

// The text is what a scene file is matched against, so it has to stay as it is when a class is
// renamed, or the scene files must change with it. A new UI component that scenes refer to by name
// needs its own line here and its header included above.
void RegisterUITypes() {
    RegisterScreenTypes();
    RegisterGardenTypes();
    engine::RegisterSceneType<UIManager>("UIManager");
    engine::RegisterSceneType<MessagePanel>("MessagePanel");
    engine::RegisterSceneType<SimpleBlink>("SimpleBlink");
    engine::RegisterSceneType<TitleMessageBox>("TitleMessageBox");
    engine::RegisterSceneType<ObjectManager>("ObjectManager");
    engine::RegisterSceneType<NumberRenderer>("NumberRenderer");
    engine::RegisterSceneType<NumbersRenderer>("NumbersRenderer");
    engine::RegisterSceneType<BattleMessage>("BattleMessage");
    engine::RegisterSceneType<ClickEffect>("ClickEffect");
    engine::RegisterSceneType<Slot>("Slot");
    engine::RegisterSceneType<SlotParam>("SlotParam");
    engine::RegisterSceneType<ItemParams>("ItemParams");
    // The panel's FIELDS name the two row templates, basePotion and extPotion. InitItems builds
    // the other rows from them, so the copies need no entries in the scene.
    engine::RegisterSceneType<UseItemPanel>("UseItemPanel");
    engine::TypeRegistry::Register<WaitParticle>("WaitParticle");
    // UIDeco lists currentType among its FIELDS, which lets scene data select the looping text.
    // StartBar and StartPumping set only the other two motions, and Awake already expects the text
    // type to be in place.
    engine::RegisterSceneType<UIDeco>("UIDeco");
    engine::RegisterSceneType<UIEffect>("UIEffect");
    // ButtonMotion declares no FIELDS, unlike UIDeco and UIEffect above, and goes through the
    // plain registration. Its scale and flags are filled at run time by ShowButton.
    engine::TypeRegistry::Register<ButtonMotion>("ButtonMotion");
    engine::TypeRegistry::Register<PotSeedItem>("PotSeedItem");
    engine::RegisterSceneType<UIBuffSkill>("UIBuffSkill");
    engine::RegisterSceneType<SkillTip>("SkillTip");
    engine::RegisterSceneType<SubMenuPanel>("SubMenuPanel");
    engine::RegisterSceneType<GuideTips>("GuideTips");
    engine::RegisterSceneType<MiniTip>("MiniTip");
    engine::RegisterSceneType<ResourceTip>("ResourceTip");
    engine::RegisterSceneType<BattleBuffPanel>("BattleBuffPanel");
    engine::RegisterSceneType<IndirectTip>("IndirectTip");
    engine::RegisterSceneType<ClearPanel>("ClearPanel");
    engine::RegisterSceneType<TreasureParam>("TreasureParam");
    engine::RegisterSceneType<ClearStarLoad>("ClearStarLoad");
    engine::RegisterSceneType<CountSupport>("CountSupport");
    engine::RegisterSceneType<InformationPanel>("InformationPanel");
    engine::RegisterSceneType<PlayerInfoPanel>("PlayerInfoPanel");
    engine::RegisterSceneType<ButtonRepresent>("ButtonRepresent");
    engine::RegisterSceneType<OptionPanel>("OptionPanel");
    engine::RegisterSceneType<AlarmPanel>("AlarmPanel");
    engine::RegisterSceneType<FractureControl>("FractureControl");
    engine::RegisterSceneType<FinderTool>("FinderTool");
    engine::RegisterSceneType<DrawUILine>("DrawUILine");
    engine::RegisterSceneType<LineBetweenObjects>("LineBetweenObjects");
    engine::RegisterSceneType<BarControl>("BarControl");
    engine::RegisterSceneType<StageClearStar>("StageClearStar");
    engine::RegisterSceneType<BonusCount>("BonusCount");
    engine::RegisterSceneType<AutoControl>("AutoControl");
    engine::RegisterSceneType<SortButton>("SortButton");
    engine::RegisterSceneType<ItemDrag>("ItemDrag");
    engine::TypeRegistry::Register<HUDFrame>("HUDFrame");
    engine::RegisterSceneType<TutorialTip>("TutorialTip");
    engine::RegisterSceneType<TutoManager>("TutoManager");
    engine::RegisterSceneType<TutoTrigger>("TutoTrigger");
    engine::RegisterSceneType<TutoHelper>("TutoHelper");
    engine::RegisterSceneType<CutSceneControl>("CutSceneControl");
    engine::RegisterSceneType<TalkParam>("TalkParam");
}
