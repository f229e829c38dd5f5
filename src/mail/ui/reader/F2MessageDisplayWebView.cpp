#include "src/mail/ui/reader/F2MessageDisplayWebView.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/text/Strings.h"
#include "platform/ui/ScrollView.h"
#include "src/foundation/kxlib/KestrolanUIApplication.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/ui/reader/F2MessageTemplatePageHandler.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/Links/F2LinkParser.h"
#include "src/shell/Text/KXNSString.h"
#include "src/mail/ui/reader/F2MessageReaderSettings.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

Font webItalic(double size) { return UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(Font::italicSystemFont(size)); }

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) text.replace(at, what.size(), with);
}

// A JavaScript string literal in single quotes: what the page is handed is data, never code.
std::string scriptStringLiteral(const std::string& text) {
    std::string out = "'";
    for (const unsigned char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\'': out += "\\'"; break;
            case '"': out += "\\\""; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "'";
}

}  // namespace

std::shared_ptr<F2MessageDisplayWebView> F2MessageDisplayWebView::initWithFrame(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext) {
    auto made = std::make_shared<F2MessageDisplayWebView>(frame, userContext);
    made->setUp();
    return made;
}

F2MessageDisplayWebView::F2MessageDisplayWebView(const Rect& frame, const std::shared_ptr<F2UserContext>& userContext)
    : View(frame), m_userContext(userContext) {}

F2MessageDisplayWebView::~F2MessageDisplayWebView() {
    if (m_delayedLinkCreator) m_delayedLinkCreator->cancelPerform();
    if (m_body) {
        m_body->stopLoading();
        m_body->setDelegate({});
    }
}

void F2MessageDisplayWebView::setUp() {
    const auto theme = KXTheme::theme();
    const auto background = theme ? theme->generalBackgroundColor() : Color::black();
    setBackgroundColor(background);
    const auto w = bounds().size.width, h = bounds().size.height;
    auto self = std::static_pointer_cast<F2MessageDisplayWebView>(shared_from_this());

    m_body = F2ThemeWebView::create({0, 0, w, h});
    m_body->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_body->setDelegate(self);
    m_pageHandler = std::make_shared<F2MessageTemplatePageHandler>();
    m_body->setPageHandler(m_pageHandler);
    m_body->setBackgroundColor(background);
    m_body->setDataDetectorTypes(DataDetectorTypes::Link);
    m_body->setOpaque(false);
    m_body->scrollView()->setShowsVerticalScrollIndicator(true);
    // The web view stand-in draws no shadow pictures under its page, so there are none to hide.
    m_body->scrollView()->setIndicatorStyle(ScrollViewIndicatorStyle::White);

    m_msg9Label = Label::create(Rect{15, m_body->frame().maxY(), w - 18, 20});
    m_msg9Label->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_msg9Label->setTextColor(UIColorF2Theme::F2green2());
    m_msg9Label->setFont(webItalic(10));
    m_msg9Label->setBackgroundColor(Color::clear());

    m_headerView = F2MessageDisplayHeaderView::initWithFrame({9, 15, w - 18, 0}, m_userContext.lock());
    m_headerView->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_headerView->setDelegate(self);

    m_noMessageView = View::create(Rect{0, 140, w, 200});
    m_noMessageView->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin | AutoresizingMask::FlexibleRightMargin);
    m_noMessageIcon = ImageView::create(Image::named("msg_ic_no_msg.png"));
    const auto icon = m_noMessageIcon->image() ? m_noMessageIcon->image()->size() : Size{48, 48};
    m_noMessageIcon->setFrame({(w - icon.width) / 2, 100 - 30 - icon.height / 2, icon.width, icon.height});
    m_noMessageView->addSubview(m_noMessageIcon);
    m_noMessageLabel = F2LabelAvenirHeavy::create(Rect{0, m_noMessageIcon->frame().maxY() - 30, w, 100});
    m_noMessageLabel->setBackgroundColor(Color::clear());
    m_noMessageLabel->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    m_noMessageLabel->setTextAlignment(TextAlignment::Center);
    m_noMessageLabel->setTextColor(UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad());
    m_noMessageView->addSubview(m_noMessageLabel);
    m_noMessageView->setHidden(true);

    m_body->scrollView()->addSubview(m_headerView);
    m_body->scrollView()->addSubview(m_msg9Label);
    addSubview(m_body);
    addSubview(m_noMessageView);
    if (const auto context = m_userContext.lock()) m_linkParser = F2LinkParser::createWithUserContext(context);
    F2MessageReaderSettings::observeBodyFontSize(m_userContext.lock(), self);
}

