// Visitors wandering the lobby, talks and a visitor's leave.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/object/World.h"
#include "tests/units/BattleZoneFixture.h"

namespace unittest {
namespace {

using State = UnitFSM::State;

class UnitLobbyTest : public BattleZoneFixture {
protected:
    void SetUp() override {
        BattleZoneFixture::SetUp();
        // Set after the base SetUp and before any walker is made; the first test expects isLobby
        // on a unit that was never told so itself.
        world->uType = GameManager::UseType::Lobby;
        world->npcPos = {At(6, -8), At(14, -8), At(10, 4)};
    }
    // A lobby walker of the player's side; visitors are of type Player.
    PlayerUnit Walker(glm::vec3 at, bool avatar, float wait = 0.0f) {
        PlayerUnit u = Player(at);
        u.control->uType = UnitFSM::UnitType::Player;
        u.control->isUserAvata = avatar;
        u.control->npcWaitTimer = wait;
        Arm(u, 8.0f, 4.0f, true);
        // The agent has a speed of its own, so ResetAgentSpeed has to follow the change to
        // moveSpeed.
        u.control->moveSpeed = 4.0f;
        u.control->ResetAgentSpeed();
        return u;
    }
    // Idle alone is not enough, since a walker still waiting to leave is idle too; it must also be
    // within 0.6 of the point that curNpcStep selects.
    bool Arrived(const PlayerUnit& u) const {
        return StateOf(u.control) == Id(State::Idle) &&
               Flat(u.object->Position(), world->npcPos[static_cast<size_t>(u.control->curNpcStep)]) < 0.6f;
    }
};

TEST_F(UnitLobbyTest, ANewVisitorWalksOnAtOnceThenWaitsAfterItsFirstTalk) {
    PlayerUnit visitor = Walker(At(10, 0), false);
    ASSERT_TRUE(visitor.control->isLobby);
    // Its timer starts at 0: it walks from point to point without pausing, never to
    // the same point twice in a row.
    std::vector<int> legs;
    // Each leg waits for Move before it waits for the arrival; otherwise the visitor could count
    // as arrived at the point it has not left yet.
    for (int leg = 0; leg < 3; ++leg) {
        ASSERT_TRUE(host->RunUntil([&] { return StateOf(visitor.control) == Id(State::Move); }, 5));
        legs.push_back(visitor.control->curNpcStep);
        ASSERT_TRUE(host->RunUntil([&] { return Arrived(visitor); }, 600));
        EXPECT_FLOAT_EQ(visitor.control->npcWaitTimer, 0.0f);
    }
    EXPECT_NE(legs[0], legs[1]);
    EXPECT_NE(legs[1], legs[2]);

    visitor.control->ShowMarker(true);
    EXPECT_EQ(StateOf(visitor.control), Id(State::NoState));
    visitor.control->ShowMarker(false);
    const float talkWait = visitor.control->npcWaitTimer;
    EXPECT_GE(talkWait, 1.0f);
    EXPECT_LE(talkWait, 3.0f);
    // Stops 0.3 s before the wait is over and finds the visitor still idle; after that it must set
    // off soon.
    host->RunSeconds(talkWait - 0.3f);
    EXPECT_EQ(StateOf(visitor.control), Id(State::Idle));
    ASSERT_TRUE(host->RunUntil([&] { return StateOf(visitor.control) == Id(State::Move); }, 20));
    ASSERT_TRUE(host->RunUntil([&] { return Arrived(visitor); }, 600));
    // The timer ran below 0: every arrival from now on waits 5 to 15 s.
    EXPECT_GE(visitor.control->npcWaitTimer, 5.0f);
    EXPECT_LE(visitor.control->npcWaitTimer, 15.0f);
}

TEST_F(UnitLobbyTest, TheAvatarNeverWandersAndATalkOpensBeforeItArrives) {
    PlayerUnit avatar = Walker(At(6, 0), true);
    // The wait of 30 s keeps this visitor in place. The avatar's wait is 0, which would send a
    // visitor off at once, so its two seconds of standing are due to the avatar flag.
    PlayerUnit visitor = Walker(At(14, 0), false, 30.0f);
    host->RunSeconds(2.0f);
    EXPECT_EQ(StateOf(avatar.control), Id(State::Idle));
    EXPECT_LT(Flat(avatar.object->Position(), At(6, 0)), 1e-3f);

    // The visitor is held as soon as the avatar sets off. The avatar comes from x = 6 to a visitor
    // at x = 14, so its place is 14 - 1.3 = 12.7.
    avatar.control->MoveToNpc(visitor.control);
    EXPECT_EQ(StateOf(visitor.control), Id(State::NoState));
    EXPECT_EQ(avatar.control->curGmic.Get(), visitor.object);
    EXPECT_EQ(StateOf(avatar.control), Id(State::Move));
    // It stands 1.3 short of the visitor, on its side.
    EXPECT_NEAR(Flat(avatar.control->gmicPos, At(12.7f, 0)), 0.0f, 1e-3f);
    // Walking elsewhere ends the talk.
    avatar.control->MoveTo(At(6, 6));
    EXPECT_EQ(avatar.control->curGmic.Get(), nullptr);
    EXPECT_EQ(StateOf(visitor.control), Id(State::Idle));
}

TEST_F(UnitLobbyTest, AVisitorLeavesForGoodAndTheAvatarsLeaveEndsThePlay) {
    PlayerUnit visitor = Walker(At(10, 0), false);
    engine::Ref<engine::SceneObject> body = visitor.object;
    // A visitor's object is destroyed within a frame and the play goes on; for the avatar the call
    // ends the play at once.
    visitor.control->SetTeleportForClose(true);
    host->RunFrame();
    EXPECT_FALSE(body);
    EXPECT_FALSE(world->isEndPlay);

    PlayerUnit avatar = Walker(At(6, 0), true);
    avatar.control->SetTeleportForClose(false);
    EXPECT_TRUE(world->isEndPlay);
    EXPECT_EQ(StateOf(avatar.control), Id(State::NoState));
}

TEST_F(UnitLobbyTest, TheSpeedHelperDoublesOrMakesOnePointSixTimes) {
    PlayerUnit avatar = Walker(At(10, 0), true);
    avatar.stats->helpSpeed = 4.0f;
    // The order matters: the factor applies to helpSpeed, not to the speed in force. After type 1
    // has made it 8, type 2 gives 4 × 1.6 = 6.4 and not 12.8, and type 0 returns to 4.
    for (auto [type, factor] : {std::pair{1, 2.0f}, std::pair{2, 1.6f}, std::pair{0, 1.0f}, std::pair{1, 2.0f}}) {
        avatar.control->SetPlayerSpeedHelper(type);
        EXPECT_FLOAT_EQ(avatar.control->moveSpeed, 4.0f * factor) << type;
        EXPECT_FLOAT_EQ(avatar.control->agent->speed, 4.0f * factor) << type;
    }
}

}  // namespace
}  // namespace unittest
