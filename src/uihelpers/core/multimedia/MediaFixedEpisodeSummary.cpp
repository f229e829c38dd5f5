#include "src/uihelpers/core/multimedia/MediaFixedEpisodeSummary.h"

#include "platform/text/Utf16.h"

namespace {

// A run of leading blanks longer than this is kept: the text is laid out on purpose.
constexpr std::size_t kMaxStrippedBlanks = 19;

}  // namespace

std::string MediaFixedEpisodeSummary(const std::string& text) {
    // Positions count UTF-16 units as the rule does; blanks and line breaks are single units and
    // single bytes, so the byte offsets of the UTF-8 text give the same decisions.
    std::string result = text;
    const std::size_t first = result.find_first_not_of(" \t");
    if (first != std::string::npos) {
        const std::size_t unitPosition = platform::text::utf8ToUtf16Offset(result, first);
        if (unitPosition <= kMaxStrippedBlanks) result.erase(0, first);
    }
    std::size_t p = 0;
    while ((p = result.find('\n', p)) != std::string::npos) {
        const bool spaceAfter = p + 1 < result.size() && result[p + 1] == ' ';
        const bool spaceBefore = p > 0 && result[p - 1] == ' ';
        if (spaceAfter || spaceBefore) {
            result.erase(p, 1);
        } else {
            result[p] = ' ';
            ++p;
        }
    }
    return result;
}

std::optional<std::string> MediaFixedEpisodeSummary(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return MediaFixedEpisodeSummary(*text);
}