// ---- the page

std::string F2MessageDisplayWebView::templateString(const std::string& bodyHtml) {
    if (m_template.empty()) {
        const auto path = platform::Bundle::main().pathForResource("message_template", "html");
        std::ifstream in(path ? *path : std::filesystem::path(), std::ios::binary);
        if (!path || !in) {
            KXLOG_INFO(KXConsoleCategory::MESSAGE, "Error loading message template file:%s \nerror:%s",
                       path ? path->string().c_str() : "message_template.html", "not readable");
            return bodyHtml;
        }
        std::ostringstream text;
        text << in.rdbuf();
        m_template = text.str();
    }
    std::string page = m_template;
    char size[32];
    std::snprintf(size, sizeof size, "%f", static_cast<double>(m_bodySize));
    replaceAll(page, "__FONT_SIZE__", size);
    replaceAll(page, "__CONTENT__", bodyHtml);
    return page;
}

std::string F2MessageDisplayWebView::pageForBody(const std::string& body, bool allowsTextSelection, int style) {
    std::string html = KXNSString::stringByEscapingHTMLEntities(body);
    if (style == 1) {
        html = "<pre>" + html + "</pre>";
    } else {
        replaceAll(html, "\n", "</p><p>");
        html = "<p>" + html + "</p>";
    }
    if (!allowsTextSelection) html = std::string(kNoSelectionStyle) + html;
    return templateString(html);
}

void F2MessageDisplayWebView::setBody(const Text& body) {
    m_body->stopLoading();
    setBody(body, true);
}

void F2MessageDisplayWebView::setBody(const Text& body, bool allowsTextSelection, int style) {
    if (!body) return;  // no text: page and style stay as they are
    m_style = style;
    if (m_delayedLinkCreator) m_delayedLinkCreator->cancelPerform();
    const auto page = pageForBody(*body, allowsTextSelection, style);
    std::string withLinks = page;
    if (m_linkParser) {
        m_delayedLinkCreator = m_linkParser->createDelayedLinkifierForString(page, F2MessageTemplatePageHandler::kLinkRootId, withLinks);
        m_delayedLinkCreator->setDelegate(std::static_pointer_cast<F2MessageDisplayWebView>(shared_from_this()));
    }
    const auto base = platform::Url::fileUrl(platform::Bundle::main().path());
    m_body->loadHTMLString(withLinks, base);
    if (m_delayedLinkCreator) m_delayedLinkCreator->performAfterDelay(kLinkDelay);
    // Back to the top: the header and the greeting line above the page show.
    m_body->scrollView()->setContentOffset({0, -m_body->scrollView()->contentInset().top});
}

void F2MessageDisplayWebView::setValidLinks(const std::map<std::string, std::string>& validLinks, const std::string&) {
    Json::Value links(Json::objectValue);
    for (const auto& [index, url] : validLinks) links[index] = url;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // A map of strings always writes as JSON, so there is no failure to log here.
    // Handed over as an escaped string literal: nothing in the links can end the call early.
    m_body->stringByEvaluatingJavaScript("asyncLinkify(" + scriptStringLiteral(Json::writeString(writer, links)) + ");");
}

std::string F2MessageDisplayWebView::fontSizeScript() const {
    char script[80];
    std::snprintf(script, sizeof script, "document.body.style.fontSize = \"%fpt\"", static_cast<double>(m_bodySize));
    return script;
}

void F2MessageDisplayWebView::setBodySize(float size) {
    m_bodySize = 0.75f * size;
    m_msg9Label->setFont(webItalic(size - 2));
    m_body->stringByEvaluatingJavaScript(fontSizeScript());
}

double F2MessageDisplayWebView::bodyHeight() {
    return std::atof(m_body->stringByEvaluatingJavaScript("preferedHeight();").c_str());
}

void F2MessageDisplayWebView::didFinishLoad(WebView&) {
    m_body->stringByEvaluatingJavaScript(fontSizeScript());
    const auto scroll = m_body->scrollView();
    scroll->setContentSize({scroll->contentSize().width, bodyHeight()});
    // A new page starts at its top, with the header above it in view.
    scroll->setContentOffset({0, -scroll->contentInset().top});
}

void F2MessageDisplayWebView::layoutSubviews() {
    View::layoutSubviews();
    m_body->scrollView()->setContentSize({m_body->bounds().size.width, bodyHeight()});
    m_headerView->setNeedsLayout();
}

