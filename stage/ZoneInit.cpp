/*
 * Brings a zone scene to life in two phases. Awake settles which stage object will be shown; Start
 * then loads the zone's parameters, switches that object on, and derives the hour, light, fog,
 * music and ground tags in that order. The order matters because later steps read what earlier
 * ones wrote, such as the dimmed ambient colour and the element used for the water tag. The use
 * type and the play type together decide which branches run. Managers are looked up at each use
 * and checked for null, so a scene without one skips that step or uses a default.
 */
#include "stage/ZoneInit.h"

#include <charconv>

#include "core/CommonUtil.h"
#include "core/DebugUtil.h"
#include "core/GameInstance.h"
#include "core/SoundManager.h"
#include "core/content/ContentsManager.h"
#include "core/content/LocalizationContents.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Random.h"
#include "engine/object/World.h"
#include "player/DataManager.h"
#include "screens/ScanPannel.h"
#include "stage/CameraControl.h"
#include "stage/GameManager.h"
#include "stage/SubZoneInit.h"
#include "stage/ZoneAmbience.h"
#include "stage/ZoneManager.h"
#include "stage/ZoneParam.h"
#include "ui/UIManager.h"

namespace {

constexpr int32_t kTutorialHour = 21;
constexpr float kFogEnd = 150.0f;

ZonePlayType PlayType() {
    const ::DataManager* data = GameInstance::DataManager();
    return data ? data->CurrentPlayType() : ZonePlayType::None;
}

bool IsTutorial() {
    const ::DataManager* data = GameInstance::DataManager();
    return data && data->isTutoMode;
}

// Zone roots are named by their zone id; any other name matches nothing.
bool NameIsZone(const std::string& name, int32_t zoneId) {
    int32_t value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    // Both checks matter: from_chars stops at the first non-digit without an error, so "10203_old"
    // yields 10203 but leaves ptr short of the end and is rejected. An empty name fails through
    // ec.
    return ec == std::errc() && ptr == end && value == zoneId;
}

}  // namespace

// The name registered here is the string Start passes to Invoke, so the two must change together.
void ZoneInit::DeclareMethods(engine::MethodTable& t) { t.Add("ShowNameTag", &ZoneInit::ShowNameTag); }

void ZoneInit::Awake() { ChooseStage(); }

// Runs in Awake and only selects; activation waits for Start. Main looks for a root named after
// the zone and falls back to the variant lists, while Lobby and Test take the first root and never
// reach the fallback.
void ZoneInit::ChooseStage() {
    const ::ZoneManager* zm = GameInstance::ZoneManager();
    curZoneID = zm ? zm->CurrentZoneID() : 0;
    if (PlayType() == ZonePlayType::PlotStorm) {
        curStage = zones.empty() ? nullptr : zones.front().Get();
        // A raid is handled as Main from here on, whatever the scene was saved with, so Start
        // takes its Main branch.
        uType = UseType::Main;
    } else {
        // The lobby keeps its objects in the active state they were saved with; the others start
        // dark so that only the chosen stage is lit up later.
        if (uType != UseType::Lobby) InitZones();
        if (uType != UseType::Main) {
            curStage = zones.empty() ? nullptr : zones.front().Get();
            return;
        }
        curStage = nullptr;
        for (const auto& root : zones) {
            if (root && NameIsZone(root->Name(), curZoneID)) {
                curStage = root.Get();
                break;
            }
        }
    }
    // Reached by Main and by a raid whose root list is empty or starts with an empty reference.
    if (curStage) return;
    const auto& list = zm && zm->CheckCurZoneNamed() ? bossStages : mediumStages;
    const int32_t index = VariantIndex(curZoneID, static_cast<int32_t>(list.size()));
    if (index < 0) {
        DebugUtil::LogError("ZoneInit: no stage variant for zone " + std::to_string(curZoneID));
        return;
    }
    curStage = list[static_cast<size_t>(index)].Get();
}

int32_t ZoneInit::VariantIndex(int32_t zoneId, int32_t count) {
    if (count <= 0) return -1;
    const int32_t spread = (zoneId / 100 + zoneId) % 100;
    // The second modulo keeps a negative id inside the list. Zone 10203 spreads to (102 + 10203) %
    // 100 = 5, which picks index 1 of 4; zone 10204 gives 6 and index 2, so neighbouring zones
    // tend to differ.
    return ((spread % count) + count) % count;
}

