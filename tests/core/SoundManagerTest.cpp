/*
 * Checks the sound manager's volumes, choice of music, one-shot effects, handling of duplicates
 * and option panel. Make builds a manager with its effects source on one object and its music
 * source on another, using named clips so that a test can tell which was picked. InitSound is the
 * centre: from a music type it sets volumes, clip and looping and starts playback. Volumes are
 * kept in the preference store, and a static instance decides which manager stays.
 */
#include <memory>
#include <string>

#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/Prefs.h"
#include "tests/core/FakeLinks.h"
#include "tests/core/RootFixture.h"

namespace {

using engine::LogLevel;

engine::AudioClipHandle Clip(const std::string& name, float length = 0.0f) {
    return std::make_shared<const engine::AudioClip>(engine::AudioClip{name, "Sounds/" + name, length});
}

class SoundManagerTest : public RootFixture {
protected:
    void SetUp() override {
        RootFixture::SetUp();
        // The static instance outlives the world, so it is cleared before Make. Otherwise the new
        // manager could take itself for a later copy and be removed.
        SoundManager::instance = nullptr;
        sound = Make("Sound");
    }
    void TearDown() override {
        SoundManager::instance = nullptr;
        RootFixture::TearDown();
    }
    // A sound object with its own music source, as a scene holds it.
    SoundManager* Make(const std::string& name) {
        engine::SceneObject* object = engine::CreateObject(name);
        // The object stays off while it is put together, so the manager wakes with its sources and
        // clips already set.
        object->SetActive(false);
        object->AddComponent<engine::AudioSource>();
        engine::SceneObject* music = engine::CreateObject(name + "BGM");
        auto* source = music->AddComponent<engine::AudioSource>();
        // Long enough that the main music does not run out while a test plays it for two seconds.
        source->SetClip(Clip("zone", 100.0f));
        auto* manager = object->AddComponent<SoundManager>();
        manager->sndBGM = source;
        // The order is fixed by how types map to places: index 0 is type 3, 1 is type 4, 2 is type
        // 5 and 3 is type 2.
        manager->bgms = {Clip("type3"), Clip("win", 4.0f), Clip("lose", 4.0f), Clip("type2")};
        manager->sndHitEnemy = Clip("hit");
        manager->sndEnemyDie = Clip("die");
        manager->sndSeedPlant = Clip("seed");
        object->SetActive(true);
        return manager;
    }
    engine::AudioSource* Music() { return sound->sndBGM.Get(); }
    SoundManager* sound = nullptr;
    FakeLinks links;
};

TEST_F(SoundManagerTest, DefaultAndStoredVolumes) {
    // Nothing is stored yet, so these are the built-in defaults.
    EXPECT_FLOAT_EQ(SoundManager::sndEffVolume(), 0.7f);
    EXPECT_FLOAT_EQ(SoundManager::sndBGMVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::sndAmbVolume(), 0.1f);
    engine::SceneObject* zone = engine::CreateObject("Zone");
    auto* ambient = zone->AddComponent<engine::AudioSource>();
    ambient->SetClip(Clip("wind"));
    // The ambient source is assigned before InitSound, which gives it its volume, sets it looping
    // and starts it.
    sound->sndAmbient = ambient;
    sound->InitSound(0);
    EXPECT_FLOAT_EQ(sound->myAudio->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(ambient->Volume(), 0.1f);
    EXPECT_TRUE(ambient->Loop());
    EXPECT_TRUE(ambient->IsPlaying());

    // Each setter stores the value and applies it to its source at once, with no further
    // InitSound.
    sound->SetEffectVolume(0.2f);
    sound->SetBGMVolume(0.3f);
    sound->SetAmbientVolume(0.4f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("sndEffVolume"), 0.2f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("sndBGMVolume"), 0.3f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("sndAmbVolume"), 0.4f);
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f);
    EXPECT_FLOAT_EQ(ambient->Volume(), 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::sndBGMVolume(), 0.3f);
}

TEST_F(SoundManagerTest, MainMusicIsNotRestartedByASecondZone) {
    sound->InitSound(1);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_TRUE(Music()->Loop());
    EXPECT_TRUE(sound->isLoadedMain);
    host->RunSeconds(2.0f);
    float played = Music()->PlaybackTime();
    EXPECT_GT(played, 1.0f);
    // Asking for the main music while it plays must leave it running; a restart would drop the
    // playback time below the value noted before.
    sound->InitSound(1);
    EXPECT_GE(Music()->PlaybackTime(), played);
}

TEST_F(SoundManagerTest, AJingleThenMainMusicAgain) {
    sound->InitSound(1);
    // Type 4 plays once and clears isLoadedMain. That is why the next call with type 1 starts the
    // main music from zero instead of taking it as already running.
    sound->InitSound(4);
    EXPECT_EQ(Music()->Clip()->name, "win");
    EXPECT_FALSE(Music()->Loop());
    EXPECT_TRUE(sound->isResult);
    EXPECT_FALSE(sound->isLoadedMain);
    sound->InitSound(1);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_TRUE(Music()->Loop());
    EXPECT_FLOAT_EQ(Music()->PlaybackTime(), 0.0f);
    EXPECT_TRUE(sound->isLoadedMain);
}

TEST_F(SoundManagerTest, MusicTypesPickTheirClips) {
    struct Case {
        int type;
        const char* clip;
        bool loop;
    };
    // The order of the cases matters. Types 0 and 9 pick no clip of their own and keep the one
    // from the case before, so both expect "lose", now looping because only types 4 and 5 play
    // once here.
    const Case cases[] = {{2, "type2", true}, {3, "type3", true}, {4, "win", false}, {5, "lose", false},
                          {0, "lose", true}, {9, "lose", true}};
    for (const Case& c : cases) {
        sound->InitSound(c.type);
        EXPECT_EQ(Music()->Clip()->name, c.clip) << c.type;
        EXPECT_EQ(Music()->Loop(), c.loop) << c.type;
        EXPECT_TRUE(Music()->IsPlaying()) << c.type;
        EXPECT_EQ(sound->curBgmType, c.type);
    }
    sound->StopBGMSound();
    EXPECT_FALSE(Music()->IsPlaying());
}

TEST_F(SoundManagerTest, AShortMusicListIsLoggedAndKeepsTheClip) {
    // With one entry left, index 3 for type 2 is out of range. The error is logged and the source
    // keeps the clip it had.
    sound->bgms.resize(1);
    sound->InitSound(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no music 3 for type 2"));
    EXPECT_EQ(Music()->Clip()->name, "zone");
}

TEST_F(SoundManagerTest, TheSlidersFollowWhenTheSceneHasAHub) {
    // The first call runs without a hub and must reach no link; the second shows that the hub
    // alone makes the difference.
    sound->InitSound(0);
    EXPECT_TRUE(links.calls.empty());
    links.hub = true;
    sound->InitSound(0);
    EXPECT_EQ(links.calls, std::vector<std::string>{"InitSoundSlider"});
}

TEST_F(SoundManagerTest, OneShotsPlayOnTheEffectsSource) {
    sound->PlayHitSound();
    sound->PlayEnemyDie();
    sound->PlaySeedPlantSound();
    sound->PlayLevelUpSound();  // no clip set: nothing
    const auto& shots = sound->myAudio->OneShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0].clip->name, "hit");
    EXPECT_EQ(shots[1].clip->name, "die");
    EXPECT_EQ(shots[2].clip->name, "seed");
    // The message finds the method by its name, so the string has to keep matching. It adds a
    // fourth shot.
    sound->Owner()->SendMessage("PlayHitSound");
    EXPECT_EQ(sound->myAudio->OneShots().size(), 4u);
}

