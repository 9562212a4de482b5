#pragma once
// Our JSON writer: the stored files depend on its exact forms. Compact has no spaces
// or line breaks; indented puts every member and element on its own line, 4 spaces a
// level, "key": value, and empty containers as [] and {}.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine::json {

enum class Style { Compact, Indented };
enum class LineEnd { Lf, CrLf };

class Writer {
public:
    explicit Writer(Style style = Style::Compact, LineEnd lineEnd = LineEnd::Lf);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // Inside an object, before each member's value.
    void Key(std::string_view key);

    void Null();
    void Bool(bool value);
    void Int(int64_t value);
    void UInt(uint64_t value);
    // The shortest text that reads back to the same float; not-a-number and the
    // infinities have no JSON form and are written as 0.
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);

    std::string_view Text() const { return {out.data(), used}; }
    std::string Take();

private:
    void BeforeValue();
    void NewLine();
    void Open(char bracket);
    void Close(char bracket);
    void AppendString(std::string_view value);
    // Room for `bytes` more characters at the end; the caller advances `used`.
    char* Room(size_t bytes) {
        if (used + bytes > out.size()) Grow(bytes);
        return out.data() + used;
    }
    void Grow(size_t bytes);
    void Append(std::string_view text) {
        char* at = Room(text.size());
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        used += text.size();
    }
    void Append(char c) {
        *Room(1) = c;
        ++used;
    }

    // The buffer is sized ahead; only the first `used` characters are written.
    std::string out;
    size_t used = 0;
    Style style;
    std::string_view lineEnd;
    // Per open container: 1 once it has an element.
    std::string hasElement;
    bool afterKey = false;
};

// Every line feed of a text as carriage return plus line feed.
std::string ToCrLf(std::string_view text);

}  // namespace engine::json
