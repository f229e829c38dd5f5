#pragma once

#include <string_view>
#include <vector>

#include "platform/text/Range.h"

namespace platform::text {

// The words of `text` (UTF-8) that start inside `within` (UTF-16 units), cut to it, in order,
// as the locale-independent word break rules find them. Runs of spaces and punctuation are not
// words. An empty or out-of-range `within` gives none.
std::vector<Range> wordRanges(std::string_view text, Range within);

}  // namespace platform::text
