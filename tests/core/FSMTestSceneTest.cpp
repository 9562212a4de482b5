/*
 * Runs the FSMTest component frame by frame and compares its log with a fixed list of lines. The
 * first frame goes through a whole chain of state changes, and the later frames check the timed
 * Down state and its return to Idle.
 */
#include "core/FSMTest.h"
#include "tests/core/RootFixture.h"

namespace {

class FSMTestScene : public RootFixture {
protected:
    // Returns the info texts and empties the capture, so each check sees only what was written
    // since the one before.
    std::vector<std::string> InfoLines() {
        std::vector<std::string> out;
        for (const auto& e : capture.Entries()) {
            if (e.level == engine::LogLevel::Info) out.push_back(e.text);
        }
        capture.Clear();
        return out;
    }
};

TEST_F(FSMTestScene, GoldenLog) {
    FSMTest* test = engine::CreateObject("FSMTest")->AddComponent<FSMTest>();
    // Drops whatever creating the component wrote, so the list below covers the first frame alone.
    capture.Clear();
    host->RunFrame();
    EXPECT_EQ(InfoLines(), (std::vector<std::string>{
                               "current state: idle", "OnBattleEnter", "current state: battle", "OnBattleExit",
                               "OnDieEnter", "current state: die", "OnDieExit", "OnClimbEnter: param(888)",
                               "current state: climb", "current state: idle", "OnSwimEnter: param(999)",
                               "current state: swim", "OnSwimExit", "OnDownEnter", "current state: invalid"}));
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0);

    // Down writes once a second; at 5 seconds it expires into Idle, and that frame
    // writes no update. The first frame already counted a quarter second.
    host->RunFrames(18);
    // Nineteen frames of a quarter second make 4.75 seconds, which passes the marks at 1, 2, 3 and
    // 4. The next frame reaches 5.
    EXPECT_EQ(InfoLines(), (std::vector<std::string>(4, "OnDownUpdate")));
    EXPECT_EQ(test->stateHandler.GetCurrentStateId(), static_cast<int>(FSMTest::State::Down));
    host->RunFrame();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"OnDownExit"});
    EXPECT_EQ(test->stateHandler.GetCurrentStateId(), static_cast<int>(FSMTest::State::Idle));
    // Ten more seconds in Idle write nothing.
    host->RunFrames(40);
    EXPECT_TRUE(InfoLines().empty());
}

}  // namespace
