#pragma once

#include <string>

namespace Json {
class Value;
}

namespace DurirUzidido::DataLayer::Utils {

// Reads JSON text with the reader's nesting limit, comments dropped; false when it does not parse.
bool ParseJson(const std::string& text, Json::Value& out);
// The compact form: no blanks, members in byte order, one newline at the end.
std::string WriteCompactJson(const Json::Value& value);

}  // namespace DurirUzidido::DataLayer::Utils
