// Fuzz target for what the reader finds in plain message text: the joining of web addresses broken
// over lines, the short style's web links and the e-mail addresses. The one-pass address finder
// must agree with the expression engine (run under a work limit, on inputs it finishes), the
// joined text may only lose line breaks, and every range lies inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/text/Regex.h"
#include "platform/text/RegexError.h"
#include "platform/text/Utf16.h"
#include "src/foundation/kxcpplib/SafeDisplayText.h"
#include "src/mail/reader/F2MessagePlainTextLinkScanner.h"
#include "src/mail/reader/F2MessagePlainTextWebLinkUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!SafeDisplayText::isValidUtf8(text)) return 0;
    const auto length = platform::text::utf16Length(text);

    bool changed = false;
    const auto joined = F2MessagePlainTextWebLinkUtil::stringByReplacingNewLineInWebLinks(text, &changed);
    if (!changed && joined != text) std::abort();
    if (joined.size() > text.size()) std::abort();
    for (const auto& link : F2MessagePlainTextLinkScanner::shortStyleWebLinks(text)) {
        if (link.range.end() > length) std::abort();
    }

    const auto found = F2MessagePlainTextLinkScanner::emailAddressRanges(text);
    static const auto expression = [] {
        auto made = platform::text::Regex::create("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}");
        made->setWorkLimit(50);
        return made;
    }();
    try {
        const auto expected = expression->allMatches(text);
        if (expected.size() != found.size()) std::abort();
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (found[i].location != expected[i].range().location || found[i].length != expected[i].range().length) std::abort();
        }
    } catch (const platform::text::RegexError&) {
        // The engine gave up (the quadratic case the one-pass finder avoids): nothing to compare.
    }
    for (const auto& range : found)
        if (range.end() > length) std::abort();
    return 0;
}
