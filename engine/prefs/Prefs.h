#pragma once
// The key-value settings store: integers, floats and texts under text keys. Values
// live in memory; changes reach the SQLite file in one transaction at the end of every
// frame that made some (the frame loop calls CommitIfDirty) and at Save and quit, so a
// crash loses at most the current frame. A corrupt or unreadable file is logged, moved
// aside and replaced by an empty store.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // The store file; default "prefs.db" in the persistent data folder. Opening a
    // store first commits and closes the current one. Used lazily on first access.
    static void Open(const std::string& path = "");
    static void Close();
    static const std::string& Path();

    // A key stored with another kind reads as absent (the default).
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes pending changes now.
    static void Save();
    // End of frame: one transaction when something changed; true when it wrote.
    static bool CommitIfDirty();
};

}  // namespace engine
