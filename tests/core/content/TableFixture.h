#pragma once
// Loads table sets for the tests: the shipped set, optionally overlaid by a small
// fixture folder whose files replace the shipped ones, minus removed paths.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/content/ContentsManager.h"
#include "core/content/JsonHelper.h"

namespace tablefixture {

std::string SourceDir();
std::string ShippedTables();           // resources/tables
std::string FixtureDir(const std::string& name);  // tests/core/content/fixtures/<name>

// The whole file; nullopt when it cannot be read.
std::optional<std::string> ReadFile(const std::string& file);

// Reads "tables/x" as <folder>/x.json from the overlay first, then the shipped set.
ContentsManager::TextLoader Loader(const std::string& overlay = {}, std::set<std::string> removed = {});

// A table parsed from inline JSON and loaded; null when the JSON does not read.
template <class T>
std::unique_ptr<T> Parse(std::string_view json) {
    auto table = std::make_unique<T>();
    if (!JsonHelper::ParseJson(json, "inline", *table)) return nullptr;
    table->Load();
    return table;
}

}  // namespace tablefixture
