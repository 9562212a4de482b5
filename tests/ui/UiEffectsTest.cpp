// One-shot effects: the click pump and the particle a control plays; the button pop-up
// and the card pumps.
#include "engine/render/RenderState.h"
#include "tests/ui/UiFixture.h"
#include "ui/ClickEffect.h"
#include "ui/UIBuffSkill.h"
#include "units/CharacterParams.h"
#include "ui/UIMotions.h"

namespace uitest {
namespace {

class UiEffectsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Every frame lasts 0.05 seconds, so 20 frames make one second. The expected sizes, alphas
        // and frame counts in these tests rest on this step.
        host->SetFrameDelta(0.05f);
    }
};

// RunPumping takes its first step inside the call, so values are checked before another frame
// runs. The size jumps to 1.4 times its own and shrinks by a sixtieth: 0.8 * 1.4 * (1 - 0.05 / 3)
// is about 1.101. Alpha restarts from 1, not from the image's 0.6, and drops to 0.85.
TEST_F(UiEffectsTest, ClickPumpRunsOnceAndEndsAtTheObjectsOwnSize) {
    engine::SceneObject* card = engine::SceneObject::Create("card", canvas);
    card->SetLocalScale(glm::vec3(0.8f));
    auto* image = card->AddComponent<engine::Image>();
    image->color = {1.0f, 0.5f, 0.5f, 0.6f};
    auto* effect = card->AddComponent<ClickEffect>();
    Frames(1);
    effect->RunPumping();
    EXPECT_FLOAT_EQ(card->LocalScale().x, 0.8f * 1.4f * (1.0f - 0.05f / 3.0f));
    EXPECT_FLOAT_EQ(image->color.a, 1.0f - 3.0f * 0.05f);
    Frames(5);
    const float midway = card->LocalScale().x;
    effect->RunPumping();  // dropped: one pump at a time
    EXPECT_FLOAT_EQ(card->LocalScale().x, midway);
    ASSERT_TRUE(host->RunUntil([&] { return !effect->isPump; }, 400));
    EXPECT_FLOAT_EQ(card->LocalScale().x, 0.8f);
    EXPECT_LT(image->color.a, 0.05f);
    // Only alpha fades; red, green and blue keep the values set above.
    EXPECT_EQ(glm::vec3(image->color), glm::vec3(1.0f, 0.5f, 0.5f));
    // Many spawns in a row leave the card its size.
    for (int i = 0; i < 3; ++i) {
        effect->RunPumping();
        ASSERT_TRUE(host->RunUntil([&] { return !effect->isPump; }, 400));
    }
    EXPECT_FLOAT_EQ(card->LocalScale().x, 0.8f);
}

TEST_F(UiEffectsTest, WaitParticlePlaysItsEffect) {
    engine::SceneObject* object = engine::SceneObject::Create("spark", canvas);
    auto* ps = object->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    auto* wait = object->AddComponent<WaitParticle>();
    Frames(1);
    // The effect must be silent beforehand, so that the playing state after ShowClick can only
    // come from that call.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    wait->ShowClick();
    EXPECT_TRUE(ps->IsPlaying());
}

// The pop starts at once at 1.2 times the button's own scale, 2.0 * 1.2 = 2.4, and must settle
// back to 2.0 rather than to 1. Hiding deactivates the object.
TEST_F(UiEffectsTest, ButtonPopsUpAndSettlesAtItsScale) {
    engine::SceneObject* button = engine::SceneObject::Create("popButton", canvas);
    button->SetLocalScale(glm::vec3(2.0f));
    auto* motion = button->AddComponent<ButtonMotion>();
    motion->ShowButton(true);
    EXPECT_FLOAT_EQ(button->LocalScale().x, 2.4f);
    ASSERT_TRUE(host->RunUntil([&] { return !motion->isPump; }, 100));
    EXPECT_FLOAT_EQ(button->LocalScale().x, 2.0f);
    motion->ShowButton(false);
    EXPECT_FALSE(button->ActiveSelf());
}

// Both components sit on one card but scale different children, the frame and the face, so neither
// overwrites the other's size. One further second is enough for both to return to 1, and the deco
// then resets its type.
TEST_F(UiEffectsTest, CooldownPumpAndLandingPumpRunIndependently) {
    engine::SceneObject* card = engine::SceneObject::Create("card", canvas);
    engine::SceneObject* face = engine::SceneObject::Create("face", card);
    engine::SceneObject* frame = engine::SceneObject::Create("frame", card);
    auto* effect = card->AddComponent<UIEffect>();
    effect->targetIcon = frame->AddComponent<engine::Image>();
    auto* deco = card->AddComponent<UIDeco>();
    deco->targetIcon = face->AddComponent<engine::Image>();
    effect->SimplePumping();
    deco->StartPumping();
    Frames(1);
    EXPECT_GT(frame->LocalScale().x, 1.0f);
    EXPECT_GT(face->LocalScale().x, 1.0f);
    Frames(20);
    EXPECT_FLOAT_EQ(frame->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(face->LocalScale().x, 1.0f);
    EXPECT_EQ(deco->currentType, UIDeco::UseType::None);
}

TEST_F(UiEffectsTest, BuffWordsRiseOneAfterAnotherAndEndForGood) {
    engine::SceneObject* unit = engine::SceneObject::Create("unit", canvas);
    auto* params = unit->AddComponent<CharacterParams>();
    engine::SceneObject* words = engine::SceneObject::Create("buffWord", unit);
    auto* text = words->AddComponent<engine::Text>();
    auto* buff = words->AddComponent<UIBuffSkill>();
    Frames(1);
    // With no word waiting, the object hides itself on its first frame; InitText switches it on
    // again.
    EXPECT_FALSE(words->ActiveSelf());
    buff->InitText(1, params);
    // The second call does not replace the word in progress; it queues behind it.
    buff->InitText(6, params);
    EXPECT_TRUE(words->ActiveSelf());
    Frames(3);
    // At 0.05 seconds a frame a word rises 0.25 a frame and needs about 20 frames. Frame 3 is thus
    // still in the first word, frame 24 in the second, and by frame 49 both are over.
    EXPECT_EQ(text->text, "공격력");
    // 5 units a second to a local height of 5: one word a second.
    Frames(21);
    EXPECT_EQ(text->text, "체력");
    Frames(25);
    EXPECT_TRUE(buff->isEnd);
    EXPECT_FALSE(words->ActiveSelf());
    // Once isEnd is set, a new word no longer wakes the object.
    buff->InitText(2, params);
    EXPECT_FALSE(words->ActiveSelf());
}

// The unit dies 4 frames into a rise of about 20, so the end seen 2 frames later comes from isDead
// and not from the word running out. The text is emptied as well.
TEST_F(UiEffectsTest, BuffWordsStopWhenTheUnitDies) {
    engine::SceneObject* unit = engine::SceneObject::Create("unit", canvas);
    auto* params = unit->AddComponent<CharacterParams>();
    engine::SceneObject* words = engine::SceneObject::Create("buffWord", unit);
    words->AddComponent<engine::Text>();
    auto* buff = words->AddComponent<UIBuffSkill>();
    Frames(1);
    buff->InitText(3, params);
    Frames(4);
    params->isDead = true;
    Frames(2);
    EXPECT_TRUE(buff->isEnd);
    EXPECT_EQ(buff->buffT->text, "");
}

}  // namespace
}  // namespace uitest
