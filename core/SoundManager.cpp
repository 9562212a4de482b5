/*
 * Plays music, ambience and one-shot effects through three sources, and keeps a volume for each in
 * the preferences. Awake decides which copy stays; InitSound then records the music type, and
 * ApplyCurSource brings volumes, clip and looping in line with it. The volume setters write both
 * the live source and the stored value, so a later ApplyCurSource reads back the same level. A
 * source may be unset, so each use is checked first.
 */
#include "core/SoundManager.h"

#include "core/DebugUtil.h"
#include "core/GameLinks.h"
#include "engine/object/World.h"
#include "engine/prefs/Prefs.h"

namespace {

// These strings name values already stored on players' devices; changing one makes its volume fall
// back to the default.
constexpr const char* kEffKey = "sndEffVolume";
constexpr const char* kBGMKey = "sndBGMVolume";
constexpr const char* kAmbKey = "sndAmbVolume";

}  // namespace

float SoundManager::sndEffVolume() { return engine::Prefs::GetFloat(kEffKey, DefaultEffVolume); }
float SoundManager::sndBGMVolume() { return engine::Prefs::GetFloat(kBGMKey, DefaultBGMVolume); }
float SoundManager::sndAmbVolume() { return engine::Prefs::GetFloat(kAmbKey, DefaultAmbVolume); }

void SoundManager::Awake() {
    if (!instance) {
        instance = this;
        myAudio = Owner()->GetComponent<engine::AudioSource>();
        Owner()->SetSurvivesSceneLoad(true);
        // A music source on its own object is not covered by the owner's flag and would go with
        // the scene.
        if (sndBGM && sndBGM->Owner() != Owner()) sndBGM->Owner()->SetSurvivesSceneLoad(true);
        return;
    }
    // A repeated Awake on the surviving copy must not reach the destroy calls below.
    if (instance.Get() == this) return;
    // Destroying the owner alone would leave this copy's separate music object behind.
    if (sndBGM && sndBGM->Owner() != Owner()) engine::Destroy(sndBGM->Owner());
    engine::Destroy(Owner());
}

// `myAudio` is left out because Awake finds it on the owner.
void SoundManager::RemapReferences(const engine::RefRemap& remap) {
    remap.Apply(sndBGM);
    remap.Apply(sndAmbient);
    remap.Apply(sndOption);
}

// `isResult` is cleared first because ApplyCurSource sets it only for types 2 to 5; other types
// would inherit the last value.
void SoundManager::InitSound(int type) {
    isResult = false;
    curBgmType = type;
    ApplyCurSource();
}

// The type must be 2 to 5, as the table index is not checked here. Type 4 reads kSlot[2], giving
// slot 1; type 2 gives slot 3, so a list of three clips has none for it.
engine::AudioClipHandle SoundManager::BgmOf(int type) const {
    static constexpr int kSlot[] = {3, 0, 1, 2};  // types 2, 3, 4, 5
    size_t slot = static_cast<size_t>(kSlot[type - 2]);
    if (slot >= bgms.size()) {
        DebugUtil::LogError(DebugUtil::Format("SoundManager: no music {0} for type {1}", slot, type));
        return nullptr;
    }
    return bgms[slot];
}

void SoundManager::ApplyCurSource() {
    if (myAudio) myAudio->SetVolume(sndEffVolume());
    if (sndBGM) sndBGM->SetVolume(sndBGMVolume());
    if (sndAmbient) {
        sndAmbient->SetVolume(sndAmbVolume());
        sndAmbient->SetLoop(true);
        if (sndAmbient->Clip()) sndAmbient->Play();
    }
    // `isLoadedMain` keeps repeated calls with type 1 from restarting music that is already
    // playing.
    if (curBgmType == 1) {
        if (!isLoadedMain && sndBGM) {
            sndBGM->Play();
            sndBGM->SetLoop(true);
            isLoadedMain = true;
        }
    } else {
        if (curBgmType >= 2 && curBgmType <= 5) {
            isResult = curBgmType >= 4;
            // A missing list entry keeps the clip the source has.
            if (engine::AudioClipHandle clip = BgmOf(curBgmType); clip && sndBGM) sndBGM->SetClip(clip);
        }
        if (sndBGM) {
            sndBGM->Play();
            // Types 4 and 5 play once, the rest loop.
            sndBGM->SetLoop(!isResult);
        }
        // Lets the next type 1 start the music again.
        isLoadedMain = false;
    }
    GameLinks::Current().InitSoundSlider();
}

