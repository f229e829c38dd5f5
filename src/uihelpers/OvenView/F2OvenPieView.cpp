/*
 * Drives a pie chart page with script text in one direction and callback URLs in the other. Setup
 * has the base class load the page, and the end of that load only starts the page's app; the state
 * becomes Loaded when the page answers with "appDidLoad". Chart data is checked, written as JSON
 * and followed by a request to show a node. Navigations to the callback scheme are cancelled,
 * split and parsed, and the selected node they report is kept so that the next data load returns
 * to it.
 */
#include "src/uihelpers/OvenView/F2OvenPieView.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/foundation/JsonSerialization.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/WebView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/uihelpers/OvenView/F2OvenPiePageHandler.h"
#include "src/uihelpers/OvenView/F2OvenViewDelegate.h"

namespace {

// Whether `value` is made only of what JSON can hold.
bool isJsonValue(const platform::Value& value) {
    using Type = platform::Value::Type;
    // Arrays and dictionaries are checked at every depth, and one bad item rejects the whole
    // value. NaN and infinity fail because JSON has no notation for them.
    switch (value.type()) {
        case Type::Null:
        case Type::Bool:
        case Type::Integer:
        case Type::String:
            return true;
        case Type::Real:
            return std::isfinite(value.doubleValue());
        case Type::Array:
            for (const auto& item : value.asArray())
                if (!isJsonValue(item)) return false;
            return true;
        case Type::Dictionary:
            for (const auto& [key, item] : value.asDictionary())
                if (!isJsonValue(item)) return false;
            return true;
        default:
            return false;
    }
}

// Keeps empty parts, so there is one part more than there are separators: "a::b" gives "a", "" and
// "b", and empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

const char* boolWord(bool flag) { return flag ? "true" : "false"; }

std::optional<std::string> textOrNone(const platform::Value& value) {
    if (const auto* text = value.string()) return *text;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<F2OvenPieView> F2OvenPieView::create(const platform::ui::Rect& frame) {
    return make<F2OvenPieView>(frame);
}

F2OvenPieView::F2OvenPieView(const platform::ui::Rect& frame) : F2OvenView(frame) {}

void F2OvenPieView::setUp() {
    // The base makes the web view used below, so it has to run first.
    F2OvenView::setUp();
    // No script engine runs the page: its native player draws the pie and answers the calls.
    webView()->setPageHandler(F2OvenPiePageHandler::create());
    loadFileInBundle(kPageName);
    webView()->setOpaque(false);
    webView()->setBackgroundColor(platform::ui::Color::clear());
}

std::string F2OvenPieView::scriptStringLiteral(const std::string& text) {
    std::string literal = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, since a UTF-8 byte of 0x80 or more can be negative as a plain char and would
        // then pass the control character test below.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': literal += "\\\""; break;
            case '\\': literal += "\\\\"; break;
            case '\'': literal += "\\u0027"; break;
            case '\n': literal += "\\n"; break;
            case '\r': literal += "\\r"; break;
            case '\t': literal += "\\t"; break;
            default:
                if (c < 0x20) {
                    // The backslash, the "u", four hex digits and the terminator take seven of
                    // these eight bytes.
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    literal += escaped;
                } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                            static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                    // The line and paragraph separators end a script line.
                    literal += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                    // Skips the other two bytes of the three-byte sequence; the loop's own step
                    // passes the first.
                    i += 2;
                } else {
                    literal += static_cast<char>(c);
                }
        }
    }
    literal += "\"";
    return literal;
}

void F2OvenPieView::runScript(const std::string& script) { webView()->stringByEvaluatingJavaScript(script); }

