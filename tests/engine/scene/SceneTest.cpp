/*
 * Runs the scene system end to end: JSON text written to a temporary folder goes through scene,
 * template and bundle loading into a live world, and the tests then inspect the objects that
 * result. A recording behaviour appends each of its callbacks to one shared list, so order and
 * number of wake-ups can be compared exactly. Scene loads and unloads are requests carried out at
 * the start of a frame, so a test has to run a frame between asking and looking. Registered types,
 * resource roots, templates and bundles are process-wide state, while the host and its world are
 * new for every test. Several tests build from a parsed document or copy hand-made objects
 * instead, without going through a scene load.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/object/World.h"
#include "engine/scene/AssetBundle.h"
#include "engine/json/Document.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/EventFields.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFields.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// The list is a function-local static because probes are created by the loader or by copying and
// have no link to the fixture. It outlives each test, so SetUp clears it, and a test that needs a
// narrower window clears it again itself.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Logs its callbacks as label + "." + callback name and keeps what it saw on waking. Since the
// label is part of each entry, it must be set before the probe wakes for the entry to be
// recognisable.
class Probe : public Behaviour {
public:
    // Eight bits wide on purpose for the range checks: the largest value is 127, so a document
    // giving 300 has to be rejected instead of wrapped.
    int8_t count = 0;
    std::string label;
    Ref<SceneObject> other;
    // A typed component reference. A document can fill it with a component's id or with an
    // object's id, and the Garden scene uses both.
    Ref<Probe> peer;
    BoundCalls onFire;
    // Seen by the created callback.
    int awakeCount = -1;
    // Records whether the reference was already resolved at the moment of waking, which looking at
    // it after the frame could not tell.
    bool awakeSawOther = false;
    int hits = 0;
    bool updated = false;

    // Copies the field values as they are right now, so a test can tell fields filled before
    // waking from fields filled after. A probe that has not woken keeps awakeCount at -1, a value
    // no document here supplies.
    void Awake() override {
        Calls().push_back(label + ".Awake");
        awakeCount = count;
        awakeSawOther = static_cast<bool>(other);
    }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override {
        // Only the first update is logged, so the expected call list stays the same however many
        // frames a test runs.
        if (!updated) Calls().push_back(label + ".Update");
        updated = true;
    }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
    void Hit(int amount) { hits += amount; }
    // Bound calls find their method by this name. "Hit" is the only one declared, so calls naming
    // "A" or "E" have nothing to answer them.
    static void DeclareMethods(MethodTable& t) { t.Add("Hit", &Probe::Hit); }
    // The fields a document may set. awakeCount, awakeSawOther, hits and updated stay out of the
    // list because they are observations of the run, not data.
    FIELDS(count, label, other, peer, onFire)
};

// A plain component, not a behaviour, and it has no field list. That makes it the case for two
// errors: asking it to start disabled, and giving it fields.
class Marker : public Component {};

// Root refers forward to object 2 and component 11, which appear later in the text, so references
// can only be resolved once the objects exist. Its bound call targets by path, while the child's
// peer gives 1, the id of an object and not of a component.
const char* kGarden = R"({"objects": [
  {"id": 1, "name": "Root", "transform": {"position": [1, 2, 3]},
   "components": [{"type": "Probe", "id": 10, "fields": {"count": 3, "label": "root", "other": {"ref": 2},
                   "peer": {"ref": 11}, "onFire": [{"target": "Root/Child", "method": "Hit", "int": 4}]}}]},
  {"id": 2, "name": "Child", "parent": 1, "tag": "Player", "layer": 8,
   "components": [{"type": "Probe", "id": 11, "fields": {"label": "child", "peer": {"ref": 1}}}]}
]})";

const char* kZone = R"({"objects": [
  {"id": 1, "name": "ZoneRoot", "components": [{"type": "Probe", "fields": {"label": "zone"}}]}
]})";

// Both the "other" reference and the bound call point inside the template's own tree, so a copy
// that failed to move them would visibly still point at the template.
const char* kSlime = R"({"objects": [
  {"id": 1, "name": "Slime", "components": [{"type": "Probe", "fields": {"count": 5, "label": "slime", "other": {"ref": 2},
                                             "onFire": [{"target": "Slime", "method": "Hit", "int": 2}]}}]},
  {"id": 2, "name": "Body", "parent": 1}
]})";

// Each entry breaks something different: an unregistered type, a count above 127, a parent id that
// no object has, two objects that are each other's parent, and a name that is a number.
const char* kBroken = R"({"objects": [
  {"id": 1, "name": "A", "components": [{"type": "NoSuchType"}, {"type": "Probe", "fields": {"count": 300, "label": "a"}}]},
  {"id": 2, "name": "B", "parent": 99},
  {"id": 3, "name": "C", "parent": 4}, {"id": 4, "name": "D", "parent": 3},
  {"name": 5}
]})";

class SceneTest : public ::testing::Test {
protected:
    // Runs once for the whole suite because type registration is not tied to a fixture instance.
    // Probe goes through the call that also covers serialized fields, Marker through the bare
    // registry.
    static void SetUpTestSuite() {
        RegisterSceneType<Probe>("Probe");
        TypeRegistry::Register<Marker>("Marker");
    }

    void SetUp() override {
        Log::SetStderr(false);
        Calls().clear();
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("scene_test_" + std::to_string(::getpid()));
        // An earlier process with the same id may have ended before its TearDown, so leftovers are
        // cleared before anything is written.
        fs::remove_all(root);
        Write("resources/scenes/Garden.json", kGarden);
        Write("resources/scenes/Zone.json", kZone);
        Write("resources/scenes/Broken.json", kBroken);
        Write("resources/Monsters/Slime.json", kSlime);
        // The second scene path climbs out of the streaming folder; the bundle must refuse that
        // entry and still offer the first.
        Write("streaming/zones", R"({"name": "zones", "scenes": ["scenes/Zone_101.json", "../outside.json"]})");
        Write("streaming/scenes/Zone_101.json", kZone);
        Resources::SetRoot((root / "resources").string());
        AssetBundle::SetStreamingAssetsPath((root / "streaming").string());
        // Without this hook a requested load would never be carried out: Tick at the start of each
        // frame is what advances loads and unloads here.
        host.AddFrameStartHook(&SceneManager::Tick);
    }
    // Runs before the fixture's members are destroyed, so the static managers let go of their
    // scenes and templates while the host and world still exist.
    void TearDown() override {
        SceneManager::Reset();
        AssetBundle::UnloadAll();
        Templates::UnloadAll();
        Resources::SetRoot("");
        AssetBundle::SetStreamingAssetsPath("");
        fs::remove_all(root);
    }

    // The stream is a temporary, so the file is flushed and closed at the end of the statement and
    // can be loaded straight away.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    void Frame() { host.RunFrame(); }
    // First object at "Root/Child" in any loaded scene.
    SceneObject* Lookup(std::string_view path) {
        // Without a slash, find returns npos and substr yields the whole path, so a bare root name
        // needs no separate case.
        std::string_view first = path.substr(0, path.find('/'));
        for (Scene* scene : world.Scenes()) {
            SceneObject* found = scene->FindRoot(first);
            // For "Root/Child" the first part has 4 characters, so the remainder starts at 5 and
            // is "Child". A scene that has the root but not the child yields null here, and the
            // search goes on to the next scene.
            if (found && first.size() < path.size()) found = found->Find(path.substr(first.size() + 1));
            if (found) return found;
        }
        return nullptr;
    }
    // Null when either the object or its Probe is missing. Tests that use the result directly rely
    // on having established that both exist.
    Probe* ProbeOf(const char* path) {
        SceneObject* o = Lookup(path);
        return o ? o->GetComponent<Probe>() : nullptr;
    }

    fs::path root;
    Host host;
    // Refers into host, so it must be declared after it: members are initialised in declaration
    // order.
    World& world = host.GetWorld();
};

TEST_F(SceneTest, SceneFileLoadsObjectsFieldsAndReferences) {
    ASSERT_TRUE(SceneManager::LoadScene("Garden"));
    // The load has been accepted but not carried out; objects appear only with the next frame.
    EXPECT_EQ(Lookup("Root"), nullptr);
    Frame();
    SceneObject* rootObject = Lookup("Root");
    ASSERT_NE(rootObject, nullptr);
    SceneObject* child = Lookup("Root/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Parent(), rootObject);
    EXPECT_EQ(child->Tag(), "Player");
    EXPECT_EQ(child->Layer(), 8);
    EXPECT_EQ(rootObject->Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Garden");

    Probe* probe = ProbeOf("Root");
    Probe* childProbe = ProbeOf("Root/Child");
    // The count from the file was in place before Awake ran, and so was the reference to Child,
    // although Child comes later in the document.
    EXPECT_EQ(probe->awakeCount, 3);
    EXPECT_TRUE(probe->awakeSawOther);
    EXPECT_EQ(probe->other.Get(), child);
    EXPECT_EQ(probe->peer.Get(), childProbe);
    // An object's id given for a component reference takes its first such component.
    EXPECT_EQ(childProbe->peer.Get(), probe);

    // Created callbacks in document order, then first-frame ones before any per-frame call.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                                                 "root.Start", "child.Start", "root.Update", "child.Update"}));
    // The path "Root/Child" was turned into a target at load, so the hit with argument 4 lands on
    // the child's probe.
    InvokeAll(probe->onFire);
    EXPECT_EQ(childProbe->hits, 4);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheFirstSceneAndSingleReplacesIt) {
    SceneObject* keeper = world.CreateObject("Keeper");
    // Needed for the last part of the test, where a single load clears everything not marked this
    // way.
    keeper->SetSurvivesSceneLoad(true);
    SceneManager::LoadScene("Garden");
    Frame();
    SceneManager::LoadScene("Zone", LoadSceneMode::Additive);
    Frame();
    EXPECT_NE(SceneManager::GetSceneByName("Garden"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Zone"), nullptr);
    EXPECT_NE(Lookup("Root"), nullptr);
    EXPECT_NE(Lookup("ZoneRoot"), nullptr);
    // An additive load leaves the active scene as it was; only the single load below changes it.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Garden");

    // With no mode given the load replaces what is there, so Garden goes, its objects receive
    // OnDestroy, and Zone becomes active.
    SceneManager::LoadScene("Zone");
    Frame();
    EXPECT_EQ(SceneManager::GetSceneByName("Garden"), nullptr);
    EXPECT_EQ(Lookup("Root"), nullptr);
    EXPECT_EQ(Lookup("Keeper"), keeper);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Zone");
    // Only the new scene besides the permanent one.
    EXPECT_EQ(world.Scenes().size(), 2u);
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "root.OnDestroy"), Calls().end());
}

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Zone", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Set before the first frame runs, as the load could otherwise activate in that frame.
    op->SetAllowSceneActivation(false);
    int completed = 0;
    op->OnCompleted([&](AsyncOperation&) { ++completed; });
    // More frames than the load needs, to show that it stays held at 0.9 and does not slip through
    // later.
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Lookup("ZoneRoot"), nullptr);
    op->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Succeeded());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    // The completion callback must fire once, on activation, and not in any of the five held
    // frames.
    EXPECT_EQ(completed, 1);
    EXPECT_NE(Lookup("ZoneRoot"), nullptr);

    auto unload = SceneManager::UnloadSceneAsync("Zone");
    ASSERT_NE(unload, nullptr);
    Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(Lookup("ZoneRoot"), nullptr);
}

TEST_F(SceneTest, MissingSceneIsRefused) {
    LogCapture capture;
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // Taken literally, this path leads back to the existing Garden file, so the refusal is about
    // the form of the name and not about a missing file.
    EXPECT_EQ(SceneManager::LoadSceneAsync("../scenes/Garden"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(SceneTest, TemplateInstantiatedTwiceGivesIndependentCopies) {
    SceneObject* slime = Templates::Load("Monsters/Slime");
    ASSERT_NE(slime, nullptr);
    // A second load hands back the same object, so templates are cached and must not be modified
    // through one of their users.
    EXPECT_EQ(Templates::Load("Monsters/Slime"), slime);
    EXPECT_FALSE(slime->ActiveInHierarchy());
    SceneObject* parent = world.CreateObject("Monsters");
    SceneObject* a = Instantiate(slime, parent);
    // The quaternion takes w first, so (1, 0, 0, 0) is no rotation. This overload places the copy
    // without a parent.
    SceneObject* b = Instantiate(slime, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Parent(), parent);
    EXPECT_EQ(b->Position(), glm::vec3(5, 0, 0));
    Probe* pa = a->GetComponent<Probe>();
    Probe* pb = b->GetComponent<Probe>();
    EXPECT_EQ(pa->awakeCount, 5);
    EXPECT_EQ(pa->other.Get(), a->Find("Body"));
    EXPECT_EQ(pb->other.Get(), b->Find("Body"));
    // Changes one copy after both exist; the other copy and the template must keep 5 and "slime".
    pa->count = 9;
    pa->label = "changed";
    EXPECT_EQ(pb->count, 5);
    EXPECT_EQ(pb->label, "slime");
    EXPECT_EQ(slime->GetComponent<Probe>()->count, 5);
    // The template's own component never woke.
    EXPECT_EQ(slime->GetComponent<Probe>()->awakeCount, -1);
    // One wake for each of the two copies. The check has to come before the third copy below, and
    // that one would log as "changed" anyway, since it takes the label from its source.
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "slime.Awake"), 2);

    // A copy of a copy points into its own tree too.
    SceneObject* c = Instantiate(a);
    EXPECT_EQ(c->GetComponent<Probe>()->other.Get(), c->Find("Body"));
    // The value is 9 and not 5: copying takes the source's present state, not the state of the
    // template it came from.
    EXPECT_EQ(c->GetComponent<Probe>()->count, 9);
}

// A copy under a parent is its last child at once, never a root of the scene on the way,
// with every part in its place and order and the references inside it moved onto it.
TEST_F(SceneTest, CopyUnderAParentKeepsItsPartsInOrderAndPointsInsideItself) {
    SceneObject* outside = world.CreateObject("Outside");
    // Placed in the permanent scene, so the original does not count among the active scene's roots
    // that are compared below.
    SceneObject* unit = world.CreateObject("Unit", nullptr, &world.PermanentScene());
    unit->SetActive(false);
    SceneObject* parts[3] = {};
    const char* names[] = {"Head", "Arm", "Leg"};
    for (int i = 0; i < 3; ++i) {
        parts[i] = world.CreateObject(names[i], unit);
        auto* probe = parts[i]->AddComponent<Probe>();
        probe->label = names[i];
        parts[i]->AddComponent<Marker>();
    }
    parts[1]->SetActive(false);
    SceneObject* hand = world.CreateObject("Hand", parts[1]);
    Probe* root = unit->AddComponent<Probe>();
    root->label = "unit";
    root->other = hand;
    root->peer = parts[2]->GetComponent<Probe>();
    // One reference leaves the tree and the next points back up to its root. The first must
    // survive copying unchanged, the second must move to the copy.
    parts[0]->GetComponent<Probe>()->other = outside;
    parts[0]->GetComponent<Probe>()->peer = root;

    SceneObject* parent = world.CreateObject("Units");
    world.CreateObject("Earlier", parent);
    // Counted after "Outside" and "Units" exist, so a difference afterwards could only come from
    // the copy itself.
    const int roots = world.ActiveScene()->RootCount();
    SceneObject* copy = Instantiate(unit, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(world.ActiveScene()->RootCount(), roots);
    ASSERT_EQ(parent->ChildCount(), 2);
    EXPECT_EQ(parent->Child(1), copy);
    EXPECT_FALSE(copy->ActiveSelf());
    ASSERT_EQ(copy->ChildCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SceneObject* part = copy->Child(i);
        EXPECT_EQ(part->Name(), names[i]);
        ASSERT_EQ(part->Components().size(), 2u);
        EXPECT_EQ(part->GetComponent<Probe>()->label, names[i]);
        EXPECT_NE(part->GetComponent<Marker>(), nullptr);
        // Only "Arm", at index 1, was switched off, and its copy keeps that state separately from
        // the root being off.
        EXPECT_EQ(part->ActiveSelf(), i != 1);
    }
    Probe* copied = copy->GetComponent<Probe>();
    EXPECT_EQ(copied->other.Get(), copy->Find("Arm/Hand"));
    EXPECT_EQ(copied->peer.Get(), copy->Child(2)->GetComponent<Probe>());
    // Outside the copied tree a reference stays where it was.
    EXPECT_EQ(copy->Child(0)->GetComponent<Probe>()->other.Get(), outside);
    EXPECT_EQ(copy->Child(0)->GetComponent<Probe>()->peer.Get(), copied);
}

// Whether the original, one of its parts and the new parent are on decides what the copy
// shows and what wakes: nothing before the whole copy exists, every shown part once after.
TEST_F(SceneTest, CopyTakesEachPartsOwnStateAndWakesOnlyWhatShows) {
    struct Case {
        bool originalOn, partOn, parentOn;
    };
    const Case cases[] = {{true, true, true},  {true, false, true},  {false, true, true},
                          {true, true, false}, {true, false, false}, {false, false, false}};
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.originalOn) + std::to_string(c.partOn) + std::to_string(c.parentOn);
        SceneObject* unit = world.CreateObject("Unit", nullptr, &world.PermanentScene());
        // Kept off while labels are assigned, so no Awake can be logged before its probe has a
        // name.
        unit->SetActive(false);
        SceneObject* part = world.CreateObject("Part", unit);
        SceneObject* tip = world.CreateObject("Tip", part);
        unit->AddComponent<Probe>()->label = "unit";
        part->AddComponent<Probe>()->label = "part";
        tip->AddComponent<Probe>()->label = "tip";
        part->SetActive(c.partOn);
        unit->SetActive(c.originalOn);
        // The original may be shown: only what the copy itself wakes is counted.
        SceneObject* parent = world.CreateObject("Units");
        parent->SetActive(c.parentOn);
        // Drops the wake-ups of the original, which carry the same labels as those of the copy.
        Calls().clear();
        SceneObject* copy = Instantiate(unit, parent);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_EQ(copy->ActiveSelf(), c.originalOn) << name;
        EXPECT_EQ(copy->Child(0)->ActiveSelf(), c.partOn) << name;
        // Tip is never switched off itself. When it does not show, that is because of something
        // above it, and its own flag must still read as on.
        EXPECT_TRUE(copy->Child(0)->Child(0)->ActiveSelf()) << name;
        std::vector<std::string> woke;
        // The copy's root wakes only if it and its new parent are both on; part and tip also need
        // the part on. For {true, false, true} this leaves "unit.Awake" alone, and with the parent
        // off the list is empty.
        if (c.originalOn && c.parentOn) woke.push_back("unit.Awake");
        if (c.originalOn && c.parentOn && c.partOn) woke.push_back("part.Awake");
        if (c.originalOn && c.parentOn && c.partOn) woke.push_back("tip.Awake");
        std::vector<std::string> seen;
        for (const std::string& call : Calls()) {
            if (call.ends_with(".Awake")) seen.push_back(call);
        }
        EXPECT_EQ(seen, woke) << name;
        // Shown later, the parts wake as if they had been copied in view.
        Calls().clear();
        parent->SetActive(true);
        copy->SetActive(true);
        copy->Child(0)->SetActive(true);
        const bool tipWoke = std::find(Calls().begin(), Calls().end(), "tip.Awake") != Calls().end();
        // Tip should wake in this second phase exactly when it did not in the first, since Awake
        // comes once. For {true, true, true} it has already woken, so false is expected; for
        // {true, false, true} the part was off, so true.
        EXPECT_EQ(tipWoke, woke.empty() || !c.partOn) << name;
        EXPECT_EQ(copy->Child(0)->Child(0)->ActiveInHierarchy(), true) << name;
        // The next case reuses the same names. Destroying the parent takes the copy below it
        // along.
        world.DestroyNow(unit);
        world.DestroyNow(parent);
    }
}

TEST_F(SceneTest, CopiedBoundCallsTargetTheCopy) {
    SceneObject* slime = Templates::Load("Monsters/Slime");
    ASSERT_NE(slime, nullptr);
    SceneObject* copy = Instantiate(slime);
    ASSERT_NE(copy, nullptr);
    Probe* copied = copy->GetComponent<Probe>();
    ASSERT_EQ(copied->onFire.size(), 1u);
    // The document named the target by path, but by the time of copying it is a reference to the
    // template's root, and it has to be moved like any other inner reference.
    EXPECT_EQ(copied->onFire[0].target.Get(), copy);
    InvokeAll(copied->onFire);
    EXPECT_EQ(copied->hits, 2);
    EXPECT_EQ(slime->GetComponent<Probe>()->hits, 0);
}

TEST_F(SceneTest, BehaviourStartsDisabledWhenTheFileSaysSo) {
    Write("resources/scenes/Disabled.json", R"({"objects": [
      {"id": 1, "name": "Off", "components": [{"type": "Probe", "enabled": false, "fields": {"label": "off"}},
                                              {"type": "Probe", "enabled": true, "fields": {"label": "on"}},
                                              {"type": "Marker", "enabled": false}]}
    ]})");
    LogCapture capture;
    SceneManager::LoadScene("Disabled");
    Frame();
    // The second frame checks that nothing belated appears, such as a Start or Update from the
    // disabled probe.
    Frame();
    auto probes = Lookup("Off")->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    EXPECT_FALSE(probes[0]->IsEnabled());
    EXPECT_TRUE(probes[1]->IsEnabled());
    // A disabled behaviour still wakes with its object, and runs nothing else.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"off.Awake", "on.Awake", "on.OnEnable", "on.Start", "on.Update"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "only a behaviour can start disabled"));
    // The refused "enabled": false costs the marker only that setting; the component itself is
    // still added.
    EXPECT_NE(Lookup("Off")->GetComponent<Marker>(), nullptr);
    probes[0]->SetEnabled(true);
    Frame();
    EXPECT_TRUE(probes[0]->updated);

    // Copies keep the flag.
    probes[0]->SetEnabled(false);
    SceneObject* copy = Instantiate(Lookup("Off"));
    EXPECT_FALSE(copy->GetComponents<Probe>()[0]->IsEnabled());
    EXPECT_TRUE(copy->GetComponents<Probe>()[1]->IsEnabled());
}

TEST_F(SceneTest, DocumentWithoutALoadedSceneBuildsNothing) {
    json::Document document;
    ASSERT_TRUE(document.Parse(kZone));
    World other;
    // A scene that exists but belongs to a different world, so it is no valid target for building
    // into this one. The refusal must leave it without any roots.
    Scene* foreign = other.ActiveScene();
    LogCapture capture;
    BuiltDocument built = BuildDocument(document.Root(), "Zone", world, foreign);
    EXPECT_FALSE(built.ok);
    EXPECT_TRUE(built.roots.empty());
    EXPECT_EQ(foreign->RootCount(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no loaded scene to build into"));
    // The active scene is the default target.
    built = BuildDocument(document.Root(), "Zone", world, nullptr);
    ASSERT_TRUE(built.ok);
    EXPECT_EQ(built.roots[0]->GetScene(), world.ActiveScene());
}

TEST_F(SceneTest, UnusedTemplatesAreUnloaded) {
    Ref<SceneObject> held = Templates::Load("Monsters/Slime");
    // The held reference makes the template count as used, so nothing is unloaded until it is
    // reset.
    EXPECT_EQ(Templates::UnloadUnused(), 0);
    held.Reset();
    EXPECT_EQ(Templates::UnloadUnused(), 1);
    LogCapture capture;
    // The path with ".." would lead to a file that exists, so it is refused for its form, while
    // "Monsters/None" simply has no file. Each logs one error, which gives the count of 2.
    EXPECT_EQ(Templates::Load("Monsters/../scenes/Garden"), nullptr);
    EXPECT_EQ(Templates::Load("Monsters/None"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(SceneTest, BrokenEntriesAreLoggedAndTheRestLoads) {
    LogCapture capture;
    SceneManager::LoadScene("Broken");
    Frame();
    EXPECT_NE(Lookup("A"), nullptr);
    // Found by its bare name, so B became a root when its parent could not be found instead of
    // being dropped.
    EXPECT_NE(Lookup("B"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot add component type \"NoSuchType\""));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "count: 300 does not fit int8"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "B: unknown parent 99"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "parent chain loops"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "objects[4]: name: expected string"));
}

// Each broken component entry names its object, its place among the components and,
// once its type is known, the type.
TEST_F(SceneTest, BrokenComponentEntriesSayWhereTheyStand) {
    json::Document document;
    ASSERT_TRUE(document.Parse(R"({"objects": [
      {"id": 1, "name": "Shelf", "components": [
        {"type": "NoSuchType"}, {"type": "Probe", "fields": {"count": 300}}, {"type": 7},
        {"type": "Marker", "enabled": false}, {"type": "Probe", "id": 5}, {"type": "Probe", "id": 5},
        {"type": "Marker", "fields": {"size": 1}}, {"type": "Probe", "fields": {"label": "fine"}}]},
      {"id": 2, "name": "Jar", "parent": 1, "components": [{"type": "Probe", "fields": {"label": 4}}]}
    ]})"));
    LogCapture capture;
    BuiltDocument built = BuildDocument(document.Root(), "Pantry", world, nullptr);
    ASSERT_TRUE(built.ok);
    // Indexes are positions in the document, so entries that fail still count. Entry 4 is the
    // first to take id 5 and is accepted; the complaint falls on entry 5. Jar starts again from 0.
    const char* expected[] = {
        "Scene file Pantry: Shelf.components[0]: cannot add component type \"NoSuchType\"",
        "Scene file Pantry: Shelf.components[1] (Probe): count: 300 does not fit int8",
        "Scene file Pantry: Shelf.components[2]: type: expected string, found integer",
        "Scene file Pantry: Shelf.components[3]: only a behaviour can start disabled; \"Marker\" stays on",
        "Scene file Pantry: Shelf.components[5]: id 5 used twice",
        "Scene file Pantry: Shelf.components[6] (Marker): the type has no serialized fields",
        "Scene file Pantry: Jar.components[0] (Probe): label: expected string, found integer",
    };
    for (const char* line : expected) EXPECT_TRUE(capture.Contains(LogLevel::Error, line)) << line;
    // The registry's own line for the unknown type comes on top.
    EXPECT_EQ(capture.Count(LogLevel::Error), 8);
    // The last entry follows all the broken ones, so finding "fine" at the end shows that building
    // went on past them.
    EXPECT_EQ(built.roots[0]->GetComponents<Probe>().back()->label, "fine");
}

// Objects find their parents by id whatever the ids look like: negative, far apart, many
// landing near one another; a second object with a taken id is skipped and named.
TEST_F(SceneTest, ObjectsFindTheirParentsByAnyId) {
    // Each object's parent is the one made just before it, so the chain is the document's order.
    const int64_t ids[] = {-7, 1, 1LL << 40, 3, -(1LL << 50), 2, 64, 128, 4096, 9223372036854775807LL, 5, 6, 7, 8};
    std::string text = R"({"objects": [)";
    // The first object therefore gets parent 0, an id nobody has. It becomes a root without
    // complaint, as the error count of 2 at the end confirms.
    int64_t previous = 0;
    for (size_t i = 0; i < std::size(ids); ++i) {
        // For i = 1 this appends ,{"id": 1, "name": "N1", "parent": -7}, which hangs N1 below the
        // object made just before it.
        text += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(ids[i]) + R"(, "name": "N)" +
                std::to_string(i) + R"(", "parent": )" + std::to_string(previous) + "}";
        previous = ids[i];
    }
    // "Again" reuses 64 and names object 1 as its parent, so had it been built, N1 would have two
    // children and the walk below would stop there.
    text += R"(, {"id": 64, "name": "Again", "parent": 1}, {"id": 99, "name": "Orphan", "parent": 12345}]})";
    json::Document document;
    ASSERT_TRUE(document.Parse(text));
    LogCapture capture;
    BuiltDocument built = BuildDocument(document.Root(), "Ids", world, nullptr);
    ASSERT_TRUE(built.ok);
    // The root of the chain and "Orphan", whose unknown parent leaves it at the top level.
    ASSERT_EQ(built.roots.size(), 2u);
    SceneObject* o = built.roots[0];
    for (size_t i = 1; i < std::size(ids); ++i) {
        ASSERT_EQ(o->ChildCount(), 1) << i;
        o = o->Child(0);
        EXPECT_EQ(o->Name(), "N" + std::to_string(i));
    }
    EXPECT_EQ(built.roots[1]->Name(), "Orphan");
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "object id 64 used twice; Again skipped"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Orphan: unknown parent 12345"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(SceneTest, BoundCallsCarryEachKindOfArgument) {
    // The key beside the method decides the argument's type: "float", "bool", "text" and "object"
    // each give their own kind, and none of them gives an empty argument. Targets come both as a
    // path and as an id reference.
    Write("resources/scenes/Calls.json", R"({"objects": [
      {"id": 1, "name": "Panel", "components": [{"type": "Probe", "fields": {"label": "panel", "onFire": [
        {"target": "Panel", "method": "A", "float": 1.5},
        {"target": {"ref": 2}, "method": "B", "bool": true},
        {"target": "Panel/Button", "method": "C", "text": "hi"},
        {"target": "Panel", "method": "D", "object": "Panel/Button"},
        {"target": "Panel", "method": "E"}]}}]},
      {"id": 2, "name": "Button", "parent": 1},
      {"id": 3, "name": "Bad", "components": [{"type": "Probe", "fields": {"onFire": [{"target": "Nowhere", "method": "A"}]}}]}
    ]})");
    LogCapture capture;
    SceneManager::LoadScene("Calls");
    Frame();
    const BoundCalls& calls = ProbeOf("Panel")->onFire;
    // Probe declares none of these method names, yet the calls are kept. The method is looked for
    // when the call is invoked, not when the scene loads.
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(std::get<float>(calls[0].arg), 1.5f);
    EXPECT_EQ(calls[1].target.Get(), Lookup("Panel/Button"));
    EXPECT_EQ(std::get<bool>(calls[1].arg), true);
    EXPECT_EQ(std::get<std::string>(calls[2].arg), "hi");
    EXPECT_EQ(std::get<Ref<Object>>(calls[3].arg).Get(), Lookup("Panel/Button"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(calls[4].arg));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "onFire[0].target: no object at path \"Nowhere\""));
    // A call nobody answers is logged, not lost silently.
    calls[4].Invoke();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Bound call E"));
}

TEST_F(SceneTest, AssetBundleNamesItsScenes) {
    // No resource scene has this name, so it can only become known through the bundle.
    EXPECT_FALSE(SceneManager::SceneExists("Zone_101"));
    LogCapture capture;
    auto request = AssetBundle::LoadFromFileAsync(AssetBundle::StreamingAssetsPath() + "/zones");
    // Even for a local file the request completes with a frame, not inside the call.
    EXPECT_FALSE(request->IsDone());
    Frame();
    ASSERT_TRUE(request->IsDone());
    ASSERT_NE(request->Bundle(), nullptr);
    EXPECT_EQ(request->Bundle()->Name(), "zones");
    EXPECT_EQ(request->Bundle()->GetAllScenePaths(), (std::vector<std::string>{"scenes/Zone_101.json"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "scene path refused"));
    ASSERT_TRUE(SceneManager::LoadScene("Zone_101", LoadSceneMode::Additive));
    Frame();
    EXPECT_NE(Lookup("ZoneRoot"), nullptr);

    // The bundle is still loaded, so a second request for the same file yields no bundle.
    auto again = AssetBundle::LoadFromFileAsync(AssetBundle::StreamingAssetsPath() + "/zones");
    // Begins with the streaming folder but climbs out of it, so the path is refused although its
    // start matches.
    auto outside = AssetBundle::LoadFromFileAsync(AssetBundle::StreamingAssetsPath() + "/../resources/x");
    Frame();
    EXPECT_EQ(again->Bundle(), nullptr);
    EXPECT_FALSE(outside->Succeeded());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Asset bundle path refused"));
    request->Bundle()->Unload();
    // The scene name was known only through the bundle and disappears with it.
    EXPECT_FALSE(SceneManager::SceneExists("Zone_101"));
}

}  // namespace
