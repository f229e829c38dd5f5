// Fuzz target for the rich-text page's rebuilding of a message's HTML: whatever comes in, what goes
// into the page has no script, style, frame or form element, no event handler attribute and no
// address the page may not follow or fetch; every kept link is an http, https, mailto, tel or kxg
// address or a command anchor, every kept picture a "cid:" or http(s) source. The same rebuild made
// as nodes of a page holds only the elements and attributes the rebuild may write.
#include <libxml/tree.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text/Strings.h"
#include "platform/ui/WebPageDocument.h"
#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"

namespace {

bool fuzzAllowed(const char* tag, const char* attribute) {
    static const std::string tags = " p div span br b strong i em u s strike sub sup font blockquote pre code tt ul ol li table thead tbody"
                                    " tfoot tr td th h1 h2 h3 h4 h5 h6 hr a img center small big caption ";
    if (tags.find(" " + std::string(tag) + " ") == std::string::npos) return false;
    if (!attribute) return true;
    const std::string a = attribute, t = tag;
    if (t == "a") return a == "id" || a == "class" || a == "href";
    if (t == "img") return a == "src" || a == "alt" || a == "width" || a == "height";
    if (t == "td" || t == "th") return a == "colspan" || a == "rowspan";
    if (t == "font") return a == "color";
    return false;
}

void fuzzCheckBuilt(const xmlNode* node) {
    for (const xmlNode* n = node; n; n = n->next) {
        if (n->type == XML_TEXT_NODE) continue;
        if (n->type != XML_ELEMENT_NODE) std::abort();
        const auto* tag = reinterpret_cast<const char*>(n->name);
        if (!fuzzAllowed(tag, nullptr)) std::abort();
        for (const xmlAttr* a = n->properties; a; a = a->next) {
            if (!fuzzAllowed(tag, reinterpret_cast<const char*>(a->name))) std::abort();
            xmlChar* value = xmlNodeListGetString(n->doc, a->children, 1);
            const std::string text = value ? platform::text::toLower(reinterpret_cast<const char*>(value)) : std::string();
            if (value) xmlFree(value);
            if (std::string(reinterpret_cast<const char*>(a->name)) == "href" && text.rfind("rtelink:", 0) != 0) std::abort();
            if (std::string(reinterpret_cast<const char*>(a->name)) == "src" && text.rfind("cid:", 0) != 0 &&
                text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0)
                std::abort();
        }
        fuzzCheckBuilt(n->children);
    }
}

}  // namespace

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
    // The page made of it: what the rebuild wrote and nothing else, inside the place it was given.
    auto built = platform::ui::WebPageDocument::parse("<html><body><div id=\"slot\"></div></body></html>");
    std::vector<F2MessageRichTextPageHandler::Link> builtLinks;
    std::vector<F2MessageRichTextPageHandler::Picture> builtPictures;
    if (page->sanitize(html, builtLinks, builtPictures, *built, "slot") != page->sanitize(html, links = {}, pictures = {})) std::abort();
    const xmlNode* body = built->root() ? built->root()->children : nullptr;
    while (body && (body->type != XML_ELEMENT_NODE || std::string(reinterpret_cast<const char*>(body->name)) != "body")) body = body->next;
    if (!body || !body->children || body->children->next) std::abort();
    fuzzCheckBuilt(body->children->children);
    return 0;
}
