/*
 * Runs the rich-text body as an editing page inside a web view. Text, focus and header height go
 * out to the page through webViewAdapter_, and the page's events come back through the handler
 * methods, which tell the compose delegate or scroll the view. webViewAdapter_ is made in
 * initWithFrame and not in the constructor, so the methods that use it need an object from that
 * factory. The keyboard changes the scroll view's insets, and the caret tracking counts on those
 * insets.
 */
#include "src/mail/ui/compose/F2MessageComposeBodyWebViewAdapter.h"

#include <algorithm>

#include "platform/foundation/JsonSerialization.h"
#include "platform/ui/ScrollView.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/mail/ui/compose/F2MessageComposeBodyDelegate.h"
#include "src/mail/ui/compose/F2MessageRichTextEditPageHandler.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/F2ThemedInput/F2ThemeWebView.h"
#include "src/theme/Utility/KXKeyboard.h"
#include "src/uihelpers/Gestures/UIWebViewInputAccessoryViews.h"

namespace ui = platform::ui;

// The order matters: the bridge needs the finished web view, its delegate has to be a shared
// pointer to this object, and keyboard events are let in last.
std::shared_ptr<F2MessageComposeBodyWebViewAdapter> F2MessageComposeBodyWebViewAdapter::initWithFrame(
    const ui::Rect& frame, float fontSize, std::weak_ptr<F2MessageComposeBodyDelegate> delegate) {
    auto adapter = std::make_shared<F2MessageComposeBodyWebViewAdapter>(frame, fontSize, std::move(delegate));
    adapter->webViewAdapter_ = F2MessageWebViewAdapter::initWithWebView(adapter->webView_, true);
    adapter->webViewAdapter_->setDelegate(adapter);
    KXKeyboard::subscribe(adapter);
    adapter->subscribed_ = true;
    return adapter;
}

// The web view stands 5 points in from both sides: a frame 320 wide at x 0 gives x 5 and width
// 310. The zoom is the body font size over 13, so size 13 gives 1 and size 26 gives 2.
F2MessageComposeBodyWebViewAdapter::F2MessageComposeBodyWebViewAdapter(const ui::Rect& frame, float fontSize,
                                                                       std::weak_ptr<F2MessageComposeBodyDelegate> delegate)
    : delegate_(std::move(delegate)),
      webView_(F2ThemeWebView::create({frame.x() + 5, frame.y(), frame.size.width - 10, frame.size.height})),
      page_(F2MessageRichTextEditPageHandler::create()),
      zoomFactor_(fontSize / kDefaultFontSize) {
    webView_->setPageHandler(page_);
    webView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    webView_->scrollView()->setScrollEnabled(true);
    UIWebViewInputAccessoryViews::setHideInputAccessoryView(*webView_, true);
    const auto background = KXTheme::theme() ? KXTheme::theme()->generalBackgroundColor() : ui::Color::black();
    webView_->setBackgroundColor(background);
    // Not opaque, so that the theme's background shows where the page paints none of its own.
    webView_->setOpaque(false);
    if (F2DeviceSystemMajorVersion() >= 6) {
        // The page takes the focus by script, so it may bring up the keyboard itself.
        webView_->setKeyboardDisplayRequiresUserAction(false);
    } else {
        // Only logged: the adapter is still built and returned.
        KXLOG_ERROR(KXConsoleCategory::MESSAGE, "Unexpected compose on unsupported platform iOS OS version < 6");
    }
    webView_->scrollView()->setShowsVerticalScrollIndicator(true);
}

F2MessageComposeBodyWebViewAdapter::~F2MessageComposeBodyWebViewAdapter() {
    if (subscribed_) KXKeyboard::desubscribe(this);
}

// Gives 0 when no header was set or it has been destroyed. The height is read at the moment a text
// is set, so a later change of the header has to come through setHeaderSize.
double F2MessageComposeBodyWebViewAdapter::headerHeight() const {
    const auto header = header_.lock();
    return header ? header->frame().size.height : 0;
}

void F2MessageComposeBodyWebViewAdapter::setHeaderSize(ui::Size size) { webViewAdapter_->setHeaderHeight(size.height); }

std::shared_ptr<ui::View> F2MessageComposeBodyWebViewAdapter::uiResponder() const { return webView_; }
std::shared_ptr<ui::View> F2MessageComposeBodyWebViewAdapter::view() const { return webView_; }

void F2MessageComposeBodyWebViewAdapter::becomeFirstResponder() { webViewAdapter_->becomeFirstResponderAndFocus(); }

void F2MessageComposeBodyWebViewAdapter::setHtmlMessageCompose(const platform::Value& original) {
    webViewAdapter_->setEditOrigMessageHtml(platform::JsonSerialization::toJsonCpp(original), headerHeight(), zoomFactor_);
}

std::optional<std::string> F2MessageComposeBodyWebViewAdapter::text() const { return webViewAdapter_->messageHtml(); }

