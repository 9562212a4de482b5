/*
 * Parses JSON text with simdjson and hands out Values that read the resulting tape. Both Parse
 * forms defined here go through ParseBytes, which points tape at the parser's own buffers, and
 * Root starts a Value there.
 */
#include "engine/json/Document.h"

#include <simdjson.h>

namespace engine::json {

struct Document::Parser {
    simdjson::dom::parser parser;
};

Document::Document() : parser(std::make_unique<Parser>()) {}
Document::~Document() = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;

bool Document::Parse(std::string_view text) { return ParseBytes(text, false); }

bool Document::Parse(const std::string& text) {
    // simdjson may read past the end of the text, so without enough spare capacity it is told to
    // make a padded copy.
    return ParseBytes(text, text.capacity() - text.size() >= simdjson::SIMDJSON_PADDING);
}

bool Document::ParseBytes(std::string_view text, bool padded) {
    // Cleared first, so after a failed parse Root gives an invalid Value, not the earlier
    // document.
    parsed = false;
    error.clear();
    if (text.empty()) {
        error = "empty text";
        return false;
    }
    auto result = parser->parser.parse(text.data(), text.size(), !padded);
    if (result.error() != simdjson::SUCCESS) {
        error = simdjson::error_message(result.error());
        return false;
    }
    const simdjson::dom::document& doc = parser->parser.doc;
    tape.words = doc.tape.get();
    tape.strings = doc.string_buf.get();
    parsed = true;
    return true;
}

Value Document::Root() const {
    // Word 0 is the tape's root marker; the document's value follows it.
    return parsed ? Value(&tape, 1) : Value();
}

}  // namespace engine::json
