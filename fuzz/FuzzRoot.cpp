/*
 * Builds the client once in a process and winds it back before each input. The constructor points
 * files, settings and credentials at a folder of its own, then makes the host, registers the types
 * and adds the GameInstance and title objects, in that order. Get hands out the single root and
 * sets its network mode; a harness then calls Reset, and after that reaches handlers through Title
 * or Find. Find relies on Enter, which uses the shown field to tell whether a scene must be
 * loaded, and Reset clears that field.
 */
#include "fuzz/FuzzRoot.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameBoot.h"
#include "app/links/ClientLinks.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "engine/files/CredentialStore.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/loop/Clock.h"
#include "engine/loop/Host.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "flow/TitleManager.h"
#include "player/DataManager.h"
#include "player/UserDataManager.h"
#include "server/HttpManager.h"
#include "server/LoginManager.h"

namespace fuzzing {
namespace {

// The manual clock starts at this value, and the load-user seeds that spell out a serverUt carry
// the same number, so client and server time start out equal.
constexpr double kClockUt = 1767225600.0;

// Every input writes the offline file at least once: keep that off the disk.
std::string MakeFolder() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                              : std::filesystem::temp_directory_path();
    std::string pattern = (base / "farm-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen letters over the X's in place, so pattern then holds the real
    // folder name. The name is unique, which lets several processes run side by side.
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Keeps the folder name where the exit handler can reach it, since a function given to atexit
// cannot capture. The constructor calls this before atexit, so the string is destroyed only after
// the handler has used it.
std::string& MadeFolder() {
    static std::string made;
    return made;
}

std::string ResourceFolder() {
    // A variable that is set but empty counts as unset.
    const char* set = std::getenv("FARM_RESOURCES");
    return set && *set ? std::string(set) : std::string(FARM_SOURCE_DIR) + "/resources";
}

}  // namespace

FuzzRoot& FuzzRoot::Get(bool offline) {
    static FuzzRoot* root = new FuzzRoot();  // lives as long as the process
    root->SetOffline(offline);
    return *root;
}

FuzzRoot::FuzzRoot() : folder(MakeFolder()) {
    MadeFolder() = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(MadeFolder(), ec);
    });
    engine::Log::SetStderr(false);
    DebugUtil::SetDebugBuild(false);
    engine::Files::SetPersistentDataPath(folder);
    engine::Prefs::Open(folder + "/prefs.db");
    engine::CredentialStore::SetPath(folder + "/credentials");
    engine::Resources::SetRoot(ResourceFolder());
    // Never destroyed: at exit it would outlive the engine's own statics.
    host = new engine::Host(std::make_unique<engine::ManualClock>(kClockUt, false));
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::AttachEngine(*host);
    InstallClientLinks();
    engine::SceneObject* rootObject = engine::SceneObject::Create("GameInstance");
    // Reset unloads scenes and goes on using GameInstance afterwards, and Title() hands out its
    // component for each input, so both objects must outlive scene loads.
    rootObject->SetSurvivesSceneLoad(true);
    rootObject->AddComponent<GameInstance>();
    host->RunFrame();
    engine::SceneObject* titleObject = engine::SceneObject::Create("Title");
    titleObject->SetSurvivesSceneLoad(true);
    title = titleObject->AddComponent<BundleAssetPatchDev>();
}

void FuzzRoot::SetOffline(bool offline) {
    if (GameInstance* root = GameInstance::Instance()) root->isNetwork = !offline;
}

static const char* SceneName(FuzzScene scene) {
    switch (scene) {
        case FuzzScene::Lobby: return "Lobby";
        case FuzzScene::Battle: return "Main";
        case FuzzScene::None: break;
    }
    return "";
}

void FuzzRoot::Reset() {
    // The last input's scene goes with everything it made, its own scene loads included.
    engine::SceneManager::Reset();
    for (engine::Scene* scene : host->GetWorld().Scenes()) {
        if (scene != &host->GetWorld().PermanentScene()) host->GetWorld().UnloadScene(scene);
    }
    host->GetWorld().Sweep();
    // Makes the next Enter load its scene afresh, even if it is the one the last input used.
    shown = FuzzScene::None;
    HttpManager::ResetForNewRun();
    GameInstance::ServerAddress.reset();
    engine::SceneManager::Reset();
    LoginManager::onDel = nullptr;
    engine::Prefs::DeleteAll();
    // The offline file, its set-aside copies and the credentials of the last input.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // The settings store is opened once, in the constructor, so its files stay in place and
        // DeleteAll above empties it instead.
        if (!entry.path().filename().string().starts_with("prefs.db")) std::filesystem::remove(entry.path(), ec);
    }
    GameInstance* root = GameInstance::Instance();
    // The new managers come after the clean-up of the folder, so InitUserData cannot pick up the
    // last input's player file.
    root->dataManager = std::make_unique<DataManager>();
    root->userDataManager = std::make_unique<UserDataManager>();
    root->userDataManager->InitUserData();
}

BundleAssetPatchDev& FuzzRoot::Title() { return *title; }

bool FuzzRoot::Enter(FuzzScene scene) {
    if (scene == FuzzScene::None) return true;
    // The lookup by name catches a scene that has gone since it was shown, for instance because a
    // handler loaded another one.
    if (shown != scene || !engine::SceneManager::GetSceneByName(SceneName(scene))) {
        // A fresh player past the lobby tutorial, as a signed-in player reaches it.
        if (DataManager* data = GameInstance::DataManager()) {
            data->GetFirstGuides(FirstCheck::NpcGuide1);
            data->SetFirstGuides(FirstCheck::NpcGuide1, true);
        }
        engine::SceneManager::Reset();
        // On failure shown keeps its old value, so a later call tries the load again.
        if (!engine::SceneManager::LoadScene(SceneName(scene))) return false;
        host->RunFrames(2);
        shown = scene;
    }
    // The frames just run may themselves have changed the scene, so it is looked up once more.
    return engine::SceneManager::GetSceneByName(SceneName(scene)) != nullptr;
}

void FuzzRoot::RunFrames(int count) { host->RunFrames(count); }

engine::World& FuzzRoot::World() { return host->GetWorld(); }

}  // namespace fuzzing
