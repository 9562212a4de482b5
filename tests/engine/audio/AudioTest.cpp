/*
 * Tests audio clip loading and the playback state of AudioSource, using small JSON files that
 * stand for sounds and hold a length. The fixture writes the files into a temporary folder, points
 * Resources at it, and advances the source through Host frames of 0.1 s. The resource root and the
 * clip cache are shared between tests, so they are reset around each one. Later tests cover volume
 * limits, the bounded record of one-shot sounds, and clips stored as paths in JSON fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/loop/Time.h"
#include "engine/object/SceneObject.h"
#include "engine/scene/Resources.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStderr(false);
        // Clips cached by an earlier test would otherwise be returned instead of the files written
        // below.
        AudioClips::Clear();
        WriteClip("Sounds/hit", R"({"length": 0.5})");
        // A length of 0 marks a clip that has no end of its own.
        WriteClip("Sounds/endless", R"({"length": 0})");
        // The length is a text, not a number, so loading this clip must fail.
        WriteClip("Sounds/broken", R"({"length": "long"})");
        Resources::SetRoot(folder.Path());
        host.SetFrameDelta(0.1f);
        source = SceneObject::Create("speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // Resets the shared root, which still names this test's folder.
        Resources::SetRoot("");
        AudioClips::Clear();
    }
    void WriteClip(const std::string& path, const std::string& text) {
        // The clip path contains a folder, and an output file stream does not create missing
        // folders.
        std::filesystem::create_directories(std::filesystem::path(folder.File(path)).parent_path());
        std::ofstream(folder.File(path + ".json")) << text;
    }

    testsupport::TempDataFolder folder;
    Host host;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipsLoadOnceByResourcePath) {
    AudioClipHandle hit = AudioClips::Load("Sounds/hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name, "hit");
    EXPECT_EQ(hit->path, "Sounds/hit");
    EXPECT_FLOAT_EQ(hit->length, 0.5f);
    // A second load returns the same handle, not a second clip with equal contents.
    EXPECT_EQ(AudioClips::Load("Sounds/hit"), hit);

    LogCapture capture;
    // A missing file, a broken one, a path that leaves the root and an absolute path: each gives
    // null and exactly one error.
    for (const char* bad : {"Sounds/missing", "Sounds/broken", "../Sounds/hit", "/etc/passwd"}) {
        EXPECT_EQ(AudioClips::Load(bad), nullptr) << bad;
    }
    EXPECT_EQ(capture.Count(LogLevel::Error), 4);
}

TEST_F(AudioTest, ClipWithoutLoopStopsAtItsEndInRealTime) {
    source->SetClip(AudioClips::Load("Sounds/hit"));
    Time::SetTimeScale(0.0f);  // sound does not follow the game clock
    source->Play();
    // Four frames are 0.4 s of a 0.5 s clip; two more make 0.6 s, past its end.
    host.RunFrames(4);
    EXPECT_TRUE(source->IsPlaying());
    host.RunFrames(2);
    EXPECT_FALSE(source->IsPlaying());
    // The time scale is global, so it is put back for later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, LoopingAndEndlessClipsGoOnUntilStopped) {
    for (const char* path : {"Sounds/hit", "Sounds/endless"}) {
        source->SetClip(AudioClips::Load(path));
        // Only the clip with an end is told to loop; the one of length 0 has to go on without it.
        source->SetLoop(std::string(path) == "Sounds/hit");
        source->Play();
        host.RunFrames(12);
        EXPECT_TRUE(source->IsPlaying()) << path;
        EXPECT_LT(source->PlaybackTime(), 0.5f);  // a loop starts over
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioTest, PlayNeedsAClipAndANewClipStopsTheOldOne) {
    LogCapture capture;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);

    source->SetClip(AudioClips::Load("Sounds/endless"));
    source->Play();
    source->SetClip(AudioClips::Load("Sounds/hit"));
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, VolumeStaysWithinZeroAndOne) {
    // NaN passes no ordinary range comparison, so it is tested separately and has to become 0.
    for (auto [set, read] : {std::pair{0.7f, 0.7f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {NAN, 0.0f}}) {
        source->SetVolume(set);
        EXPECT_FLOAT_EQ(source->Volume(), read);
    }
}

TEST_F(AudioTest, OneShotsAreRecordedAndRefusedWhileInactive) {
    AudioClipHandle hit = AudioClips::Load("Sounds/hit");
    source->PlayOneShot(hit);
    source->PlayOneShot(hit, 0.5f);
    ASSERT_EQ(source->OneShots().size(), 2u);
    EXPECT_EQ(source->OneShots()[1].clip->name, "hit");
    EXPECT_FLOAT_EQ(source->OneShots()[1].volumeScale, 0.5f);
    EXPECT_FALSE(source->IsPlaying());  // one-shots play beside the source's own clip

    source->SetClip(hit);
    source->SetLoop(true);
    source->Play();
    // Deactivating the owner stops the looping clip, and the two calls below are ignored: nothing
    // is added to the record and nothing starts to play.
    source->Owner()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->PlayOneShot(hit);
    source->Play();
    EXPECT_EQ(source->OneShots().size(), 2u);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotRecordKeepsOnlyTheLatest) {
    AudioClipHandle hit = AudioClips::Load("Sounds/hit");
    const int shots = 10000;  // minutes of hit sounds
    // The scale encodes the shot number modulo 100, which lets the checks below tell which shots
    // were kept.
    for (int i = 0; i < shots; ++i) source->PlayOneShot(hit, static_cast<float>(i % 100) / 100.0f);
    ASSERT_EQ(source->OneShots().size(), AudioSource::kOneShotRecord);
    // The counter covers all shots, including those already dropped from the record.
    EXPECT_EQ(source->OneShotCount(), shots);
    EXPECT_FLOAT_EQ(source->OneShots().back().volumeScale, 0.99f);
    // With a record of 64 the oldest one kept is shot 10000 - 64 = 9936, whose scale is 0.36; the
    // newest, 9999, has 0.99.
    EXPECT_FLOAT_EQ(source->OneShots().front().volumeScale, static_cast<float>((shots - 64) % 100) / 100.0f);
    source->ClearOneShots();
    EXPECT_EQ(source->OneShotCount(), 0);
}

// Two clip fields, one for a path and one for null, to test reading and writing in both cases.
struct ClipHolder {
    AudioClipHandle clip;
    AudioClipHandle none;
    FIELDS(clip, none)
};

TEST_F(AudioTest, ClipFieldsAreResourcePathsInFiles) {
    ClipHolder holder;
    ASSERT_TRUE(json::Read(R"({"clip": "Sounds/hit", "none": null})", holder));
    ASSERT_NE(holder.clip, nullptr);
    EXPECT_EQ(holder.clip->name, "hit");
    EXPECT_EQ(holder.none, nullptr);
    // Writing gives back the resource path, not the clip's name or length, and a null handle is
    // written as null.
    EXPECT_EQ(json::Write(holder), R"({"clip":"Sounds/hit","none":null})");
    // A number is not a path, so the read reports failure.
    EXPECT_FALSE(json::Read(R"({"clip": 5})", holder));
}

}  // namespace