void ZoneInit::InitZones() {
    for (auto* list : {&mediumStages, &bossStages, &zones}) {
        for (const auto& stage : *list) {
            if (stage) stage->SetActive(false);
        }
    }
}

void ZoneInit::Start() {
    param = Owner()->GetComponent<ZoneParam>();
    // Registered before the stage is activated, so the world can already reach this zone when the
    // variant wakes.
    if (GameManager* world = GameManager::instance.Get()) world->SetCurZoneBase(this);
    curSoundType = 0;
    if (uType == UseType::Test) {
        ActivateStage();
    } else if (uType == UseType::Main) {
        curSoundType = 1;
        if (PlayType() == ZonePlayType::PlotStorm) {
            ActivateStage();
            SetScanPannel();
            curSoundType = 2;
        } else {
            ::ZoneManager* zm = GameInstance::ZoneManager();
            // The row must be loaded before ActivateStage, since the variant adapts on activation.
            // The same call updates the manager's element, which TagGround reads further down.
            // Without a row the stage still activates with the parameters it had.
            if (param && zm && zm->LoadZoneParamsFromCSV(curZoneID, *param)) {
                if (::DataManager* data = GameInstance::DataManager()) data->SetCurrentZoneSpec(param->level, param->rank);
            }
            ActivateStage();
            SetScanPannel();
        }
    }
    int32_t hour = ChooseHour();
    if (uType == UseType::Test) hour = testTodTime;
    InitTod(hour);
    StartMusic();
    TagGround();
    Invoke("ShowNameTag", 1.0f);
}

void ZoneInit::SetScanPannel() {
    UIManager* hub = UIManager::instance.Get();
    if (hub && hub->scanManager) hub->scanManager->SetScanPannel();
}

void ZoneInit::ActivateStage() {
    // The variant adapts itself the moment it becomes active.
    if (curStage) curStage->SetActive(true);
}

// Besides returning the hour it has lasting effects: it places the lobby pointer and camera,
// advances the run's clock and may dim ambColor. It must therefore run once per scene and before
// InitTod, which copies ambColor to the renderer.
int32_t ZoneInit::ChooseHour() {
    int32_t hour = 0;
    if (uType == UseType::Lobby) {
        GameManager* world = GameManager::instance.Get();
        const SubZoneInit* sub = curStage ? curStage->GetComponent<SubZoneInit>() : nullptr;
        if (world && sub && sub->entrance) {
            // The pointer is moved to the entrance before the camera is told to follow it.
            const glm::vec3 at = sub->entrance->Position();
            world->SetMovingPointer(at);
            world->SetEditBasePosition(at);
        }
        CameraControl* follow = MainFollowCamera();
        if (world && follow) follow->InitFollowCamera(world->movingPointer.Get());
        hour = engine::Random::Range(9, 16);
    } else if (IsTutorial()) {
        hour = kTutorialHour;
    } else if (::ZoneManager* zm = GameInstance::ZoneManager()) {
        // The upper bound is exclusive, so each zone adds 1 to 5 hours. From 22 with a draw of 4
        // the hour is 26: the manager stores 2, and InitTod wraps the returned 26 in the same way.
        hour = zm->GetCurTimeOfDay() + engine::Random::Range(1, 6);
        // The zones of a run move on through the day.
        zm->SetCurTimeOfDay(hour % 24);
    }
    const bool morning = hour >= 6 && hour <= 8;
    // This scales the member in place, so a second call would halve it again. The default 0.5 grey
    // becomes 0.25.
    if (!morning || IsTutorial()) ambColor *= 0.5f;
    return hour;
}

float ZoneInit::FogStart(int32_t level, int32_t shallow, int32_t deep) {
    // Level 0 gives the shallow distance and 4 or more gives the deep one. With the defaults 80
    // and 20, level 1 starts at 65 and level 4 at 20, so a higher level brings the fog closer.
    const float t = std::clamp(0.25f * static_cast<float>(level), 0.0f, 1.0f);
    return static_cast<float>(shallow) + (static_cast<float>(deep) - static_cast<float>(shallow)) * t;
}

