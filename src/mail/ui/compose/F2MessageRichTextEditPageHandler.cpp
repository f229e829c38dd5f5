#include "src/mail/ui/compose/F2MessageRichTextEditPageHandler.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/foundation/Bundle.h"
#include "platform/ui/WebPageDocument.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"
#include "src/mail/reader/F2MessageRteCodec.h"

using platform::ui::WebView;

namespace {

constexpr const char* kHeaderId = "rte_header";
constexpr const char* kTypedId = "rte_typed";
constexpr const char* kOwnId = "rte_own";
constexpr const char* kQuoteId = "rte_quote";
constexpr const char* kLinkScheme = "rtelink:";
// An empty typed line still takes a line on the page (its caret shows there).
constexpr const char* kEmptyLine = "\xE2\x80\x8B";

bool truthy(const Json::Value& v) { return v.isBool() ? v.asBool() : (v.isNumeric() && v.asDouble() != 0); }

std::optional<std::string> stringOf(const Json::Value& v) {
    if (v.isString()) return v.asString();
    return std::nullopt;
}

std::string displayable(const Json::Value& person) {
    if (person.isObject() && person["RTE_DATA_STR_DISPLAYABLE"].isString()) return person["RTE_DATA_STR_DISPLAYABLE"].asString();
    return {};
}

std::string names(const Json::Value& persons) {
    std::string out;
    if (!persons.isArray()) return out;
    for (const auto& person : persons) {
        const auto name = displayable(person);
        if (name.empty()) continue;
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

// Line feeds of an escaped text (a signature) become line breaks.
std::string withBreaks(const std::string& html) {
    std::string out;
    for (const char c : html) {
        if (c == '\n') {
            out += "<br>";
        } else if (c != '\r') {
            out += c;
        }
    }
    return out;
}

// One UTF-8 character off the end.
void dropLastCharacter(std::string& text) {
    if (text.empty()) return;
    std::size_t at = text.size() - 1;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    text.erase(at);
}

}  // namespace

std::shared_ptr<F2MessageRichTextEditPageHandler> F2MessageRichTextEditPageHandler::create() {
    return std::make_shared<F2MessageRichTextEditPageHandler>();
}

F2MessageRichTextEditPageHandler::F2MessageRichTextEditPageHandler() { registerEditFunctions(); }

F2MessageRichTextEditPageHandler::Fragment F2MessageRichTextEditPageHandler::rebuild(const std::string& html) const {
    std::vector<Link> links;
    std::vector<Picture> pictures;
    Fragment fragment;
    fragment.shown = sanitize(html, links, pictures);
    // The answered body keeps each kept link's own address (the shown page points at its own).
    fragment.body = fragment.shown;
    for (std::size_t i = links.size(); i-- > 0;) {
        if (links[i].type != "WEB") continue;
        const std::string shown = std::string("href=\"") + kLinkScheme + std::to_string(i) + "\"";
        if (const auto at = fragment.body.find(shown); at != std::string::npos)
            fragment.body.replace(at, shown.size(), "href=\"" + F2MessageRteCodec::escapeText(links[i].value) + "\"");
    }
    return fragment;
}

void F2MessageRichTextEditPageHandler::registerEditFunctions() {
    registerFunction("RTE_FUNC_SET_MESSAGE", [this](WebView& webView, const Json::Value& arguments) {
        const auto& settings = arguments[0];
        if (!settings.isObject()) throw std::runtime_error("settings expected");
        setMessage(webView, settings);
        Json::Value info(Json::objectValue), images(Json::objectValue);
        images["RTE_DATA_INT_IS_EXT_IMAGES"] = false;
        images["RTE_DATA_ARR_INTRL_IMAGES"] = Json::Value(Json::arrayValue);
        info["RTE_DATA_OBJ_IMAGE_INFO"] = images;
        info["RTE_DATA_STR_HTML_MSG_BODY"] = messageBody();
        return info;
    });
    registerFunction("RTE_FUNC_GET_MESSAGE_BODY", [this](WebView&, const Json::Value&) { return Json::Value(messageBody()); });
    registerFunction("RTE_FUNC_SET_HEADER_HEIGHT", [this](WebView& webView, const Json::Value& arguments) {
        if (!arguments[0].isNumeric()) throw std::runtime_error("number expected");
        setHeaderHeight(webView, arguments[0].asDouble());
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_SET_SCALING_FACTOR", [](WebView& webView, const Json::Value& arguments) {
        if (!arguments[0].isNumeric()) throw std::runtime_error("number expected");
        webView.setPageZoom(arguments[0].asDouble());
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_GRAB_FOCUS", [this](WebView& webView, const Json::Value&) {
        if (!editable_) return Json::Value(false);
        focus(webView);
        return Json::Value(true);
    });
    registerFunction("RTE_FUNC_SELECT_ALL", [this](WebView&, const Json::Value&) { return Json::Value(editable_); });
}

F2MessageRichTextEditPageHandler::Page F2MessageRichTextEditPageHandler::fetch(WebView&, const platform::Url& url) {
    namespace fs = std::filesystem;
    if (!url.isFileUrl()) return {};
    std::error_code error;
    const auto folder = fs::weakly_canonical(platform::Bundle::main().path() / "msgweb", error);
    const auto file = fs::weakly_canonical(fs::path(url.path()), error);
    if (error || file.extension() != ".html") return {};
    const auto relative = file.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {text.str(), std::nullopt};
}

void F2MessageRichTextEditPageHandler::pageLoaded(WebView& webView, const std::string& html, const std::optional<platform::Url>& url) {
    loaded_ = url && url->isFileUrl();
    editable_ = false;
    focused_ = false;
    typed_.clear();
    own_ = {};
    quote_ = {};
    F2MessageRichTextPageHandler::pageLoaded(webView, html, url);
}

void F2MessageRichTextEditPageHandler::setMessage(WebView& webView, const Json::Value& settings) {
    editable_ = truthy(settings["RTE_DATA_INT_IS_EDITABLE"]);
    typed_.clear();
    own_ = {};
    quote_ = {};
    const auto& original = settings["RTE_DATA_OBJ_ORIGINAL_MSG"];
    if (original.isObject()) {
        if (const auto signature = stringOf(original["RTE_DATA_STR_HTML_SIGNATURE"])) own_ = rebuild(withBreaks(*signature));
        const auto body = stringOf(original["RTE_DATA_STR_HTML_MSG_BODY"]);
        const auto from = displayable(original["RTE_DATA_OBJ_FROM"]);
        const auto to = names(original["RTE_DATA_ARR_TO"]);
        const auto cc = names(original["RTE_DATA_ARR_CC"]);
        const auto at = stringOf(original["RTE_DATA_STR_AT"]);
        const bool internet = original["RTE_DATA_OBJ_MSG_FLAGS"].isObject() &&
                              original["RTE_DATA_OBJ_MSG_FLAGS"].isMember("RTE_CONST_MSG_FLAG_INTERNET");
        std::string quote;
        if (!truthy(original["RTE_DATA_INT_OMIT_FWD_DETAILS"]) && (body || !from.empty() || at)) {
            // The names come escaped: they are read as the HTML text they are.
            quote += "<p>----- Original Message -----</p>";
            if (!from.empty()) quote += "<p>From: " + from + "</p>";
            if (!to.empty()) quote += "<p>To: " + to + "</p>";
            if (!cc.empty()) quote += "<p>Cc: " + cc + "</p>";
            if (at) quote += "<p>At: " + *at + "</p>";
        }
        if (body) quote += internet ? "<blockquote>" + *body + "</blockquote>" : "<div>" + *body + "</div>";
        if (!quote.empty()) quote_ = rebuild(quote);
    } else if (const auto body = stringOf(settings["RTE_DATA_STR_HTML_MSG_BODY"])) {
        own_ = rebuild(*body);
    }
    if (settings["RTE_DATA_INT_HEADER_HEIGHT"].isNumeric()) setHeaderHeight(webView, settings["RTE_DATA_INT_HEADER_HEIGHT"].asDouble());
    if (settings["RTE_DATA_FLT_SCALING_FACTOR"].isNumeric()) webView.setPageZoom(settings["RTE_DATA_FLT_SCALING_FACTOR"].asDouble());
    auto& document = webView.document();
    document.setInnerHtml(kOwnId, own_.shown);
    document.setInnerHtml(kQuoteId, quote_.shown);
    showTyped(webView);
}

void F2MessageRichTextEditPageHandler::setHeaderHeight(WebView& webView, double height) {
    headerHeight_ = std::isfinite(height) && height > 0 ? height : 0;
    auto& document = webView.document();
    if (headerHeight_ > 0) {
        document.setAttribute(kHeaderId, "style", "height: " + std::to_string(static_cast<long>(std::lround(headerHeight_))) + "px");
    } else {
        document.setAttribute(kHeaderId, "style", "");
    }
}

void F2MessageRichTextEditPageHandler::showTyped(WebView& webView) {
    std::string html;
    for (std::size_t i = 0; i < typed_.size(); ++i) {
        const auto& line = typed_[i];
        html += "<div id=\"rte_line_" + std::to_string(i) + "\">" + (line.empty() ? std::string(kEmptyLine) : F2MessageRteCodec::escapeText(line)) + "</div>";
    }
    webView.document().setInnerHtml(kTypedId, html);
}

std::string F2MessageRichTextEditPageHandler::messageBody() const {
    std::string body;
    if (!typed_.empty()) {
        std::string lines;
        for (std::size_t i = 0; i < typed_.size(); ++i) {
            if (i > 0) lines += "<br>";
            lines += F2MessageRteCodec::escapeText(typed_[i]);
        }
        body += "<div>" + lines + "</div>";
    }
    body += own_.body;
    body += quote_.body;
    return body;
}

void F2MessageRichTextEditPageHandler::focus(WebView& webView) {
    if (focused_) return;
    focused_ = true;
    report(webView, "RTE_EVENT_ON_FOCUS", std::nullopt);
}

bool F2MessageRichTextEditPageHandler::hasEditableContent(WebView&) { return loaded_ && editable_; }

void F2MessageRichTextEditPageHandler::focusChanged(WebView& webView, bool focused) {
    if (focused) {
        focus(webView);
    } else {
        focused_ = false;
    }
}

bool F2MessageRichTextEditPageHandler::insertText(WebView& webView, const std::string& text) {
    if (!editable_ || text.empty()) return false;
    if (typed_.empty()) typed_.emplace_back();
    for (const char c : text) {
        if (c == '\n') {
            typed_.emplace_back();
        } else if (c != '\r') {
            typed_.back() += c;
        }
    }
    showTyped(webView);
    reportCaret(webView);
    return true;
}

bool F2MessageRichTextEditPageHandler::deleteBackward(WebView& webView) {
    if (!editable_ || typed_.empty()) return false;
    if (typed_.back().empty()) {
        typed_.pop_back();
    } else {
        dropLastCharacter(typed_.back());
        if (typed_.size() == 1 && typed_.back().empty()) typed_.clear();
    }
    showTyped(webView);
    reportCaret(webView);
    return true;
}

bool F2MessageRichTextEditPageHandler::hasText(WebView&) { return !typed_.empty() || !own_.body.empty(); }

void F2MessageRichTextEditPageHandler::reportCaret(WebView& webView) {
    report(webView, "RTE_EVENT_ON_KEY_UP", std::nullopt);
    auto& document = webView.document();
    const std::string id = typed_.empty() ? kTypedId : "rte_line_" + std::to_string(typed_.size() - 1);
    const auto caret = webView.pageLayout().caretAfter(document.anchor(id));
    if (!caret) return;
    Json::Value position(Json::objectValue);
    position["bottom"] = caret->maxY();
    position["left"] = caret->x();
    report(webView, "RTE_NOTIFY_CURSOR_POSITION", position);
}
