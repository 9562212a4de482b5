#pragma once
// A parsed JSON document (the parser lives in the .cpp). Parsing validates the whole
// text: syntax, UTF-8, number ranges and a nesting limit.
#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Value.h"

namespace engine::json {

class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // False with Error() set when the text is not one well-formed JSON value;
    // values of an earlier parse are invalid afterwards.
    bool Parse(std::string_view text);
    // The same; a string with room for the parser's padding past its end (files
    // read by Files::ReadAllText have it) is parsed where it lies, without a copy.
    bool Parse(const std::string& text);
    bool Parse(const char* text) { return Parse(std::string_view(text)); }
    const std::string& Error() const { return error; }
    // The root value; invalid before a successful parse.
    Value Root() const;

private:
    bool ParseBytes(std::string_view text, bool padded);
    struct Parser;
    std::unique_ptr<Parser> parser;
    Tape tape;
    bool parsed = false;
    std::string error;
};

}  // namespace engine::json
