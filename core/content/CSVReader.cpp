/*
 * Turns CSV text into typed rows: the text is cut into lines, the first line names the columns,
 * and each later line becomes a map from column name to an integer, a float or a string. Reading a
 * file puts a path check and a load in front of the same parsing. Quotes protect commas but not
 * line breaks, because the lines are cut before quotes are looked at.
 */
#include "core/content/CSVReader.h"

#include <cstdlib>

#include "core/DebugUtil.h"
#include "core/content/MonsterContents.h"
#include "engine/files/Files.h"
#include "engine/scene/Resources.h"

std::vector<std::string> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\n' && c != '\r') {
            line.push_back(c);
            continue;
        }
        lines.push_back(std::move(line));
        line.clear();
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A mixed pair counts as one break, while two equal characters count as two, so "a\n\nb"
        // keeps its empty middle line.
        if ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) ++i;
    }
    lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> CSVReader::SplitCells(std::string_view line) {
    // A comma splits when an even number of quotes follows it on the line.
    size_t quotesLeft = 0;
    for (char c : line) quotesLeft += c == '"' ? 1 : 0;
    std::vector<std::string> cells(1);
    for (char c : line) {
        if (c == '"') --quotesLeft;
        // In "a,b",c the first comma has one quote after it and stays in the cell; the second has
        // none and splits. The quotes themselves stay for ParseCell to trim.
        if (c == ',' && quotesLeft % 2 == 0) {
            cells.emplace_back();
        } else {
            cells.back().push_back(c);
        }
    }
    return cells;
}

CSVReader::Cell CSVReader::ParseCell(std::string_view cell) {
    size_t begin = cell.find_first_not_of(TRIM_CHARS);
    size_t end = cell.find_last_not_of(TRIM_CHARS);
    std::string value;
    if (begin != std::string_view::npos) {
        for (char c : cell.substr(begin, end - begin + 1)) {
            if (c != '\\') value.push_back(c);
        }
    }
    int32_t number = 0;
    if (ContentRules::ParseInt32(value, number)) return number;
    // Without this filter strtof would also take words such as nan or inf, hex numbers and leading
    // blanks.
    const bool plain = !value.empty() && value.find_first_not_of("0123456789+-.eE") == std::string::npos;
    if (plain) {
        char* stop = nullptr;
        float f = std::strtof(value.c_str(), &stop);
        // A number must use up the whole cell: 1.5 becomes a float, 1-2 stays a string.
        if (stop == value.c_str() + value.size()) return f;
    }
    return value;
}

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text) {
    std::vector<Row> rows;
    std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 2) return rows;
    std::vector<std::string> header = SplitCells(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        std::vector<std::string> cells = SplitCells(lines[i]);
        // Tests the raw cell, so blank lines are dropped but a first cell holding just a pair of
        // quotes keeps its row.
        if (cells.empty() || cells[0].empty()) continue;
        Row row;
        // A short line leaves its last columns out of the map, so look a key up before using it;
        // cells beyond the header are dropped.
        for (size_t j = 0; j < header.size() && j < cells.size(); ++j) row[header[j]] = ParseCell(cells[j]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CSVReader::Row> CSVReader::Read(const std::string& file) {
    if (!engine::Files::IsSafeRelativePath(file)) {
        DebugUtil::LogError("Resource path refused: " + file);
        return {};
    }
    std::optional<std::string> text = engine::Files::ReadAllText(engine::Resources::Root() + "/" + file + ".csv");
    if (!text) return {};
    return Parse(*text);
}
