/*
 * Draws a centred row of page dots and turns a tap beside the current dot into a step of one page.
 * The current page and the displayed page are kept apart, so that after a tap the dots can wait
 * for updateCurrentPageDisplay(). Drawing and hit testing both take the row's width from
 * sizeForNumberOfPages(), which keeps taps lined up with the dots.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Touch.h"

namespace platform::ui {

std::shared_ptr<PageControl> PageControl::create(const Rect& frame) { return std::make_shared<PageControl>(frame); }

PageControl::PageControl(const Rect& frame) : Control(frame) { setOpaque(false); }
PageControl::~PageControl() = default;

void PageControl::setNumberOfPages(long pages) {
    numberOfPages_ = std::max(0L, pages);
    // Clamps the current page to the new count: on page 4 of 5, a count of 3 leaves page 2. It
    // also brings the dots up to date, even when their display is deferred.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(long page) {
    // The inner max keeps the upper bound at 0 when there are no pages, since std::clamp needs low
    // <= high.
    currentPage_ = std::clamp(page, 0L, std::max(0L, numberOfPages_ - 1));
    displayedPage_ = currentPage_;
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides) {
    hidesForSinglePage_ = hides;
    setNeedsDisplay();
}

void PageControl::updateCurrentPageDisplay() {
    displayedPage_ = currentPage_;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(long pages) const {
    // Without this, zero pages would give a negative width from the spacing term.
    if (pages <= 0) return {0, 37};
    return {static_cast<double>(pages) * kDotSize + static_cast<double>(pages - 1) * kDotSpacing, 37};
}

Size PageControl::sizeThatFits(Size) const { return sizeForNumberOfPages(numberOfPages_); }

void PageControl::endTracking(const Touch* touch, const Event* event) {
    if (!touch || numberOfPages_ <= 1) return;
    Point p = touch->locationIn(this);
    if (!bounds().contains(p)) return;
    Rect b = bounds();
    double total = sizeForNumberOfPages(numberOfPages_).width;
    // Centre of the current dot. With bounds 100 wide, 3 pages and page 1 current, the row is 39
    // wide and starts at 30.5, so the centre is 30.5 + 16 + 3.5 = 50. A tap at 60 goes to page 2;
    // one at exactly 50 counts as left.
    double dotX = b.midX() - total / 2 + static_cast<double>(currentPage_) * (kDotSize + kDotSpacing) + kDotSize / 2;
    long next = p.x > dotX ? currentPage_ + 1 : currentPage_ - 1;
    // At either end the tap is dropped without sending ValueChanged; pages do not wrap round.
    if (next < 0 || next >= numberOfPages_) return;
    currentPage_ = next;
    if (!defersCurrentPageDisplay_) displayedPage_ = next;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEvents::ValueChanged, event);
}

void PageControl::draw(GraphicsContext& context, const Rect&) {
    if (numberOfPages_ <= 0 || (hidesForSinglePage_ && numberOfPages_ == 1)) return;
    Rect b = bounds();
    double total = sizeForNumberOfPages(numberOfPages_).width;
    double x = b.midX() - total / 2;
    for (long i = 0; i < numberOfPages_; ++i) {
        bool current = i == displayedPage_;
        context.setFillColor(current ? currentPageIndicatorTintColor_.value_or(Color::whiteColor())
                                     : pageIndicatorTintColor_.value_or(Color::white(1, 0.2)));
        context.fillEllipse({x, b.midY() - kDotSize / 2, kDotSize, kDotSize});
        x += kDotSize + kDotSpacing;
    }
}

std::string PageControl::accessibilityValue() const {
    return "page " + std::to_string(currentPage_ + 1) + " of " + std::to_string(numberOfPages_);
}

void PageControl::describeProperties(std::vector<std::string>& items) const {
    Control::describeProperties(items);
    items.push_back("page = " + std::to_string(currentPage_) + "/" + std::to_string(numberOfPages_));
}

}  // namespace platform::ui
