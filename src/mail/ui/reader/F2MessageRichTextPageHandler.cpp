#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"

#include <libxml/HTMLparser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <optional>
#include <unordered_set>
#include <stdexcept>

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Strings.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebScriptCall.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/reader/F2MessageRteCodec.h"
#include "src/mail/ui/reader/F2MessagePictureProtocol.h"
#include "src/shell/Links/F2LinkParser.h"

using platform::ui::WebScriptCall;
using platform::ui::WebView;

namespace {

constexpr const char* kLinkScheme = "rtelink:";
constexpr const char* kBodyId = "rte_body";
constexpr const char* kMsg9Id = "rte_msg9";
constexpr const char* kBodySlot = "<div id=\"rte_body\"></div>";
constexpr const char* kMsg9Slot = "<div id=\"rte_msg9\"></div>";
// Marks a page this handler filled, so that its load is not taken for the page's own start.
constexpr const char* kRenderedMark = "<!--rte-rendered-->";

const std::unordered_set<std::string_view>& keptElements() {
    static const std::unordered_set<std::string_view> tags = {"p", "div", "span", "br", "b", "strong", "i", "em", "u", "s", "strike", "sub", "sup",
                                               "font", "blockquote", "pre", "code", "tt", "ul", "ol", "li", "table", "thead", "tbody",
                                               "tfoot", "tr", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "a", "img", "center",
                                               "small", "big", "caption"};
    return tags;
}

// Elements dropped with everything inside them.
const std::unordered_set<std::string_view>& droppedElements() {
    static const std::unordered_set<std::string_view> tags = {"script", "style", "iframe", "frame", "frameset", "object", "embed", "applet", "form",
                                               "input", "button", "textarea", "select", "option", "meta", "link", "base", "svg", "math",
                                               "noscript", "template", "head", "title", "audio", "video", "canvas"};
    return tags;
}

// Escaped text appended to `out` (the codec's escapes, without a string per piece).
void appendEscaped(std::string& out, std::string_view text) {
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* entity = nullptr;
        switch (text[i]) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            default: continue;
        }
        out.append(text.data() + from, i - from);
        out += entity;
        from = i + 1;
    }
    out.append(text.data() + from, text.size() - from);
}

// Whether the address (trimmed already) starts with one of the schemes, in any letter case.
bool hasScheme(std::string_view trimmed, std::initializer_list<const char*> schemes) {
    for (const char* scheme : schemes) {
        const std::size_t n = std::strlen(scheme);
        if (trimmed.size() < n) continue;
        bool same = true;
        for (std::size_t i = 0; i < n && same; ++i) same = std::tolower(static_cast<unsigned char>(trimmed[i])) == scheme[i];
        if (same) return true;
    }
    return false;
}

// The local part of an element's name, as a tree of the document would name it ("x:script" is a
// script; an "xmlns" prefix gives none). A name with a prefix is split into `scratch`.
std::optional<std::string_view> localName(xmlParserCtxtPtr ctxt, const xmlChar* name, std::string& scratch) {
    const char* text = reinterpret_cast<const char*>(name);
    if (!std::strchr(text, ':')) return std::string_view(text);
    xmlChar* prefix = nullptr;
    xmlChar* local = xmlSplitQName(ctxt, name, &prefix);
    std::optional<std::string_view> out;
    if (!local) {
        out = std::string_view(text);
    } else if (!prefix || std::strcmp(reinterpret_cast<const char*>(prefix), "xmlns") != 0) {
        scratch = reinterpret_cast<const char*>(local);
        out = std::string_view(scratch);
    }
    if (local) xmlFree(local);
    if (prefix) xmlFree(prefix);
    return out;
}

// An attribute value without the white space around it; most have none, and are kept as they are.
std::string_view trimmed(std::string_view value, std::string& scratch) {
    const auto plain = [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x80; };
    if (value.empty() || (plain(value.front()) && plain(value.back()))) return value;
    scratch = platform::text::trim(value);
    return scratch;
}

