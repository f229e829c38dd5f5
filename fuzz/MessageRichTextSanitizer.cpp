// Fuzz target for the rich-text page's rebuilding of a message's HTML: whatever comes in, what goes
// into the page has no script, style, frame or form element, no event handler attribute and no
// address the page may not follow or fetch; every kept link is an http, https, mailto, tel or kxg
// address or a command anchor, every kept picture a "cid:" or http(s) source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/Strings.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto page = F2MessageRichTextPageHandler::create();
    const std::string html(reinterpret_cast<const char*>(data), size);
    std::vector<F2MessageRichTextPageHandler::Link> links;
    std::vector<F2MessageRichTextPageHandler::Picture> pictures;
    const auto out = platform::text::toLower(page->sanitize(html, links, pictures));
    // Text and attribute values are escaped ("<" and quotes), so any of these could only come from
    // a tag the rebuild wrote itself.
    for (const char* banned : {"<script", "<style", "<iframe", "<frame", "<object", "<embed", "<form", "<input", "<meta", "<link",
                               "<base", "<svg", "href=\"javascript:", "src=\"javascript:", "href=\"file", "src=\"file",
                               "href=\"data:", "src=\"data:", "href=\"rteapp:", "src=\"rteapp:"}) {
        if (out.find(banned) != std::string::npos) std::abort();
    }
    // Attributes are written as ` name="value"`: none of them may be a handler.
    for (std::size_t at = out.find("\" on"); at != std::string::npos; at = out.find("\" on", at + 1)) std::abort();
    for (const auto& link : links) {
        const auto value = platform::text::toLower(link.value);
        const bool ok = link.type == "COMMAND" || value.rfind("http://", 0) == 0 || value.rfind("https://", 0) == 0 ||
                        value.rfind("mailto:", 0) == 0 || value.rfind("tel:", 0) == 0 || value.rfind("kxg:", 0) == 0;
        if (!ok) std::abort();
    }
    for (const auto& picture : pictures) {
        const auto source = platform::text::toLower(picture.source);
        if (source.rfind("cid:", 0) != 0 && source.rfind("http://", 0) != 0 && source.rfind("https://", 0) != 0) std::abort();
    }
    return 0;
}
