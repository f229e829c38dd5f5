#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Range.h"

// What the plain-text body marks as links, found in message text: the short style's web
// addresses (which may run on over line breaks) and e-mail addresses. Ranges are UTF-16 units.
// Any thread.
class F2MessagePlainTextLinkScanner {
public:
    struct WebLink {
        platform::text::Range range;
        std::string urlText;  // line feeds removed, "http://" before "www."
    };

    F2MessagePlainTextLinkScanner() = delete;
    // The short style's addresses (F2MessagePlainTextWebLinkUtil's expression, group 1); none when
    // the search runs over its work limit.
    static std::vector<WebLink> shortStyleWebLinks(std::string_view text);
    // Every e-mail address: the matches, in order and not overlapping, of
    // "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,4}", found in one pass (the expression
    // engine would retry every start of a long run without "@").
    static std::vector<platform::text::Range> emailAddressRanges(std::string_view text);
    // The text of the range trimmed (blanks, tabs, line ends), line feeds removed when asked, and
    // "http://" put before a text starting with "www" in any case.
    static std::string urlTextFromRange(std::string_view text, platform::text::Range range, bool stripNewLines);
};
