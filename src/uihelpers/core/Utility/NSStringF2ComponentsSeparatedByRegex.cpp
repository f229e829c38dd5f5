/*
 * Walks the matches in the order given and copies out the text between them, turning their UTF-16
 * ranges into UTF-8 offsets before cutting.
 */
#include "src/uihelpers/core/Utility/NSStringF2ComponentsSeparatedByRegex.h"

#include "platform/text/Regex.h"
#include "platform/text/Utf16.h"

std::vector<std::string> NSStringF2ComponentsSeparatedByRegex::f2ComponentsSeparatedByRegex(std::string_view text,
                                                                                           const platform::text::Regex& regex) {
    std::vector<std::string> pieces;
    std::size_t from = 0;  // UTF-8 offset of the current piece
    for (const auto& match : regex.allMatches(text)) {
        const auto range = match.range();
        const std::size_t start = platform::text::utf16ToUtf8Offset(text, range.location);
        const std::size_t end = platform::text::utf16ToUtf8Offset(text, range.end());
        pieces.emplace_back(text.substr(from, start - from));
        from = end;
    }
    // Runs without any match too, so there is one piece more than matches: "a,b" cut at "," gives
    // "a" and "b".
    pieces.emplace_back(text.substr(from));
    return pieces;
}
