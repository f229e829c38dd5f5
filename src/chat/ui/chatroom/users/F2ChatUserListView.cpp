/*
 * Flows participant bubbles into lines and sizes the overlay that scrolls them. One visitor does
 * the arithmetic for two purposes: SizeVisitor only adds up the height, while LayoutVisitor also
 * sets the frames, so measuring and placing break lines alike. The overlay measures its list to
 * set the list's frame and the scrolling content.
 */
#include "src/chat/ui/chatroom/users/F2ChatUserListView.h"

#include <algorithm>
#include <limits>

#include "platform/ui/ScrollView.h"

using platform::ui::Rect;
using platform::ui::Size;

// The starting height of 14 is the top margin of 6 plus the bottom margin of 8. Bounds 320 wide at
// the origin leave a usable width of 304.
IncrementalFlowLayoutVisitor::IncrementalFlowLayoutVisitor(const Rect& bounds)
    : currentLineX(8), currentVerticalOffset(6), cumulativeHeight(14),
      boundsWithMargin(bounds.minX() + 8, bounds.minY() + 6, bounds.width() - 16, bounds.height() - 14) {}

void IncrementalFlowLayoutVisitor::startNewLine() {
    currentLineX = boundsWithMargin.minX();
    currentVerticalOffset += verticalSpacing + maxHeightInCurrentLine;
    cumulativeHeight += verticalSpacing + maxHeightInCurrentLine;
    maxHeightInCurrentLine = 0;
}

// The width comes from what the bubble asks for, the height from its present frame, so a bubble
// needs its height before layout. In bounds 320 wide, bubbles of 100 land at 8 and 113; a third
// would start at 218 and goes to the next line.
Rect IncrementalFlowLayoutVisitor::incrementLayoutAndCalculateFrame(platform::ui::View& view) {
    const Size fits = view.sizeThatFits(boundsWithMargin.size);
    const double width = std::min(fits.width, boundsWithMargin.width());
    const double height = view.frame().height();
    if (!currentLineIsEmpty() && !widthFitsOnCurrentLine(width)) startNewLine();
    const Rect place(currentLineX, currentVerticalOffset, width, height);
    currentLineX += width + horizontalSpacing;
    maxHeightInCurrentLine = std::max(maxHeightInCurrentLine, height);
    return place;
}

std::shared_ptr<F2ChatUserListView> F2ChatUserListView::create(const Rect& frame) { return std::make_shared<F2ChatUserListView>(frame); }

void F2ChatUserListView::performIncrementalLayout(IncrementalLayoutVisitor& visitor) {
    for (const auto& subview : subviews()) visitor.incrementLayout(*subview);
}

Size F2ChatUserListView::sizeThatFits(Size) const {
    SizeVisitor visitor(bounds());
    // Without bubbles the margins alone remain, a height of 14.
    if (subviews().empty()) return Size{bounds().width(), visitor.totalHeight()};
    for (const auto& subview : subviews()) visitor.incrementLayout(*subview);
    return Size{bounds().width(), visitor.totalHeight()};
}

void F2ChatUserListView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    LayoutVisitor visitor(bounds());
    performIncrementalLayout(visitor);
}

std::shared_ptr<F2ChatUserOverlayView> F2ChatUserOverlayView::create(const Rect& frame) {
    auto overlay = std::make_shared<F2ChatUserOverlayView>(frame);
    overlay->scrollView_->addSubview(overlay->userListView_);
    overlay->addSubview(overlay->scrollView_);
    return overlay;
}

F2ChatUserOverlayView::F2ChatUserOverlayView(const Rect& frame) : platform::ui::View(frame), maxHeight_(frame.height()) {
    scrollView_ = std::make_shared<platform::ui::ScrollView>(Rect(0, 0, frame.width(), frame.height()));
    scrollView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    userListView_ = F2ChatUserListView::create(Rect(0, 0, frame.width(), frame.height()));
    userListView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
}

// With a maximum of 160, a list needing 109 gives 109, and one needing 200 gives 160 and scrolls.
Size F2ChatUserOverlayView::sizeThatFits(Size size) const {
    const double list = userListView_->sizeThatFits(Size{userListView_->frame().width(), size.height}).height;
    return Size{bounds().width(), std::min(maxHeight_, list)};
}

void F2ChatUserOverlayView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    const auto frame = userListView_->frame();
    // The list gets its full height, not the capped one, and the content size matches it so that
    // the lower lines can be scrolled to.
    const double height = userListView_->sizeThatFits(bounds().size).height;
    userListView_->setFrame(Rect(frame.minX(), frame.minY(), frame.width(), height));
    scrollView_->setContentSize(Size{frame.width(), height});
}
