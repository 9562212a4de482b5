/*
 * Drives the small effects of a zone scene and registers the scene's component types by name. Each
 * component keeps its own state and works without the others: the fades and delays run as
 * routines, the light colour moves with the frame updates. Night lights depend on the zone base
 * held by GameManager, and the gimmick set on the entrance held by ZoneManager.
 */
#include "stage/ZoneAmbience.h"

#include <algorithm>

#include "core/GameInstance.h"
#include "engine/loop/Time.h"
#include "engine/object/World.h"
#include "player/DataManager.h"
#include "stage/GameManager.h"
#include "stage/PointSpawner.h"
#include "stage/SpawnerKinds.h"
#include "stage/WaveSpawnGuide.h"
#include "stage/WaveSpawner.h"
#include "stage/PortalTrigger.h"
#include "stage/SubZoneInit.h"
#include "stage/ZoneInit.h"
#include "stage/ZoneManager.h"
#include "stage/ZoneParam.h"

void ZoneNameTag::Start() {
    // The text sits on the tag's own object, so it is looked up here and is not among the scene
    // fields.
    nameZone = Owner()->GetComponent<engine::Text>();
    SetAlpha(0.0f);
}

void ZoneNameTag::SetAlpha(float alpha) {
    if (!nameZone) return;
    nameZone->color = glm::vec4(txtColor.r, txtColor.g, txtColor.b, alpha);
}

// A name that arrives during a fade is dropped, not queued. With useT at 0 in adventure play the
// name also goes to zoneInfoT, which does not fade.
void ZoneNameTag::InitNameTag(const std::string& name, int32_t useT) {
    if (isOpening) return;
    if (nameZone) nameZone->SetText(name);
    const ::DataManager* data = GameInstance::DataManager();
    if (useT == 0 && data && data->CurrentPlayType() == ZonePlayType::Adventure && zoneInfoT) zoneInfoT->SetText(name);
    StartRoutine(ShowNameTag());
}

// With the default times the name fades in over 0.8 seconds, holds for 0.7 and fades out over 0.8,
// about 2.3 seconds in all. isOpening falls only after the last step, which is what keeps
// InitNameTag from starting a second fade on the same text.
engine::Routine ZoneNameTag::ShowNameTag() {
    isOpening = true;
    SetAlpha(0.0f);
    // A zero or negative animTime would break the division below, so one second stands in.
    const float step = animTime > 0.0f ? animTime : 1.0f;
    for (float pos = 0.0f; pos < 1.0f;) {
        co_await engine::NextFrame{};
        // The clamp makes the last pass land on exactly 1, so the text ends fully opaque here and
        // fully clear in the second loop.
        pos = std::min(pos + engine::Time::DeltaTime() / step, 1.0f);
        SetAlpha(pos);
    }
    co_await engine::Seconds(waitDelay);
    for (float pos = 0.0f; pos < 1.0f;) {
        co_await engine::NextFrame{};
        pos = std::min(pos + engine::Time::DeltaTime() / step, 1.0f);
        SetAlpha(1.0f - pos);
    }
    isOpening = false;
}

void DayCheck::ShowWithDayCheck() {
    Owner()->SetActive(true);
    const GameManager* world = GameManager::instance.Get();
    if (world && world->curZoneBase) {
        SetEffect();
    } else {
        StartRoutine(WaitZoneBase());
    }
}

// Both the manager and its zone base may turn up late, so each frame tests the two again.
engine::Routine DayCheck::WaitZoneBase() {
    while (!GameManager::instance || !GameManager::instance->curZoneBase) co_await engine::NextFrame{};
    SetEffect();
}

void DayCheck::SetEffect() {
    const GameManager* world = GameManager::instance.Get();
    // Without a zone base this counts as day, and the lights stop.
    const bool night = world && world->curZoneBase && world->curZoneBase->GetIsNight();
    for (const auto& light : lights) {
        if (!light) continue;
        if (night) {
            light->Play();
        } else {
            light->Stop();
        }
    }
}

