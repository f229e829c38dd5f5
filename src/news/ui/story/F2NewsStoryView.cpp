/*
 * Hosts the web view of a story screen, fading it in and out over a themed background. The pad
 * form also places an attachments panel above the page, inside the web view's own scroll view, so
 * that panel and page scroll together. The panel sits at negative coordinates, and a matching
 * content inset makes room for it.
 */
#include "src/news/ui/story/F2NewsStoryView.h"

#include <cmath>
#include <limits>

#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "src/theme/F2Theme/KXTheme.h"

// The constructor makes the web view but does not attach it, so a view built without this method
// shows no page.
std::shared_ptr<F2NewsStoryView> F2NewsStoryView::create() {
    auto view = std::make_shared<F2NewsStoryView>();
    view->addSubview(view->webView_);
    return view;
}

F2NewsStoryView::F2NewsStoryView() {
    auto theme = KXTheme::theme();
    // Black stands in when no theme is available.
    setBackgroundColor(theme ? theme->generalBackgroundColor() : platform::ui::Color::black());
    webView_ = platform::ui::WebView::create();
    // The page paints itself; where it does not reach (below a short page, past either end while
    // scrolling, before it has loaded) the themed background shows, not a white sheet.
    webView_->setBackgroundColor(backgroundColor());
    webView_->setOpaque(false);
    webView_->scrollView()->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
}

void F2NewsStoryView::layoutSubviews() { webView_->setFrame(bounds()); }

// Hidden state and alpha are changed together, so each path must leave both of them right for the
// next call.
void F2NewsStoryView::showWebView(bool show, bool animated) {
    if (show) {
        webView_->setHidden(false);
        if (!animated) {
            // An earlier hide leaves alpha at 0, so clearing the hidden flag alone would still
            // show nothing.
            webView_->setAlpha(1);
            return;
        }
        webView_->setAlpha(0);
        // The animation holds the web view weakly, so a fade in progress does not keep it alive
        // after its owner has gone.
        std::weak_ptr<platform::ui::WebView> weak = webView_;
        View::animate(kFadeDuration, [weak] {
            if (auto web = weak.lock()) web->setAlpha(1);
        });
        return;
    }
    if (!animated) {
        webView_->setHidden(true);
        webView_->setAlpha(0);
        return;
    }
    webView_->setAlpha(1);
    std::weak_ptr<platform::ui::WebView> weak = webView_;
    View::animate(
        kFadeDuration, [weak] {
            if (auto web = weak.lock()) web->setAlpha(0);
        },
        [weak](bool) {
            // Hiding waits for the end of the fade, since a view hidden at the start would vanish
            // at once.
            if (auto web = weak.lock()) web->setHidden(true);
        });
}

// The base version would build the plain view, so the pad class has to repeat the attaching step
// for its own type.
std::shared_ptr<F2NewsStoryViewPad> F2NewsStoryViewPad::create() {
    auto view = std::make_shared<F2NewsStoryViewPad>();
    view->addSubview(view->webView_);
    return view;
}

F2NewsStoryViewPad::F2NewsStoryViewPad() : attachmentsBacking_(std::make_shared<platform::ui::View>()) {
    attachmentsBacking_->setBackgroundColor(backgroundColor());
    attachmentsBacking_->setUserInteractionEnabled(false);
}

void F2NewsStoryViewPad::setAttachmentsView(std::shared_ptr<platform::ui::View> view) {
    // Setting the same view again, or null when there is none, changes nothing and asks for no
    // layout.
    if (view == attachmentsView_) return;
    if (attachmentsView_) attachmentsView_->removeFromSuperview();
    attachmentsView_ = std::move(view);
    if (attachmentsView_) {
        const auto scroll = webView_->scrollView();
        // The backing goes in before the panel so that it lies beneath it. When one panel replaces
        // another, the backing is already in place and is not added again.
        if (!attachmentsBacking_->superview()) scroll->addSubview(attachmentsBacking_);
        scroll->addSubview(attachmentsView_);
    } else {
        attachmentsBacking_->removeFromSuperview();
    }
    // The new panel gets its frame in layoutSubviews, so a layout pass must follow.
    setNeedsLayout();
}

void F2NewsStoryViewPad::layoutSubviews() {
    F2NewsStoryView::layoutSubviews();
    const double width = bounds().width();
    platform::ui::Size size;
    // The panel chooses its own height for the given width, with no upper limit. A fraction in the
    // width is dropped, so 768.5 is offered as 768.
    if (attachmentsView_) size = attachmentsView_->sizeThatFits({std::trunc(width), std::numeric_limits<double>::max()});
    if (attachmentsView_) attachmentsView_->setFrame({0, -size.height, size.width, size.height});
    // The backing spans the full width even if the panel is narrower. For a panel 200 high in a
    // view 768 wide, both start at y = -200 and the backing measures 768 by 200.
    attachmentsBacking_->setFrame({0, -size.height, width, size.height});
    // The top inset equals the panel's height, which lets the reader scroll up to content placed
    // above the page's origin.
    webView_->scrollView()->setContentInset({size.height, 0, 0, 0});
    webView_->setFrame({0, 0, width, bounds().height()});
}
