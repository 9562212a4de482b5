/*
 * Exercises the generic pool alone, without a world: a stack of idle objects filled by a create
 * callback, drawn from by Pop and refilled by Push. Init supplies the callbacks and so comes
 * before any useful Pop. The fixture numbers the objects it makes and records the numbers handed
 * to the destroy callback, which shows which objects were reused or let go.
 */
#include "core/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"

namespace {

struct Thing {
    int serial;
};
using ThingPtr = std::shared_ptr<Thing>;

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetStderr(false); }

    ObjectPool<ThingPtr>::CreateDelegate Maker() {
        // Numbers start at 1, so made is both the last serial and the count of objects created.
        return [this] { return std::make_shared<Thing>(Thing{++made}); };
    }
    ObjectPool<ThingPtr>::DestoryDelegate Destroyer() {
        return [this](ThingPtr t) { destroyed.push_back(t->serial); };
    }

    ObjectPool<ThingPtr> pool;
    int made = 0;
    std::vector<int> destroyed;
};

TEST_F(ObjectPoolTest, EmptyPoolMakesOnPop) {
    pool.Init(0, Maker(), Destroyer());
    EXPECT_EQ(pool.Count(), 0);
    ThingPtr t = pool.Pop();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->serial, 1);
    EXPECT_EQ(pool.Count(), 0);
}

TEST_F(ObjectPoolTest, GrowsByWhatComesBackLastInFirstOut) {
    pool.Init(2, Maker(), Destroyer());
    EXPECT_EQ(pool.Count(), 2);
    // Init made 1 and 2, and the last one in comes out first. The third Pop finds the stack empty
    // and has 3 made on demand.
    ThingPtr a = pool.Pop(), b = pool.Pop(), c = pool.Pop();
    EXPECT_EQ(a->serial, 2);
    EXPECT_EQ(b->serial, 1);
    EXPECT_EQ(c->serial, 3);
    EXPECT_EQ(pool.Count(), 0);
    pool.Push(a);
    pool.Push(c);
    pool.Push(b);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.Pop(), b);
    // Still 3, so the last Pop reused an object instead of making one.
    EXPECT_EQ(made, 3);
}

TEST_F(ObjectPoolTest, NullFromCreateIsNotPooled) {
    int calls = 0;
    // The second of three calls gives null. Init does not try again for it, so the pool starts
    // with two.
    pool.Init(3, [&] { return ++calls == 2 ? nullptr : std::make_shared<Thing>(Thing{calls}); }, Destroyer());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(pool.Count(), 2);
}

TEST_F(ObjectPoolTest, DestroyHandsIdleObjectsToTheCallback) {
    pool.Init(3, Maker(), Destroyer());
    // Takes serial 3 off the top and leaves 2 and 1 idle.
    ThingPtr out = pool.Pop();
    pool.Push(nullptr);
    pool.Destroy();
    EXPECT_EQ(destroyed, (std::vector<int>{2, 1}));  // null skipped, the taken one untouched
    EXPECT_EQ(pool.Count(), 0);
    // Without callbacks a Pop reports the misuse instead of calling nothing.
    engine::LogCapture capture;
    EXPECT_EQ(pool.Pop(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Pop without a create callback"));
}

TEST_F(ObjectPoolTest, DestroyBeforeInitOnlyDropsCallbacks) {
    pool.Destroy();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(ObjectPoolTest, ReinitDropsOldStackWithoutDestroying) {
    pool.Init(2, Maker(), Destroyer());
    // A second Init replaces the stack without calling the destroy callback; the old objects are
    // simply released by their shared pointers.
    pool.Init(1, Maker(), Destroyer());
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(destroyed.empty());
}

}  // namespace
