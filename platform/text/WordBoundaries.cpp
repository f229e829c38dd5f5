/*
 * Finds words by running ICU's word iterator over the requested UTF-16 window and shifting its
 * boundaries back to positions in the whole text.
 */
#include "platform/text/WordBoundaries.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <memory>

#include "platform/text/Utf16.h"

namespace platform::text {

std::vector<Range> wordRanges(std::string_view text, Range within) {
    std::vector<Range> words;
    const std::u16string utf16 = toUtf16(text);
    // Ensures a non-empty window, so the subtraction below can't wrap.
    if (!within.found() || within.location >= utf16.size() || within.length == 0) return words;
    const std::size_t end = std::min(within.end(), utf16.size());
    // The iterator reads these units in place, so utf16 must outlive it.
    const auto* chars = reinterpret_cast<const UChar*>(utf16.data() + within.location);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> it(
        ubrk_open(UBRK_WORD, "", chars, static_cast<int32_t>(end - within.location), &status), &ubrk_close);
    if (U_FAILURE(status)) return words;
    int32_t start = ubrk_first(it.get());
    for (int32_t next = ubrk_next(it.get()); next != UBRK_DONE; start = next, next = ubrk_next(it.get())) {
        // The status describes the segment ending at next; values below this limit mark spaces and
        // punctuation.
        if (ubrk_getRuleStatus(it.get()) < UBRK_WORD_NONE_LIMIT) continue;
        words.push_back({within.location + static_cast<std::size_t>(start), static_cast<std::size_t>(next - start)});
    }
    return words;
}

}  // namespace platform::text
