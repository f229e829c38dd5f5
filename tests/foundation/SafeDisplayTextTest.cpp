/*
 * Checks that sanitize turns control bytes, direction and line marks and malformed UTF-8 into
 * visible text, passes ordinary UTF-8 unchanged, and holds its result to a character limit. Both
 * tests compare exact bytes, so a change in how an escape is spelled fails here as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "src/foundation/kxcpplib/SafeDisplayText.h"

namespace {

TEST(SafeDisplayText, EscapesWhatCouldDriveOrFakeATerminal) {
    struct Case {
        const char* what;
        std::string input;
        std::string shown;
    };
    // Malformed input yields one U+FFFD per bad byte: the three-byte surrogate gives three. The
    // NUL case passes its length, since a plain literal would end at the NUL. Literals such as
    // "\x9B" "2J" are split because a hex escape would otherwise swallow the digit that follows.
    const Case cases[] = {
        {"plain text and UTF-8 pass", "Ann \xC3\x89lise \xE2\x82\xAC 5", "Ann \xC3\x89lise \xE2\x82\xAC 5"},
        {"retitle and clear", "\x1B]0;owned\x07\x1B[2J", "\\x1B]0;owned\\x07\\x1B[2J"},
        {"fake line", "refused\r\nsigned in: user ROOT", "refused\\r\\nsigned in: user ROOT"},
        {"NUL and DEL", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
        {"tab", "a\tb", "a\\tb"},
        {"backslash cannot pose as an escape", "\\x1B", "\\\\x1B"},
        {"C1 control (CSI)", "\xC2\x9B" "2J", "\\u009B2J"},
        {"right-to-left override", "abc\xE2\x80\xAE" "fdp.exe", "abc\\u202Efdp.exe"},
        {"line separator", "a\xE2\x80\xA8" "b", "a\\u2028b"},
        {"stray continuation byte", "a\x80z", "a\xEF\xBF\xBDz"},
        {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"cut at the end", "ok\xE2\x82", "ok\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"four-byte character", "\xF0\x9F\x93\x88", "\xF0\x9F\x93\x88"},
    };
    for (const auto& c : cases) EXPECT_EQ(SafeDisplayText::sanitize(c.input), c.shown) << c.what;
}

TEST(SafeDisplayText, CutsLongTextWithAnEllipsisWithinTheLimit) {
    const std::string ellipsis = "\xE2\x80\xA6";
    EXPECT_EQ(SafeDisplayText::sanitize("abcdef", 6), "abcdef");
    EXPECT_EQ(SafeDisplayText::sanitize("abcdefg", 6), "abcde" + ellipsis);
    // Characters, not bytes, are counted; an escape is never cut in two.
    EXPECT_EQ(SafeDisplayText::sanitize("\xC3\xA9\xC3\xA9\xC3\xA9", 3), "\xC3\xA9\xC3\xA9\xC3\xA9");
    // The escape \x1B prints as four characters, so "ab" plus the escape needs six and the limit
    // is five. It is dropped whole, leaving a result of three characters.
    EXPECT_EQ(SafeDisplayText::sanitize("ab\x1B" "cdef", 5), "ab" + ellipsis);
    EXPECT_EQ(SafeDisplayText::sanitize("abc", 0), "");

    // A 64 KiB refusal is shown at the default length.
    const std::string refusal(64 * 1024, 'x');
    const std::string shown = SafeDisplayText::sanitize(refusal);
    // size() counts bytes: the ellipsis is one character of the limit but three bytes long.
    EXPECT_EQ(shown.size(), SafeDisplayText::kDefaultMaxCharacters - 1 + ellipsis.size());
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
}

}  // namespace