void ZoneInit::InitTod(int32_t t) {
    // Any hour, negative or past 24, becomes a fraction of the day in [0, 1): 26 is treated as 2
    // and -1 as 23.
    const float d = static_cast<float>(((t % 24) + 24) % 24) / 24.0f;
    if (mainLight) mainLight->color = baseTod.Evaluate(d);
    // With the default limits the hours 6 to 18 are day: 18 / 24 = 0.75 lies inside, while 19 / 24
    // = 0.792 and 5 / 24 = 0.208 fall outside.
    if (d > dayEnd || d < dayStart) isNight = true;
    // Forced fog keeps the density saved in the scene instead of asking the player data.
    if (!forceFog) {
        const ::DataManager* data = GameInstance::DataManager();
        fogDensity = data ? data->GetCurrentFogDensity() : 0;
    }
    engine::RenderSettingsState& render = engine::RenderSettings::State();
    render.fog = fogDensity > 0;
    if (render.fog) {
        render.fogMode = engine::FogMode::Linear;
        render.fogStartDistance = FogStart(fogDensity, shallowFog, deepFog);
        render.fogEndDistance = kFogEnd;
        render.fogColor = fogColor;
    }
    render.ambientLight = ambColor;
    render.ambientIntensity = ambIntensity;
}

void ZoneInit::StartMusic() {
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound) return;
    // The clip and the ambient source are put in place first, because InitSound is then called on
    // the same manager with the sound type.
    if (sound->sndBGM) sound->sndBGM->SetClip(bgmClip);
    if (auto* ambient = Owner()->GetComponent<engine::AudioSource>()) sound->sndAmbient = ambient;
    sound->InitSound(curSoundType);
}

void ZoneInit::ResetBGMSound() { StartMusic(); }

void ZoneInit::TagGround() {
    if (engine::SceneObject* terrain = engine::World::Current()->Find("Terrain")) {
        if (!terrain->CompareTag("Terrain")) terrain->SetTag("Terrain");
    }
    const ::ZoneManager* zm = GameInstance::ZoneManager();
    // A tag set in the scene wins; only untagged water takes the one derived from the zone's
    // element.
    if (baseWater && baseWater->CompareTag("Untagged") && zm) baseWater->SetTag(zm->GetCurrentZoneWaterType());
}

void ZoneInit::SetEnemyBaseNum(int32_t sum) {
    CameraControl* camera = MainFollowCamera();
    const bool named = param && param->named > 0;
    if (camera) camera->SetPreviewText(named ? 2 : 1);
    if (named) {
        // Only stored here; the music follows when StartMusic next runs, for example through
        // ResetBGMSound.
        curSoundType = 3;
        // The named boss counts as an enemy.
        sum += 1;
    }
    if (::ZoneManager* zm = GameInstance::ZoneManager()) {
        // Offline the drops are split on the device for the final count, online only the count is
        // kept. With a named boss, 12 enemies are counted as 13 both here and in the world's
        // total.
        if (GameInstance::IsOffline()) {
            zm->LoadCurrentStageDrop(sum);
        } else {
            zm->dropNum = sum;
        }
    }
    if (GameManager* world = GameManager::instance.Get()) world->SetAllEnemyNum(sum);
}

int32_t ZoneInit::GetCurrentSpawnAmp() const { return param ? param->numAmp : -1; }

std::string ZoneInit::ZoneNameText() const {
    const LocalizationTextContents* texts = ContentsManager::Texts;
    switch (PlayType()) {
        case ZonePlayType::Adventure:
            // The tutorial id 991 does not follow the chapter * 100 + stage pattern, so it has a
            // text of its own.
            if (curZoneID == ZoneManager::TUTORIAL_ZONE) return texts ? texts->LoadSingleText(300991) : std::string();
            // Zone 10203 reads as the name of chapter 102 followed by "3".
            return ZoneManager::LoadChapterName(curZoneID / 100) + std::to_string(curZoneID % 100);
        case ZonePlayType::PlotStorm: {
            if (!texts) return {};
            std::string who;
            if (IsTutorial()) {
                who = texts->LoadSingleText(1043003);
            } else if (::DataManager* data = GameInstance::DataManager()) {
                who = CommonUtil::SplitNameTag(data->GetScanEnemyData().nick);
            }
            return DebugUtil::Format(texts->LoadSingleText(514), who);
        }
        default: return {};
    }
}

void ZoneInit::ShowNameTag() {
    // Start schedules this call for every use type, so the lobby and test scenes are turned away
    // here.
    if (uType == UseType::Lobby || uType == UseType::Test) return;
    const GameManager* world = GameManager::instance.Get();
    ZoneNameTag* tag = world && world->zoneName ? world->zoneName->GetComponent<ZoneNameTag>() : nullptr;
    if (tag) tag->InitNameTag(ZoneNameText(), static_cast<int32_t>(uType));
}
