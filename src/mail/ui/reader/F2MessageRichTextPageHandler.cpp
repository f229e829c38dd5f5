#include "src/mail/ui/reader/F2MessageRichTextPageHandler.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstring>
#include <set>
#include <stdexcept>

#include "platform/foundation/JsonSerialization.h"
#include "platform/text/Strings.h"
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
constexpr const char* kBodySlot = "<div id=\"rte_body\"></div>";
constexpr const char* kMsg9Slot = "<div id=\"rte_msg9\"></div>";
// Marks a page this handler filled, so that its load is not taken for the page's own start.
constexpr const char* kRenderedMark = "<!--rte-rendered-->";

std::string lower(std::string_view s) { return platform::text::toLower(s); }

const std::set<std::string>& keptElements() {
    static const std::set<std::string> tags = {"p", "div", "span", "br", "b", "strong", "i", "em", "u", "s", "strike", "sub", "sup",
                                               "font", "blockquote", "pre", "code", "tt", "ul", "ol", "li", "table", "thead", "tbody",
                                               "tfoot", "tr", "td", "th", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "a", "img", "center",
                                               "small", "big", "caption"};
    return tags;
}

// Elements dropped with everything inside them.
const std::set<std::string>& droppedElements() {
    static const std::set<std::string> tags = {"script", "style", "iframe", "frame", "frameset", "object", "embed", "applet", "form",
                                               "input", "button", "textarea", "select", "option", "meta", "link", "base", "svg", "math",
                                               "noscript", "template", "head", "title", "audio", "video", "canvas"};
    return tags;
}

std::string attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!value) return {};
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

std::string textOf(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    if (!content) return {};
    std::string text(reinterpret_cast<const char*>(content));
    xmlFree(content);
    return text;
}

bool hasScheme(const std::string& address, std::initializer_list<const char*> schemes) {
    const auto l = lower(platform::text::trim(address));
    for (const char* scheme : schemes)
        if (l.rfind(scheme, 0) == 0) return true;
    return false;
}

struct Rebuilder {
    std::vector<F2MessageRichTextPageHandler::Link>& links;
    std::vector<F2MessageRichTextPageHandler::Picture>& pictures;
    std::string out;
    int depth = 0;

