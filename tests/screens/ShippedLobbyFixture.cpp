/*
 * Collects the ids of a shipped text table and checks that given ids have a row in the en, kr and
 * jp tables.
 */
#include "tests/screens/ShippedLobbyFixture.h"

#include "engine/json/Document.h"

namespace screentest {

std::set<int32_t> ShippedLobbyFixture::ShippedTextIds(std::string_view lang) {
    std::set<int32_t> ids;
    std::optional<std::string> text =
        engine::Files::ReadAllText(ShippedPath("tables/text_table_" + std::string(lang) + ".json"));
    engine::json::Document doc;
    // A table that cannot be read or parsed yields an empty set, so the language check fails for
    // each id asked.
    if (!text || !doc.Parse(*text)) return ids;
    for (engine::json::Value row : doc.Root().Find("textList").Elements()) {
        ids.insert(static_cast<int32_t>(row.Find("id").AsInt64()));
    }
    return ids;
}

void ShippedLobbyFixture::ExpectShippedInEveryLanguage(const std::vector<int32_t>& ids) {
    for (const char* lang : {"en", "kr", "jp"}) {
        const std::set<int32_t> shipped = ShippedTextIds(lang);
        for (int32_t id : ids) EXPECT_TRUE(shipped.count(id)) << lang << " " << id;
    }
}

}  // namespace screentest
