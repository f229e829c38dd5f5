/*
 * Splits text into distinct words and lower-cases it without regard to the locale.
 */
#include "src/alerts/Utils/Utils.h"

#include <sstream>

namespace DurirUzidido::DataLayer::Utils {

std::unordered_set<std::string> SplitStringIntoWords(const std::string& text) {
    std::unordered_set<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;) words.insert(word);
    return words;
}

std::string ToLowerAscii(std::string text) {
    for (char& c : text) {
        // Bytes of multi-byte UTF-8 characters fall outside this range and stay as they are.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace DurirUzidido::DataLayer::Utils