void TimeOfDayColor::DeclareMethods(engine::MethodTable& table) {
    // The string has to match the one given to InvokeRepeating in Start.
    table.Add("ChangeLight", &TimeOfDayColor::ChangeLight);
}

void TimeOfDayColor::Start() { InvokeRepeating("ChangeLight", 3.0f, 1.0f); }

void TimeOfDayColor::Update() {
    // At 0.1 per second the gradient takes ten seconds to run through. ChangeLight only samples t,
    // so the repeating call does not speed the cycle up.
    t += 0.1f * engine::Time::DeltaTime();
    if (t > 1.0f) t -= 1.0f;
    ChangeLight();
}

void TimeOfDayColor::ChangeLight() {
    if (mainLight) mainLight->color = gradient.Evaluate(t);
}

void GateControl::Start() { parts = Owner()->GetComponentsInChildren<engine::Animation>(true); }

// Relies on the parts gathered in Start. The gate object goes after 1.5 seconds, so a longer
// animation is cut off.
void GateControl::SetOpenGate() {
    for (engine::Animation* part : parts) part->Play();
    engine::Destroy(Owner(), 1.5f);
}

void TimedActivation::Start() { StartRoutine(ActivateLater()); }

engine::Routine TimedActivation::ActivateLater() {
    engine::Seconds wait(seconds);
    co_await wait;
    for (const engine::Ref<engine::SceneObject>& target : targets) {
        if (target) target->SetActive(true);
    }
}

// Clears all sets before one is chosen, so at most one is left on by this class; a Lobby keeps
// them all off.
void WorldManager::Start() {
    for (const auto& set : gimmics) {
        if (set) set->SetActive(false);
    }
    if (uType == UseType::Main) SpawnRandomGimmick();
}

// Nothing is drawn at random: entrance 3 switches on gimmics[3], and without a zone manager the
// entrance counts as 0.
void WorldManager::SpawnRandomGimmick() {
    const ::ZoneManager* zm = GameInstance::ZoneManager();
    const int32_t entrance = zm ? zm->GetCurEntrance() : 0;
    // The entrance comes from the zone state: check it against the sets the scene holds.
    if (entrance < 0 || entrance >= static_cast<int32_t>(gimmics.size()) || !gimmics[static_cast<size_t>(entrance)]) {
        return;
    }
    gimmics[static_cast<size_t>(entrance)]->SetActive(true);
}

// The strings are the lookup keys, so renaming a class must not change them by accident.
void RegisterZoneTypes() {
    engine::RegisterSceneType<ZoneInit>("ZoneInit");
    engine::RegisterSceneType<ZoneParam>("ZoneParam");
    engine::RegisterSceneType<SubZoneInit>("SubZoneInit");
    engine::RegisterSceneType<PointSpawner>("PointSpawner");
    engine::RegisterSceneType<AreaSpawner>("AreaSpawner");
    engine::RegisterSceneType<FixedSpawner>("FixedSpawner");
    engine::RegisterSceneType<JokerSpawner>("JokerSpawner");
    engine::RegisterSceneType<NamedSpawner>("NamedSpawner");
    engine::RegisterSceneType<RushSpawner>("RushSpawner");
    engine::RegisterSceneType<ServantSpawner>("ServantSpawner");
    engine::RegisterSceneType<SimpleSpawner>("SimpleSpawner");
    engine::RegisterSceneType<SpotSpawner>("SpotSpawner");
    engine::RegisterSceneType<WaveSpawner>("WaveSpawner");
    engine::RegisterSceneType<NoSpawn>("NoSpawn");
    engine::RegisterSceneType<WaveSpawnGuide>("WaveSpawnGuide");
    engine::RegisterSceneType<ZoneNameTag>("ZoneNameTag");
    engine::RegisterSceneType<DayCheck>("DayCheck");
    engine::RegisterSceneType<TimeOfDayColor>("TimeOfDayColor");
    engine::TypeRegistry::Register<GateControl>("GateControl");
    engine::RegisterSceneType<WorldManager>("WorldManager");
    engine::RegisterSceneType<TimedActivation>("TimedActivation");
    engine::RegisterSceneType<PortalTrigger>("PortalTrigger");
}
