/*
 * Moves text between memory and one file per key, while the header's templates turn records into
 * that text and back. A file that cannot be read and a text that fails to parse both end in
 * KeepCorrupt, so either kind of damage is set aside and logged in one place.
 */
#include "player/JsonSave.h"

#include <cstdio>

#include "core/DebugUtil.h"
#include "engine/files/Files.h"
#include "player/PrefsSave.h"

std::string JsonSave::GetSaveKeyString(SaveKey key) { return PrefsSave::GetSaveKeyString(key); }

std::string JsonSave::GetGameDataPath(SaveKey key)
{
    return engine::Files::DataPath(GetSaveKeyString(key) + ".json");
}

bool JsonSave::WriteText(SaveKey key, std::string_view text)
{
    return engine::Files::WriteAllText(GetGameDataPath(key), text);
}

JsonSave::LoadResult JsonSave::ReadText(SaveKey key, std::optional<std::string>& text)
{
    std::string path = GetGameDataPath(key);
    // Tested before reading so that an absent file yields Missing, with nothing logged or moved.
    if (!engine::Files::Exists(path)) return LoadResult::Missing;
    text = engine::Files::ReadAllText(path);
    if (!text) {
        KeepCorrupt(key, "cannot be read");
        return LoadResult::Corrupt;
    }
    return LoadResult::Loaded;
}

void JsonSave::KeepCorrupt(SaveKey key, std::string_view reason)
{
    std::string path = GetGameDataPath(key);
    std::optional<std::string> aside = engine::Files::KeepAside(path);
    if (!aside) {
        DebugUtil::LogErrorFormat("{0} is unreadable ({1}) and cannot be moved aside", path, reason);
        return;
    }
    DebugUtil::LogErrorFormat("{0} is unreadable ({1}); kept as {2}", path, reason, *aside);
}
