#pragma once
// File access in the persistent data folder. Writes replace a file atomically: the
// text goes to a temporary file in the same folder, is flushed to disk and renamed
// over the old one, so a crash mid-write leaves either the old file or the new one.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The persistent data folder. Default: $XDG_DATA_HOME/farmclient, else
    // ~/.local/share/farmclient. Created (owner-only) on first use.
    static void SetPersistentDataPath(std::string path);
    static const std::string& PersistentDataPath();
    // The folder joined with a file name.
    static std::string DataPath(std::string_view name);

    static bool Exists(const std::string& path);
    // None (and an error line) when the file cannot be read.
    static std::optional<std::string> ReadAllText(const std::string& path);
    // The same into `out`, whose memory is reused (files read one after another);
    // false (logged) when the file cannot be read.
    static bool ReadAllTextInto(const std::string& path, std::string& out);
    // False (and an error line) when the file could not be replaced; the old file is
    // then untouched. `mode` is the permission of a newly written file.
    static bool WriteAllText(const std::string& path, std::string_view text, unsigned mode = 0644);
    // Renames a file that cannot be read as what it should hold to "<file>.corrupt"
    // (".corrupt1", ... when that is taken), so that nothing written later replaces it.
    // The name it now has; none when it could not be renamed.
    static std::optional<std::string> KeepAside(const std::string& path);
    // Deletes the temporary files ("<file>.tmp<pid>") that a writer killed between the
    // write and the rename left in `folder`, skipping those of a writer still running.
    // Called once at start-up, before this process writes. Gives how many went.
    static int RemoveStaleTemporaries(const std::string& folder);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureFolder(const std::string& path, unsigned mode = 0700);

    // A relative path from data (a resource path, a file name) that cannot leave its
    // root: not empty, not absolute, no "..", no backslash, no empty or "." pieces.
    static bool IsSafeRelativePath(std::string_view path);
};

}  // namespace engine
