// The battle head-up display: the information block by battle kind, pickup counters,
// the core bar, stars, the warning overlay, the auto-play button, bonus gimmicks and
// the frame-time overlay.
#include <string>

#include "engine/loop/Random.h"
#include "engine/ui/Gui.h"
#include "screens/ScanPannel.h"
#include "stage/GameManager.h"
#include "stage/GimmickControl.h"
#include "stage/ItemManager.h"
#include "tests/ui/UiFixture.h"
#include "ui/AutoControl.h"
#include "ui/BonusCount.h"
#include "ui/FractureControl.h"
#include "ui/SimpleBlink.h"
#include "ui/StageClearStar.h"

namespace uitest {
namespace {

// Builds the display by hand under a Main hub. The tests call the hub's methods directly and read
// the result back from the widgets, so a widget the hub writes to has to be assigned here before a
// test can use it.
class BattleHudTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Frames are 0.02 s long in this suite. The frame-time test depends on this number: 20.0
        // ms and 50 fps.
        host->SetFrameDelta(0.02f);
        MakeHub(UIManager::UseType::Main, nullptr, [this](UIManager& h) {
            h.battleStaticInfo = engine::SceneObject::Create("battleStaticInfo", canvas);
            h.rushStaticInfo = engine::SceneObject::Create("rushStaticInfo", canvas);
            h.rushReturnBtn = engine::SceneObject::Create("rushReturnBtn", canvas);
            h.scanManager = engine::SceneObject::Create("scan", canvas)->AddComponent<ScanPannel>();
            // Each counter text gets its icon as its first child, which is where IconOn looks for
            // it. The names are compared through std::string because two char pointers would
            // compare by address.
            for (const char* name : {"curGold", "curExp", "curBox", "curSource"}) {
                engine::Text* text = engine::SceneObject::Create(name, canvas)->AddComponent<engine::Text>();
                engine::SceneObject::Create("icon", text->Owner())->AddComponent<engine::Image>();
                (name == std::string("curGold") ? h.curGold : name == std::string("curExp") ? h.curExp
                 : name == std::string("curBox") ? h.curBox : h.curSource) = text;
            }
            engine::SceneObject* block = engine::SceneObject::Create("coreBlock", canvas);
            // The block starts hidden, so the core bar test can tell that InitCoreHp turns it on.
            block->SetActive(false);
            h.coreBar = engine::SceneObject::Create("coreBar", block)->AddComponent<engine::Image>();
            h.coreFace = engine::SceneObject::Create("coreFace", block)->AddComponent<engine::Image>();
            h.coreNumT = engine::SceneObject::Create("coreNumT", block)->AddComponent<engine::Text>();
            h.killMark = engine::SceneObject::Create("killMark", block);
            h.killMark->SetActive(false);
        });
    }
    // Reads the enabled flag of the image, not the active state of its object: the counter hides
    // an icon by disabling the component.
    static bool IconOn(const engine::Text& text) { return text.Owner()->Child(0)->GetComponent<engine::Image>()->IsEnabled(); }
};

TEST_F(BattleHudTest, InformationBlockByBattleKind) {
    struct Case {
        int type;
        bool tutorial;
        bool battle, rush, returnBtn, scan;
    };
    // Starting state from the hub's creation outside a raid: mode 0, the return button untouched.
    const Case cases[] = {
        {1, false, false, true, true, false}, {2, false, false, true, true, true},
        {3, false, true, false, true, false}, {2, true, false, true, false, true},
        {0, false, true, false, false, true}, {5, false, true, false, false, true},
    };
    // The rows run in order on one hub, so what a call leaves untouched carries over from the row
    // before. Moving a row can therefore change what it should expect.
    for (const Case& c : cases) {
        // The flag has to be set before the call. Type 2 appears twice, and the tutorial flag
        // alone makes the difference: the return button is on without it and off with it.
        Data().isTutoMode = c.tutorial;
        hub->SetBattleScanMode(c.type);
        EXPECT_EQ(hub->battleStaticInfo->ActiveSelf(), c.battle) << c.type;
        EXPECT_EQ(hub->rushStaticInfo->ActiveSelf(), c.rush) << c.type;
        EXPECT_EQ(hub->rushReturnBtn->ActiveSelf(), c.returnBtn) << c.type;
        EXPECT_EQ(hub->scanManager->Owner()->ActiveSelf(), c.scan) << c.type;
    }
}

