/*
 * Drives four effects shown on a unit: a picture over its head, text bubbles, a queue of buff
 * particles and a particle tinter. Much of what they do runs on timers, so the tests let the host
 * run for a stretch of time and look at what is visible on either side of an expected change. The
 * icon and the bubble are built inactive, wired and then activated, because their set-up works on
 * the wired parts. The buff effect is wired while active and then given one frame.
 */
#include <memory>

#include "core/GameInstance.h"
#include "engine/render/RenderState.h"
#include "player/ItemDataManager.h"
#include "skills/ActionIcon.h"
#include "skills/ActionSkill.h"
#include "skills/ParticleColorHelper.h"
#include "skills/SelfBuffEffect.h"
#include "tests/skills/SkillsFixture.h"

namespace skilltest {
namespace {

using Kind = ActionIcon::ActionList;

class ActionIconTest : public SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        // Loaded before the icon is used, because the sprites are looked up in this manager's
        // sheets.
        GameInstance::ItemDataManager()->LoadItemData();
        // Wired before it wakes, as a template is.
        engine::SceneObject* o = engine::CreateObject("actionIcon");
        o->SetActive(false);
        icon = o->AddComponent<ActionIcon>();
        icon->action = engine::CreateObject("action", o)->AddComponent<engine::SpriteRenderer>();
        // A scale other than one shows whether the icon keeps the size its object was given.
        icon->action->Owner()->SetLocalScale({2.0f, 2.0f, 1.0f});
        o->SetActive(true);
        host->RunFrame();
    }
    bool Shown() const { return icon->action->IsEnabled(); }
    ActionIcon* icon = nullptr;
};

TEST_F(ActionIconTest, EveryKindShowsItsSprite) {
    EXPECT_FALSE(Shown());  // hidden after set-up
    for (int k = 1; k <= 18; ++k) {
        icon->ShowActionIcon(static_cast<Kind>(k), false);
        EXPECT_EQ(icon->action->sprite, ActionIcon::SpriteName(static_cast<Kind>(k))) << k;
        EXPECT_FALSE(icon->action->sprite.empty()) << k;
    }
    EXPECT_EQ(icon->action->sprite, "rankup");
    EXPECT_EQ(icon->action->Owner()->LocalScale(), glm::vec3(2.0f, 2.0f, 1.0f));
}

TEST_F(ActionIconTest, AOnceIconHidesAfterItsOwnTime) {
    icon->ShowActionIcon(Kind::Chase, true);
    EXPECT_TRUE(Shown());
    host->RunSeconds(1.0f);
    // The second icon starts at 1.0 s, while the first one's routine is still running. That
    // routine ends between 1.2 and 1.4 s, when the second has been up for 0.4 s at most.
    icon->ShowActionIcon(Kind::Angry, true);
    host->RunSeconds(0.2f);
    EXPECT_TRUE(Shown());
    host->RunSeconds(0.2f);
    EXPECT_FALSE(Shown());  // the first routine ended and hid the second icon
}

TEST_F(ActionIconTest, AContinuedIconIsHiddenByARunningOnceRoutine) {
    icon->ShowActionIcon(Kind::Chase, true);
    host->RunSeconds(0.5f);
    // Asking for a continued icon does not cancel the earlier routine, so Fear goes away between
    // 1.2 and 1.4 s although nothing stopped it.
    icon->ShowActionIcon(Kind::Fear, false);
    host->RunSeconds(0.7f);
    EXPECT_TRUE(Shown());
    host->RunSeconds(0.2f);
    EXPECT_FALSE(Shown());
}

