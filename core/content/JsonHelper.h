#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"
#include "engine/json/TextReader.h"

// Reads a table or another JSON text asset into a fresh record through its field
// list. Every failure is one error line naming the file and what is wrong.
class JsonHelper {
public:
    // A std::string read from a file is parsed where it lies (see json::Read).
    template <class Text, class T>
    static bool ParseJson(const Text& text, const std::string& filePath, T& out) {
        auto result = ReadTable(text, out);
        if (!result.ok) {
            ReportParseError(filePath, result.error);
            return false;
        }
        return true;
    }

    // json::Read's values and errors. A table as the tools write it is filled in one
    // pass from its text; anything else that pass leaves is read by the full parser.
    template <class Text, class T>
    static engine::json::ReadResult ReadTable(const Text& text, T& out) {
        T fresh{};
        if (engine::json::ReadPlainText(std::string_view(text), fresh)) {
            out = std::move(fresh);
            return {true, {}};
        }
        return engine::json::Read(text, out);
    }

    // From the resource store ("tables/spec_table"); null when missing or broken.
    template <class T>
    static std::unique_ptr<T> LoadJsonFile(const std::string& filePath) {
        std::optional<std::string> text = LoadText(filePath);
        if (!text) return nullptr;
        auto out = std::make_unique<T>();
        if (!ParseJson(*text, filePath, *out)) return nullptr;
        return out;
    }

    // A development tool: the compact JSON of `obj` into the tables folder of the
    // resources ("zone_table" becomes tables/zone_table.json). Nothing in the game
    // calls it.
    template <class T>
    static bool SaveJsonFile(const std::string& filePath, const T& obj) {
        return SaveText(filePath, engine::json::Write(obj));
    }
    static bool SaveText(const std::string& filePath, const std::string& json);

    // The resource's text; none (an error line and the debug-only assertion) when
    // it is missing or empty.
    static std::optional<std::string> LoadText(const std::string& filePath);
    // The same into `out`, reusing its memory (tables read one after another).
    static bool LoadTextInto(const std::string& filePath, std::string& out);
    static void ReportMissing(const std::string& filePath);
    static void ReportParseError(const std::string& filePath, std::string_view error);
};
