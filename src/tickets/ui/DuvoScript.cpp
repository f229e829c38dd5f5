/*
 * Prepares ticket texts for single-quoted script literals. DuvoView's update runs header fields
 * through escaped, statusCharacter or typeText and wraps them with call, while note texts go
 * through noteHtml. No state is kept between calls; typeText and call do no escaping, so their
 * callers must.
 */
#include "src/tickets/ui/DuvoScript.h"

#include "src/shell/Text/KXNSString.h"

namespace DuvoScript {

namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is not matched again. `from`
    // must not be empty: it would match everywhere and the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

std::size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

}  // namespace

std::string escaped(std::string_view text) {
    // This comes first, because backslashes written by the two replacements below would otherwise
    // pass through the general escaping as well.
    std::string out = KXNSString::stringByEscapingEscapeSequences(text);
    replaceAll(out, "\xE2\x80\xA8", "\\u2028");
    replaceAll(out, "\xE2\x80\xA9", "\\u2029");
    return out;
}

std::string statusCharacter(std::string_view status) {
    if (status.empty()) return {};
    const std::size_t length = std::min(utf8Length(static_cast<unsigned char>(status[0])), status.size());
    return escaped(status.substr(0, length));
}

std::string typeText(std::string_view type) {
    if (type.size() <= 2) return std::string(type);
    // For "aéb", `end` goes to 1, then to 3, so the result is "aé".
    std::size_t end = 0;
    while (end < 2) end += utf8Length(static_cast<unsigned char>(type[end]));
    return std::string(type.substr(0, std::min(end, type.size())));
}

std::string noteHtml(std::string_view text, const std::function<std::string(const std::string&)>& commandLinks) {
    std::string html = KXNSString::stringByEscapingHTMLEntities(text);
    replaceAll(html, "\"", "&quot;");
    html = KXNSString::parseHttpLinks(escaped(html));
    // The only anchors are those just made: their addresses carry a quote as %22, which every
    // address parser takes (the text keeps it as &quot;).
    const std::string open = "<a href=\"";
    for (std::size_t at = html.find(open); at != std::string::npos; at = html.find(open, at)) {
        at += open.size();
        const std::size_t end = html.find('"', at);
        if (end == std::string::npos) break;
        std::string href = html.substr(at, end - at);
        replaceAll(href, "&quot;", "%22");
        html.replace(at, end - at, href);
        // The address may have shrunk, from six characters to three per quote, so the search
        // resumes after its new length.
        at += href.size();
    }
    // Command links come last, so the loop above does not touch their addresses.
    return commandLinks ? commandLinks(html) : html;
}

std::string call(const char* function, std::string_view escapedArgument) {
    return std::string(function) + "('" + std::string(escapedArgument) + "')";
}

}  // namespace DuvoScript
