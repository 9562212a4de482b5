/*
 * Builds a scene object from JSON text, checks that the values in its component fields reach the
 * live components, then asks the physics queries about the shapes those values produce. The same
 * object is then instantiated elsewhere, and overlap queries at both places show that original and
 * copy each answer through a collider of their own. The physics types have to be registered before
 * the document is built.
 */
#include "engine/json/Document.h"
#include "engine/loop/Host.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* kUnitFile = R"({"objects": [
  {"id": 1, "name": "unit", "tag": "Enemy", "layer": 9, "active": true, "parent": 0,
   "transform": {"position": [4, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
   "components": [
     {"type": "CapsuleCollider", "id": 2, "fields": {"center": [0, 1, 0], "radius": 0.4, "height": 2.5}},
     {"type": "SphereCollider", "id": 3, "fields": {"isTrigger": true, "radius": 3}},
     {"type": "Rigidbody", "id": 4, "fields": {"isKinematic": true, "mass": 2}}]}
]})";

TEST(ColliderFields, SceneFileSetsFieldsAndCopiesGetTheirOwnColliders) {
    RegisterPhysicsTypes();
    Host host;
    json::Document doc;
    ASSERT_TRUE(doc.Parse(kUnitFile));
    BuiltDocument built = BuildDocument(doc.Root(), "unit", host.GetWorld(), nullptr);
    ASSERT_TRUE(built.ok);
    built.Activate();
    SceneObject* unit = built.roots.at(0);
    auto* capsule = unit->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->height, 2.5f);
    EXPECT_TRUE(unit->GetComponent<SphereCollider>()->isTrigger);
    EXPECT_TRUE(unit->GetComponent<Rigidbody>()->isKinematic);

    PhysicsHit hit;
    // The trigger sphere of radius 3 shares this object and would be met at y = 3, so triggers are
    // ignored to let the ray reach the capsule.
    ASSERT_TRUE(Physics::Raycast({4, 10, 0}, {0, -1, 0}, hit, INFINITY, LayerBit(kEnemyLayer), QueryTriggers::Ignore));
    EXPECT_NEAR(hit.point.y, 2.25f, 1e-4f);  // centre 1 plus half the height

    SceneObject* copy = Instantiate(unit, {-4, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* copied = copy->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(copied->radius, 0.4f);
    EXPECT_NE(copied->Id(), capsule->Id());
    // Both points also lie inside a trigger sphere, which the query skips. One result at each
    // place means that copying neither moved nor replaced the original's capsule.
    EXPECT_EQ(Physics::OverlapSphere({-4, 1, 0}, 0.1f, kAllLayers, QueryTriggers::Ignore).size(), 1u);
    EXPECT_EQ(Physics::OverlapSphere({4, 1, 0}, 0.1f, kAllLayers, QueryTriggers::Ignore).size(), 1u);
}

}  // namespace
}  // namespace engine