TEST_F(BattleHudTest, PickupCountersShowTheAmplifier) {
    engine::SceneObject* world = engine::SceneObject::Create("items");
    ItemManager& items = *world->AddComponent<ItemManager>();
    hub->ampGold = 20;
    // With totals of 0 the texts keep their initial empty string and the icons are switched off.
    hub->UpdateBattleHeadupUI(items, true);
    EXPECT_EQ(hub->curGold->text, "");
    EXPECT_FALSE(IconOn(*hub->curGold));
    items.curGold = 150;
    items.curBox = 2;
    hub->UpdateBattleHeadupUI(items, false);
    // The amplifier is shown as a prefix and is not worked into the total: 150 with 20 percent
    // stays 150 and does not become 180.
    EXPECT_EQ(hub->curGold->text, "(+20%)150+");
    EXPECT_TRUE(IconOn(*hub->curGold));
    EXPECT_EQ(hub->curBox->text, "2+");
    EXPECT_EQ(hub->curExp->text, "");  // a total of 0 leaves the text
    EXPECT_FALSE(IconOn(*hub->curExp));
    // Without an amplifier the bracketed prefix goes away entirely, rather than showing as +0%.
    hub->ampGold = 0;
    hub->UpdateBattleHeadupUI(items, true);
    EXPECT_EQ(hub->curGold->text, "150+");
}

TEST_F(BattleHudTest, CoreBarFollowsTheTargets) {
    const engine::Sprite first("icons", "core_a", 1, 1), second("icons", "core_b", 1, 1);
    hub->InitCoreHp(500, first);
    // A second target adds to the first: the full bar now stands for 500 + 800 = 1300, the count
    // is 2 and the face is that of the latest target.
    hub->InitCoreHp(800, second);
    EXPECT_TRUE(hub->coreBar->Owner()->Parent()->ActiveSelf());
    EXPECT_EQ(hub->coreFace->sprite.Name(), "core_b");
    EXPECT_EQ(hub->coreNumT->text, "X2");
    EXPECT_FLOAT_EQ(hub->coreBar->Owner()->LocalScale().x, 1.0f);
    // The bar is drawn by its x scale, remaining over total: (1300 - 300) / 1300, about 0.77.
    hub->UpdateCoreHp(-300);
    EXPECT_FLOAT_EQ(hub->coreBar->Owner()->LocalScale().x, 1000.0f / 1300.0f);
    // The loss is larger than the 1000 left. The scale stops at 0, since a negative one would
    // mirror the bar.
    hub->UpdateCoreHp(-5000);
    EXPECT_FLOAT_EQ(hub->coreBar->Owner()->LocalScale().x, 0.0f);
    // Hit points and target count are kept apart: the bar is already empty, yet the count still
    // goes from 2 to 1 here. At the last removal the kill mark replaces the number, so X0 is not
    // shown.
    hub->RemoveCoreCount();
    EXPECT_EQ(hub->coreNumT->text, "X1");
    hub->RemoveCoreCount();
    EXPECT_TRUE(hub->killMark->ActiveSelf());
    EXPECT_FALSE(hub->coreNumT->Owner()->ActiveSelf());
}

TEST_F(BattleHudTest, AStarLightsWithAPumpAndTheGroupHides) {
    engine::SceneObject* group = engine::SceneObject::Create("stars", canvas);
    engine::SceneObject* object = engine::SceneObject::Create("star0", group);
    // With a base other than 1, a pump relative to the star's own scale can be told from an
    // absolute one: 0.8 x 1.5 = 1.2.
    object->SetLocalScale(glm::vec3(0.8f));
    object->AddComponent<engine::Image>();
    auto* star = object->AddComponent<StageClearStar>();
    star->onStar = engine::Sprite("icons", "star_on", 1, 1);
    hub->clearStars = {star};
    // A frame passes first, so that anything the component sets up on its first frame is in place
    // before the star is lit.
    Frames(1);
    star->SetOnStar();
    EXPECT_EQ(object->GetComponent<engine::Image>()->sprite.Name(), "star_on");
    EXPECT_FLOAT_EQ(object->LocalScale().x, 0.8f * 1.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 0.8f * 1.5f * 0.98f);
    // At 0.98 per frame the factor 1.5 needs 21 frames to fall to 1, so 40 are ample. The exact
    // 0.8 shows that the shrinking stops at the base scale; left running, it would be near 0.52 by
    // now.
    Frames(40);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 0.8f);
    EXPECT_TRUE(star->isOn);
    // The hub was handed the stars alone, yet it is their parent that goes off, so stars that are
    // to hide together must share one parent.
    hub->HideStageClearStars();
    EXPECT_FALSE(group->ActiveSelf());
}

