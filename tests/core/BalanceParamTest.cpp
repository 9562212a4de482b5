/*
 * Checks that a BalanceParam put into a running game switches it offline on the next frame and
 * passes its test level and rank to the data manager.
 */
#include "core/BalanceParam.h"

#include "core/GameInstance.h"
#include "engine/object/SceneObject.h"
#include "player/DataManager.h"
#include "tests/core/RootFixture.h"

namespace {

using BalanceParamTest = RootFixture;

TEST_F(BalanceParamTest, FirstFrameGoesOfflineAndSetsTheMonstersSpec) {
    ASSERT_NE(GameInstance::Instance(), nullptr);
    host->RunFrames(2);
    // The game must be online here, or the offline state below would prove nothing.
    ASSERT_FALSE(GameInstance::IsOffline());
    auto* param = engine::SceneObject::Create("BalanceParam")->AddComponent<BalanceParam>();
    param->testMonsterLevel = 12;
    param->testMonRank = 3;
    param->bParams = {{1101, 2, 5, 1}, {1102, 1, 3, 2}};
    param->eParams = {{2001, 4, 7, 0}};
    // The fields are filled before this frame because the component reads them in it.
    host->RunFrame();
    EXPECT_TRUE(GameInstance::IsOffline());
    EXPECT_EQ(GameInstance::DataManager()->GetCurrentMonLevel(), 12);
    EXPECT_EQ(GameInstance::DataManager()->GetCurrentMonRank(), 3);
    // False gives the bParams list and true the eParams list.
    ASSERT_EQ(param->GetTestUnitParams(false).size(), 2u);
    EXPECT_EQ(param->GetTestUnitParams(false)[1].id, 1102);
    ASSERT_EQ(param->GetTestUnitParams(true).size(), 1u);
    EXPECT_EQ(param->GetTestUnitParams(true)[0].num, 4);

    // Already offline: a second test scene leaves the mode as it is.
    engine::SceneObject::Create("BalanceParam")->AddComponent<BalanceParam>();
    host->RunFrame();
    EXPECT_TRUE(GameInstance::IsOffline());
}

}  // namespace