TEST_F(SoundManagerTest, ALaterCopyRemovesItselfAndItsMusic) {
    // The fixture's manager is already the instance, so this one finds itself to be the later copy
    // when Make switches it on.
    SoundManager* copy = Make("Sound2");
    // Both references are taken before the frame, since copy itself can no longer be read once its
    // object is gone.
    engine::Ref<engine::SceneObject> copyObject = copy->Owner();
    engine::Ref<engine::SceneObject> copyMusic = copy->sndBGM->Owner();
    host->RunFrame();
    EXPECT_FALSE(copyObject);
    EXPECT_FALSE(copyMusic);
    EXPECT_EQ(SoundManager::instance.Get(), sound);
    EXPECT_TRUE(sound->Owner()->SurvivesSceneLoad());
    EXPECT_TRUE(Music()->Owner()->SurvivesSceneLoad());
}

TEST_F(SoundManagerTest, AmbientVolumeWaitsForTheSource) {
    // The routine waits while sndAmbient is unset. Three frames pass without the key being
    // written, and after the source appears both the volume and the stored value follow.
    sound->StartRoutine(sound->WaitSoundAmbient(0.6f));
    host->RunFrames(3);
    EXPECT_FALSE(engine::Prefs::HasKey("sndAmbVolume"));
    auto* ambient = engine::CreateObject("Zone")->AddComponent<engine::AudioSource>();
    sound->sndAmbient = ambient;
    host->RunFrames(2);
    EXPECT_FLOAT_EQ(ambient->Volume(), 0.6f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("sndAmbVolume"), 0.6f);
}

TEST_F(SoundManagerTest, OptionPanelToggles) {
    engine::SceneObject* panel = engine::CreateObject("Option");
    sound->sndOption = panel;
    // oriPos is where the panel rests when closed and actPos where it sits when open; runOption
    // tells which of the two holds.
    sound->oriPos = {0, -500, 0};
    sound->actPos = {0, 0, 0};
    sound->SoundOptionToggle();
    EXPECT_EQ(panel->LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_TRUE(sound->runOption);
    sound->SoundOptionToggle();
    EXPECT_EQ(panel->LocalPosition(), glm::vec3(0, -500, 0));
    // Opens the panel again, because InitSndOption has to be seen closing it; on a closed panel
    // the check would prove nothing.
    sound->SoundOptionToggle();
    sound->InitSndOption();
    EXPECT_EQ(panel->LocalPosition(), glm::vec3(0, -500, 0));
    EXPECT_FALSE(sound->runOption);
}

}  // namespace