TEST_F(BattleHudTest, WarningOverlayBlinksFadesOutAndBlinksAgain) {
    engine::SceneObject* overlay = engine::SceneObject::Create("warningScreen", canvas);
    overlay->AddComponent<engine::Image>();
    auto* blink = overlay->AddComponent<SimpleBlink>();
    blink->bType = SimpleBlink::BlinkType::Image;
    // The overlay starts inactive, so the first call has to activate the object as well as start
    // the blink.
    overlay->SetActive(false);
    hub->warningScreen = overlay;
    hub->ShowWarningScreen(true);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(blink->isRun);
    // No frame runs between these calls, so the checks see what the call itself does: the blink
    // stops, alpha drops to 0 and the object goes off at once.
    hub->ShowWarningScreen(false);
    EXPECT_FALSE(blink->isRun);
    EXPECT_FLOAT_EQ(overlay->GetComponent<engine::Image>()->color.a, 0.0f);
    EXPECT_FALSE(overlay->ActiveSelf());
    // The next warning blinks again.
    hub->ShowWarningScreen(true);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(blink->isRun);
}

TEST_F(BattleHudTest, AutoButtonLookByStep) {
    engine::SceneObject* object = engine::SceneObject::Create("AutoControl", canvas);
    auto* control = object->AddComponent<AutoControl>();
    control->autoA = engine::SceneObject::Create("autoA", object)->AddComponent<engine::Image>();
    control->autoB = engine::SceneObject::Create("autoB", object)->AddComponent<engine::Image>();
    control->autoTagT = engine::SceneObject::Create("autoTagT", object)->AddComponent<engine::Text>();
    control->autoButton = engine::SceneObject::Create("autoButton", object);
    // The pulse component sits on the button object itself. Whether the button pulses is read from
    // the component's enabled flag.
    auto* pulse = control->autoButton->AddComponent<FractureControl>();
    struct Case {
        int step;
        bool shown, aOn, bOn, pulsing;
        std::string label;
    };
    const glm::vec4 off{0.4f, 0.4f, 0.4f, 1}, on{0.8f, 0.2f, 0, 1};
    // One control goes through all the steps, so each call must also undo the look of the step
    // before: going from 1 to 0 has to stop the pulse, and going from 0 to 2 has to swap image A
    // for B.
    for (const Case& c : {Case{1, true, true, false, true, "Playing"}, Case{0, true, true, false, false, "Auto"},
                          Case{2, true, false, true, true, "X2"}, Case{3, false, false, true, true, "X2"}}) {
        control->SetAutoButton(c.step);
        EXPECT_EQ(control->autoButton->ActiveSelf(), c.shown) << c.step;
        // A hidden button has no look to check, so for step 3 only the active state counts.
        if (!c.shown) continue;
        EXPECT_EQ(control->autoA->IsEnabled(), c.aOn) << c.step;
        EXPECT_EQ(control->autoB->IsEnabled(), c.bOn) << c.step;
        EXPECT_EQ(pulse->IsEnabled(), c.pulsing) << c.step;
        EXPECT_EQ(control->autoTagT->text, c.label);
        // The colour is checked on the image that is enabled in that step: B for step 2, A for
        // steps 0 and 1.
        EXPECT_EQ((c.step == 2 ? control->autoB : control->autoA)->color, c.step == 0 ? off : on) << c.step;
    }
}

