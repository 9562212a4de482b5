#pragma once
// The game's audio: effects, music and ambience sources with the game's clips. The
// first one created becomes `instance` and survives scene loads with its music
// source; copies in later scenes remove themselves. The three volumes are stored.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/json/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"

class SoundManager : public engine::Behaviour {
public:
    static constexpr float DefaultEffVolume = 0.7f;
    static constexpr float DefaultBGMVolume = 0.5f;
    static constexpr float DefaultAmbVolume = 0.1f;

    static inline engine::Ref<SoundManager> instance;

    engine::Ref<engine::AudioSource> myAudio;
    engine::AudioClipHandle sndHitEnemy, sndCriEnemy, sndEnemyAttack, sndPickItem, sndLevelUp, sndTeleport,
        sndBaxShatter, sndEnemyDie, sndDisappear, sndCannonHit, sndCannonShot, sndSeedPlant, sndClearShort,
        sndSturctOpen, sndSturctShort, sndDungBeep;
    engine::Ref<engine::AudioSource> sndBGM;
    // 0 and 3: musics of types 3 and 2; 1 and 2: the winning and losing jingles.
    std::vector<engine::AudioClipHandle> bgms;
    int32_t curBgmType = 0;
    bool isLoadedMain = false;
    engine::Ref<engine::AudioSource> sndAmbient;
    engine::Ref<engine::SceneObject> sndOption;
    glm::vec3 oriPos{0.0f};
    glm::vec3 actPos{0.0f};
    bool runOption = false;
    bool isResult = false;

    FIELDS(sndHitEnemy, sndCriEnemy, sndEnemyAttack, sndPickItem, sndLevelUp, sndTeleport, sndBaxShatter,
           sndEnemyDie, sndDisappear, sndCannonHit, sndCannonShot, sndSeedPlant, sndClearShort, sndSturctOpen,
           sndSturctShort, sndDungBeep, sndBGM, bgms, curBgmType, sndAmbient, sndOption, oriPos, actPos)

    static float sndEffVolume();
    static float sndBGMVolume();
    static float sndAmbVolume();

    void Awake() override;
    void RemapReferences(const engine::RefRemap& remap) override;

    void InitSound(int type);
    void ApplyCurSource();
    void StopBGMSound();

    void PlayHitSound() { PlayShot(sndHitEnemy); }
    void PlayCriticalHit() { PlayShot(sndCriEnemy); }
    void PlayEnemyAttack() { PlayShot(sndEnemyAttack); }
    void PlayEnemyDie() { PlayShot(sndEnemyDie); }
    void PlayEnemyDisappear() { PlayShot(sndDisappear); }
    void PlayPickUpSound() { PlayShot(sndPickItem); }
    void PlayLevelUpSound() { PlayShot(sndLevelUp); }
    void PlayClearSound() { PlayShot(sndClearShort); }
    void PlayStructOpenSound() { PlayShot(sndSturctOpen); }
    void PlayStructShortSound() { PlayShot(sndSturctShort); }
    void PlayDungBeepSound() { PlayShot(sndDungBeep); }
    void PlayTeleportSound() { PlayShot(sndTeleport); }
    void PlayBoxShatterSound() { PlayShot(sndBaxShatter); }
    void PlaySeedPlantSound() { PlayShot(sndSeedPlant); }
    void PlayCannonHitSound() { PlayShot(sndCannonHit); }
    void PlayCannonShotSound() { PlayShot(sndCannonShot); }

    void SetEffectVolume(float volume);
    void SetBGMVolume(float volume);
    void SetAmbientVolume(float volume);
    engine::Routine WaitSoundAmbient(float volume);

    void SoundOptionToggle();
    void InitSndOption();

    static void DeclareMethods(engine::MethodTable& t);

private:
    void PlayShot(const engine::AudioClipHandle& clip);
    // The clip of a music type 2 to 5, or none (logged) when the list lacks it.
    engine::AudioClipHandle BgmOf(int type) const;
};
