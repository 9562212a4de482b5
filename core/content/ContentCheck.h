#pragma once
// Cross-table check of a loaded data set: every id one table names in another
// has its row, and every text id shown has a text in all three languages. Used by
// the data test and by the table-check tool.
#include <string>
#include <vector>

#include "core/content/ContentsManager.h"

struct ContentSummary {
    std::string name;
    std::string path;
    bool loaded = false;
    int rows = 0;
};

struct ContentCheckReport {
    std::vector<ContentSummary> tables;
    std::vector<std::string> problems;
    bool Ok() const { return problems.empty(); }
};

// `manager` has run Start; `loader` reads the other languages' text and dialog
// tables (the manager holds only the chosen one).
ContentCheckReport CheckContents(const ContentsManager& manager, const ContentsManager::TextLoader& loader);