void F2OvenPieView::setData(const platform::Value& data) {
    if (const auto* rows = data["values"].arrayPtr()) {
        for (const auto& row : *rows) {
            const auto* fields = row.arrayPtr();
            if (!fields || fields->size() < 2) continue;
            const auto* parent = (*fields)[1].string();
            // An empty parent marks the root, so ["a", "", ...] makes "a" the root. If several
            // rows qualify the last one wins, and an id that is not text leaves no root.
            if (parent && parent->empty()) m_rootNodeId = textOrNone((*fields)[0]);
        }
    }
    if (!data.isDictionary() || !isJsonValue(data)) {
        KXLOG_ERROR(KXConsoleCategory::IMAP, "invalid dict in F2OvenPieView setData");
        return;
    }
    runScript("loadPieChart(" + platform::JsonSerialization::write(data) + ");");
    // New data keeps the user at the node last selected; before any selection the root is shown,
    // without animation.
    displayNodeId(m_currentNodeId ? m_currentNodeId : m_rootNodeId, false);
}

// Does not touch m_currentNodeId, which changes only when the page reports "onSelectNode". An
// absent id is sent as the script value null.
void F2OvenPieView::displayNodeId(const std::optional<std::string>& nodeId, bool animated) {
    const std::string id = nodeId ? scriptStringLiteral(*nodeId) : "null";
    runScript("_app.setNewRootNode(" + id + "," + boolWord(animated) + ");");
}

void F2OvenPieView::goBackAnimated(bool animated) { runScript(std::string("_app.goBack(") + boolWord(animated) + ");"); }

void F2OvenPieView::setBackgroundGradientStart(const platform::ui::Color& start, const platform::ui::Color& end) {
    // An early call is dropped, not queued, so the gradient has to be set from ovenViewLoaded or
    // later.
    if (state() != Loaded) return;
    runScript("_app.setBackgroundGradient('" + UIColorF2Theme::hexString(start) + "','" + UIColorF2Theme::hexString(end) +
              "');");
}

bool F2OvenPieView::shouldStartLoad(platform::ui::WebView&, const platform::Url& url, platform::ui::WebViewNavigationType) {
    const std::string text = url.string();
    // A callback is a message dressed as a navigation; returning false after handling it keeps the
    // current page in place.
    if (!text.starts_with(kCallbackScheme)) return true;
    handleCallback(text);
    return false;
}

void F2OvenPieView::didFinishLoad(platform::ui::WebView&) {
    // The page says itself when it is ready ("appDidLoad").
    if (state() == Loading) runScript("loadApp();");
}

void F2OvenPieView::handleCallback(const std::string& url) {
    // Splitting before decoding keeps an encoded colon (%3A) inside the arguments.
    // "js-frame:onTapNode:1:%5B%22a%22%2Ctrue%5D" gives four parts, the last decoding to
    // ["a",true]; the third is not read.
    const auto parts = split(url, ':');
    if (parts.size() < 4) return;
    const std::string& name = parts[1];
    if (name == "appDidLoad") {
        // Set before the delegate is told, so that it can set the gradient from within
        // ovenViewLoaded.
        setState(Loaded);
        tellDelegateLoaded();
        return;
    }
    const auto decoded = platform::Url::percentDecode(parts[3]);
    if (!decoded) return;
    const auto arguments = platform::JsonSerialization::tryParse(*decoded);
    if (!arguments || !arguments->isArray() || arguments->asArray().size() != 2) return;
    const auto& args = arguments->asArray();
    const bool flag = args[1].isNumber() || args[1].isBool() ? args[1].boolValue() : false;
    // A delegate of the base type alone still hears ovenViewLoaded but gets no node messages.
    auto pieDelegate = std::dynamic_pointer_cast<F2OvenPieViewDelegate>(delegate());
    if (name == "onSelectNode") {
        // Stored even without a delegate, as setData needs it, and before the call, so
        // currentNodeId() already gives the new node there.
        m_currentNodeId = textOrNone(args[0]);
        if (pieDelegate) pieDelegate->ovenViewWillDisplayNodeId(*this, m_currentNodeId, flag);
    } else if (name == "onTapNode") {
        if (pieDelegate) pieDelegate->ovenViewDidTapNodeId(*this, textOrNone(args[0]), flag);
    }
}
