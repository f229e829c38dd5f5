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
constexpr const char* kEditId = "rte_edit";
constexpr const char* kKeptId = "rte_kept";
constexpr const char* kQuoteId = "rte_quote";
constexpr const char* kLinkScheme = "rtelink:";
// Where the answered body keeps the original, so that a reopened draft finds it again.
constexpr std::string_view kOriginalOpen = "<div class=\"rte_original\">";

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


}  // namespace

std::shared_ptr<F2MessageRichTextEditPageHandler> F2MessageRichTextEditPageHandler::create() {
    return std::make_shared<F2MessageRichTextEditPageHandler>();
}

F2MessageRichTextEditPageHandler::F2MessageRichTextEditPageHandler() : editor_(kEditId) {
    registerEditFunctions();
    editor_.setChangeHandler([this](WebView& webView, bool textChanged) {
        if (textChanged) report(webView, "RTE_EVENT_ON_KEY_UP", std::nullopt);
        reportCaret(webView);
    });
}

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
    registerFunction("RTE_FUNC_SELECT_ALL", [this](WebView& webView, const Json::Value&) {
        if (!editable_) return Json::Value(false);
        editor_.selectAll(webView);
        return Json::Value(true);
    });
    using Attribute = platform::ui::RichText::Attribute;
    for (const auto& [name, attribute] : {std::pair{"RTE_FUNC_BOLD", Attribute::Bold}, std::pair{"RTE_FUNC_ITALIC", Attribute::Italic},
                                          std::pair{"RTE_FUNC_UNDERLINE", Attribute::Underline}}) {
        registerFunction(name, [this, attribute](WebView& webView, const Json::Value&) {
            return Json::Value(editable_ && editor_.toggle(webView, attribute));
        });
    }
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
    given_ = kept_ = quote_ = {};
    editor_.setText(webView, {});
    F2MessageRichTextPageHandler::pageLoaded(webView, html, url);
}

void F2MessageRichTextEditPageHandler::setMessage(WebView& webView, const Json::Value& settings) {
    using platform::ui::RichText;
    editable_ = truthy(settings["RTE_DATA_INT_IS_EDITABLE"]);
    given_ = kept_ = quote_ = {};
    RichText block;
    const auto& original = settings["RTE_DATA_OBJ_ORIGINAL_MSG"];
    if (original.isObject()) {
        // An empty line for the caret above the signature.
        if (const auto signature = stringOf(original["RTE_DATA_STR_HTML_SIGNATURE"])) {
            given_ = rebuild(withBreaks(*signature));
            block.insert(block.end(), RichText::fromHtml("<br>" + withBreaks(*signature)));
        }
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
        // A body this page answered before holds its original apart.
        std::string own = *body;
        if (const auto at = own.find(kOriginalOpen); at != std::string::npos) {
            std::string rest = own.substr(at + kOriginalOpen.size());
            if (const auto close = rest.rfind("</div>"); close != std::string::npos) rest.erase(close);
            quote_ = rebuild(rest);
            own.erase(at);
        }
        bool lossless = true;
        RichText read = RichText::fromHtml(own, &lossless);
        if (lossless) {
            given_ = rebuild(own);
            block = std::move(read);
        } else {
            kept_ = rebuild(own);
        }
    }
    if (settings["RTE_DATA_INT_HEADER_HEIGHT"].isNumeric()) setHeaderHeight(webView, settings["RTE_DATA_INT_HEADER_HEIGHT"].asDouble());
    if (settings["RTE_DATA_FLT_SCALING_FACTOR"].isNumeric()) webView.setPageZoom(settings["RTE_DATA_FLT_SCALING_FACTOR"].asDouble());
    auto& document = webView.document();
    document.setInnerHtml(kKeptId, kept_.shown);
    document.setInnerHtml(kQuoteId, quote_.shown);
    editor_.setText(webView, std::move(block));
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

std::string F2MessageRichTextEditPageHandler::messageBody() const {
    std::string body;
    if (!editor_.isEdited()) {
        body = given_.body;
    } else if (!editor_.text().empty()) {
        body = editor_.text().html();
    }
    body += kept_.body;
    if (!quote_.body.empty()) body += std::string(kOriginalOpen) + quote_.body + "</div>";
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
    return editable_ && editor_.insertText(webView, text);
}

bool F2MessageRichTextEditPageHandler::deleteBackward(WebView& webView) { return editable_ && editor_.deleteBackward(webView); }

bool F2MessageRichTextEditPageHandler::hasText(WebView&) { return !editor_.text().empty() || !kept_.body.empty(); }

platform::ui::WebPageEditor* F2MessageRichTextEditPageHandler::editor(WebView& webView) {
    return hasEditableContent(webView) ? &editor_ : nullptr;
}

void F2MessageRichTextEditPageHandler::reportCaret(WebView& webView) {
    const auto caret = editor_.caretRect(webView);
    if (!caret) return;
    Json::Value position(Json::objectValue);
    position["bottom"] = caret->maxY();
    position["left"] = caret->x();
    report(webView, "RTE_NOTIFY_CURSOR_POSITION", position);
}
