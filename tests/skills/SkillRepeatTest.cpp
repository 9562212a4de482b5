// When a timed skill trigger fires, with a fixed frame time: the first fire about a
// second after set-up whatever the period, then every period; a stop and a resume.
#include <gtest/gtest.h>

#include <vector>

#include "engine/loop/Time.h"
#include "skills/SkillRepeat.h"
#include "tests/skills/ExecutorFixture.h"

namespace skilltest {
namespace {

// A unit that notes when its ghost skill is asked for.
class TimedUnit : public UnitFSM {
public:
    void RunGhostSkill() override { fires.push_back(engine::Time::SinceStart() - startedAt); }
    std::vector<float> fires;
    float startedAt = 0.0f;
};

class SkillRepeatTest : public ExecutorFixture {
protected:
    std::pair<TimedUnit*, SkillRepeat*> Trigger(float period) {
        engine::SceneObject* o = engine::CreateObject("unit");
        auto* unit = o->AddComponent<TimedUnit>();
        auto* trigger = o->AddComponent<SkillRepeat>();
        host->RunFrame();
        trigger->SetRepeatInit(0, period, UnitFSM::UnitSkillType::Ghost);
        unit->startedAt = engine::Time::SinceStart();
        return {unit, trigger};
    }
    static void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, float period) {
        ASSERT_EQ(got.size(), want.size()) << period;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.011f) << period << " #" << i;
    }
};

TEST_F(SkillRepeatTest, FirstFireComesAboutASecondAfterSetUpThenEveryPeriod) {
    struct Case {
        float period;
        float run;
        std::vector<float> fires;
    };
    // At 0.02 s a frame a period ends on the first frame whose count passes it: 5 s
    // counts land on it exactly and take a frame more, 0.5 s ones pass it by a rounding.
    for (const Case& c : {Case{5.0f, 12.0f, {1.02f, 6.04f, 11.06f}}, Case{0.5f, 2.7f, {1.0f, 1.5f, 2.0f, 2.5f}}}) {
        auto [unit, trigger] = Trigger(c.period);
        host->RunSeconds(c.run);
        ExpectNear(unit->fires, c.fires, c.period);
    }
}

TEST_F(SkillRepeatTest, AStoppedTriggerResumesAPeriodAndASecondLater) {
    auto [unit, trigger] = Trigger(5.0f);
    host->RunSeconds(2.0f);  // fired once, at 1 s
    trigger->SetStop();
    host->RunSeconds(10.0f);
    EXPECT_EQ(unit->fires.size(), 1u);
    trigger->ResetRun();
    unit->fires.clear();
    unit->startedAt = engine::Time::SinceStart();
    host->RunSeconds(6.5f);
    ExpectNear(unit->fires, {6.02f}, 5.0f);
}

}  // namespace
}  // namespace skilltest
