#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Makes text that came from outside (a gateway's refusal, a user's display name, a reply) safe to
// print on a terminal or to show on a screen: it can no longer move the cursor, retitle or clear a
// terminal, fake a line of its own or reorder what follows it, and it stays short.
//
// - C0 and C1 control characters and DEL are escaped: "\n", "\r", "\t" as such, the others as
//   "\xHH" (C0, DEL) or "\u00HH" (C1); NUL too. A backslash becomes "\\", so that an escape shown
//   can always be told from the same characters sent as text.
// - Characters that reorder or split lines without being controls (the bidirectional embeddings,
//   overrides and isolates, the line and paragraph separators) are escaped as "\uHHHH".
// - Invalid UTF-8 (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF, cut
//   sequences) becomes U+FFFD, one per byte that cannot start a character.
// - At most `maxCharacters` characters of the result are kept (an escape counts as the characters
//   it prints and is never cut in two); a longer text ends with "…" within that count.
class SafeDisplayText {
public:
    static constexpr std::size_t kDefaultMaxCharacters = 300;

    static std::string sanitize(std::string_view text, std::size_t maxCharacters = kDefaultMaxCharacters);
    // Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF, nothing cut.
    static bool isValidUtf8(std::string_view text);
};
