#pragma once
// Our JSON writer: the stored files depend on its exact forms. Compact has no spaces
// or line breaks; indented puts every member and element on its own line, 4 spaces a
// level, "key": value, and empty containers as [] and {}.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

    const std::string& Text() const { return out; }
    std::string Take() { return std::move(out); }
    void Reserve(size_t bytes) { out.reserve(bytes); }

private:
    void BeforeValue();
    void NewLine();
    void Open(char bracket);
    void Close(char bracket);
    void AppendString(std::string_view value);

    std::string out;
    Style style;
    std::string_view lineEnd;
    // Per open container: whether it has an element yet.
    std::vector<bool> hasElement;
    bool afterKey = false;
};

// Every line feed of a text as carriage return plus line feed.
std::string ToCrLf(std::string_view text);

}  // namespace engine::json
