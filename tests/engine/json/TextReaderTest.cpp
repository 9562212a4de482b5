#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/json/Fields.h"
#include "engine/json/TextReader.h"
#include "tests/engine/json/SameFields.h"

namespace json = engine::json;

namespace {

enum class Kind : int8_t { None = 0, Fire = 1 };

struct Part {
    int32_t id = 0;
    std::string name = "unnamed";
    FIELDS(id, name)
};

struct Row {
    int32_t id = 0;
    int8_t rank = 0;
    uint8_t level = 0;
    int64_t big = 0;
    bool on = false;
    float rate = 0;
    double exact = 0;
    Kind kind = Kind::None;
    std::string name = "none";
    std::vector<int32_t> ids{9};
    std::vector<std::string> lines;
    std::vector<bool> flags;
    std::vector<Part> parts;
    std::optional<int32_t> cap;
    FIELDS(id, rank, level, big, on, rate, exact, kind, name, ids, lines, flags, parts, cap)
};

struct Table {
    std::vector<Row> rows;
    FIELDS(rows)
};

// Whatever the one pass accepts, it must fill exactly as the full parser does; what
// it leaves, the full parser reads (or reports) on its own.
TEST(TextReaderTest, OnePassFillsWhatTheFullParserFillsOrLeavesTheText) {
    struct Case {
        std::string text;
        bool onePass;
    };
    auto rows = [](const std::string& row) { return "{\"rows\":[" + row + "]}"; };
    const Case cases[] = {
        // Taken in one pass.
        {rows(R"({"id":1,"rank":-128,"level":255,"big":-999999999999999999,"on":true,"rate":0.1,"exact":1e-7,"kind":1,"name":"Slime","ids":[1,-2,3],"lines":["a",""],"flags":[true,false],"parts":[{"id":2,"name":"x"}],"cap":4})"), true},
        {rows(R"({"id":1,"name":"Slime","parts":[{"id":2}]})"), true},  // left-out fields keep defaults
        {rows(R"({})"), true},
        {rows(" {\r\n\t\"id\" : 7 , \"ids\" : [ ] , \"lines\" : [ \"\" ] } "), true},
        {rows(R"({"name":"\\nAttack \"up\" \/ \b\f\n\r\t"})"), true},
        {rows("{\"name\":\"caf\xc3\xa9 \xe6\x97\xa5\"}"), true},
        {rows(R"({"big":123456789012345678,"rate":3,"exact":-0.0})"), true},
        {rows(R"({"rate":1.5E+3,"exact":2.5e-3})"), true},
        // Left to the full parser, which reads them.
        {rows(R"({"name":"\u0041\u00e9"})"), false},
        {rows(R"({"name":null,"ids":null,"parts":null,"cap":null})"), false},
        {rows(R"({"name":"b","id":1})"), false},                 // out of field order
        {rows(R"({"id":1,"id":2})"), false},                     // repeated: the last wins
        {rows(R"({"id":1,"unknown":[1,{"a":2}],"rank":3})"), false},
        {rows(R"({"big":1234567890123456789})"), false},         // 19 digits
        {rows(R"({"big":-0})"), false},
        {rows(R"({"rate":3.4e39})"), false},                     // does not fit a float: an error
        // Left to the full parser, which reports them.
        {rows(R"({"rank":300})"), false},
        {rows(R"({"level":-1})"), false},
        {rows(R"({"id":1.5})"), false},
        {rows(R"({"id":"1"})"), false},
        {rows(R"({"name":5})"), false},
        {rows(R"({"on":1})"), false},
        {rows(R"({"ids":{}})"), false},
        {rows(R"({"parts":[1]})"), false},
        {rows(R"({"id":01})"), false},
        {rows(R"({"id":1,})"), false},
        {rows(R"({"id":+1})"), false},
        {rows(R"({"exact":1.})"), false},
        {rows(R"({"exact":.5})"), false},
        {rows(R"({"exact":1e})"), false},
        {rows(R"({"on":tru})"), false},
        {rows(R"({"on":truex})"), false},
        {rows(R"({"id":1 "rank":2})"), false},
        {rows("{\"name\":\"tab\there\"}"), false},               // a raw control character
        {rows("{\"name\":\"\xff\xfe\"}"), false},                // not UTF-8
        {rows("{\"name\":\"\xc0\xaf\"}"), false},                // an overlong form
        {rows(R"({"name":"open)"), false},
        {rows(R"({"name":"bad \x escape"})"), false},
        {rows(R"({"id":1})") + " {}", false},                   // text after the object
        {R"({"rows":[{"id":1)", false},                          // cut off after a member
        {R"({"rows":[{"id":1})", false},                         // cut off after a row
    };
    for (const Case& c : cases) {
        const std::string& text = c.text;
        Table full, plain;
        json::ReadResult result = json::Read(text, full);
        const bool taken = json::ReadPlainText(text, plain);
        EXPECT_EQ(taken, c.onePass) << text << " (full parser: " << result.error << ")";
        if (!taken) continue;
        ASSERT_TRUE(result.ok) << text;
        EXPECT_EQ(samefields::FirstDifference(plain, full), "") << text;
    }
}

// Numbers are converted as the full parser converts them, to the last bit.
TEST(TextReaderTest, NumbersConvertAsTheFullParserConvertsThem) {
    std::mt19937_64 random(76);
    std::uniform_int_distribution<int> digit(0, 9), length(1, 20), exponent(-330, 330);
    for (int i = 0; i < 4000; ++i) {
        std::string number;
        if (i % 2 == 0) {
            // Any double, as written for a file.
            double value;
            uint64_t bits = random();
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value)) continue;
            number = json::Write(value);
        } else {
            // Hand-typed digits, often past double precision.
            number = (random() % 2 ? "-" : "") + std::to_string(1 + digit(random)) + ".";
            for (int n = length(random); n > 0; --n) number += static_cast<char>('0' + digit(random));
            if (random() % 2) number += "e" + std::to_string(exponent(random));
        }
        const std::string text = R"({"rows":[{"exact":)" + number + R"(,"rate":)" +
                                 (i % 3 == 0 ? number : std::string("0.5")) + "}]}";
        Table full, plain;
        const bool read = json::Read(text, full).ok;
        if (!json::ReadPlainText(text, plain)) continue;
        ASSERT_TRUE(read) << text;
        ASSERT_EQ(samefields::FirstDifference(plain, full), "") << text;
    }
}

// Whole tables: many rows, some of the shape the tools write, one that is not.
TEST(TextReaderTest, ALateRowItCannotTakeLeavesTheWholeText) {
    std::string text = "{\"rows\":[";
    for (int i = 0; i < 200; ++i) text += "{\"id\":" + std::to_string(i) + ",\"name\":\"r" + std::to_string(i) + "\"},";
    text += R"({"id":200,"name":"\u0041"}]})";
    Table plain, full;
    EXPECT_FALSE(json::ReadPlainText(text, plain));
    ASSERT_TRUE(json::Read(text, full));
    ASSERT_EQ(full.rows.size(), 201u);
    EXPECT_EQ(full.rows[200].name, "A");
}

}  // namespace
