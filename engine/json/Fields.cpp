/*
 * Holds the part of reading records from JSON that needs no field types: error texts, scalar
 * readers and a pool of parsers. A read takes a depth with AcquireParse, parses into that depth's
 * Document with ParseRoot, reads the fields from the root and gives the depth back with
 * ReleaseParse. The Values point into that Document, so the depth must stay taken until the last
 * field is read.
 */
#include "engine/json/Fields.h"

#include <cmath>
#include <memory>

#include "engine/json/Document.h"

namespace engine::json {
namespace {

// Integers are printed as such, since a double would round large ones such as 9007199254740993.
std::string DescribeNumber(Value value) {
    switch (value.GetType()) {
        case Type::Int64: return std::to_string(value.AsInt64());
        case Type::UInt64: return std::to_string(value.AsUInt64());
        default: {
            Writer writer;
            writer.Double(value.AsDouble());
            return writer.Take();
        }
    }
}

// One document per nesting level of Read, so that a codec may itself call Read.
struct ParsePool {
    std::vector<std::unique_ptr<Document>> documents;
    int depth = 0;
};

ParsePool& Pool() {
    // Per thread, so parses on different threads share no Document and need no lock.
    thread_local ParsePool pool;
    return pool;
}

}  // namespace

bool Error::Fail(std::string text) {
    message = std::move(text);
    // Callers add their steps after this, on the way out, so the path must start empty.
    path.clear();
    return false;
}

bool Error::WrongType(std::string_view expected, Value found) {
    return Fail("expected " + std::string(expected) + ", found " + std::string(TypeName(found.GetType())));
}

bool Error::DoesNotFit(Value found, std::string_view typeName) {
    return Fail(DescribeNumber(found) + " does not fit " + std::string(typeName));
}

void Error::AtMember(std::string_view name) { path.push_back("." + std::string(name)); }
void Error::AtIndex(size_t index) { path.push_back("[" + std::to_string(index) + "]"); }

std::string Error::Text() const {
    std::string where;
    // Steps were added innermost first, so they are joined backwards: ".id", "[2]", ".list" gives
    // ".list[2].id", and the leading dot is then cut.
    for (auto it = path.rbegin(); it != path.rend(); ++it) where += *it;
    if (!where.empty() && where.front() == '.') where.erase(0, 1);
    return where.empty() ? message : where + ": " + message;
}

namespace detail {

bool ReadFloat(Value value, float& out, Error& error) {
    if (!value.IsNumber()) return error.WrongType("number", value);
    double v = value.AsDouble();
    // Checked before the cast, which is undefined out of range: 1e39 is refused, while 1e-50
    // passes and becomes 0.
    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
        return error.DoesNotFit(value, "float");
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadDouble(Value value, double& out, Error& error) {
    if (!value.IsNumber()) return error.WrongType("number", value);
    out = value.AsDouble();
    return true;
}

bool ReadBool(Value value, bool& out, Error& error) {
    if (!value.IsBool()) return error.WrongType("bool", value);
    out = value.AsBool();
    return true;
}

bool ReadString(Value value, std::string& out, Error& error) {
    // A text without a value may come as null: it keeps its default.
    if (value.IsNull()) return true;
    if (!value.IsString()) return error.WrongType("string", value);
    out.assign(value.AsString());
    return true;
}

int AcquireParse() { return Pool().depth++; }

void ReleaseParse(int depth) { Pool().depth = depth; }

// A template so that a std::string reaches the Document::Parse overload that can work in place.
template <class Text>
bool ParseRootOf(const Text& text, Value& root, std::string& error, int depth) {
    ParsePool& pool = Pool();
    while (static_cast<int>(pool.documents.size()) <= depth) pool.documents.push_back(std::make_unique<Document>());
    // The pool holds pointers, so growing it for a nested read leaves the outer Documents, and the
    // Values into them, where they are.
    Document& document = *pool.documents[depth];
    if (!document.Parse(text)) {
        error = "malformed JSON: " + document.Error();
        return false;
    }
    root = document.Root();
    if (!root.IsObject()) {
        error = "text is not one JSON object";
        return false;
    }
    return true;
}

bool ParseRoot(std::string_view text, Value& root, std::string& error, int depth) {
    return ParseRootOf(text, root, error, depth);
}

bool ParseRoot(const std::string& text, Value& root, std::string& error, int depth) {
    return ParseRootOf(text, root, error, depth);
}

}  // namespace detail
}  // namespace engine::json
