/*
 * Puts one KeptPart<Body> through an ordered script of questions and changes, checking each answer
 * against a hand-written expectation and a fresh GetComponent. The steps share the units and the
 * kept part, so each starts from what the earlier ones left and their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/SceneObject.h"
#include "units/KeptStats.h"

namespace {

using engine::SceneObject;

struct Body : engine::Component {};
struct Other : engine::Component {};

// Whatever happens to the parts between two questions, the kept answer is the
// first live part, as a lookup would find it.
TEST(KeptPartTest, AnswersAsTheLookupDoes) {
    engine::Log::SetStderr(false);
    engine::Host host;
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    SceneObject* bare = SceneObject::Create("bare");
    // Other goes on before the bodies, so the expected a1 is not the first component added here.
    a->AddComponent<Other>();
    Body* a1 = a->AddComponent<Body>();
    Body* a2 = a->AddComponent<Body>();
    Body* b1 = b->AddComponent<Body>();
    Body* late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        SceneObject* unit;
        // A callable, read after the change has run: late is still null while the table is built,
        // so a stored pointer would expect null.
        std::function<Body*()> expected;
    };
    const std::vector<Step> steps = {
        {"the first body", nullptr, a, [&] { return a1; }},
        {"asked again", nullptr, a, [&] { return a1; }},
        {"another unit", nullptr, b, [&] { return b1; }},
        {"back to the first unit", nullptr, a, [&] { return a1; }},
        {"a unit without one", nullptr, bare, [] { return nullptr; }},
        {"no unit", nullptr, nullptr, [] { return nullptr; }},
        {"a body added later", [&] { late = bare->AddComponent<Body>(); }, bare, [&] { return late; }},
        {"the kept body destroyed", [&] { engine::DestroyNow(a1); }, a, [&] { return a2; }},
        {"none left", [&] { engine::DestroyNow(a2); }, a, [] { return nullptr; }},
    };
    KeptPart<Body> kept;
    for (const Step& s : steps) {
        // The change comes before the question, so destroying a1 must already turn the answer to
        // a2.
        if (s.change) s.change();
        Body* answer = kept.Of(s.unit);
        EXPECT_EQ(answer, s.expected()) << s.what;
        EXPECT_EQ(answer, s.unit ? s.unit->GetComponent<Body>() : nullptr) << s.what;
    }
}

}  // namespace
