// ContentsManager::Start over the shipped tables and over a set scaled to about
// 5 MB, beside simdjson's raw parse of the same bytes: held in memory, and read
// from the same files (the floor a start-up that reads files cannot go under).
// Start reads the files from a resource folder as the client does (the scaled set
// is written to a temporary one), and fails unless every one of the 23 slots is
// filled, so a table that fails to load cannot make it look faster. Goal: under
// twice the raw parse, as StartOverParse's x_parse reports it.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/content/CompanionContents.h"
#include "core/content/ContentsManager.h"
#include "core/content/GardenContents.h"
#include "core/content/ItemContents.h"
#include "core/content/JsonHelper.h"
#include "core/content/LocalizationContents.h"
#include "core/content/MonsterContents.h"
#include "core/content/PostContents.h"
#include "core/content/ZoneContents.h"
#include "engine/log/Log.h"
#include "engine/scene/Resources.h"

namespace {

using Files = std::map<std::string, std::string>;

const char* kPaths[] = {
    "tables/zone_table", "tables/zone_pack_table", "tables/monster_table", "tables/mon_pack_table",
    "tables/item_table", "tables/shop_table", "tables/post_table", "tables/companion_table",
    "tables/skill_table", "tables/equip_table", "tables/craft_table", "tables/struct_cost_table",
    "tables/garden_table", "tables/gift_table", "tables/dialog_table_en", "tables/talk_table",
    "tables/package_table", "tables/supporter_table", "tables/game_data_table", "tables/text_table_en",
    "tables/cal_data", "tables/system_user_table", "tables/system_mento_table"};

Files ReadShipped() {
    const char* root = std::getenv("FARM_SOURCE_DIR");
    std::string dir = std::string(root ? root : FARM_SOURCE_DIR_DEFAULT) + "/resources/";
    Files files;
    for (const char* path : kPaths) {
        std::ifstream in(dir + path + ".json", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[path] = text.str();
    }
    return files;
}

// Appends `copies` copies of every row with fresh ids, so the maps grow too (text
// ids run past a million: a smaller step would repeat them).
template <class T>
void Scale(Files& files, const std::string& path, int copies) {
    T table;
    if (!JsonHelper::ParseJson(files[path], path, table)) return;
    auto& rows = const_cast<std::remove_cvref_t<decltype(table.Rows())>&>(table.Rows());
    const auto original = rows;
    for (int k = 1; k <= copies; ++k) {
        for (auto row : original) {
            row.id += k * 10000000;
            rows.push_back(row);
        }
    }
    files[path] = engine::json::Write(table);
}

size_t Bytes(const Files& files) {
    size_t n = 0;
    for (const auto& [path, text] : files) n += text.size();
    return n;
}

Files ScaledSet(const Files& shipped, int copies) {
    Files files = shipped;
    Scale<ZoneContents>(files, "tables/zone_table", copies);
    Scale<ZonePackContents>(files, "tables/zone_pack_table", copies);
    Scale<MonsterContents>(files, "tables/monster_table", copies);
    Scale<ItemContents>(files, "tables/item_table", copies);
    Scale<ShopContents>(files, "tables/shop_table", copies);
    Scale<CompanionContents>(files, "tables/companion_table", copies);
    Scale<SkillContents>(files, "tables/skill_table", copies);
    Scale<GiftContents>(files, "tables/gift_table", copies);
    Scale<GardenContents>(files, "tables/garden_table", copies);
    Scale<LocalizationTextContents>(files, "tables/text_table_en", copies);
    return files;
}

// The fewest copies that bring the set to the target size.
Files ScaledSet(size_t targetBytes) {
    Files shipped = ReadShipped();
    int copies = static_cast<int>(targetBytes / Bytes(shipped));
    Files files = ScaledSet(shipped, copies);
    while (Bytes(files) < targetBytes) files = ScaledSet(shipped, ++copies);
    return files;
}

const Files& Set(bool scaled) {
    if (scaled) {
        static const Files big = ScaledSet(5 * 1024 * 1024);
        return big;
    }
    static const Files shipped = ReadShipped();
    return shipped;
}

// A resource folder holding the set: the source tree's for the shipped tables, a
// temporary one (written once) for the scaled set.
std::string FolderOf(bool scaled) {
    const char* root = std::getenv("FARM_SOURCE_DIR");
    std::string shipped = std::string(root ? root : FARM_SOURCE_DIR_DEFAULT) + "/resources";
    if (!scaled) return shipped;
    static const std::string folder = [] {
        std::filesystem::path dir = std::filesystem::temp_directory_path() / "farm_contents_bench";
        std::filesystem::create_directories(dir / "tables");
        for (const auto& [path, text] : Set(true)) std::ofstream(dir / (path + ".json"), std::ios::binary) << text;
        return dir.string();
    }();
    return folder;
}

// simdjson's parse of every file held in memory; false when one fails.
bool ParseAll(simdjson::dom::parser& parser, const Files& files) {
    for (const auto& [path, text] : files) {
        // The loader hands over a std::string per file, so this pays the padded copy too.
        simdjson::padded_string padded(text);
        auto doc = parser.parse(padded);
        if (doc.error()) return false;
        benchmark::DoNotOptimize(doc.value_unsafe());
    }
    return true;
}

// The same files read from the folder and parsed.
bool ReadAndParseAll(simdjson::dom::parser& parser, const Files& files, const std::string& folder) {
    for (const auto& [path, text] : files) {
        auto padded = simdjson::padded_string::load(folder + "/" + path + ".json");
        if (padded.error()) return false;
        auto doc = parser.parse(padded.value_unsafe());
        if (doc.error()) return false;
        benchmark::DoNotOptimize(doc.value_unsafe());
    }
    return true;
}

void Start(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    const bool scaled = state.range(0) != 0;
    const Files& files = Set(scaled);
    engine::Resources::SetRoot(FolderOf(scaled));
    for (auto _ : state) {
        auto manager = std::make_unique<ContentsManager>();
        if (!manager->Start()) state.SkipWithError("start-up failed");
        if (manager->FilledSlotCount() != static_cast<int>(ContentIndex::COUNT)) {
            state.SkipWithError("a table did not load");
        }
        // The registry lives for the whole process: its teardown is not start-up.
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(files)));
    state.counters["MB"] = static_cast<double>(Bytes(files)) / (1024.0 * 1024.0);
}

void RawParse(benchmark::State& state) {
    const Files& files = Set(state.range(0) != 0);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        if (!ParseAll(parser, files)) state.SkipWithError("parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(files)));
}

// The floor under Start: the same files read from the same folder and parsed.
void ReadAndRawParse(benchmark::State& state) {
    const bool scaled = state.range(0) != 0;
    const Files& files = Set(scaled);
    const std::string folder = FolderOf(scaled);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        if (!ReadAndParseAll(parser, files, folder)) state.SkipWithError("read or parse failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Bytes(files)));
}

// Start and both parses in turn in every iteration, so a load on the machine falls on
// all three alike: the counters are the medians of the per-iteration ratios (Start
// over the in-memory parse, the goal's measure, and over reading and parsing).
void StartOverParse(benchmark::State& state) {
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    const bool scaled = state.range(0) != 0;
    const Files& files = Set(scaled);
    const std::string folder = FolderOf(scaled);
    engine::Resources::SetRoot(folder);
    simdjson::dom::parser parser;
    using Clock = std::chrono::steady_clock;
    std::vector<double> overParse, overReadAndParse;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        auto manager = std::make_unique<ContentsManager>();
        if (!manager->Start() || manager->FilledSlotCount() != static_cast<int>(ContentIndex::COUNT)) {
            state.SkipWithError("a table did not load");
        }
        const auto t1 = Clock::now();
        state.PauseTiming();
        manager.reset();
        state.ResumeTiming();
        const auto t2 = Clock::now();
        if (!ParseAll(parser, files)) state.SkipWithError("parse failed");
        const auto t3 = Clock::now();
        if (!ReadAndParseAll(parser, files, folder)) state.SkipWithError("read or parse failed");
        const auto t4 = Clock::now();
        const double start = std::chrono::duration<double>(t1 - t0).count();
        overParse.push_back(start / std::chrono::duration<double>(t3 - t2).count());
        overReadAndParse.push_back(start / std::chrono::duration<double>(t4 - t3).count());
    }
    auto median = [](std::vector<double>& v) {
        if (v.empty()) return 0.0;
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["x_parse"] = median(overParse);
    state.counters["x_read_parse"] = median(overReadAndParse);
}

BENCHMARK(Start)->Arg(0)->Arg(1)->ArgName("scaled")->Unit(benchmark::kMillisecond);
BENCHMARK(RawParse)->Arg(0)->Arg(1)->ArgName("scaled")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndRawParse)->Arg(0)->Arg(1)->ArgName("scaled")->Unit(benchmark::kMillisecond);
BENCHMARK(StartOverParse)->Arg(0)->Arg(1)->ArgName("scaled")->Unit(benchmark::kMillisecond);

}  // namespace
