/*
 * Checks the object tree: lookups by name, path, tag and type, parenting and sibling order, world
 * transforms, and which scene an object belongs to. Each HierarchyTest begins with the same small
 * tree, a Canvas root holding Top and Bottom, with Button under Top, made afresh in the Host's
 * world. The last tests compare cached world poses with ones worked out anew by walking up the
 * parents, so that a cache left stale by a change shows up.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Random.h"
#include "engine/object/Rotation.h"

namespace {

using engine::Host;
using engine::SceneObject;

class Marker : public engine::Behaviour {
public:
    int value = 0;
};
// Derived from Marker, so searches for Marker must find it too, while searches for SpecialMarker
// must pass over a plain Marker.
class SpecialMarker : public Marker {};

// Compares axis by axis: every coordinate may be off by eps, rather than the distance as a whole.
bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class HierarchyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // Create is not told which world to use; the objects land in that of host, which as a
        // member is built before SetUp runs.
        root = SceneObject::Create("Canvas");
        top = SceneObject::Create("Top", root);
        button = SceneObject::Create("Button", top);
        bottom = SceneObject::Create("Bottom", root);
    }
    Host host;
    SceneObject* root = nullptr;
    SceneObject* top = nullptr;
    SceneObject* button = nullptr;
    SceneObject* bottom = nullptr;
};

TEST_F(HierarchyTest, FindsByNameAndPath) {
    engine::World& world = host.GetWorld();
    EXPECT_EQ(world.Find("Canvas"), root);
    // A bare name matches at any depth, and a path may begin at any object, not just at a root.
    EXPECT_EQ(world.Find("Button"), button);
    EXPECT_EQ(world.Find("Canvas/Top/Button"), button);
    EXPECT_EQ(world.Find("Top/Button"), button);
    EXPECT_EQ(world.Find("/Canvas/Top"), top);
    // A leading slash ties the path to a root, and Top is not one.
    EXPECT_EQ(world.Find("/Top"), nullptr);
    EXPECT_EQ(world.Find("Canvas/Nope"), nullptr);
    EXPECT_EQ(root->Find("Top/Button"), button);
    // Find on an object takes a path from its direct children, so a grandchild's bare name does
    // not match, unlike in the world's search.
    EXPECT_EQ(root->Find("Button"), nullptr);
    // Inactive objects are not found from the world, but are below a known parent.
    top->SetActive(false);
    EXPECT_EQ(world.Find("Button"), nullptr);
    EXPECT_EQ(root->Find("Top/Button"), button);
}

TEST_F(HierarchyTest, TagsLayersAndChildrenInOrder) {
    button->SetTag("Player");
    button->SetLayer(8);
    EXPECT_TRUE(button->CompareTag("Player"));
    EXPECT_EQ(root->Tag(), "Untagged");
    EXPECT_EQ(host.GetWorld().FindWithTag("Player"), button);
    EXPECT_EQ(button->Layer(), 8);
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->Child(0), top);
    // An index past the end gives null rather than an error.
    EXPECT_EQ(root->Child(5), nullptr);
    bottom->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), bottom);
    EXPECT_EQ(top->SiblingIndex(), 1);
    // The new child goes to the end of the list: after Bottom and Top it gets index 2.
    button->SetParent(root);
    EXPECT_EQ(root->Child(2), button);
    EXPECT_EQ(button->Parent(), root);
    // A cycle is refused.
    engine::LogCapture log;
    // Button is a child of root by now, so this would close a loop. The call leaves the tree as it
    // was and logs a single error.
    root->SetParent(button);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(HierarchyTest, ComponentsByTypeOnSelfChildrenAndScenes) {
    auto* onTop = top->AddComponent<Marker>();
    auto* onButton = button->AddComponent<SpecialMarker>();
    EXPECT_EQ(root->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), onTop);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), onButton);
    // The search upwards starts at the object itself, so Button's own component wins over the one
    // on Top.
    EXPECT_EQ(button->GetComponentInParent<Marker>(), onButton);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(), (std::vector<Marker*>{onTop, onButton}));
    // Button is not switched off itself, but being below an inactive object is enough to hide it
    // from the searches. Passing true includes such objects.
    top->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), onTop);
    EXPECT_TRUE(engine::FindObjectsOfType<Marker>().empty());
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(HierarchyTest, WorldTransformFollowsParents) {
    root->SetPosition({10, 0, 0});
    root->SetEulerAngles({0, 90, 0});
    root->SetLocalScale({2, 2, 2});
    top->SetLocalPosition({0, 0, 1});
    // Forward is +z; turning 90 degrees about y faces +x.
    EXPECT_TRUE(Near(root->Forward(), {1, 0, 0}));
    // The local point (0, 0, 1) is scaled by 2 to (0, 0, 2), turned to (2, 0, 0) and moved by the
    // root's 10 to (12, 0, 0).
    EXPECT_TRUE(Near(top->Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(top->Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(root->InverseTransformPoint(top->Position()), {0, 0, 1}));
    // Reparenting keeps the world pose unless told otherwise.
    top->SetParent(nullptr);
    EXPECT_TRUE(Near(top->Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(top->LossyScale(), {2, 2, 2}));
    // With false the local values stay and the world pose changes: the 12 that was a world
    // position now counts from the root.
    top->SetParent(root, false);
    EXPECT_TRUE(Near(top->LocalPosition(), {12, 0, 0}));
    top->SetLocalPosition({0, 0, 0});
    // glm takes w first, so this is no rotation. It is needed because Top kept its world turn as a
    // local one when it was detached, and would now be turned twice.
    top->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Along its own forward (+x in the world), unscaled.
    top->Translate({0, 0, 1});
    // Top starts at the root's x = 10 and moves by 1; had the root's scale applied, it would stand
    // at 12.
    EXPECT_TRUE(Near(top->Position(), {11, 0, 0}));
    top->LookAt(top->Position() + glm::vec3(0, 0, 5));
    EXPECT_TRUE(Near(top->Forward(), {0, 0, 1}));
}

TEST(RotationTest, EulerAnglesRoundTrip) {
    struct Case {
        glm::vec3 euler;
    };
    // Different angles can describe one rotation, above all at x = 90, where turns about y and z
    // run together. The rotations are therefore compared instead of the angles, and by the
    // absolute dot product, because q and -q turn alike.
    for (Case c : {Case{{0, 0, 0}}, Case{{30, 45, 60}}, Case{{350, 10, 200}}, Case{{90, 30, 0}}, Case{{10, 270, 5}}}) {
        glm::vec3 back = engine::QuatToEuler(engine::EulerToQuat(c.euler));
        glm::quat a = engine::EulerToQuat(c.euler);
        glm::quat b = engine::EulerToQuat(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << c.euler.x << " " << c.euler.y << " " << c.euler.z;
    }
    EXPECT_TRUE(Near(engine::QuatToEuler(engine::EulerToQuat({30, 45, 60})), {30, 45, 60}, 1e-3f));
    EXPECT_TRUE(Near(engine::LookRotation({0, 0, -1}) * glm::vec3(0, 0, 1), {0, 0, -1}));
    // Straight up is the edge case: it is parallel to the y axis, so y cannot serve to find the
    // sideways axis.
    EXPECT_TRUE(Near(engine::LookRotation({0, 1, 0}) * glm::vec3(0, 0, 1), {0, 1, 0}));
}

TEST_F(HierarchyTest, SurvivingRootsOutliveSceneUnload) {
    engine::World& world = host.GetWorld();
    engine::Scene* first = world.ActiveScene();
    SceneObject* keeper = SceneObject::Create("GameInstance");
    keeper->SetSurvivesSceneLoad(true);
    EXPECT_EQ(keeper->GetScene(), &world.PermanentScene());
    engine::LogCapture log;
    // Button has a parent, and only a root can be kept on its own, so the request is answered with
    // a warning.
    button->SetSurvivesSceneLoad(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "root"));
    engine::Scene* next = world.CreateScene("Lobby");
    // Done before the first scene goes, so that an active scene remains for objects created
    // afterwards.
    world.SetActiveScene(next);
    // A Ref can tell that the object went with its scene; the raw root pointer could not.
    engine::Ref<SceneObject> canvas = root;
    world.UnloadScene(first);
    EXPECT_FALSE(canvas);
    EXPECT_EQ(world.Find("GameInstance"), keeper);
    EXPECT_EQ(world.ActiveScene(), next);
    EXPECT_EQ(SceneObject::Create("x")->GetScene(), next);
}

TEST_F(HierarchyTest, SeveralScenesAreSearchedInLoadOrder) {
    engine::World& world = host.GetWorld();
    engine::Scene* zone = world.CreateScene("Zone1");
    SceneObject* spawner = world.CreateObject("Spawner", nullptr, zone);
    auto* inZone = spawner->AddComponent<Marker>();
    // Added after the marker in Zone1 yet expected before it: results follow the order of the
    // scenes, not the order in which components were made.
    auto* inMain = bottom->AddComponent<Marker>();
    EXPECT_EQ(world.FindScene("Zone1"), zone);
    EXPECT_EQ(world.FindScene("Nope"), nullptr);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(), (std::vector<Marker*>{inMain, inZone}));
    EXPECT_EQ(world.Find("Spawner"), spawner);
    world.UnloadScene(zone);
    EXPECT_EQ(engine::FindObjectsOfType<Marker>(), (std::vector<Marker*>{inMain}));
    engine::LogCapture log;
    // The permanent scene cannot be unloaded; the attempt is logged as an error.
    world.UnloadScene(&world.PermanentScene());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace

// The world pose as an uncached walk up the parents computes it.
struct WalkedPose {
    glm::mat4 matrix;
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
};
WalkedPose Walk(const SceneObject& o) {
    // The recursion ends at a root, whose local pose is its world pose.
    if (!o.Parent()) return {o.LocalMatrix(), o.LocalPosition(), o.LocalRotation(), o.LocalScale()};
    WalkedPose up = Walk(*o.Parent());
    // Scales are multiplied axis by axis without regard to rotation, while the position goes
    // through the parent's full matrix.
    return {up.matrix * o.LocalMatrix(), glm::vec3(up.matrix * glm::vec4(o.LocalPosition(), 1.0f)),
            up.rotation * o.LocalRotation(), up.scale * o.LocalScale()};
}

void ExpectCachedIsWalked(const std::vector<SceneObject*>& all, int step) {
    for (SceneObject* o : all) {
        WalkedPose walked = Walk(*o);
        // The comparison is exact, so the cached path has to do the same arithmetic in the same
        // order as Walk; even a rounding difference fails.
        ASSERT_EQ(o->LocalToWorld(), walked.matrix) << o->Name() << " at step " << step;
        ASSERT_EQ(o->WorldToLocal(), glm::inverse(walked.matrix)) << o->Name() << " at step " << step;
        ASSERT_EQ(o->Position(), walked.position) << o->Name() << " at step " << step;
        ASSERT_EQ(o->Rotation(), walked.rotation) << o->Name() << " at step " << step;
        ASSERT_EQ(o->LossyScale(), walked.scale) << o->Name() << " at step " << step;
    }
}

// Only some parts of some objects are read between changes, so caches are left in every
// mix of fresh and stale; a change above must still reach each of them.
TEST_F(HierarchyTest, CachedWorldPoseIsTheWalkedOneAfterAnyMixOfReadsAndChanges) {
    SceneObject* deep = SceneObject::Create("Deep", button);
    SceneObject* other = SceneObject::Create("Other");
    std::vector<SceneObject*> all{root, top, button, bottom, deep, other};
    // The fixed seed gives the same run of changes each time, so a step number in a failure can be
    // found again.
    engine::SeededRandom random(11);
    // Numbers run from 0 up to but not including n; pick relies on that to stay inside the list.
    auto below = [&](int n) { return random.NextInt(0, n); };
    auto pick = [&] { return all[static_cast<size_t>(below(static_cast<int>(all.size())))]; };
    // Maps the unit range to -3 to 3; 0.5 becomes 0.
    auto value = [&] { return random.NextUnit() * 6.0f - 3.0f; };
    for (int step = 0; step < 400; ++step) {
        SceneObject* o = pick();
        switch (below(9)) {
            case 0: o->SetLocalPosition({value(), value(), value()}); break;
            case 1: o->SetLocalEulerAngles({value() * 30, value() * 30, value() * 30}); break;
            // The x scale stays between 0.6 and 2.4, never 0, because WorldToLocal has to invert
            // the matrix.
            case 2: o->SetLocalScale({1.5f + value() * 0.3f, 1.0f, 0.5f}); break;
            case 3: o->SetPosition({value(), value(), value()}); break;
            // The picked parent may lie below o; such a cycle is refused and leaves the tree
            // unchanged, so the walk up the parents always ends.
            case 4: o->SetParent(below(3) == 0 ? nullptr : pick(), below(2) == 0); break;
            case 5: (void)o->Rotation(); break;
            case 6: (void)o->Position(); break;
            case 7: (void)o->LossyScale(); break;
            default: (void)o->WorldToLocal(); break;
        }
        // The check reads every part of every object and so refreshes all the caches. Running it
        // after each step would leave hardly anything stale to test, hence only at steps 24, 49
        // and so on.
        if (step % 25 == 24) ExpectCachedIsWalked(all, step);
    }
    ExpectCachedIsWalked(all, 400);
}

// A root's own rotation is not cached, yet a child's rotation cached from it must be
// forgotten when the root turns.
TEST_F(HierarchyTest, ChildRotationFollowsARootThatWasNeverReadBefore) {
    SceneObject* unit = SceneObject::Create("Unit");
    SceneObject* hand = SceneObject::Create("Hand", unit);
    hand->SetLocalEulerAngles({0, 90, 0});
    // This read fills the cache of Hand's rotation while Unit's own has never been asked for.
    EXPECT_TRUE(Near(hand->Forward(), {1, 0, 0}));
    unit->SetLocalEulerAngles({0, 90, 0});
    // Two turns of 90 degrees make 180, so forward points to -z.
    EXPECT_TRUE(Near(hand->Forward(), {0, 0, -1}));
    // Unit stops being a root but keeps its local turn, so the next change comes from two levels
    // above Hand: -90 + 90 + 90 leaves 90, which faces +x.
    unit->SetParent(top, false);
    top->SetLocalEulerAngles({0, -90, 0});
    EXPECT_TRUE(Near(hand->Forward(), {1, 0, 0}));
}