// Rebuilds the body from the parser's events, without a tree of the message: the message's
// elements are met in document order with their attributes, and what is dropped is never built.
// (The parser gives element and attribute names in lower case.) Given an element of the page,
// the rebuild is also made there as nodes, the same elements, attributes and text as its HTML, so
// that the page need not parse that HTML again.
class Rebuilder {
public:
    Rebuilder(xmlParserCtxtPtr ctxt, std::size_t size, std::vector<F2MessageRichTextPageHandler::Link>& links,
              std::vector<F2MessageRichTextPageHandler::Picture>& pictures, xmlNode* into)
        : ctxt_(ctxt), links_(links), pictures_(pictures), into_(into) {
        out_.reserve(size + size / 8);  // about as long as the message, a little more for escapes
    }

    // The rebuilt body; elements the parser left open are closed.
    std::string take() {
        while (!frames_.empty()) end();
        return std::move(out_);
    }

    void start(const xmlChar* name, const xmlChar** atts) {
        const auto local = name ? localName(ctxt_, name, nameScratch_) : std::nullopt;
        const std::string_view tag = local.value_or(std::string_view());
        if (frames_.empty()) {
            push(tag == "html" ? Kind::Root : Kind::Outside);
            return;
        }
        const Kind parent = frames_.back().kind;
        if (parent == Kind::Root) {
            push(tag == "body" ? Kind::Transparent : Kind::Outside, {}, 0, tag == "body" ? into_ : nullptr);
            return;
        }
        if (parent == Kind::Outside || parent == Kind::Ignored) {
            push(parent);
            return;
        }
        if (droppedElements().count(tag)) {
            push(Kind::Ignored);
            return;
        }
        const auto kept = keptElements().find(tag);
        if (kept == keptElements().end() || depth_ > 200) {
            push(Kind::Transparent, {}, 0, sink());  // unknown elements give their text only
            return;
        }
        if (tag == "img") {
            image(atts);
            push(Kind::Ignored);
            return;
        }
        if (tag == "a") {
            anchor(atts);
            return;
        }
        out_ += '<';
        out_ += tag;
        xmlNode* node = newElement(*kept);
        if (tag == "td" || tag == "th") {
            for (const char* a : {"colspan", "rowspan"}) appendAttribute(node, a, value(atts, a));
        } else if (tag == "font") {
            appendAttribute(node, "color", value(atts, "color"));
        }
        out_ += '>';
        if (tag == "br" || tag == "hr") {
            push(Kind::Ignored);
            return;
        }
        ++depth_;
        push(Kind::Kept, *kept, 0, node);  // the list's own name: it outlives the parse
    }

    void end() {
        if (frames_.empty()) return;
        const Frame frame = frames_.back();
        frames_.pop_back();
        if (frame.kind == Kind::Kept) {
            --depth_;
            out_ += "</";
            out_ += frame.tag;
            out_ += '>';
        } else if (frame.kind == Kind::Anchor) {
            --depth_;
            out_ += "</a>";
            auto& link = links_[frame.link];
            link.text = std::move(anchorTexts_.back());
            anchorTexts_.pop_back();
            link.value = link.type == "COMMAND" ? F2LinkParser::stripGoFrom(link.text) : link.value;
        }
    }

    void text(std::string_view text) {
        // An anchor's text is all the text inside it, whatever element holds it.
        for (auto& anchorText : anchorTexts_) anchorText += text;
        if (frames_.empty()) return;
        const Kind kind = frames_.back().kind;
        if (kind != Kind::Transparent && kind != Kind::Kept && kind != Kind::Anchor) return;
        appendEscaped(out_, text);
        xmlNode* parent = sink();
        if (!parent) return;
        // Text runs next to each other are one text node, as a parse of the HTML would make them.
        const auto* bytes = reinterpret_cast<const xmlChar*>(text.data());
        const int length = static_cast<int>(text.size());
        if (parent->last && parent->last->type == XML_TEXT_NODE) {
            xmlNodeAddContentLen(parent->last, bytes, length);
        } else {
            xmlAddChild(parent, xmlNewDocTextLen(parent->doc, bytes, length));
        }
    }

private:
    enum class Kind {
        Root,         // the document's html element
        Outside,      // outside the body, or inside what it holds
        Ignored,      // a dropped element, a picture or a line break, and all inside it
        Transparent,  // the body, an element not kept or a link not kept: its content only
        Kept,         // a kept element, written with its closing tag
        Anchor,       // a kept link
    };
    struct Frame {
        Kind kind;
        std::string_view tag;
        std::size_t link = 0;
        xmlNode* sink = nullptr;  // where the element's content is built (none: not built)
    };