    void walk(const xmlNode* node) {
        for (const xmlNode* n = node; n; n = n->next) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                if (n->content) out += F2MessageRteCodec::escapeText(reinterpret_cast<const char*>(n->content));
                continue;
            }
            if (n->type != XML_ELEMENT_NODE || !n->name) continue;
            const std::string tag = lower(reinterpret_cast<const char*>(n->name));
            if (droppedElements().count(tag)) continue;
            if (!keptElements().count(tag) || depth > 200) {
                walk(n->children);  // unknown elements give their text only
                continue;
            }
            if (tag == "img") {
                image(n);
                continue;
            }
            if (tag == "a") {
                anchor(n);
                continue;
            }
            out += "<" + tag;
            if (tag == "td" || tag == "th") {
                for (const char* a : {"colspan", "rowspan"})
                    if (const auto v = attribute(n, a); !v.empty()) out += std::string(" ") + a + "=\"" + F2MessageRteCodec::escapeText(v) + "\"";
            }
            if (tag == "font") {
                if (const auto v = attribute(n, "color"); !v.empty()) out += " color=\"" + F2MessageRteCodec::escapeText(v) + "\"";
            }
            out += ">";
            if (tag == "br" || tag == "hr") continue;
            ++depth;
            walk(n->children);
            --depth;
            out += "</" + tag + ">";
        }
    }

    void image(const xmlNode* n) {
        const auto source = platform::text::trim(attribute(n, "src"));
        const bool cid = hasScheme(source, {"cid:"});
        const bool web = hasScheme(source, {"http://", "https://"});
        if (!cid && !web) return;  // file:, data:, javascript: and the rest show nothing
        pictures.push_back({source, web});
        out += "<img src=\"" + F2MessageRteCodec::escapeText(source) + "\"";
        for (const char* a : {"alt", "width", "height"})
            if (const auto v = attribute(n, a); !v.empty()) out += std::string(" ") + a + "=\"" + F2MessageRteCodec::escapeText(v) + "\"";
        out += ">";
    }

    void anchor(const xmlNode* n) {
        const auto id = attribute(n, "id");
        const auto href = platform::text::trim(attribute(n, "href"));
        const auto text = textOf(n);
        const bool command = href.empty() && (id.rfind("msgbd_", 0) == 0 || id.rfind("msg9_", 0) == 0);
        const bool web = hasScheme(href, {"http://", "https://", "mailto:", "tel:", "kxg:"});
        if (!command && !web) {
            walk(n->children);  // javascript:, file:, data:, rteapp: and the rest are text
            return;
        }
        const auto index = links.size();
        links.push_back({command ? "COMMAND" : "WEB", command ? F2LinkParser::stripGoFrom(text) : href, text, id});
        out += "<a id=\"" + F2MessageRteCodec::escapeText(id.empty() ? "rte_link_" + std::to_string(index) : id) + "\"";
        if (command) {
            out += " class=\"plain\"";
        } else {
            out += " href=\"" + std::string(kLinkScheme) + std::to_string(index) + "\"";
        }
        out += ">";
        ++depth;
        walk(n->children);
        --depth;
        out += "</a>";
    }
};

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
    const std::string wrapped = "<html><body>" + html + "</body></html>";
    htmlDocPtr doc = htmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr, "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc) return {};
    Rebuilder rebuilder{links, pictures, {}, 0};
    const xmlNode* root = xmlDocGetRootElement(doc);
    for (const xmlNode* n = root ? root->children : nullptr; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && n->name && lower(reinterpret_cast<const char*>(n->name)) == "body") rebuilder.walk(n->children);
    }
    xmlFreeDoc(doc);
    return rebuilder.out;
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
        const auto body = settings["RTE_DATA_STR_HTML_MSG_BODY"].isString() ? settings["RTE_DATA_STR_HTML_MSG_BODY"].asString() : std::string();
        std::string rebuilt = sanitize(plain ? "<pre>" + body + "</pre>" : body, links_, pictures_);
        bodyHtml_ = internet_ ? "<div class=\"rte_internet\">" + rebuilt + "</div>" : rebuilt;
        if (settings["RTE_DATA_STR_HTML_MSG9"].isString()) {
            std::vector<Picture> ignored;
            msg9Html_ = sanitize(settings["RTE_DATA_STR_HTML_MSG9"].asString(), links_, ignored);
        }
        if (settings["RTE_DATA_FLT_SCALING_FACTOR"].isNumeric()) scalingFactor_ = settings["RTE_DATA_FLT_SCALING_FACTOR"].asDouble();
        render(webView);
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
        render(webView);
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
        render(webView);
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_SET_IMAGE_FILE_PATH", [this](WebView& webView, const Json::Value& arguments) {
        const auto& image = arguments[0];
        if (!image.isObject() || !image["RTE_DATA_STR_FILEPATH"].isString()) throw std::runtime_error("image expected");
        const auto id = image["RTE_DATA_STR_IMAGE_CONTENT_ID"].asString();
        if (!F2MessagePictureProtocol::allowFile(id, image["RTE_DATA_STR_FILEPATH"].asString()))
            throw std::runtime_error("picture file refused");
        imageFiles_[id] = image["RTE_DATA_STR_FILEPATH"].asString();
        render(webView);
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_LOAD_EXTERNAL_WEB_IMAGES", [this](WebView& webView, const Json::Value&) {
        externalPicturesAllowed_ = true;
        std::vector<std::string> sources;
        for (const auto& picture : pictures_)
            if (picture.external) sources.push_back(picture.source);
        F2MessagePictureProtocol::allowExternal(sources);
        render(webView);  // the page asks for its pictures again
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_SELECT_ALL", [this](WebView&, const Json::Value&) { return Json::Value(selectionEnabled_); });
    registerFunction("RTE_FUNC_GET_MESSAGE_BODY", [this](WebView&, const Json::Value&) { return Json::Value(bodyHtml_); });
}

void F2MessageRichTextPageHandler::render(WebView& webView) {
    if (!pageUrl_) return;
    std::string page = webView.html();
    // The page's own file, its two slots filled (a page already filled starts from its file again).
    if (const auto path = pageUrl_->path(); !path.empty()) {
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            std::string text;
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
            std::fclose(f);
            page = text;
        }
    }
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
    if (html.find(kRenderedMark) != std::string::npos) return;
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