TEST_F(BattleHudTest, AutoButtonHidesUnlessTheTutorialMayBeSkipped) {
    struct Case {
        bool debug;
        int32_t cleared;
        bool shown;
    };
    // Either condition is enough: debug mode with no zone cleared, or a cleared zone without debug
    // mode. With neither, the button hides itself.
    for (const Case& c : {Case{false, 0, false}, Case{true, 0, true}, Case{false, 3, true}}) {
        Data().SetIsDebugMode(c.debug);
        Data().SetLastClearZone(c.cleared);
        // Each case gets a fresh object, created after the settings are in place, because the
        // result is read after the component's first frame.
        engine::SceneObject* object = engine::SceneObject::Create("AutoControl", canvas);
        object->AddComponent<AutoControl>();
        Frames(1);
        EXPECT_EQ(object->ActiveSelf(), c.shown) << c.debug << c.cleared;
    }
}

TEST_F(BattleHudTest, BonusGimmicksAreShuffledOntoTheSpotsAndCountedAsTargets) {
    // A fixed seed makes the shuffle repeatable. The checks accept any assignment of spots, so
    // they do not depend on what this seed yields.
    engine::Random::InitState(3);
    engine::SceneObject* zone = engine::SceneObject::Create("zone");
    // The zone stays inactive while it is being filled, so its components start with all spots and
    // gimmicks present.
    zone->SetActive(false);
    auto* bonus = zone->AddComponent<BonusCount>();
    bonus->rndPosGroup = engine::SceneObject::Create("spots", zone);
    // Three spots at x 10, 20 and 30 for two gimmicks: one spot stays free, and the gimmicks must
    // not share one.
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject::Create("spot", bonus->rndPosGroup.Get())->SetPosition({10.0f * static_cast<float>(i + 1), 0, 0});
    }
    std::vector<GimmickControl*> gimmicks;
    for (int i = 0; i < 2; ++i) gimmicks.push_back(engine::SceneObject::Create("gimmick", zone)->AddComponent<GimmickControl>());
    zone->SetActive(true);
    Frames(1);
    for (GimmickControl* g : gimmicks) {
        const float x = g->Owner()->Position().x;
        EXPECT_TRUE(x == 10.0f || x == 20.0f || x == 30.0f) << x;
    }
    EXPECT_NE(gimmicks[0]->Owner()->Position(), gimmicks[1]->Owner()->Position());
    // Placing the gimmicks and counting them are separate steps: after one frame they stand on
    // their spots but are not yet targets. A second later both are counted.
    EXPECT_EQ(hub->allCoreNum, 0);
    host->RunSeconds(1.0f);
    EXPECT_EQ(bonus->sumCount, 2);
    EXPECT_TRUE(gimmicks[0]->isBonus && gimmicks[1]->isBonus);
    EXPECT_EQ(hub->allCoreNum, 2);
    EXPECT_EQ(hub->coreNumT->text, "X2");
    // One target is done: the sum and the label drop from 2 to 1, and the bar shows 1 of 2, which
    // is 0.5.
    bonus->CheckCount();
    EXPECT_EQ(bonus->sumCount, 1);
    EXPECT_EQ(hub->coreNumT->text, "X1");
    EXPECT_FLOAT_EQ(hub->coreBar->Owner()->LocalScale().x, 0.5f);
}

TEST_F(BattleHudTest, FrameTimeOverlayShowsTheSmoothedFrameTime) {
    engine::SceneObject* object = engine::SceneObject::Create("HUDFrame");
    auto* frame = object->AddComponent<HUDFrame>();
    // The value is smoothed, so it needs many equal frames to settle within 1e-5 of 0.02.
    Frames(200);
    EXPECT_NEAR(frame->deltaTime, 0.02f, 1e-5f);
    // Starts a new label list, so the single frame that follows accounts for exactly one label.
    engine::Gui::BeginFrame();
    Frames(1);
    ASSERT_EQ(engine::Gui::Labels().size(), 1u);
    EXPECT_EQ(engine::Gui::Labels()[0].text, "20.0 ms (50 fps)");
    EXPECT_EQ(engine::Gui::Labels()[0].align, engine::GuiAlign::UpperCenter);
}

}  // namespace
}  // namespace uitest