    xmlNode* sink() const { return frames_.empty() ? nullptr : frames_.back().sink; }

    // A new element of the page, last inside the current one; none when nothing is built.
    xmlNode* newElement(std::string_view tag) {
        xmlNode* parent = sink();
        if (!parent) return nullptr;
        // The tag names are the lists' own, which end where the name does.
        xmlNode* node = xmlNewDocNode(parent->doc, nullptr, reinterpret_cast<const xmlChar*>(tag.data()), nullptr);
        xmlAddChild(parent, node);
        return node;
    }

    // The first attribute of that name of the element being started (an attribute's name is
    // taken whole, prefix and all).
    static std::string_view value(const xmlChar** atts, const char* name) {
        for (const xmlChar** a = atts; a && a[0]; a += 2) {
            if (std::strcmp(reinterpret_cast<const char*>(a[0]), name) == 0)
                return a[1] ? std::string_view(reinterpret_cast<const char*>(a[1])) : std::string_view();
        }
        return {};
    }

    void appendAttribute(xmlNode* node, const char* name, std::string_view value) {
        if (value.empty()) return;
        out_ += ' ';
        out_ += name;
        out_ += "=\"";
        appendEscaped(out_, value);
        out_ += '"';
        if (!node) return;
        valueText_.assign(value);
        xmlNewProp(node, reinterpret_cast<const xmlChar*>(name), reinterpret_cast<const xmlChar*>(valueText_.c_str()));
    }

    void image(const xmlChar** atts) {
        const auto source = trimmed(value(atts, "src"), valueScratch_);
        const bool cid = hasScheme(source, {"cid:"});
        const bool web = hasScheme(source, {"http://", "https://"});
        if (!cid && !web) return;  // file:, data:, javascript: and the rest show nothing
        pictures_.push_back({std::string(source), web});
        out_ += "<img";
        xmlNode* node = newElement("img");
        appendAttribute(node, "src", source);
        for (const char* a : {"alt", "width", "height"}) appendAttribute(node, a, value(atts, a));
        out_ += '>';
    }

    void anchor(const xmlChar** atts) {
        const auto id = value(atts, "id");
        const auto href = trimmed(value(atts, "href"), valueScratch_);
        const bool command = href.empty() && (id.rfind("msgbd_", 0) == 0 || id.rfind("msg9_", 0) == 0);
        const bool web = hasScheme(href, {"http://", "https://", "mailto:", "tel:", "kxg:"});
        if (!command && !web) {
            push(Kind::Transparent, {}, 0, sink());  // javascript:, file:, data:, rteapp: and the rest are text
            return;
        }
        const auto index = links_.size();
        links_.push_back({command ? "COMMAND" : "WEB", command ? std::string() : std::string(href), {}, std::string(id)});
        xmlNode* node = newElement("a");
        // The attributes are made while the link stands outside the document: libxml2 would
        // otherwise file every link's "id" in the document's own table of ids, which nothing reads
        // (the page keeps its own index).
        xmlDoc* doc = node ? node->doc : nullptr;
        if (node) node->doc = nullptr;
        out_ += "<a";
        appendAttribute(node, "id", id.empty() ? "rte_link_" + std::to_string(index) : std::string(id));
        if (command) {
            appendAttribute(node, "class", "plain");
        } else {
            appendAttribute(node, "href", kLinkScheme + std::to_string(index));
        }
        if (node) xmlSetTreeDoc(node, doc);
        out_ += '>';
        ++depth_;
        anchorTexts_.emplace_back();
        push(Kind::Anchor, {}, index, node);
    }