TEST_F(ActionIconTest, AContinuedIconStaysUntilStopped) {
    icon->ShowActionIcon(Kind::Silence, false);
    // Far longer than a once icon lasts. The stop that follows takes effect at once, with no frame
    // in between.
    host->RunSeconds(5.0f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(icon->action->sprite, "silence");
    icon->StopActionIcon();
    EXPECT_FALSE(Shown());
}

TEST_F(ActionIconTest, NoneAndUnknownKindsOnlyClearThePicture) {
    icon->ShowActionIcon(Kind::Joyfull, false);
    // The renderer stays enabled with an empty sprite, so nothing can be seen although Shown() is
    // still true. A value outside the enum clears the sprite in the same way.
    icon->ShowActionIcon(Kind::None, true);
    EXPECT_TRUE(icon->action->sprite.empty());
    EXPECT_TRUE(Shown());
    icon->ShowActionIcon(static_cast<Kind>(99), true);
    EXPECT_TRUE(icon->action->sprite.empty());
}

TEST_F(ActionIconTest, AnInactiveIconShowsOnceIconsAsContinued) {
    icon->Owner()->SetActive(false);
    // With its object inactive the icon starts no hiding routine, so it is still up after 3 s,
    // more than twice the life of a once icon.
    icon->ShowActionIcon(Kind::Happy, true);
    icon->Owner()->SetActive(true);
    host->RunSeconds(3.0f);
    EXPECT_TRUE(Shown());
}

TEST_F(ActionIconTest, AKindMissingFromTheSheetShowsAnEmptyPicture) {
    // A sprite is shown first, so one left over from before the failed lookup would be noticed.
    icon->ShowActionIcon(Kind::Chase, false);
    // A manager whose sheets were never loaded has no sprite of any name.
    GameInstance::Instance()->itemDataManager = std::make_unique<ItemDataManager>();
    icon->ShowActionIcon(Kind::Fear, false);
    EXPECT_TRUE(icon->action->sprite.empty());
    EXPECT_TRUE(Shown());
}

TEST_F(ActionIconTest, TheChaseFaceFollowsTheLastOnceFlag) {
    icon->ShowActionIcon(Kind::Fear, false);
    // The last request was a continued one, so the chase face gives way and Fear stays.
    icon->ShowStartChase();
    EXPECT_EQ(icon->action->sprite, "fear");
    icon->ShowActionIcon(Kind::Angry, true);
    // Long enough for the once icon to finish. Its flag outlives it, so the chase face is now
    // allowed, and it hides by itself within another 1.4 s.
    host->RunSeconds(1.4f);
    icon->ShowStartChase();
    EXPECT_EQ(icon->action->sprite, "chase");
    EXPECT_TRUE(Shown());
    host->RunSeconds(1.4f);
    EXPECT_FALSE(Shown());
}

class ActionSkillTest : public SkillsFixture {
protected:
    // The text sits on a child object. The test does not assign it, so the bubble's set-up has to
    // find it below the frame.
    engine::SceneObject* Frame(engine::SceneObject* parent, const char* name) {
        engine::SceneObject* frame = engine::CreateObject(name, parent);
        engine::CreateObject("text", frame)->AddComponent<engine::Text>();
        return frame;
    }
};

TEST_F(ActionSkillTest, SetUpHidesTheBubblesAndABubbleShowsForItsTime) {
    engine::SceneObject* o = engine::CreateObject("actionSkill");
    o->SetActive(false);
    auto* bubble = o->AddComponent<ActionSkill>();
    bubble->actSkillFrame = Frame(o, "skillFrame");
    bubble->actHitFrame = Frame(o, "hitFrame");
    o->SetActive(true);
    EXPECT_FALSE(bubble->actSkillFrame->ActiveSelf());
    EXPECT_FALSE(bubble->actHitFrame->ActiveSelf());
    // Stops the test here if a text was not found, since skillTxt is dereferenced further down.
    ASSERT_TRUE(bubble->skillTxt && bubble->hitTxt);
    EXPECT_EQ(bubble->hit4, "hit4");

    // Places count from one: 2 fills ids[1] and skillB. The bubble then shows "skillB", not the
    // name passed in, and the call for place 6 must leave the entry alone.
    bubble->InitSkillActionIcon(2, 5102, "thorns");
    bubble->InitSkillActionIcon(6, 5103, "ignored");
    EXPECT_EQ(bubble->ids[1], 5102);
    EXPECT_EQ(bubble->skillB, "skillB");
    bubble->ShowSkillAction(5102);
    EXPECT_EQ(bubble->skillTxt->text, "skillB");
    EXPECT_TRUE(bubble->actSkillFrame->ActiveSelf());
    bubble->ShowHitAction();  // a bubble is showing
    EXPECT_FALSE(bubble->actHitFrame->ActiveSelf());
    // Outlasts the bubble. The refused hit must not leave isHit set either.
    host->RunSeconds(1.1f);
    EXPECT_FALSE(bubble->actSkillFrame->ActiveSelf());
    EXPECT_FALSE(bubble->isHit);
}

// Each kind has a material and a colour, and all of them share one particle system. The material
// therefore tells which kind is playing or played last.
class SelfBuffEffectTest : public SkillsFixture {
protected:
    void SetUp() override {
        SkillsFixture::SetUp();
        engine::SceneObject* o = engine::CreateObject("selfBuff");
        effect = o->AddComponent<SelfBuffEffect>();
        auto* base = o->AddComponent<engine::ParticleSystem>();
        // Kept from starting by itself, so a playing system in a test means that a buff started
        // it.
        base->playOnAwake = false;
        base->Stop();
        base->loop = false;
        // The tests time the change from one queued kind to the next by this half second.
        base->duration = 0.5f;
        effect->buffBase = base;
        effect->buffParams = {{DataManager::BuffsTag::atkPower, "power", {1, 0, 0, 1}},
                              {DataManager::BuffsTag::atkSpeed, "speed", {0, 0, 1, 1}}};
        host->RunFrame();
    }
    SelfBuffEffect* effect = nullptr;
};

TEST_F(SelfBuffEffectTest, KindsQueuedTogetherPlayOneAfterAnother) {
    effect->SetSelfBuff(DataManager::BuffsTag::atkPower);
    // Waits behind the first: at 0.4 s power is still playing, at 0.6 s speed has taken over. A
    // kind leaves the queue when its play starts, so the queue is already empty then.
    effect->SetSelfBuff(DataManager::BuffsTag::atkSpeed);
    EXPECT_EQ(effect->buffBase->material, "power");
    EXPECT_TRUE(effect->buffBase->IsPlaying());
    host->RunSeconds(0.4f);
    EXPECT_EQ(effect->buffBase->material, "power");
    host->RunSeconds(0.2f);
    EXPECT_EQ(effect->buffBase->material, "speed");
    EXPECT_EQ(effect->buffBase->startColor, glm::vec4(0, 0, 1, 1));
    EXPECT_TRUE(effect->readyBuffs.empty());

    // A kind without a look plays nothing; one arriving while the last still plays waits.
    host->RunSeconds(0.1f);
    // Speed began at about 0.5 s and ends at about 1.0 s, so at 0.7 s this buff has to wait, and
    // by 1.2 s it is playing.
    effect->SetSelfBuff(DataManager::BuffsTag::atkPower);
    EXPECT_EQ(effect->buffBase->material, "speed");
    host->RunSeconds(0.5f);
    EXPECT_EQ(effect->buffBase->material, "power");
}

TEST_F(SelfBuffEffectTest, AnInactiveUnitDropsTheBuff) {
    effect->Owner()->SetActive(false);
    effect->SetSelfBuff(DataManager::BuffsTag::atkPower);
    EXPECT_TRUE(effect->isLoaded);
    // The buff is dropped, not kept for later, so waking the unit again plays nothing.
    EXPECT_TRUE(effect->readyBuffs.empty());
    effect->Owner()->SetActive(true);
    host->RunFrames(3);
    EXPECT_FALSE(effect->buffBase->IsPlaying());
}

// The queue outlives a deactivation: what was left plays once the next buff restarts it.
TEST_F(SelfBuffEffectTest, KindsLeftByADeactivationPlayWhenTheNextBuffComes) {
    effect->SetSelfBuff(DataManager::BuffsTag::atkPower);
    effect->SetSelfBuff(DataManager::BuffsTag::atkSpeed);
    host->RunSeconds(0.1f);
    // Deactivating ends the routine that works through the queue and waking does not restart it,
    // so speed is still queued a second later.
    effect->Owner()->SetActive(false);
    effect->Owner()->SetActive(true);
    host->RunSeconds(1.0f);
    EXPECT_EQ(effect->buffBase->material, "power");
    ASSERT_EQ(effect->readyBuffs.size(), 1u);

    // The new buff joins behind the one left over. Speed therefore starts at once and power
    // follows when its half second is over.
    effect->SetSelfBuff(DataManager::BuffsTag::atkPower);
    EXPECT_EQ(effect->buffBase->material, "speed");
    host->RunSeconds(0.6f);
    EXPECT_EQ(effect->buffBase->material, "power");
    EXPECT_TRUE(effect->readyBuffs.empty());
}

class ParticleColorHelperTest : public SkillsFixture {};

TEST_F(ParticleColorHelperTest, TintsEveryPartKeepingItsAlphaAndPlaysTheFirst) {
    engine::SceneObject* o = engine::CreateObject("despell");
    auto* helper = o->AddComponent<ParticleColorHelper>();
    engine::ParticleSystem* parts[2];
    for (int i = 0; i < 2; ++i) {
        parts[i] = engine::CreateObject("part", o)->AddComponent<engine::ParticleSystem>();
        parts[i]->Stop();
        // Different alphas show that each part keeps its own and does not take one from the tint
        // or from the first part.
        parts[i]->startColor = {1, 1, 1, i == 0 ? 1.0f : 0.5f};
        helper->particles.push_back(parts[i]);
    }
    host->RunFrame();

    // 0 and 6 lie just outside the elements 1 to 5, and neither may tint or start anything.
    helper->RunEffect(0);
    helper->RunEffect(6);
    EXPECT_FALSE(parts[0]->IsPlaying(false));
    EXPECT_EQ(parts[1]->startColor, glm::vec4(1, 1, 1, 0.5f));

    for (int element = 1; element <= 5; ++element) {
        helper->RunEffect(element);
        EXPECT_EQ(parts[1]->startColor.a, 0.5f) << element;
        EXPECT_EQ(parts[0]->startColor.a, 1.0f) << element;
    }
    // The colour is that of element 5, the last one the loop ran. Both parts are tinted, but the
    // helper starts just the first.
    EXPECT_EQ(glm::vec3(parts[1]->startColor), glm::vec3(0.76f, 0.32f, 0.9f));
    EXPECT_TRUE(parts[0]->IsPlaying(false));
    EXPECT_FALSE(parts[1]->IsPlaying(false));
}

}  // namespace
}  // namespace skilltest
