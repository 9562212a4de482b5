/*
 * Checks that InternedText keeps equal texts as one shared copy, and that as a record field it
 * reads and writes JSON as a plain string.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/json/Fields.h"
#include "engine/json/InternedText.h"

namespace json = engine::json;
using engine::InternedText;

namespace {

struct Look {
    InternedText material = "base";
    FIELDS(material)
};

TEST(InternedText, EqualTextsShareOneKeptCopy) {
    const std::string made = std::string("Effects/") + "HitSpark_Long_Name";
    // Built at run time, so its characters lie apart from the literal's below; equal addresses
    // from str() then show one shared copy, not merely equal text.
    const InternedText a = made;
    const InternedText b = "Effects/HitSpark_Long_Name";
    EXPECT_EQ(&a.str(), &b.str());
    EXPECT_EQ(a, b);
    EXPECT_EQ(a, made);
    EXPECT_FALSE(a == "Effects/HitSpark");
    const InternedText copy = a;
    EXPECT_EQ(&copy.str(), &a.str());
    EXPECT_TRUE(InternedText().empty());
    std::ostringstream out;
    out << a;
    EXPECT_EQ(out.str(), made);
}

TEST(InternedText, ReadsAndWritesAsPlainText) {
    struct Case {
        const char* text;
        const char* material;
        bool ok;
    };
    const Case cases[] = {
        {R"({"material":"glow"})", "glow", true},
        {R"({"material":null})", "base", true},  // a null keeps the default
        {R"({})", "base", true},
        {R"({"material":3})", "", false},
    };
    for (const Case& c : cases) {
        Look look;
        const bool ok = json::Read(c.text, look).ok;
        EXPECT_EQ(ok, c.ok) << c.text;
        // After a refused read the material is not looked at, so the empty one in that case is a
        // filler.
        if (ok) {
            EXPECT_EQ(look.material, c.material) << c.text;
        }
    }
    Look look;
    look.material = std::string("rim");
    EXPECT_EQ(json::Write(look), R"({"material":"rim"})");
}

}  // namespace