    void push(Kind kind, std::string_view tag = {}, std::size_t link = 0, xmlNode* sink = nullptr) {
        frames_.push_back({kind, tag, link, sink});
    }

    xmlParserCtxtPtr ctxt_;
    std::string nameScratch_, valueScratch_, valueText_;
    std::vector<F2MessageRichTextPageHandler::Link>& links_;
    std::vector<F2MessageRichTextPageHandler::Picture>& pictures_;
    xmlNode* into_;  // the page's element the body is built in (none: the HTML only)
    std::string out_;
    std::vector<Frame> frames_;
    std::vector<std::string> anchorTexts_;  // of the open kept links, outermost first
    int depth_ = 0;                         // kept elements and links open
};

void rebuilderStart(void* user, const xmlChar* name, const xmlChar** atts) {
    static_cast<Rebuilder*>(user)->start(name, atts);
}
void rebuilderEnd(void* user, const xmlChar*) { static_cast<Rebuilder*>(user)->end(); }
void rebuilderText(void* user, const xmlChar* text, int length) {
    if (length > 0) static_cast<Rebuilder*>(user)->text({reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)});
}

}  // namespace

std::shared_ptr<F2MessageRichTextPageHandler> F2MessageRichTextPageHandler::create() {
    return std::make_shared<F2MessageRichTextPageHandler>();
}

F2MessageRichTextPageHandler::F2MessageRichTextPageHandler() {
    registerReadFunctions();
    F2MessagePictureProtocol::registerProtocol();
}

F2MessageRichTextPageHandler::~F2MessageRichTextPageHandler() { F2MessagePictureProtocol::unregisterProtocol(); }

void F2MessageRichTextPageHandler::registerFunction(const std::string& name, Function function) { functions_[name] = std::move(function); }

std::string F2MessageRichTextPageHandler::sanitize(const std::string& html, std::vector<Link>& links, std::vector<Picture>& pictures) const {
    return sanitize(html, links, pictures, nullptr);
}

std::string F2MessageRichTextPageHandler::sanitize(const std::string& html, std::vector<Link>& links, std::vector<Picture>& pictures,
                                                   platform::ui::WebPageDocument& page, std::string_view id) const {
    std::string rebuilt;
    if (!page.build(id, [&](xmlNode* element) { rebuilt = sanitize(html, links, pictures, element); }))
        rebuilt = sanitize(html, links, pictures, nullptr);
    return rebuilt;
}

