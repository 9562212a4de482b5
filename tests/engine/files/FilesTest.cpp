/*
 * Tests file reading and writing, the clean-up of leftover temporary files, the check on relative
 * paths and the credential store, using a real folder on disk. The fixture gives each process its
 * own folder and points Files at it before a test touches any path. Two tests fork child
 * processes, one to kill a writer in the middle of its work and one to get the id of a process
 * that has ended. The rest read results back through the same classes or look at the file system
 * directly.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/CredentialStore.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::CredentialStore;
using engine::Files;

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderr(false);
        // The process id keeps test runs going on at the same time out of each other's folder. An
        // earlier process may have had the same id, so the folder is emptied before use as well as
        // after.
        folder = fs::temp_directory_path() / ("files_test_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        Files::SetPersistentDataPath(folder.string());
        CredentialStore::SetPath("");
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(FilesTest, WriteReadAndExists) {
    std::string path = Files::DataPath("user_data.json");
    EXPECT_FALSE(Files::Exists(path));
    ASSERT_TRUE(Files::WriteAllText(path, "first\r\nline"));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_EQ(Files::ReadAllText(path).value(), "first\r\nline");
    // Writing empty text truncates the file but keeps it: the read gives a value that is empty,
    // unlike the missing value for a file that doesn't exist.
    ASSERT_TRUE(Files::WriteAllText(path, ""));
    EXPECT_EQ(Files::ReadAllText(path).value(), "");
    // No temporary file is left beside it.
    int count = 0;
    for (auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    EXPECT_EQ(count, 1);
}

TEST_F(FilesTest, MissingFileAndUnwritablePlaceAreLoggedErrors) {
    engine::LogCapture capture;
    EXPECT_FALSE(Files::ReadAllText(Files::DataPath("none.json")).has_value());
    // WriteAllText doesn't create the parent folder, so this fails. Together with the failed read
    // above it makes the two errors counted below.
    EXPECT_FALSE(Files::WriteAllText((folder / "no_folder" / "x.json").string(), "x"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 2);
}

// A writer killed at any point leaves the old file whole or the new one whole.
TEST_F(FilesTest, WriterKilledMidWriteLeavesAWholeFile) {
    std::string path = Files::DataPath("save.json");
    std::string oldText(1000, 'o');
    ASSERT_TRUE(Files::WriteAllText(path, oldText));
    // 64 MiB makes one write last long enough for the kill to land inside it.
    std::string newText(64 * 1024 * 1024, 'n');
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test runner, or the remaining tests would run twice. It
    // loops until the signal ends it.
    if (child == 0) {
        for (;;) Files::WriteAllText(path, newText);
    }
    // Kill it once a temporary file shows that a write is under way.
    std::string temp = path + ".tmp" + std::to_string(child);
    // The temporary name carries the writer's process id, so the parent can watch for it. The
    // bound on the loop keeps a child that never starts writing from hanging the test.
    for (int i = 0; i < 2000000 && !fs::exists(temp); ++i) {
    }
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure that it has stopped writing before the file is read, and
    // frees its process id before the sweep checks whether the writer still runs.
    int status = 0;
    ::waitpid(child, &status, 0);
    std::string text = Files::ReadAllText(path).value();
    EXPECT_TRUE(text == oldText || text == newText) << "size " << text.size();

    // The next start clears away what the killed writer left.
    ASSERT_TRUE(fs::exists(temp));
    // The sweep takes only the leftover: it counts one file, and the saved text reads the same
    // afterwards.
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.string()), 1);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(Files::ReadAllText(path).value(), text);
}

// Only a temporary file whose writer is gone goes; a running writer's and every other
// file stay.
TEST_F(FilesTest, StartUpSweepRemovesOnlyStaleTemporaries) {
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    // _exit leaves at once, without running exit handlers or flushing buffers copied from the
    // parent. Once the child has been waited for, its id belongs to no running process.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    struct Case {
        std::string name;
        bool removed;
    };
    const std::string dead = std::to_string(gone);
    // A name counts as temporary only if it has a base name, then .tmp, then nothing but digits to
    // the end. So 12a, -5, an empty base name and a trailing .json all keep their file. The id
    // then decides: an ended process or this one means stale, while the parent is still running
    // and keeps its file.
    const std::vector<Case> cases = {
        {"user_data.json.tmp" + dead, true},
        {"credentials.tmp" + dead, true},
        {"user_data.json.tmp" + std::to_string(::getpid()), true},  // an earlier process of this id
        {"user_data.json.tmp" + std::to_string(::getppid()), false},  // still running
        {"user_data.json", false},
        {"notes.tmp", false},
        {"notes.tmp12a", false},
        {"notes.tmp-5", false},
        {".tmp" + dead, false},
        {"user_data.json.tmp" + dead + ".json", false},
    };
    ASSERT_TRUE(Files::EnsureFolder(folder.string()));
    // Written directly: this process's own temporary name is one of the cases.
    for (const Case& c : cases) std::ofstream(folder / c.name) << "x";
    // These two have names that would match with a dead id, yet they stay because one is a folder
    // and the other a link. Neither adds to the count of 3 below.
    fs::create_directory(folder / ("cache.tmp" + dead));
    fs::create_symlink(folder / "user_data.json", folder / ("link.tmp" + dead));

    engine::LogCapture capture;
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.string()), 3);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(folder / ("cache.tmp" + dead)));
    EXPECT_TRUE(fs::is_symlink(folder / ("link.tmp" + dead)));
    EXPECT_TRUE(capture.Contains("Removed the stale temporary file credentials.tmp" + dead));
    // A folder that doesn't exist counts as nothing to clear and gives 0.
    EXPECT_EQ(Files::RemoveStaleTemporaries((folder / "missing").string()), 0);
}

TEST(SafePathTest, RefusesPathsThatLeaveTheRoot) {
    struct Case {
        const char* path;
        bool safe;
    };
    // A path passes only if it is relative, uses forward slashes and has no empty, "." or ".."
    // segment. "x/" fails for the empty segment after its slash, and "tables/../../x" because it
    // would climb above the root.
    const Case cases[] = {
        {"tables/zone_table", true}, {"Monsters/Spawn_Slime", true}, {"a", true},
        {"", false},  {"/etc/passwd", false}, {"../secret", false}, {"tables/../../x", false},
        {"tables\\zone", false}, {"tables//x", false}, {"./x", false}, {"x/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Files::IsSafeRelativePath(c.path), c.safe) << c.path;
}

TEST_F(FilesTest, CredentialsAreOwnerOnlyAndNeverLogged) {
    engine::LogCapture capture;
    // Tab, line break and a byte that isn't valid UTF-8 check that the store gives back arbitrary
    // bytes, whatever it uses to separate entries.
    const std::string secret = "p@ss\tword\nwith\xff bytes";
    ASSERT_TRUE(CredentialStore::Write("password", secret));
    ASSERT_TRUE(CredentialStore::Write("other", "x"));
    EXPECT_EQ(CredentialStore::Read("password").value(), secret);
    EXPECT_FALSE(CredentialStore::Read("missing").has_value());

    struct stat st {};
    ASSERT_EQ(::stat(CredentialStore::Path().c_str(), &st), 0);
    // The mask drops the file type bits, leaving 0600: read and write for the owner and nothing
    // for anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Deleting takes out one entry and keeps the others. The second Delete of the same key returns
    // false because there is nothing left to remove.
    EXPECT_TRUE(CredentialStore::Delete("password"));
    EXPECT_FALSE(CredentialStore::Read("password").has_value());
    EXPECT_EQ(CredentialStore::Read("other").value(), "x");
    EXPECT_FALSE(CredentialStore::Delete("password"));
    EXPECT_FALSE(capture.Contains("p@ss"));
}

TEST_F(FilesTest, CredentialFileOpenToOthersIsRestricted) {
    ASSERT_TRUE(CredentialStore::Write("password", "abc"));
    ::chmod(CredentialStore::Path().c_str(), 0644);
    engine::LogCapture capture;
    // Reading repairs the mode: a file found at 0644 still gives its value, but is set back to
    // 0600 and a warning is logged.
    EXPECT_EQ(CredentialStore::Read("password").value(), "abc");
    struct stat st {};
    ASSERT_EQ(::stat(CredentialStore::Path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "readable by others"));
}

}  // namespace