void SoundManager::StopBGMSound() {
    if (sndBGM) sndBGM->Stop();
}

void SoundManager::PlayShot(const engine::AudioClipHandle& clip) {
    if (myAudio && clip) myAudio->PlayOneShot(clip);
}

// The value is stored even without a source, so ApplyCurSource can use it once there is one.
void SoundManager::SetEffectVolume(float volume) {
    if (myAudio) myAudio->SetVolume(volume);
    engine::Prefs::SetFloat(kEffKey, volume);
}

void SoundManager::SetBGMVolume(float volume) {
    if (sndBGM) sndBGM->SetVolume(volume);
    engine::Prefs::SetFloat(kBGMKey, volume);
}

void SoundManager::SetAmbientVolume(float volume) {
    if (sndAmbient) sndAmbient->SetVolume(volume);
    engine::Prefs::SetFloat(kAmbKey, volume);
}

// Tries again each frame with no time limit, then sets and stores the volume.
engine::Routine SoundManager::WaitSoundAmbient(float volume) {
    while (!sndAmbient) co_await engine::NextFrame();
    SetAmbientVolume(volume);
}

void SoundManager::SoundOptionToggle() {
    // The position follows the state before the flip: with `runOption` false the panel moves to
    // `actPos`, then the flag turns true.
    if (sndOption) sndOption->SetLocalPosition(runOption ? oriPos : actPos);
    runOption = !runOption;
}

void SoundManager::InitSndOption() {
    if (sndOption) sndOption->SetLocalPosition(oriPos);
    runOption = false;
}

// Each string is separate from the C++ name, so renaming a method does not change the name it is
// registered under.
void SoundManager::DeclareMethods(engine::MethodTable& t) {
    t.Add("PlayHitSound", &SoundManager::PlayHitSound);
    t.Add("PlayCriticalHit", &SoundManager::PlayCriticalHit);
    t.Add("PlayEnemyAttack", &SoundManager::PlayEnemyAttack);
    t.Add("PlayEnemyDie", &SoundManager::PlayEnemyDie);
    t.Add("PlayEnemyDisappear", &SoundManager::PlayEnemyDisappear);
    t.Add("PlayPickUpSound", &SoundManager::PlayPickUpSound);
    t.Add("PlayLevelUpSound", &SoundManager::PlayLevelUpSound);
    t.Add("PlayClearSound", &SoundManager::PlayClearSound);
    t.Add("PlayStructOpenSound", &SoundManager::PlayStructOpenSound);
    t.Add("PlayStructShortSound", &SoundManager::PlayStructShortSound);
    t.Add("PlayDungBeepSound", &SoundManager::PlayDungBeepSound);
    t.Add("PlayTeleportSound", &SoundManager::PlayTeleportSound);
    t.Add("PlayBoxShatterSound", &SoundManager::PlayBoxShatterSound);
    t.Add("PlaySeedPlantSound", &SoundManager::PlaySeedPlantSound);
    t.Add("PlayCannonHitSound", &SoundManager::PlayCannonHitSound);
    t.Add("PlayCannonShotSound", &SoundManager::PlayCannonShotSound);
    t.Add("SetEffectVolume", &SoundManager::SetEffectVolume);
    t.Add("SetBGMVolume", &SoundManager::SetBGMVolume);
    t.Add("SetAmbientVolume", &SoundManager::SetAmbientVolume);
    t.Add("WaitSoundAmbient", &SoundManager::WaitSoundAmbient);
    t.Add("SoundOptionToggle", &SoundManager::SoundOptionToggle);
    t.Add("InitSndOption", &SoundManager::InitSndOption);
}
