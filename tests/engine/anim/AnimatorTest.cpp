/*
 * Drives the Animator and Animation components through a Host with 0.02 s frames and watches what
 * they play. A clip event travels from the clip data by function name to a component on the same
 * object, where HitReceiver stores the time of the call. The Animator picks its clip by matching
 * the integer "aniName" with each clip's value, while Animation plays clips by name. The last test
 * builds the same setup from a JSON model and then from a copy of that model.
 */
#include "engine/anim/Animator.h"
#include "engine/json/Document.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Stands in for a game component that reacts to an animation event.
class HitReceiver : public Behaviour {
public:
    std::vector<float> hits;
    // Stores the game clock, so a test can compare the moment of the call with the event time in
    // the clip.
    void AttackCalculate() { hits.push_back(Time::SinceStart()); }
    // Events find the method through this text, so it has to equal the function name in the clip
    // data.
    static void DeclareMethods(MethodTable& t) { t.Add("AttackCalculate", &HitReceiver::AttackCalculate); }
};

// The length is not set here, so a clip keeps the default, which GetClipLength later shows to be 1
// second. The value is the "aniName" number that selects the clip.
AnimationClipInfo Clip(const char* name, int32_t value, bool loop, std::vector<AnimationEventInfo> events = {}) {
    AnimationClipInfo c;
    c.name = name;
    c.value = value;
    c.loop = loop;
    c.events = std::move(events);
    return c;
}

// One model with a receiver and an animator, both on the same object so that events can reach the
// receiver.
class AnimatorOnModel : public ::testing::Test {
protected:
    AnimatorOnModel() {
        host.SetFrameDelta(0.02f);
        SceneObject* model = SceneObject::Create("model");
        receiver = model->AddComponent<HitReceiver>();
        animator = model->AddComponent<Animator>();
        animator->clips = {Clip("idle", 0, true, {{0.5f, "SkillCheck"}}),
                           Clip("attack1_new", 1, true, {{0.4f, "AttackCalculate"}})};
    }
    Host host;
    HitReceiver* receiver;
    Animator* animator;
};

TEST_F(AnimatorOnModel, EventFiresOncePerLoopAtItsTime) {
    LogCapture capture;
    host.RunFrames(1);  // idle: its "SkillCheck" has no receiver and stays silent
    // One frame has already run, so the event times below are measured from here.
    float start = Time::SinceStart();
    animator->SetInteger("aniName", 1);
    EXPECT_EQ(animator->CurrentClip()->name, "attack1_new");
    host.RunSeconds(3.0f);
    ASSERT_EQ(receiver->hits.size(), 3u);
    // Hits are due at 0.4, 1.4 and 2.4 s. An event fires on the first frame that reaches it, up to
    // 0.02 s late; the extra 0.001 covers float error.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(receiver->hits[i] - start, 0.4f + i, 0.021f);
    EXPECT_EQ(capture.Count(LogLevel::Error) + capture.Count(LogLevel::Warning), 0);
}

// At half speed clip time 0.4 is reached after 0.4 / 0.5 = 0.8 s and a loop takes 2 s, so hits
// fall at 0.8 and 2.8 s; the next, at 4.8 s, lies outside the run.
TEST_F(AnimatorOnModel, HalfSpeedFiresAtPointEight) {
    animator->SetInteger("aniName", 1);
    animator->speed = 0.5f;
    host.RunSeconds(4.0f);
    ASSERT_EQ(receiver->hits.size(), 2u);
    EXPECT_NEAR(receiver->hits[0], 0.8f, 0.021f);
    EXPECT_NEAR(receiver->hits[1], 2.8f, 0.021f);
}

TEST_F(AnimatorOnModel, ZeroSpeedFreezesAndSameValueGoesOn) {
    animator->SetInteger("aniName", 1);
    host.RunSeconds(0.3f);
    // A restart would leave the clip at 0.2 s after the next run, short of the event at 0.4. Going
    // on brings it to 0.5 s, which gives the one hit.
    animator->SetInteger("aniName", 1);  // no restart
    host.RunSeconds(0.2f);
    EXPECT_EQ(receiver->hits.size(), 1u);
    animator->speed = 0.0f;
    float frozen = animator->CurrentTime();
    host.RunSeconds(2.0f);
    EXPECT_EQ(receiver->hits.size(), 1u);
    // Exact equality is meant: at speed zero the clip time must not move at all.
    EXPECT_EQ(animator->CurrentTime(), frozen);
    // A value without a clip is stored, but the clip already playing stays.
    animator->SetInteger("aniName", 7);  // no clip for 7
    EXPECT_EQ(animator->CurrentClip()->name, "attack1_new");
    EXPECT_EQ(animator->GetInteger("aniName"), 7);
    animator->SetInteger("aniName", 1);
    EXPECT_FLOAT_EQ(animator->GetClipLength("attack1_new"), 1.0f);
    // Started after the step to 7, so it counts just the two calls below: the unknown clip name
    // and the unknown parameter name, one warning each.
    LogCapture capture;
    EXPECT_EQ(animator->GetClipLength("nope"), 0.0f);
    animator->SetInteger("speed", 3);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    EXPECT_EQ(animator->GetInteger("aniName"), 1);
}

