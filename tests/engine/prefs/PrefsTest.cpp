/*
 * Exercises a key-value store, reached through static calls, against a real file in a temporary
 * folder. The fixture opens the store before a test body and closes it afterwards, and tests
 * reopen the same path to see what really reached the disk. Changes stay pending until
 * CommitIfDirty, Save or Close writes them; the kill test relies on this by committing from an
 * end-of-frame hook in a child process.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/loop/Host.h"
#include "engine/prefs/Prefs.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // The process id keeps the folders of test programs running side by side apart; the remove
        // below clears what an earlier run under the same id left.
        folder = fs::temp_directory_path() / ("prefs_test_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "prefs.db").string();
        Prefs::Open(path);
    }
    void TearDown() override {
        Prefs::Close();
        fs::remove_all(folder);
    }

    fs::path folder;
    std::string path;
};

TEST_F(PrefsTest, ValuesKindsAndDefaults) {
    EXPECT_EQ(Prefs::GetInt("LocalType", -1), -1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("sndBGMVolume", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("account"), "");
    Prefs::SetInt("LocalType", 2);
    Prefs::SetFloat("sndBGMVolume", 0.3f);
    Prefs::SetString("account", "farmer");
    EXPECT_EQ(Prefs::GetInt("LocalType"), 2);
    // Compared exactly, so the float must come back bit for bit.
    EXPECT_EQ(Prefs::GetFloat("sndBGMVolume"), 0.3f);
    EXPECT_EQ(Prefs::GetString("account"), "farmer");
    // A key of another kind reads as absent.
    EXPECT_EQ(Prefs::GetInt("account", 7), 7);
    EXPECT_TRUE(Prefs::HasKey("account"));
    Prefs::DeleteKey("account");
    EXPECT_FALSE(Prefs::HasKey("account"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("LocalType"));
}

TEST_F(PrefsTest, CommitWritesOnlyWhenSomethingChanged) {
    EXPECT_FALSE(Prefs::CommitIfDirty());
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetString("c", "x;y");
    EXPECT_TRUE(Prefs::CommitIfDirty());
    // The commit before this cleared the pending state, so nothing is left to write.
    EXPECT_FALSE(Prefs::CommitIfDirty());
    Prefs::DeleteKey("b");
    Prefs::Save();
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("a"), 1);
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_EQ(Prefs::GetString("c"), "x;y");
    Prefs::DeleteAll();
    Prefs::SetInt("after", 3);
    // No commit or Save comes first, so Close itself has to write the deletion and the value set
    // after it.
    Prefs::Close();
    Prefs::Open(path);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("after"), 3);
}

// The child commits one frame, reports, and is killed; a change made after the frame
// is lost, everything committed survives.
TEST_F(PrefsTest, ValuesOfAFrameSurviveAKill) {
    // Closed before the fork so that parent and child don't share one open handle; the child opens
    // its own.
    Prefs::Close();
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Prefs::Open(path);
        engine::Host host;
        host.AddEndOfFrameHook([] { Prefs::CommitIfDirty(); });
        Prefs::SetInt("lobbyAdTime", 1700000000);
        Prefs::SetFloat("sndEffVolume", 0.7f);
        Prefs::SetString("account", "user\xea\xb0\x80");
        host.RunFrame();
        Prefs::SetInt("uncommitted", 1);
        char done = 1;
        (void)!::write(report[1], &done, 1);
        // The child must not return into the test runner, and a Close here would write the pending
        // value, so it waits to be killed.
        for (;;) ::pause();
    }
    char done = 0;
    // Blocks until the child's byte arrives. The child sends it after RunFrame has run the commit
    // hook, so the kill can't overtake the commit.
    ASSERT_EQ(::read(report[0], &done, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(report[0]);
    ::close(report[1]);
    ASSERT_TRUE(WIFSIGNALED(status));

    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("lobbyAdTime"), 1700000000);
    EXPECT_EQ(Prefs::GetFloat("sndEffVolume"), 0.7f);
    EXPECT_EQ(Prefs::GetString("account"), "user\xea\xb0\x80");
    EXPECT_FALSE(Prefs::HasKey("uncommitted"));
}

TEST_F(PrefsTest, CorruptStoreIsMovedAsideAndReplaced) {
    Prefs::Close();
    std::string garbage(8192, '\x5a');
    // The temporary stream is flushed and closed when this statement ends, before Open reads the
    // file.
    std::ofstream(path, std::ios::binary) << "SQLite format 3" << garbage;
    engine::LogCapture capture;
    Prefs::Open(path);
    EXPECT_FALSE(Prefs::HasKey("x"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "moved to " + path + ".corrupt"));
    ASSERT_TRUE(fs::exists(path + ".corrupt"));
    std::ifstream aside(path + ".corrupt", std::ios::binary);
    std::stringstream kept;
    kept << aside.rdbuf();
    // 15 bytes of header text plus 8192 of filler: the damaged file is kept whole, at 8207 bytes.
    EXPECT_EQ(kept.str().size(), 15 + garbage.size());

    Prefs::SetInt("x", 5);
    Prefs::Close();
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("x"), 5);
}

}  // namespace
