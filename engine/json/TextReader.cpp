/*
 * Checks the encoding through simdjson, since the one-pass reader's own steps never do.
 */
#include "engine/json/TextReader.h"

#include <simdjson.h>

namespace engine::json::text {

bool ValidUtf8(std::string_view text) { return simdjson::validate_utf8(text.data(), text.size()); }

}  // namespace engine::json::text
