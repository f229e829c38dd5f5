/*
 * Keeps a horizontally paging scroll view and a row of dots showing the same page. Reloading asks
 * the delegate for the pages and puts them side by side in the scroll view. Control then runs both
 * ways: the end of a drag sets the dots from the scroll offset, and a change of the dots scrolls
 * to their page. Both child views can be replaced, which means moving the delegate link or the
 * action to the new one. Instances must come from create, because the other methods use the child
 * views without checking that they exist.
 */
#include "src/theme/F2PagedView/F2PagedView.h"

#include <cmath>

#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "src/theme/F2PagedView/F2PagedViewDelegate.h"
#include "src/theme/F2PagedView/F2PagedViewPage.h"

std::shared_ptr<F2PagedView> F2PagedView::create(const platform::ui::Rect& frame) {
    auto view = std::make_shared<F2PagedView>(frame);
    // Setup runs after construction because it calls shared_from_this, which needs a shared_ptr
    // that already owns the object.
    view->setup();
    return view;
}

F2PagedView::F2PagedView(const platform::ui::Rect& frame) : View(frame) {}

void F2PagedView::setup() {
    double width = bounds().width(), height = bounds().height();
    m_pageControl = platform::ui::PageControl::create({0, height - kPageControlHeight, width, kPageControlHeight});
    // The flexible top margin keeps the dots at the bottom edge when the view's height changes.
    m_pageControl->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleTopMargin);
    m_pageControl->setNumberOfPages(1);
    m_pageControl->setCurrentPage(0);
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setBackgroundColor(platform::ui::Color::clear());
    listenToPageControl();
    m_scrollView = platform::ui::ScrollView::create({0, 0, width, height - kPageControlHeight});
    m_scrollView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    m_scrollView->setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setShowsVerticalScrollIndicator(false);
    m_scrollView->setScrollsToTop(false);
    m_scrollView->setBounces(true);
    m_scrollView->setDelaysContentTouches(false);
    m_scrollView->setDelegate(std::static_pointer_cast<F2PagedView>(shared_from_this()));
    m_pages.reserve(8);
    setBackgroundColor(platform::ui::Color::clear());
    addSubview(m_scrollView);
    addSubview(m_pageControl);
}

void F2PagedView::listenToPageControl() {
    // The view owns the dots and the dots own this action, so a strong pointer here would form a
    // cycle and neither would be freed.
    std::weak_ptr<F2PagedView> weakSelf = std::static_pointer_cast<F2PagedView>(shared_from_this());
    m_pageControlAction =
        m_pageControl->addAction(platform::ui::ControlEvents::ValueChanged, [weakSelf](platform::ui::Control&, const platform::ui::Event*) {
            if (auto self = weakSelf.lock()) self->pageControlPageChanged();
        });
}

void F2PagedView::pageControlPageChanged() { updateScrollFromPageAnimated(true); }

void F2PagedView::setScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView) {
    if (!scrollView || scrollView == m_scrollView) return;
    auto old = m_scrollView;
    // The old scroll view's delegate is cleared just when it is still this view; one that somebody
    // else installed stays. The cast picks the delegate base's address, the one the stored pointer
    // has to be compared with.
    if (old->delegate().get() == static_cast<platform::ui::ScrollViewDelegate*>(this)) {
        old->setDelegate(std::weak_ptr<platform::ui::ScrollViewDelegate>());
    }
    m_scrollView = scrollView;
    m_scrollView->setDelegate(std::static_pointer_cast<F2PagedView>(shared_from_this()));
    for (const auto& page : m_pages) m_scrollView->addSubview(page);
    // The old view marks the place in the subview order, so it is removed after the new one is
    // inserted.
    insertSubviewBelow(m_scrollView, old.get());
    old->removeFromSuperview();
    setNeedsLayout();
}

void F2PagedView::setPageControl(const std::shared_ptr<platform::ui::PageControl>& pageControl) {
    if (!pageControl || pageControl == m_pageControl) return;
    auto old = m_pageControl;
    // The old action has to go before listenToPageControl overwrites its id; otherwise the old
    // dots, if kept elsewhere, could still turn pages.
    old->removeAction(m_pageControlAction);
    m_pageControl = pageControl;
    listenToPageControl();
    insertSubviewAbove(m_pageControl, old.get());
    old->removeFromSuperview();
    setNeedsLayout();
}