std::string F2MessageRichTextPageHandler::sanitize(const std::string& html, std::vector<Link>& links, std::vector<Picture>& pictures,
                                                   xmlNode* into) const {
    const std::string wrapped = "<html><body>" + html + "</body></html>";
    htmlParserCtxtPtr ctxt = htmlNewParserCtxt();
    if (!ctxt) return {};
    // Only the events the rebuild reads: no tree is made, no comment, processing instruction or
    // white space outside the text is heard.
    std::memset(ctxt->sax, 0, sizeof(htmlSAXHandler));
    ctxt->sax->initialized = 1;
    ctxt->sax->startElement = rebuilderStart;
    ctxt->sax->endElement = rebuilderEnd;
    ctxt->sax->characters = rebuilderText;
    ctxt->sax->cdataBlock = rebuilderText;
    Rebuilder rebuilder(ctxt, html.size(), links, pictures, into);
    ctxt->userData = &rebuilder;
    htmlDocPtr doc = htmlCtxtReadMemory(ctxt, wrapped.data(), static_cast<int>(wrapped.size()), nullptr, "UTF-8",
                                        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (doc) xmlFreeDoc(doc);
    htmlFreeParserCtxt(ctxt);
    return rebuilder.take();
}

void F2MessageRichTextPageHandler::registerReadFunctions() {
    registerFunction("RTE_FUNC_SET_MESSAGE", [this](WebView& webView, const Json::Value& arguments) {
        const auto& settings = arguments[0];
        if (!settings.isObject()) throw std::runtime_error("settings expected");
        links_.clear();
        pictures_.clear();
        validLinkIds_.clear();
        imageFiles_.clear();
        externalPicturesAllowed_ = false;
        F2MessagePictureProtocol::clearAllowed();
        selectionEnabled_ = settings["RTE_DATA_INT_IS_SELECTION_ENABLED"].isBool() ? settings["RTE_DATA_INT_IS_SELECTION_ENABLED"].asBool()
                                                                                     : settings["RTE_DATA_INT_IS_SELECTION_ENABLED"].asDouble() != 0;
        const auto& flags = settings["RTE_DATA_OBJ_MSG_FLAGS"];
        internet_ = flags.isObject() && flags.isMember("RTE_CONST_MSG_FLAG_INTERNET");
        const bool plain = flags.isObject() && (flags.isMember("RTE_CONST_MSG_FLAG_PLAIN_TEXT_SHORT") || flags.isMember("RTE_CONST_MSG_FLAG_PLAIN_TEXT_LONG"));
        const auto& body = settings["RTE_DATA_STR_HTML_MSG_BODY"].isString() ? settings["RTE_DATA_STR_HTML_MSG_BODY"].asString() : std::string();
        const std::string message = plain ? "<pre>" + body + "</pre>" : body;
        // The page is built as the message is rebuilt: the message's one parse.
        auto page = newPage(webView);
        const auto rebuildBody = [&](xmlNode* slot) {
            xmlNode* into = slot;
            if (internet_ && slot) {
                into = xmlNewDocNode(slot->doc, nullptr, reinterpret_cast<const xmlChar*>("div"), nullptr);
                xmlNewProp(into, reinterpret_cast<const xmlChar*>("class"), reinterpret_cast<const xmlChar*>("rte_internet"));
                xmlAddChild(slot, into);
            }
            std::string rebuilt = sanitize(message, links_, pictures_, into);
            bodyHtml_ = internet_ ? "<div class=\"rte_internet\">" + rebuilt + "</div>" : std::move(rebuilt);
        };
        if (!page || !page->build(kBodyId, rebuildBody)) rebuildBody(nullptr);  // a page without the body's place
        if (settings["RTE_DATA_STR_HTML_MSG9"].isString()) {
            std::vector<Picture> ignored;
            const auto& msg9 = settings["RTE_DATA_STR_HTML_MSG9"].asString();
            msg9Html_ = page ? sanitize(msg9, links_, ignored, *page, kMsg9Id) : sanitize(msg9, links_, ignored);
        } else if (page && !msg9Html_.empty()) {
            page->setInnerHtml(kMsg9Id, msg9Html_);
        }
        if (settings["RTE_DATA_FLT_SCALING_FACTOR"].isNumeric()) scalingFactor_ = settings["RTE_DATA_FLT_SCALING_FACTOR"].asDouble();
        show(webView, std::move(page));
        Json::Value info(Json::objectValue), images(Json::objectValue), internal(Json::arrayValue);
        bool external = false;
        for (const auto& picture : pictures_) {
            if (picture.external) {
                external = true;
            } else {
                internal.append(picture.source.substr(4));
            }
        }
        images["RTE_DATA_INT_IS_EXT_IMAGES"] = external;
        images["RTE_DATA_ARR_INTRL_IMAGES"] = internal;
        info["RTE_DATA_OBJ_IMAGE_INFO"] = images;
        info["RTE_DATA_STR_HTML_MSG_BODY"] = bodyHtml_;
        return info;
    });
    registerFunction("RTE_FUNC_SET_MSG9_HTML_SAFE", [this](WebView& webView, const Json::Value& arguments) {
        if (!arguments[0].isString()) throw std::runtime_error("text expected");
        std::vector<Picture> ignored;
        msg9Html_ = sanitize(arguments[0].asString(), links_, ignored);
        if (auto* page = renderedPage(webView)) {
            page->setInnerHtml(kMsg9Id, msg9Html_);
            showValidLinks(*page);
        } else {
            render(webView);
        }
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_SET_SCALING_FACTOR", [this](WebView&, const Json::Value& arguments) {
        if (!arguments[0].isNumeric()) throw std::runtime_error("number expected");
        scalingFactor_ = arguments[0].asDouble();
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_SET_HEADER_HEIGHT", [](WebView&, const Json::Value&) { return Json::Value(true); });
    registerFunction("RTE_FUNC_SET_VALID_LINKS", [this](WebView& webView, const Json::Value& arguments) {
        if (!arguments[0].isArray()) throw std::runtime_error("ids expected");
        for (const auto& id : arguments[0])
            if (id.isString()) validLinkIds_.push_back(id.asString());
        if (auto* page = renderedPage(webView)) {
            showValidLinks(*page);
        } else {
            render(webView);
        }
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_SET_IMAGE_FILE_PATH", [this](WebView& webView, const Json::Value& arguments) {
        const auto& image = arguments[0];
        if (!image.isObject() || !image["RTE_DATA_STR_FILEPATH"].isString()) throw std::runtime_error("image expected");
        const auto id = image["RTE_DATA_STR_IMAGE_CONTENT_ID"].asString();
        if (!F2MessagePictureProtocol::allowFile(id, image["RTE_DATA_STR_FILEPATH"].asString()))
            throw std::runtime_error("picture file refused");
        imageFiles_[id] = image["RTE_DATA_STR_FILEPATH"].asString();
        showPictures(webView);
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_LOAD_EXTERNAL_WEB_IMAGES", [this](WebView& webView, const Json::Value&) {
        externalPicturesAllowed_ = true;
        std::vector<std::string> sources;
        for (const auto& picture : pictures_)
            if (picture.external) sources.push_back(picture.source);
        F2MessagePictureProtocol::allowExternal(sources);
        showPictures(webView);  // the page asks for its pictures again
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_SELECT_ALL", [this](WebView&, const Json::Value&) { return Json::Value(selectionEnabled_); });
    registerFunction("RTE_FUNC_GET_MESSAGE_BODY", [this](WebView&, const Json::Value&) { return Json::Value(bodyHtml_); });
}

std::string F2MessageRichTextPageHandler::pageText(WebView& webView) const {
    // The page's own file, its two slots empty (a page already filled starts from its file again);
    // the page shown only when the file cannot be read.
    if (const auto path = pageUrl_->path(); !path.empty()) {
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            std::string text;
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
            std::fclose(f);
            return text;
        }
    }
    return webView.html();
}

std::unique_ptr<platform::ui::WebPageDocument> F2MessageRichTextPageHandler::newPage(WebView& webView) const {
    if (!pageUrl_) return nullptr;
    return platform::ui::WebPageDocument::parse(pageText(webView));
}

void F2MessageRichTextPageHandler::show(WebView& webView, std::unique_ptr<platform::ui::WebPageDocument> page) {
    if (page) webView.loadDocument(std::move(page), pageUrl_);
}

platform::ui::WebPageDocument* F2MessageRichTextPageHandler::renderedPage(WebView& webView) const {
    // Pages given as documents are this handler's own: nothing else loads one into its view.
    if (webView.isLoading()) return webView.loadingDocument();
    return rendered_ ? &webView.document() : nullptr;
}

void F2MessageRichTextPageHandler::showValidLinks(platform::ui::WebPageDocument& page) const {
    // A command link shows as a link once it is known to be valid; until then it is plain text.
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const auto& link = links_[i];
        if (link.type != "COMMAND" || std::find(validLinkIds_.begin(), validLinkIds_.end(), link.id) == validLinkIds_.end()) continue;
        if (page.tagName(link.id) != "a" || page.attribute(link.id, "class") != "plain" || page.attribute(link.id, "href")) continue;
        page.removeAttribute(link.id, "class");
        page.setAttribute(link.id, "href", kLinkScheme + std::to_string(i));
    }
}

void F2MessageRichTextPageHandler::showPictures(WebView& webView) {
    if (!renderedPage(webView)) {
        render(webView);
    } else if (!webView.isLoading()) {
        webView.reloadPictures();  // a page still loading asks for its pictures when it shows
    }
}

void F2MessageRichTextPageHandler::render(WebView& webView) {
    if (!pageUrl_) return;
    std::string page = pageText(webView);
    std::string body = bodyHtml_;
    for (std::size_t i = 0; i < links_.size(); ++i) {
        const auto& link = links_[i];
        if (link.type != "COMMAND") continue;
        bool valid = false;
        for (const auto& id : validLinkIds_) valid = valid || id == link.id;
        if (!valid) continue;
        const std::string inert = "<a id=\"" + F2MessageRteCodec::escapeText(link.id) + "\" class=\"plain\">";
        const std::string live = "<a id=\"" + F2MessageRteCodec::escapeText(link.id) + "\" href=\"" + kLinkScheme + std::to_string(i) + "\">";
        for (auto* text : {&body, &msg9Html_})
            if (const auto at = text->find(inert); at != std::string::npos) text->replace(at, inert.size(), live);
    }
    if (const auto at = page.find(kBodySlot); at != std::string::npos)
        page.replace(at, std::strlen(kBodySlot), "<div id=\"rte_body\">" + body + "</div>");
    if (const auto at = page.find(kMsg9Slot); at != std::string::npos)
        page.replace(at, std::strlen(kMsg9Slot), "<div id=\"rte_msg9\">" + msg9Html_ + "</div>");
    webView.loadHTMLString(page + kRenderedMark, pageUrl_);
}

std::string F2MessageRichTextPageHandler::evaluate(WebView& webView, const std::string& script) {
    const auto reply = [](const std::optional<Json::Value>& result, const std::string& error) {
        Json::Value envelope(Json::objectValue);
        if (result) {
            envelope["RTE_DATA_OBJ_GENERIC"] = *result;
        } else {
            envelope["RTE_DATA_STR_ERROR_MSG"] = error;
        }
        Json::StreamWriterBuilder writer;
        writer["indentation"] = "";
        return Json::writeString(writer, envelope);
    };
    const auto call = WebScriptCall::parse(script);
    if (!call || call->assignment || call->name != kEntryPoint || call->arguments.size() != 2 || !call->string(0)) return {};
    const auto it = functions_.find(*call->string(0));
    if (it == functions_.end()) return reply(std::nullopt, "Unknown function " + *call->string(0));
    Json::Value arguments(Json::arrayValue);
    if (const auto* value = call->value(1); value && value->isArray()) {
        arguments = platform::JsonSerialization::toJsonCpp(*value);
    } else {
        return reply(std::nullopt, "Arguments expected");
    }
    try {
        return reply(it->second(webView, arguments), {});
    } catch (const std::exception& e) {
        return reply(std::nullopt, e.what());
    }
}

bool F2MessageRichTextPageHandler::linkTapped(WebView& webView, const platform::Url& url) {
    const auto text = url.string();
    if (text.rfind(kLinkScheme, 0) != 0) return false;
    const auto index = std::strtoul(text.c_str() + std::strlen(kLinkScheme), nullptr, 10);
    if (index >= links_.size()) return true;
    const auto& link = links_[index];
    Json::Value data(Json::objectValue);
    data["link_type"] = link.type;
    data["link_value"] = link.value;
    data["link_text"] = link.text;
    report(webView, "RTE_EVENT_ON_USER_SELECT_LINK", data);
    return true;
}

void F2MessageRichTextPageHandler::pageLoaded(WebView& webView, const std::string& html, const std::optional<platform::Url>& url) {
    rendered_ = webView.showsDocument() || html.find(kRenderedMark) != std::string::npos;
    if (rendered_) return;
    if (!url || !url->isFileUrl()) return;
    pageUrl_ = url;
    links_.clear();
    bodyHtml_.clear();
    msg9Html_.clear();
    report(webView, "RTE_EVENT_ON_READY", std::nullopt);
}

void F2MessageRichTextPageHandler::report(WebView& webView, const std::string& event, const std::optional<Json::Value>& data) {
    // The page tells native code by starting a navigation of its own.
    const auto url = platform::Url::parse(F2MessageRteCodec::callbackUrl(event, data));
    if (url) webView.navigate(*url, platform::ui::WebViewNavigationType::Other);
}