void F2MessageComposeBodyWebViewAdapter::setText(const std::string& text) {
    webViewAdapter_->setEditMessageHtml(text, headerHeight(), zoomFactor_);
}

// Null is ignored, so it does not take away a header set earlier. Moving x by -8 and adding 8 to
// the width keeps the right edge in place: x 0 with width 320 becomes x -8 with width 328, still
// ending at 320.
void F2MessageComposeBodyWebViewAdapter::setHeaderView(const std::shared_ptr<ui::View>& header) {
    if (!header) return;
    auto f = header->frame();
    f.origin.x -= 8;
    f.size.width += 8;
    header->setFrame(f);
    // Kept weakly: as a subview the header is owned by the scroll view.
    header_ = header;
    webView_->scrollView()->addSubview(header);
}

double F2MessageComposeBodyWebViewAdapter::height() const { return webView_->frame().size.height; }
void F2MessageComposeBodyWebViewAdapter::setHeight(double height) {
    auto f = webView_->frame();
    f.size.height = height;
    webView_->setFrame(f);
}
double F2MessageComposeBodyWebViewAdapter::top() const { return webView_->frame().origin.y; }

// ---- what the page reports

// Links are not followed while composing.
void F2MessageComposeBodyWebViewAdapter::handleKxaCommandLinkSelected(const std::string&, const std::string&) {}
void F2MessageComposeBodyWebViewAdapter::handleWebCommandLinkSelected(const std::string&, const std::string&) {}

void F2MessageComposeBodyWebViewAdapter::handleMsgContentInfo(bool, const std::optional<std::vector<std::string>>&,
                                                              const std::optional<std::string>&, bool) {
    // What the page reports is not used here; its arrival is the cue to go back to the top, where
    // the header lies.
    webViewAdapter_->scrollToTop();
}

void F2MessageComposeBodyWebViewAdapter::handleFocusGained() {
    // The delegate hears first, so that a header line it folds away has changed before the view
    // scrolls.
    if (const auto d = delegate()) d->messageBodyDidBeginEditing();
    webViewAdapter_->scrollToTop();
}

void F2MessageComposeBodyWebViewAdapter::handleKeyUp() {
    // A released key counts as an edit, even one that leaves the text alone, such as an arrow key.
    if (const auto d = delegate()) d->messageBodyDidChange();
}

// Scrolls just far enough to show the caret. From version 7 the position counts from the top of
// the content, so the offset is taken off; before that it counts from the visible part. With
// height 400, inset 200, offset 50 and bottom 300, the newer path gives 300 - (400 - 200 + 50) =
// 50, and the view moves to offset 100.
void F2MessageComposeBodyWebViewAdapter::notifyWebviewOfCursorPosition(const Json::Value& data) {
    // The object test comes first, because JsonCpp does not allow a key lookup on a string or an
    // array.
    if (!data.isObject() || !data["bottom"].isNumeric() || !data["left"].isNumeric()) return;
    const double bottom = data["bottom"].asDouble();
    const double left = data["left"].asDouble();
    const auto scroll = webView_->scrollView();
    const double h = webView_->frame().size.height;
    const double inset = scroll->contentInset().bottom;
    const auto offset = scroll->contentOffset();
    const bool modern = F2DeviceSystemMajorVersion() >= 7;
    const double vertical = modern ? bottom - (h - inset + offset.y) : bottom - (h - inset);
    double y = offset.y;
    if (vertical > 0) {
        y = offset.y + vertical;
        scroll->setContentOffset({offset.x, y});
    }
    const double w = webView_->frame().size.width;
    // Five points are kept free beside the caret. With width 310, offset 0 and left 320 the view
    // moves 320 + 5 - 310 = 15 points to the right.
    const double horizontal = modern ? left + 5 - w - offset.x : left + 5 - w;
    if (horizontal > 0) {
        // Uses y and not offset.y, which was read before the vertical step and would undo it.
        scroll->setContentOffset({offset.x + horizontal, y});
    } else if (horizontal < -(w - 5)) {
        // Reached when the caret lies left of the visible part; the limit of 0 keeps the view from
        // moving past the content's left edge.
        scroll->setContentOffset({std::max(offset.x + horizontal, 0.0), y});
    }
}

void F2MessageComposeBodyWebViewAdapter::keyboardWillShow(const platform::Notification& notification) {
    // The web view keeps its frame and the insets change instead, unlike the plain-text body.
    // notifyWebviewOfCursorPosition subtracts the bottom inset to find the part still in sight.
    KXKeyboard::adjustInsetsOfScrollView(*webView_->scrollView(), notification);
}

void F2MessageComposeBodyWebViewAdapter::keyboardWillHide(const platform::Notification& notification) {
    KXKeyboard::adjustInsetsOfScrollView(*webView_->scrollView(), notification);
}
