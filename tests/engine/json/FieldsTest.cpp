/*
 * Writes records with json::Write, reads them back with json::Read, and pins the exact text, error
 * messages and defaults that their FIELDS lists give. Every, as filled by Filled, is the broad
 * sample: it is compared after a round trip through its defaulted operator==, and TopMembers cuts
 * its text into members so that they can be joined again in other orders. Small structs local to a
 * test isolate one rule each, such as absent members or range errors. The later tests turn to the
 * generic Document view, the Writer and the form encoding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/json/Document.h"
#include "engine/json/Fields.h"
#include "engine/json/Form.h"

namespace json = engine::json;

namespace {

// Written as its number, not its name: CompactFormIsExact expects "kind":0 for None.
enum class Kind : int8_t { None = 0, Fire = 1, Dark = 5 };

struct Sub {
    int32_t a = 0;
    std::string s;
    bool operator==(const Sub&) const = default;
    FIELDS(a, s)
};

// A new member also has to go into FIELDS, the literal in CompactFormIsExact and the count of 20
// in MembersReadInAnyOrder. If it were left out of FIELDS, it would come back as its default, and
// the round trip fails only when Filled gives it some other value.
struct Every {
    bool flag = false;
    int8_t i8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    uint32_t u32 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string text;
    Kind kind = Kind::None;
    std::vector<int64_t> ids;
    std::vector<std::string> names;
    std::vector<std::vector<int32_t>> grid;
    // std::vector<bool> packs its elements and cannot hand out a bool&, so code that fills
    // elements by reference needs a separate path for it.
    std::vector<bool> flags;
    Sub sub;
    std::vector<Sub> list;
    std::optional<int32_t> maybe;
    bool operator==(const Every&) const = default;
    FIELDS(flag, i8, i16, i32, i64, u8, u16, u32, u64, f, d, text, kind, ids, names, grid, flags, sub, list,
           maybe)
};

// Every value here differs from its default, so a member lost in writing or reading shows up in
// the comparison. Most of the integers sit at an end of their range, where a wrong width or sign
// would change them.
Every Filled() {
    Every e;
    e.flag = true;
    e.i8 = -128;
    e.i16 = 32767;
    // 2147483648 does not fit a 32-bit int, so the minimum is built from two values that do.
    e.i32 = -2147483647 - 1;
    // 2^62 + 1 needs 63 bits while a double keeps 53, so a detour through double would lose the
    // final 1.
    e.i64 = (int64_t{1} << 62) + 1;
    e.u8 = 255;
    e.u16 = 65535;
    e.u32 = 4294967295u;
    e.u64 = 18446744073709551615ull;
    e.f = 0.1f;
    e.d = 1.0 / 3.0;
    // Mixes characters with a short escape, a control character that has none, and one three-byte
    // UTF-8 character.
    e.text = "quote \" back \\ line\n tab\t \x01 \xea\xb0\x80";
    e.kind = Kind::Dark;
    // The shift binds tighter than the |, so the last id is 2^53 + 1, the first positive integer a
    // double cannot hold.
    e.ids = {1, -2, int64_t{1} << 53 | 1};
    e.names = {"", "x"};
    e.grid = {{1, 2}, {}, {3}};
    e.flags = {true, false, true};
    e.sub = {7, "seven"};
    e.list = {{1, "a"}, {2, ""}};
    e.maybe = 4;
    return e;
}

TEST(FieldsTest, EveryKindRoundTripsCompactAndIndented) {
    const Every original = Filled();
    for (json::Style style : {json::Style::Compact, json::Style::Indented}) {
        std::string text = json::Write(original, style);
        // Starts from defaults, so whatever matches the original must have come from the text.
        Every back;
        json::ReadResult result = json::Read(text, back);
        ASSERT_TRUE(result) << result.error << "\n" << text;
        EXPECT_EQ(back, original) << text;
    }
}

TEST(FieldsTest, CompactFormIsExact) {
    Every e;
    // Members at their defaults are written too, in the order of FIELDS. A zero float has no
    // decimal point, and an empty optional becomes null.
    EXPECT_EQ(json::Write(e),
              R"({"flag":false,"i8":0,"i16":0,"i32":0,"i64":0,"u8":0,"u16":0,"u32":0,"u64":0,"f":0,"d":0,)"
              R"("text":"","kind":0,"ids":[],"names":[],"grid":[],"flags":[],"sub":{"a":0,"s":""},"list":[],)"
              R"("maybe":null})");
}

TEST(FieldsTest, IndentedFormUsesFourSpacesAndOptionalCrLf) {
    struct Small {
        int32_t id = 3;
        std::vector<int32_t> v{1, 2};
        // An empty array stays on one line as [], even in the indented style.
        std::vector<int32_t> empty;
        Sub sub;
        FIELDS(id, v, empty, sub)
    };
    const char* expected =
        "{\n"
        "    \"id\": 3,\n"
        "    \"v\": [\n"
        "        1,\n"
        "        2\n"
        "    ],\n"
        "    \"empty\": [],\n"
        "    \"sub\": {\n"
        "        \"a\": 0,\n"
        "        \"s\": \"\"\n"
        "    }\n"
        "}";
    EXPECT_EQ(json::Write(Small{}, json::Style::Indented), expected);
    std::string crlf = json::Write(Small{}, json::Style::Indented, json::LineEnd::CrLf);
    EXPECT_EQ(crlf, json::ToCrLf(expected));
    // The expected text starts with '{', so a newline is never at index 0 and i - 1 stays in
    // range.
    for (size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\n') {
            EXPECT_EQ(crlf[i - 1], '\r');
        }
    }
}

TEST(FieldsTest, FloatsAreShortestAndReadBackExactly) {
    struct F {
        float f = 0;
        FIELDS(f)
    };
    // Widened to double, 0.1f is 0.10000000149..., so getting 0.1 means the digits were chosen for
    // float precision.
    EXPECT_EQ(json::Write(F{0.1f}), R"({"f":0.1})");
    EXPECT_EQ(json::Write(F{1.5f}), R"({"f":1.5})");
    EXPECT_EQ(json::Write(F{100.0f}), R"({"f":100})");
    // -0.0f == 0.0f holds, so only the sign bit can tell whether the minus survived.
    F negativeZero;
    ASSERT_TRUE(json::Read(json::Write(F{-0.0f}), negativeZero));
    EXPECT_TRUE(std::signbit(negativeZero.f));
    std::mt19937 random(12345);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns, unlike values drawn from a range, also reach subnormals and extreme
        // exponents. The fixed seed keeps a failure repeatable, and NaN and infinities are skipped
        // because JSON has no number for them.
        uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        F back;
        ASSERT_TRUE(json::Read(json::Write(F{value}), back));
        ASSERT_EQ(std::memcmp(&back.f, &value, sizeof value), 0) << json::Write(F{value});
    }
}

TEST(FieldsTest, AbsentMembersKeepDefaultsAndUnknownAreIgnored) {
    struct Answer {
        int32_t err = -1;
        int64_t gold = 5;
        std::string nick = "none";
        FIELDS(err, gold, nick)
    };
    Answer a;
    ASSERT_TRUE(json::Read(R"({"zzz":[1,{"q":2}],"nick":"bob","err":0})", a));
    EXPECT_EQ(a.err, 0);
    EXPECT_EQ(a.gold, 5);
    EXPECT_EQ(a.nick, "bob");
    // The record still holds "bob" from the read before. A null gives the member its default,
    // "none"; it is neither an error nor a reason to keep the old value.
    ASSERT_TRUE(json::Read(R"({"nick":null})", a));
    EXPECT_EQ(a.nick, "none");
}

// The top-level members of a compact object, each as written ("key":value).
std::vector<std::string> TopMembers(const std::string& object) {
    std::vector<std::string> members;
    std::string current;
    int depth = 0;
    bool inString = false;
    // Skips the outer braces. Writing i + 1 < size() instead of i < size() - 1 avoids unsigned
    // wrap-around on an empty string.
    for (size_t i = 1; i + 1 < object.size(); ++i) {
        char c = object[i];
        if (inString) {
            if (c == '\\') {
                current += c;
                // Taking both characters in one step keeps an escaped quote, as in Filled's text,
                // from ending the string early.
                c = object[++i];  // the escaped character is kept as it is
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 0) {
            // Only a comma outside strings and at depth 0 separates members: {"ids":[1,2],"n":3}
            // gives "ids":[1,2] and "n":3, without the comma between them.
            members.push_back(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // No comma follows the last member, so it is added here; for {} this yields one empty string.
    members.push_back(current);
    return members;
}

TEST(FieldsTest, MembersReadInAnyOrder) {
    const Every filled = Filled();
    std::vector<std::string> members = TopMembers(json::Write(filled));
    ASSERT_EQ(members.size(), 20u);
    std::mt19937 random(5);
    for (int order = 0; order < 6; ++order) {
        std::vector<std::string> arranged = members;
        if (order == 0) std::reverse(arranged.begin(), arranged.end());
        else std::shuffle(arranged.begin(), arranged.end(), random);
        // Unknown members anywhere, and a repeat: the last one wins.
        arranged.insert(arranged.begin() + order, R"("unknownMember":{"i32":5})");
        // Put in front after the shuffle, so the real i32 member is certain to come later and
        // override 99.
        arranged.insert(arranged.begin(), R"("i32":99)");
        std::string text = "{";
        for (size_t i = 0; i < arranged.size(); ++i) text += (i ? "," : "") + arranged[i];
        text += "}";
        Every read;
        json::ReadResult r = json::Read(text, read);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(read, filled) << text;
        // The same text with room past its end for the parser is read in place.
        std::string roomy;
        // Reserving comes before the assignment, which copies into the buffer already there; the
        // other way round would copy first and then move to a larger buffer.
        roomy.reserve(text.size() + 256);
        roomy = text;
        Every again;
        ASSERT_TRUE(json::Read(roomy, again));
        EXPECT_EQ(again, filled);
    }
}

TEST(FieldsTest, BadInputsGiveErrorsAndAFreshObject) {
    struct Row {
        int8_t rank = 0;
        uint32_t id = 0;
        FIELDS(rank, id)
    };
    struct Table {
        std::vector<Row> rows;
        std::string name;
        FIELDS(rows, name)
    };
    // Arrays nested 5000 deep and never closed have to end in an ordinary parse error.
    std::string deep(5000, '[');
    struct Case {
        std::string text;
        std::string error;
    };
    // Errors in a value begin with its path, counting elements from 0: rows[3].rank is the fourth
    // row, whose 300 is above int8's 127. Errors in the text itself carry no path, and a number
    // too long for 64 bits counts among them.
    const Case cases[] = {
        {R"({"rows":[{"rank":1},{"rank":2},{"rank":3},{"rank":300}]})", "rows[3].rank: 300 does not fit int8"},
        {R"({"rows":[{"id":-1}]})", "rows[0].id: -1 does not fit uint32"},
        {R"({"rows":[{"id":1.5}]})", "rows[0].id: expected integer, found number"},
        {R"({"rows":{}})", "rows: expected array, found object"},
        {R"({"name":5})", "name: expected string, found integer"},
        {R"({"rows":[{"rank":1}],"na)", "malformed JSON"},
        {"", "malformed JSON: empty text"},
        {"[1,2]", "text is not one JSON object"},
        {"{} {}", "malformed JSON"},
        {"{\"name\":\"\xff\xfe\"}", "malformed JSON"},
        {"{\"rows\":" + deep, "malformed JSON"},
        {R"({"rows":[{"rank":99999999999999999999999}]})", "malformed JSON"},
    };
    for (const Case& c : cases) {
        Table t;
        // Old contents are put in first, so the checks below can tell a reset object from an
        // untouched one.
        t.name = "old";
        t.rows.push_back({});
        json::ReadResult result = json::Read(c.text, t);
        EXPECT_FALSE(result) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test, and a
        // message may go on with further detail.
        EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << c.text.substr(0, 60) << " -> " << result.error;
        // Holds even for the first case, where three good rows come before the bad one: a failed
        // read leaves no partial result.
        EXPECT_TRUE(t.rows.empty());
        EXPECT_EQ(t.name, "");
    }
}

struct AnswerBase {
    int32_t err = -1;
    bool IsValid() const { return err == 0; }
};

class GoldAnswer : public AnswerBase {
public:
    int64_t Gold() const { return gold; }

private:
    int64_t gold = -1;
    // AnswerBase has no list of its own, so its err is named here beside the class's own field.
    FIELDS(err, gold)
};

TEST(FieldsTest, DerivedRecordListsItsBaseFieldsAndMayKeepThemPrivate) {
    GoldAnswer answer;
    ASSERT_TRUE(json::Read(R"({"gold":5,"err":0})", answer));
    EXPECT_TRUE(answer.IsValid());
    EXPECT_EQ(answer.Gold(), 5);
    // The text read had gold first; the written order comes from FIELDS.
    EXPECT_EQ(json::Write(answer), R"({"err":0,"gold":5})");
}

TEST(FieldsTest, DocumentGivesAGenericViewAndSubRecordReads) {
    json::Document doc;
    ASSERT_TRUE(doc.Parse(R"({"list":[{"a":1,"s":"x"},{"a":2}],"n":-3,"big":18446744073709551615,"t":true})"));
    json::Value root = doc.Root();
    ASSERT_TRUE(root.IsObject());
    EXPECT_EQ(root.Size(), 4u);
    EXPECT_EQ(root.Find("n").AsInt64(), -3);
    // 2^64 - 1 is above the int64 range, so it has to be read as unsigned.
    EXPECT_EQ(root.Find("big").AsUInt64(), 18446744073709551615ull);
    EXPECT_TRUE(root.Find("t").AsBool());
    // A missing key gives an invalid Value that can still be queried, so lookups need no check
    // beforehand.
    EXPECT_FALSE(root.Find("missing").IsValid());
    EXPECT_FALSE(root.Find("missing").IsObject());
    std::vector<Sub> subs;
    for (json::Value element : root.Find("list").Elements()) {
        // A new Sub for each element: the second one has no "s" and must end with "", not with the
        // "x" before it.
        Sub s;
        ASSERT_TRUE(json::ReadFrom(element, s));
        subs.push_back(s);
    }
    EXPECT_EQ(subs, (std::vector<Sub>{{1, "x"}, {2, ""}}));
    std::vector<std::string> keys;
    for (json::Value::Member m : root.Members()) keys.emplace_back(m.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"list", "n", "big", "t"}));
}

TEST(FieldsTest, WriterComposesRecordsWithOtherText) {
    std::vector<Sub> list{{1, "a;b"}, {2, ""}};
    std::string stored;
    for (const Sub& s : list) stored += ";" + json::Write(s, json::Style::Indented);
    EXPECT_EQ(stored, ";{\n    \"a\": 1,\n    \"s\": \"a;b\"\n};{\n    \"a\": 2,\n    \"s\": \"\"\n}");
    json::Writer writer;
    writer.BeginArray();
    // The record goes into the array already open, and the writer itself puts the comma before the
    // 5.
    json::WriteTo(writer, list[1]);
    writer.Int(5);
    writer.EndArray();
    EXPECT_EQ(writer.Text(), R"([{"a":2,"s":""},5])");
}

TEST(FieldsTest, FormPairsFollowFieldOrder) {
    struct Packet {
        int32_t id = 7;
        std::string nick = "a b&c";
        bool on = true;
        std::vector<int32_t> ids{1, 2};
        std::vector<Sub> subs{{3, "x"}};
        FIELDS(id, nick, on, ids, subs)
    };
    // A list repeats its key with an encoded [] for each element. A record in a list gives one
    // pair per field under that same key, so {3, "x"} becomes subs[]=3 and subs[]=x. Spaces turn
    // into +, and a bool is written True.
    EXPECT_EQ(json::ToForm(Packet{}), "id=7&nick=a+b%26c&on=True&ids%5B%5D=1&ids%5B%5D=2&subs%5B%5D=3&subs%5B%5D=x");
    struct Empty {
        FIELDS()
    };
    EXPECT_EQ(json::Write(Empty{}), "{}");
    EXPECT_EQ(json::ToForm(Empty{}), "");
}

}  // namespace
