/*
 * Interns texts in one mutex-guarded set, for constructors and the JSON codec alike, so equal
 * texts share one address and two fields compare by pointer alone.
 */
#include "engine/json/InternedText.h"

#include <mutex>
#include <unordered_set>

#include "engine/json/Writer.h"

namespace engine {
namespace {

// With is_transparent here and std::equal_to<> in the set, find takes a string_view without
// building a std::string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct Texts {
    std::mutex lock;
    // Nodes never move: the kept texts stay where the fields point.
    std::unordered_set<std::string, TextHash, std::equal_to<>> kept;
};

Texts& AllTexts() {
    static Texts* texts = new Texts();  // never destroyed: fields of static objects may outlive it
    return *texts;
}

}  // namespace

const std::string* InternedText::Empty() {
    // Looked up once; later default-made fields reuse the pointer without taking the mutex.
    static const std::string* empty = Intern({});
    return empty;
}

const std::string* InternedText::Intern(std::string_view text) {
    Texts& texts = AllTexts();
    std::lock_guard<std::mutex> guard(texts.lock);
    auto it = texts.kept.find(text);
    // Only a text not yet kept is copied into the set.
    if (it == texts.kept.end()) it = texts.kept.emplace(text).first;
    return &*it;
}

namespace json {

bool Codec<InternedText>::Read(Value value, InternedText& out, Error& error) {
    if (value.IsNull()) return true;
    if (!value.IsString()) return error.WrongType("string", value);
    out = InternedText(value.AsString());
    return true;
}

void Codec<InternedText>::Write(Writer& writer, const InternedText& value) { writer.String(value.str()); }

}  // namespace json
}  // namespace engine
