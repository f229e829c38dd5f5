#pragma once

#include <string>
#include <unordered_set>

namespace DurirUzidido::DataLayer::Utils {

// The distinct words of the text (runs between white space; case kept).
std::unordered_set<std::string> SplitStringIntoWords(const std::string& text);
// Lower-cases ASCII letters byte by byte.
std::string ToLowerAscii(std::string text);

}  // namespace DurirUzidido::DataLayer::Utils