void F2PagedView::layoutSubviews() {
    View::layoutSubviews();
    double width = bounds().width(), height = bounds().height();
    // The height comes from the dots' own frame and not from the constant, so replacement dots of
    // another height get their own room. In a view 480 high, dots of 22 leave 458 for the pages.
    double indicator = m_pageControl->frame().height();
    m_scrollView->setFrame({0, 0, width, height - indicator});
    platform::ui::Rect dots = m_pageControl->frame();
    m_pageControl->setFrame({dots.x(), height - indicator, dots.width(), indicator});
    // Read after the new frame is set, so the content width follows the new page width: three
    // pages of 320 make 960.
    m_scrollView->setContentSize({m_scrollView->bounds().width() * static_cast<double>(m_pages.size()), m_scrollView->bounds().height()});
}

void F2PagedView::removeAllPages() {
    for (const auto& page : m_pages) page->removeFromSuperview();
    m_pages.clear();
}

void F2PagedView::reloadData() {
    // The old pages go before the delegate is looked up, so a reload without a delegate leaves the
    // view empty.
    removeAllPages();
    auto delegate = m_delegate.lock();
    if (!delegate) return;
    long count = delegate->numberOfPagesForPagedView(*this);
    m_pageControl->setNumberOfPages(count);
    // Sized from the announced count, since m_pages is still empty at this point.
    m_scrollView->setContentSize({m_scrollView->bounds().width() * static_cast<double>(count), m_scrollView->bounds().height()});
    for (long index = 0; index < count; ++index) {
        auto page = delegate->pageForPagedView(*this, index, frameForPageIndex(index));
        if (!page) continue;
        m_scrollView->addSubview(page);
        m_pages.push_back(page);
    }
}

std::shared_ptr<F2PagedViewPage> F2PagedView::pageForIndex(long index) const {
    if (index < 0 || index >= static_cast<long>(m_pages.size())) return nullptr;
    return m_pages[static_cast<std::size_t>(index)];
}

std::shared_ptr<F2PagedViewPage> F2PagedView::currentPage() const { return pageForIndex(m_pageControl->currentPage()); }

// Pages sit edge to edge from x 0: with a width of 320, index 2 starts at 640. The index is not
// checked against the number of pages.
platform::ui::Rect F2PagedView::frameForPageIndex(long index) const {
    double width = m_scrollView->bounds().width();
    return {static_cast<double>(index) * width, 0, width, m_scrollView->bounds().height()};
}

std::shared_ptr<F2PagedViewPage> F2PagedView::dequeueReusablePageWithIdentifier(const std::string&) const { return nullptr; }

void F2PagedView::updatePageFromScroll() {
    double width = m_scrollView->bounds().width();
    // Before the first real layout the width can be zero, and the division below would give no
    // usable page.
    if (width <= 0) return;
    double x = m_scrollView->contentOffset().x;
    // Rounds to the nearest page, with the switch at half a width. At width 320, an offset of 100
    // gives floor(-0.19) + 1 = 0 and an offset of 200 gives floor(0.125) + 1 = 1.
    m_pageControl->setCurrentPage(static_cast<long>(std::floor((x - width / 2) / width)) + 1);
}

void F2PagedView::updateScrollFromPageAnimated(bool animated) {
    double width = m_scrollView->bounds().width();
    m_scrollView->scrollRectToVisible({static_cast<double>(m_pageControl->currentPage()) * width, 0, width, m_scrollView->bounds().height()},
                                      animated);
}

// Updates the dots as soon as the finger lifts. When no deceleration follows, this is the last
// update of the drag.
void F2PagedView::didEndDragging(platform::ui::ScrollView&, bool) { updatePageFromScroll(); }

void F2PagedView::didEndDecelerating(platform::ui::ScrollView&) {
    updatePageFromScroll();
    // Settles the scroll view exactly on the page the dots now show, without an animation, in case
    // it came to rest slightly off.
    updateScrollFromPageAnimated(false);
}