TEST_F(AnimatorOnModel, ShownAgainStartsFromItsDefaultState) {
    animator->SetInteger("aniName", 1);
    host.RunSeconds(0.3f);
    // Hidden by the object or by the component: both start over when shown.
    for (bool byObject : {true, false}) {
        // Set again in each pass, because being hidden and shown in the pass before has put the
        // parameter back to 0.
        animator->SetInteger("aniName", 1);
        host.RunSeconds(0.3f);
        if (byObject) animator->Owner()->SetActive(false); else animator->SetEnabled(false);
        host.RunFrames(2);
        if (byObject) animator->Owner()->SetActive(true); else animator->SetEnabled(true);
        EXPECT_EQ(animator->GetInteger("aniName"), 0) << byObject;
        EXPECT_EQ(animator->CurrentClip()->name, "idle") << byObject;
        EXPECT_EQ(animator->CurrentTime(), 0.0f) << byObject;
    }
    // Shown for the first time, a model keeps the value set while it was hidden.
    SceneObject* pooled = SceneObject::Create("pooled");
    // Deactivated before the Animator is added, so the component has not been active when its
    // value is set.
    pooled->SetActive(false);
    auto* late = pooled->AddComponent<Animator>();
    late->clips = animator->clips;
    late->SetInteger("aniName", 1);
    pooled->SetActive(true);
    EXPECT_EQ(late->CurrentClip()->name, "attack1_new");
}

TEST(AnimationClips, PlaysDefaultOrNamedClip) {
    Host host;
    host.SetFrameDelta(0.02f);
    SceneObject* o = SceneObject::Create("decor");
    auto* anim = o->AddComponent<Animation>();
    anim->clip = "idle";
    anim->clips = {Clip("idle", 0, true), Clip("death1", 0, false)};
    // The clips came after the component woke, so nothing played automatically.
    EXPECT_FALSE(anim->IsPlaying());
    // Without a name, Play takes the clip named in the field clip.
    EXPECT_TRUE(anim->Play());
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->Play("death1"));
    EXPECT_FALSE(anim->IsPlaying("idle"));
    host.RunSeconds(0.5f);
    EXPECT_TRUE(anim->IsPlaying());
    // 0.5 + 0.6 = 1.1 s in total, past the 1 s length of the clip.
    host.RunSeconds(0.6f);
    EXPECT_FALSE(anim->IsPlaying());  // a one-shot clip ends
    LogCapture capture;
    EXPECT_FALSE(anim->Play("walk"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no clip \"walk\""));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());

    // A cross-fade plays the clip and keeps its fade; a plain play has none.
    EXPECT_TRUE(anim->CrossFade("death1", 0.25f));
    EXPECT_TRUE(anim->IsPlaying("death1"));
    EXPECT_FLOAT_EQ(anim->FadeLength(), 0.25f);
    // A failed cross-fade changes nothing: the clip from before plays on.
    EXPECT_FALSE(anim->CrossFade("walk", 0.5f));
    EXPECT_TRUE(anim->IsPlaying("death1"));
    EXPECT_TRUE(anim->Play("idle"));
    EXPECT_EQ(anim->FadeLength(), 0.0f);
}

// The start value is 1, so the model begins in attack1_new and not in the first clip. The idle
// length of 2 differs from the default of 1, which shows that lengths are read from the file.
constexpr const char* kModelFile = R"({"objects": [{"id": 1, "name": "model", "tag": "Untagged", "layer": 0, "active": true, "parent": 0,
   "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}, "components": [
        {"type": "Animator", "id": 2, "fields": {"value": 1, "speed": 1, "clips": [
            {"name": "idle", "length": 2, "loop": true, "value": 0, "events": []},
            {"name": "attack1_new", "length": 1, "loop": true, "value": 1,
             "events": [{"time": 0.4, "functionName": "AttackCalculate"}]}]}}]}]})";

TEST(AnimatorFields, ClipsComeFromTheModelTemplate) {
    // The file names its components by type, so the types have to be registered before the
    // document is built.
    RegisterAnimTypes();
    TypeRegistry::Register<HitReceiver>("HitReceiver");  // copies are made by type name
    Host host;
    host.SetFrameDelta(0.02f);
    json::Document doc;
    ASSERT_TRUE(doc.Parse(kModelFile));
    BuiltDocument built = BuildDocument(doc.Root(), "model", host.GetWorld(), nullptr);
    ASSERT_TRUE(built.ok);
    SceneObject* model = built.roots.at(0);
    // Added before Activate, so the receiver is in place before the animation starts to run.
    auto* receiver = model->AddComponent<HitReceiver>();
    built.Activate();
    auto* animator = model->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(animator->GetClipLength("idle"), 2.0f);
    host.RunSeconds(1.0f);
    EXPECT_EQ(receiver->hits.size(), 1u);
    // A copy plays its own clips from the start.
    SceneObject* copy = Instantiate(model);
    auto* copiedReceiver = copy->GetComponent<HitReceiver>();
    // Emptied so that hits taken over from the model cannot count as hits of the copy.
    copiedReceiver->hits.clear();
    host.RunSeconds(0.5f);
    EXPECT_EQ(copy->GetComponent<Animator>()->CurrentClip()->name, "attack1_new");
    EXPECT_EQ(copiedReceiver->hits.size(), 1u);
}

}  // namespace
}  // namespace engine
