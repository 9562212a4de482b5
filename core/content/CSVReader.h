#pragma once
// A development tool: reads a CSV text asset into rows keyed by column name.
// Nothing in the running game calls it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class CSVReader {
public:
    using Cell = std::variant<int32_t, float, std::string>;
    using Row = std::map<std::string, Cell>;

    // "<resources>/<file>.csv"; an empty list when it is missing or refused.
    static std::vector<Row> Read(const std::string& file);
    static std::vector<Row> Parse(std::string_view text);

    // The settings, as the patterns they stand for: a comma followed by an even
    // number of double quotes up to the line's end; any line break; the quote.
    static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    static constexpr std::string_view TRIM_CHARS = "\"";

    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<std::string> SplitCells(std::string_view line);
    static Cell ParseCell(std::string_view cell);
};
