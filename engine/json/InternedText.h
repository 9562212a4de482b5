#pragma once
// A text field that copies share: every distinct text is kept once for the run, so
// copying a component (a pooled effect, a freshly copied skill actor) copies a pointer
// and allocates nothing. For names from content (materials), a bounded set.
#include <ostream>
#include <string>
#include <string_view>

#include "engine/json/Fields.h"

namespace engine {

class InternedText {
public:
    InternedText() = default;
    InternedText(std::string_view text) : text(Intern(text)) {}  // NOLINT: a text in place of a string
    InternedText(const std::string& text) : InternedText(std::string_view(text)) {}  // NOLINT
    InternedText(const char* text) : InternedText(std::string_view(text)) {}  // NOLINT

    const std::string& str() const { return *text; }
    operator const std::string&() const { return *text; }  // NOLINT
    bool empty() const { return text->empty(); }

    friend bool operator==(const InternedText& a, const InternedText& b) { return a.text == b.text; }
    friend bool operator==(const InternedText& a, std::string_view b) { return *a.text == b; }
    friend bool operator==(const InternedText& a, const char* b) { return *a.text == b; }
    friend bool operator==(const InternedText& a, const std::string& b) { return *a.text == b; }
    friend std::ostream& operator<<(std::ostream& out, const InternedText& t) { return out << *t.text; }

private:
    static const std::string* Intern(std::string_view text);
    static const std::string* Empty();
    const std::string* text = Empty();
};

namespace json {

template <>
struct Codec<InternedText> {
    // A null keeps the default, as for a plain text.
    static bool Read(Value value, InternedText& out, Error& error);
    static void Write(Writer& writer, const InternedText& value);
};

}  // namespace json
}  // namespace engine
