/*
 * Checks the pool that hands out copies of a template body, which the resource manager holds under
 * an id. Each test runs Init with a count, an id, a parent and a flag for resetting the local
 * position, then follows bodies through Pop and Push. The world owns the bodies, so one can be
 * destroyed while the pool still refers to it.
 */
#include "core/ResourceManager.h"
#include "core/SceneHandler.h"
#include "core/SceneObjectPool.h"
#include "tests/core/RootFixture.h"

namespace {

class SceneObjectPoolTest : public RootFixture {
protected:
    void SetUp() override {
        // The base comes first: creating objects needs its world, and the accessor below makes the
        // root.
        RootFixture::SetUp();
        body = engine::CreateObject("Body");
        // A position away from zero shows whether a copy kept the template's place or was reset.
        body->SetPosition({3, 0, 4});
        engine::CreateObject("Head", body);
        GameInstance::ResourceManager()->companionTemplateDic[101] = body;
    }
    engine::SceneObject* body = nullptr;
};

TEST_F(SceneObjectPoolTest, GrowsAndSwitchesBodies) {
    SceneObjectPool pool;
    pool.Init(2, 101, nullptr, false);
    EXPECT_EQ(pool.Count(), 2);
    // Two bodies were made by Init and the third is copied on demand. With the flag false all keep
    // the template's position, and each has its own copy of the child.
    auto a = pool.Pop(), b = pool.Pop(), c = pool.Pop();
    ASSERT_TRUE(a && b && c);
    for (auto* o : {a.Get(), b.Get(), c.Get()}) {
        EXPECT_TRUE(o->ActiveSelf());
        EXPECT_NE(o, body);
        EXPECT_EQ(o->ChildCount(), 1);
        EXPECT_EQ(o->Position(), glm::vec3(3, 0, 4));
    }
    pool.Push(a);
    pool.Push(b);
    pool.Push(c);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_FALSE(c->ActiveSelf());
    EXPECT_EQ(pool.Pop(), c);
}

TEST_F(SceneObjectPoolTest, ParentAndLocalReset) {
    engine::SceneObject* container = engine::CreateObject("Container");
    container->SetPosition({10, 0, 0});
    SceneObjectPool pool;
    // With the flag true the copy sits at local zero, so its world position is the container's
    // (10, 0, 0) and not the template's (3, 0, 4).
    pool.Init(1, 101, container, true);
    auto taken = pool.Pop();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Parent(), container);
    EXPECT_EQ(taken->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(taken->Position(), glm::vec3(10, 0, 0));
}

TEST_F(SceneObjectPoolTest, DestroyedBodyAndMissingTemplateGiveNone) {
    SceneObjectPool pool;
    pool.Init(1, 101, nullptr, false);
    auto taken = pool.Pop();
    pool.Push(taken);
    // The pool still holds this body. The Pop that meets it gives null instead of a fresh copy,
    // although the template exists, so callers must check.
    engine::DestroyNow(taken.Get());
    EXPECT_EQ(pool.Pop(), nullptr);
    EXPECT_EQ(pool.Count(), 0);

    SceneObjectPool empty;
    // No template is registered under 555, so asking for three makes none and a later Pop cannot
    // make one either.
    empty.Init(3, 555, nullptr, false);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Pop(), nullptr);
    SceneObjectPool none;
    none.Init(1, 0, nullptr, false);
    EXPECT_EQ(none.Pop(), nullptr);
}

TEST_F(SceneObjectPoolTest, ReinitAndClearDestroyIdleBodies) {
    SceneHandler& handler = *GameInstance::SceneHandler();
    // The pool sits in the handler's dictionary so that Clear reaches it further down.
    handler.companionPoolDic[101] = std::make_unique<SceneObjectPool>();
    SceneObjectPool& pool = *handler.companionPoolDic[101];
    pool.Init(2, 101, nullptr, false);
    engine::Ref<engine::SceneObject> idle = pool.Pop();
    pool.Push(idle);
    // Last in, first out returns the body just pushed, so idle and out are the same one. The other
    // of the two is what the next Init finds idle.
    engine::Ref<engine::SceneObject> out = pool.Pop();
    pool.Init(1, 101, nullptr, false);  // the idle body of the first round goes
    host->RunFrame();
    EXPECT_EQ(pool.Count(), 1);
    EXPECT_TRUE(out);
    handler.Clear();
    host->RunFrame();
    EXPECT_TRUE(handler.companionPoolDic.empty());
    EXPECT_TRUE(out);  // a body that was out is left alone
}

}  // namespace
