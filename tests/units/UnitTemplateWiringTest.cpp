#include <memory>
#include <typeinfo>

#include "engine/object/TypeRegistry.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "tests/units/UnitPartsFixture.h"

namespace unittest {
namespace {

class UnitTemplateWiringTest : public UnitPartsFixture {};

// A shipped unit copied into a scene has its display, effects and model wired.
TEST_F(UnitTemplateWiringTest, AShippedUnitComesWithItsPartsWired) {
    for (const char* path : {"Monsters/Mon_Slime", "Companions/Melee/Sprout_1"}) {
        engine::SceneObject* original = engine::Templates::Load(path);
        ASSERT_NE(original, nullptr) << path;
        engine::SceneObject* unit = engine::Instantiate(original, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        host->RunFrame();

        auto* info = unit->GetComponentInChildren<UnitInfo>();
        auto* effector = unit->GetComponentInChildren<UnitEffector>();
        auto* ani = unit->GetComponentInChildren<UnitAni>();
        // The pointers are used without further checks below, so a missing part has to end the
        // test here.
        ASSERT_TRUE(info && effector && ani) << path;
        EXPECT_TRUE(info->hpFront && info->hpBack && info->castBar && info->nameT && info->selectMark &&
                    info->bossMark && info->circleProjection && info->actionIcon)
            << path;
        EXPECT_TRUE(effector->hit && effector->criHit && effector->teleport && effector->ringBuff &&
                    effector->blind && effector->selfBuffController && effector->bulletTr && effector->darkBomb)
            << path;
        // The references point into the copy, not into the template.
        EXPECT_EQ(info->hpFront->Owner()->GetComponentInParent<UnitInfo>(), info) << path;
        EXPECT_TRUE(ani->bodyRenderer) << path;
        EXPECT_EQ(ani->bodyRenderer->Owner()->GetComponentInParent<UnitAni>(), ani) << path;

        // The circles under the holder: one attack-range circle with the one-shot
        // template, one blind circle.
        auto circles = info->circleProjection->GetComponentsInChildren<CircleProjection>(true);
        int range = 0, blind = 0;
        for (CircleProjection* c : circles) {
            // Circles deeper than the holder's direct children are found by the search too and are
            // left out of the counts.
            if (c->Owner()->Parent() != info->circleProjection.Get()) continue;
            (c->curType == CircleProjection::Type::BaseRange ? range : blind)++;
            if (c->curType == CircleProjection::Type::BaseRange) EXPECT_TRUE(c->localProjection) << path;
        }
        EXPECT_EQ(range, 1) << path;
        EXPECT_EQ(blind, 1) << path;

        effector->InitLoad();
        EXPECT_GT(effector->scaleFactor, 0.2f) << path;
        // This call has no expectation of its own; an error it logs shows up in the count after
        // the loop.
        effector->ShowExplosionEffect(5);
        // Removed at once so that the first unit is gone before the next one's frame runs.
        engine::DestroyNow(unit);
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0) << capture.Joined();
}

// A unit's stats find its head-up display without a cast over every part: that holds
// only while no component type derives from UnitInfo, and finds the part the cast would.
TEST_F(UnitTemplateWiringTest, StatsFindTheDisplayTheCastWouldFind) {
    for (const engine::TypeInfo* type : engine::TypeRegistry::All()) {
        if (!type->create) continue;
        std::unique_ptr<engine::Component> made = type->create();
        if (dynamic_cast<UnitInfo*>(made.get())) EXPECT_TRUE(typeid(*made) == typeid(UnitInfo)) << type->name;
    }
    for (const char* path : {"Monsters/Mon_Slime", "Companions/Melee/Sprout_1", "Companions/Avatar_01"}) {
        engine::SceneObject* original = engine::Templates::Load(path);
        ASSERT_NE(original, nullptr) << path;
        engine::SceneObject* unit = engine::Instantiate(original, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        auto* stats = unit->GetComponent<CharacterParams>();
        ASSERT_NE(stats, nullptr) << path;
        ASSERT_NE(stats->uInfo.Get(), nullptr) << path;
        EXPECT_EQ(stats->uInfo.Get(), unit->GetComponentInChildren<UnitInfo>(true)) << path;
        engine::DestroyNow(unit);
    }
}

}  // namespace
}  // namespace unittest
