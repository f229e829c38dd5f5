#include "platform/ui/WebPageContentView.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"
#include "platform/ui/WebPageHandler.h"
#include "platform/ui/WebPageLayout.h"
#include "platform/ui/WebView.h"

namespace platform::ui {

void WebPageContentView::draw(GraphicsContext& context, const Rect& rect) {
    if (!owner_) return;
    // Only what the clip lets through: inside its scroll view a long page lays out and draws
    // the part that shows, not the whole page below it.
    auto& layout = owner_->pageLayout();
    const Rect shown = rect.intersection(context.clipBoundingBox());
    // The page's own background covers the page; past its end, and on a page without one, the
    // web view's colour shows through, so a screen can theme what the page does not reach.
    if (const auto& background = layout.backgroundColour()) {
        context.setFillColor(*background);
        context.fillRect(shown.intersection(bounds()));
    }
    layout.draw(context, shown);
    if (auto& handler = owner_->handler_; handler && handler->drawsPage(*owner_)) {
        auto keep = handler;
        keep->drawPage(*owner_, context, owner_->pageArea());
    }
    owner_->drawEditing(context);
}

void WebPageContentView::touchesBegan(const TouchSet& touches, const Event*) {
    started_ = touches.empty() ? Point{} : touches.front()->locationIn(this);
}

void WebPageContentView::touchesEnded(const TouchSet& touches, const Event*) {
    if (!owner_ || touches.empty()) return;
    Point point = touches.front()->locationIn(this);
    if (std::abs(point.x - started_.x) > 10 || std::abs(point.y - started_.y) > 10) return;
    if (owner_->editingTap(point, touches.front()->tapCount())) return;
    const WebPageLayout::Link* link = owner_->pageLayout().linkAt(point);
    if (!link && owner_->handler_ && owner_->handler_->drawsPage(*owner_)) {
        auto keepView = owner_->sharedAs<WebView>();
        auto keepHandler = owner_->handler_;
        if (keepHandler->pageTapped(*keepView, point)) return;
    }
    if (!link) {
        // A tap beside the links puts the caret into the page's editable content, if any.
        if (owner_->canBecomeFirstResponder()) owner_->sharedAs<WebView>()->becomeFirstResponder();
        return;
    }
    std::string href = link->href;
    auto keep = owner_->sharedAs<WebView>();
    keep->followLink(href);
}

}  // namespace platform::ui
