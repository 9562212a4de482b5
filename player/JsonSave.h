#pragma once
// The offline player file: one record as indented JSON with CR LF line ends in the
// persistent data folder, named after its key ("user_data.json"). Every save rewrites
// the whole file atomically. Reading accepts any layout JSON allows; a file that does
// not read as the record is moved aside (".corrupt", ".corrupt1", ...) and reported,
// so the next save cannot overwrite what it held.
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "player/SaveKey.h"

class JsonSave {
public:
    enum class LoadResult { Loaded, Missing, Corrupt };

    static std::string GetSaveKeyString(SaveKey key);
    static std::string GetGameDataPath(SaveKey key);

    // False (logged) when the file could not be replaced; the old one is then intact.
    template <class T>
    static bool SaveGameData(SaveKey key, const T& data) {
        return WriteText(key, engine::json::Write(data, engine::json::Style::Indented, engine::json::LineEnd::CrLf));
    }

    // `data` is none unless the result is Loaded.
    template <class T>
    static LoadResult LoadGameData(SaveKey key, std::optional<T>& data) {
        data.reset();
        std::optional<std::string> text;
        LoadResult result = ReadText(key, text);
        if (result != LoadResult::Loaded) return result;
        T value;
        engine::json::ReadResult read = engine::json::Read(*text, value);
        if (!read.ok) {
            KeepCorrupt(key, read.error);
            return LoadResult::Corrupt;
        }
        data = std::move(value);
        return LoadResult::Loaded;
    }

private:
    static bool WriteText(SaveKey key, std::string_view text);
    static LoadResult ReadText(SaveKey key, std::optional<std::string>& text);
    static void KeepCorrupt(SaveKey key, std::string_view reason);
};
