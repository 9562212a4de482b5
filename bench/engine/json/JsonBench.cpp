/*
 * Times JSON reading and writing over 20,000 generated rows, beside simdjson's bare parse of the
 * same text. The rows are built once and serialised once. Reading takes that text, or one of two
 * variants with the members of each row reordered, while writing starts from the rows themselves.
 * The shared table and texts are built on first use, outside the timed loops, and do not change
 * afterwards, so the benchmarks can run alone or in any order. Fixed seeds give repeated runs of
 * one build the same data.
 */
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/json/Fields.h"

namespace json = engine::json;

namespace {

// Mixes integer widths, floating point, strings, a flag and an array, so the rates do not reflect
// a single kind of value.
struct Row {
    int32_t id = 0;
    std::string name;
    int32_t type = 0;
    int8_t rank = 0;
    int64_t exp = 0;
    float speed = 0;
    std::string icon;
    int32_t hp = 0;
    int32_t atk = 0;
    uint16_t cost = 0;
    bool named = false;
    std::vector<int32_t> skills;
    std::string desc;
    double ratio = 0;
    int32_t element = 0;
    FIELDS(id, name, type, rank, exp, speed, icon, hp, atk, cost, named, skills, desc, ratio, element)
};

struct Table {
    std::vector<Row> rows;
    FIELDS(rows)
};

const Table& SampleTable() {
    static Table table = [] {
        Table t;
        std::mt19937 random(7);
        for (int i = 0; i < 20000; ++i) {
            Row r;
            // Ids run from 100000 to 119999: unique, and six digits long in every row.
            r.id = 100000 + i;
            r.name = "unit_name_" + std::to_string(random() % 100000);
            r.type = static_cast<int32_t>(random() % 20);
            r.rank = static_cast<int8_t>(random() % 7);
            // Widened before the multiplication: the largest draw, 4294967295, becomes
            // 4294967295000, which does not fit in 32 bits.
            r.exp = static_cast<int64_t>(random()) * 1000;
            r.speed = static_cast<float>(random() % 1000) / 100.0f;
            r.icon = "icon_" + std::to_string(i % 300);
            r.hp = static_cast<int32_t>(random() % 50000);
            r.atk = static_cast<int32_t>(random() % 5000);
            r.cost = static_cast<uint16_t>(random() % 999);
            r.named = random() % 2;
            r.skills = {static_cast<int32_t>(random() % 900), static_cast<int32_t>(random() % 900)};
            r.desc = "A plain description of the unit number " + std::to_string(i) + " for the shop";
            // Division by 7 mostly gives values with no short decimal form, such as 10 / 7 =
            // 1.428571..., so the number code has long digit strings to handle.
            r.ratio = static_cast<double>(random() % 10000) / 7.0;
            r.element = static_cast<int32_t>(random() % 6);
            t.rows.push_back(std::move(r));
        }
        return t;
    }();
    return table;
}

const std::string& SampleText() {
    static std::string text = json::Write(SampleTable());
    return text;
}

// The same rows with each object's members in another order: reversed in every row
// (another writer's fixed order), or shuffled row by row (hand-edited files).
std::string Reordered(bool shuffle) {
    // The elements point into the parser's own document, so it must outlive the loop and parse
    // nothing else meanwhile.
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.parse(SampleText());
    std::mt19937 random(11);
    std::string out = "{\"rows\":[";
    bool firstRow = true;
    for (simdjson::dom::element row : root["rows"].get_array()) {
        std::vector<std::string> members;
        for (simdjson::dom::key_value_pair field : row.get_object()) {
            // The key arrives unescaped and is quoted as it stands, which holds as long as field
            // names need no escaping. The value goes back to JSON text through minify, arrays
            // included.
            members.push_back("\"" + std::string(field.key) + "\":" + simdjson::minify(field.value));
        }
        if (shuffle) {
            // One generator runs on through the rows, so the order varies from row to row instead
            // of repeating one permutation.
            std::shuffle(members.begin(), members.end(), random);
        } else {
            std::reverse(members.begin(), members.end());
        }
        out += firstRow ? "{" : ",{";
        firstRow = false;
        for (size_t i = 0; i < members.size(); ++i) out += (i ? "," : "") + members[i];
        out += "}";
    }
    return out + "]}";
}

// The first call builds both variants, whichever order is asked for. Any order other than 0 or 1
// gives the shuffled text.
const std::string& TextInOrder(int order) {
    static const std::string reversed = Reordered(false), shuffled = Reordered(true);
    return order == 0 ? SampleText() : order == 1 ? reversed : shuffled;
}

void RawParse(benchmark::State& state) {
    const std::string& text = TextInOrder(static_cast<int>(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        // The last argument lets simdjson copy the text into a padded buffer when it needs to, as
        // it may read a little past the end of the input.
        auto result = parser.parse(text.data(), text.size(), true);
        benchmark::DoNotOptimize(result.error());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.SetLabel(simdjson::get_active_implementation()->name() + " " + std::to_string(text.size()) + " bytes");
}

// Arg: 0 members in field order, 1 reversed, 2 shuffled in each row. The rate to
// set against RawParse: at least half of it in every order.
void ReadRecords(benchmark::State& state) {
    const std::string& text = TextInOrder(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Table table;
        json::ReadResult result = json::Read(text, table);
        if (!result) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(table.rows.data());
        // Freeing the records is not part of reading them.
        state.PauseTiming();
        table = Table{};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void WriteRecords(benchmark::State& state) {
    const Table& table = SampleTable();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::Write(table);
        // The total already covers the iterations, so it is reported below without multiplying by
        // their number.
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void WriteIndented(benchmark::State& state) {
    const Table& table = SampleTable();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = json::Write(table, json::Style::Indented);
        // Counts the added whitespace too, so a rate equal to WriteRecords' still means more time
        // per table.
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

BENCHMARK(RawParse)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRecords)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteIndented)->Unit(benchmark::kMillisecond);

}  // namespace
