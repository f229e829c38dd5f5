/*
 * Formats both kinds of header text through one shared helper, so the two give equal results for
 * equal input.
 */
#include "src/tables/G2Grid/Cells/G2GridUI.h"

#include "platform/text/Strings.h"

namespace {

bool isGridSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Inner spaces stay: " Last px\n" becomes "LAST PX". Blank text shrinks to an empty view, where
// the empty() checks stop the loops.
std::string trimmedUpper(std::string_view text) {
    while (!text.empty() && isGridSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isGridSpace(text.back())) text.remove_suffix(1);
    return platform::text::toUpper(text);
}

}  // namespace

std::string G2GridUI::textForHeader(std::string_view text) { return trimmedUpper(text); }
std::string G2GridUI::textForTopGroup(std::string_view text) { return trimmedUpper(text); }