Point F2MessageDisplayWebView::contentOffset() const {
    return m_body && m_body->scrollView() ? m_body->scrollView()->contentOffset() : Point{};
}

void F2MessageDisplayWebView::setMsg9(const std::string& text) { m_msg9Label->setText(text); }

void F2MessageDisplayWebView::clear() {
    // The links of the page being emptied are of no use any more: stop their validation too.
    if (m_delayedLinkCreator) m_delayedLinkCreator->cancelPerform();
    setMsg9("");
    m_body->loadHTMLString("", platform::Url::fileUrl(platform::Bundle::main().path()));
    m_headerView->clearAll();
}

void F2MessageDisplayWebView::showNoMessageAvailableLabel() {
    m_noMessageView->setHidden(false);
    m_headerView->setHidden(true);
}

void F2MessageDisplayWebView::hideNoMessageAvailableLabel() {
    m_noMessageView->setHidden(true);
    m_headerView->setHidden(false);
}

void F2MessageDisplayWebView::setNoMessagesAvailableText(const std::string& text) { m_noMessageLabel->setText(text); }

// ---- taps

bool F2MessageDisplayWebView::shouldStartLoad(WebView&, const platform::Url& url, WebViewNavigationType) {
    if (url.isFileUrl()) return true;
    const auto scheme = platform::text::toLower(url.scheme());
    const auto delegate = displayViewDelegate();
    if (scheme == "kxa") {
        const auto context = m_userContext.lock();
        const auto commands = context ? context->commandSystem() : nullptr;
        const auto text = url.host();
        const auto command = commands ? commands->commandWithString(text) : nullptr;
        if (command && commands->canParseCommand(command) && delegate) delegate->messageDisplayViewDidTapHref(*this, text);
        return false;
    }
    if (scheme == "mailto") {
        auto address = platform::Url::percentDecode(url.string()).value_or(url.string());
        replaceAll(address, "mailto:", "");
        if (delegate) delegate->messageDisplayViewDidTapHref(*this, "MSGE " + address);
        return false;
    }
    if (scheme == "kxa-msg-cmd") return false;
    if (scheme == "http" || scheme == "https") {
        KestrolanUIApplication::sharedApplication().openURL(url);
        return false;
    }
    if (scheme == "kxg") {
        // The application's own addresses go to its own URL handling, not to another program.
        if (const auto context = m_userContext.lock()) context->handleURL(url);
        return false;
    }
    KXLOG_INFO(KXConsoleCategory::MESSAGE, "Refused link %s", url.string().c_str());
    return false;
}

void F2MessageDisplayWebView::headerViewDidTapStar(F2MessageDisplayHeaderView&) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapStar(*this);
}

void F2MessageDisplayWebView::headerViewDidTapPerson(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessagePerson>& person,
                                                     F2MessageDecoratedPresenceButton& button) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapPerson(*this, person, button);
}

void F2MessageDisplayWebView::headerViewDidTapAttachment(F2MessageDisplayHeaderView&, const std::shared_ptr<KXAMessageAttachment>& attachment) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapAttachment(*this, attachment);
}

void F2MessageDisplayWebView::headerViewDidTapRetryUploadingAttachment(F2MessageDisplayHeaderView&,
                                                                       const std::shared_ptr<F2FileUploadDocument>& document) {
    if (auto d = displayViewDelegate()) d->messageDisplayViewDidTapRetryUploadingAttachment(*this, document);
}

void F2MessageDisplayWebView::headerViewWillChangeToHeight(F2MessageDisplayHeaderView& header, double height) {
    const double t = header.frame().origin.y;
    auto f = header.frame();
    f.origin.y = -height - m_msg9Label->frame().size.height;
    f.size.height = height;
    header.setFrame(f);
    const auto scroll = m_body->scrollView();
    scroll->setContentInset({-f.origin.y, 0, 0, 0});
    auto msg9 = m_msg9Label->frame();
    msg9.origin.y = f.maxY();
    m_msg9Label->setFrame(msg9);
    if (height > -t) scroll->setContentOffset({scroll->contentOffset().x, f.origin.y});
}

void F2MessageDisplayWebView::keyValueUpdated(F2KeyValueStore&, const std::shared_ptr<const F2KeyValueStoreContext>& updated) {
    if (const auto size = F2MessageReaderSettings::syncedBodyFontSize(updated)) setBodySize(*size);
}
