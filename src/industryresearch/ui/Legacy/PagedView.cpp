/*
 * Pages horizontally through views that a delegate supplies, keeping loaded only the pages in or
 * near the visible strip. A reload resets the counts and asks for a layout; the layout sizes the
 * scroll view and calls didScroll, which loads and unloads pages, positions them and works out the
 * current page. Views that leave go to a spare list, from which dequePage hands them out again.
 * While m_dataIsReloading is set, didScroll does nothing, so changes of size made by this class
 * are not taken for scrolling.
 */
#include "src/industryresearch/ui/Legacy/PagedView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "src/industryresearch/ui/Legacy/PagedViewDelegate.h"
#include "src/industryresearch/ui/Legacy/PagedViewPage.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

namespace ui = platform::ui;

namespace {

// The page a loaded view stands for, kept with the view.
const int kPageNumberAssociationKey = 0;

ui::Color pagedBackground() {
    const auto theme = KXTheme::theme();
    return theme ? theme->generalBackgroundColor() : ui::Color::black();
}

// What a page view wants as its height; 0 for a view that does not say.
double pageOptimumHeight(const ui::View& view) {
    const auto* page = dynamic_cast<const PagedViewPage*>(&view);
    return page ? page->optimumHeight() : 0;
}

}  // namespace

// A factory and not the constructor, because the view passes a shared pointer to itself to the
// scroll view, and that exists only once make_shared has returned.
std::shared_ptr<PagedView> PagedView::initWithFrame(const ui::Rect& frame, std::weak_ptr<PagedViewDelegate> delegate) {
    auto paged = std::make_shared<PagedView>(frame);
    paged->m_delegate = std::move(delegate);
    paged->m_pageControlInset = 0;
    const auto size = frame.size;
    // A provisional height; the layout forced by reloadData sets the final one from
    // reservedHeight.
    paged->m_scrollView = ui::ScrollView::create(ui::Rect{0, 0, size.width, size.height - (paged->m_pageControlInset + 30)});
    paged->m_scrollView->setPagingEnabled(true);
    paged->m_scrollView->setShowsHorizontalScrollIndicator(false);
    paged->m_scrollView->setShowsVerticalScrollIndicator(false);
    paged->m_scrollView->setScrollsToTop(false);
    paged->m_scrollView->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(paged));
    paged->m_scrollView->setAutoresizesSubviews(true);
    paged->m_scrollView->setBackgroundColor(pagedBackground());
    paged->m_pageControl = ui::PageControl::create();
    paged->m_pageControl->setCurrentPage(0);
    paged->m_pageControl->setBackgroundColor(pagedBackground());
    // The page control belongs to this view, so a strong pointer in its action would form a cycle
    // and keep both alive.
    std::weak_ptr<PagedView> weak = paged;
    paged->m_pageControl->addAction(ui::ControlEvents::ValueChanged, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->pageControlPressed();
    });
    paged->m_pageLabel = ui::Label::create();
    paged->m_pageLabel->setTextColor(UIColorKestrolan::kxLightGrayColor());
    paged->m_pageLabel->setBackgroundColor(pagedBackground());
    paged->m_pageLabel->setTextAlignment(ui::TextAlignment::Center);
    paged->m_pageLabel->setFont(ui::Font::named("Helvetica", 13));
    paged->addSubview(paged->m_scrollView);
    paged->addSubview(paged->m_pageControl);
    paged->addSubview(paged->m_pageLabel);
    // Comes last because it uses the scroll view and the page control.
    paged->reloadData();
    return paged;
}

PagedView::PagedView(const ui::Rect& frame) : ui::View(frame) {}

PagedView::~PagedView() {
    if (m_scrollView) m_scrollView->setDelegate({});
}

// Gives -1 for a view without a page, which matches no valid index.
long PagedView::pageNumberOfView(const ui::View& view) {
    const auto number = std::static_pointer_cast<long>(view.associated(&kPageNumberAssociationKey));
    return number ? *number : -1;
}

std::shared_ptr<ui::View> PagedView::viewAtPageNumber(long index) const {
    if (index < 0 || index >= m_pages) return nullptr;
    for (const auto& view : m_views)
        if (pageNumberOfView(*view) == index) return view;
    return nullptr;
}

void PagedView::reloadData() {
    m_dataIsReloading = true;
    m_pageNumber = 0;
    const auto delegate = m_delegate.lock();
    m_pages = delegate ? delegate->numberOfPages() : 0;
    // The spare views go too, so none from before the reload is handed out again. The delegate
    // gets no pageDidUnload for them.
    removeAllViewsFromScrollView();
    const auto scroll = m_scrollView->frame().size;
    m_scrollView->setContentSize(ui::Size{scroll.width * static_cast<double>(m_pages), scroll.height});
    m_pageControl->setNumberOfPages(std::max<long>(m_pages, 1));
    m_pageControl->setCurrentPage(0);
    setNeedsLayout();
    m_dataIsReloading = false;
    // The frame may be the same as before the reload, and layoutSubviews would then return early
    // without loading the new pages.
    m_forceLayout = true;
}

void PagedView::removeAllViewsFromScrollView() {
    for (auto it = m_views.rbegin(); it != m_views.rend(); ++it) (*it)->removeFromSuperview();
    m_views.clear();
    m_invisibleViews.clear();
}

// Null means that no spare is left and a new view has to be made. A spare has already lost its
// page number.
std::shared_ptr<ui::View> PagedView::dequePage() {
    if (m_invisibleViews.empty()) return nullptr;
    auto view = m_invisibleViews.back();
    m_invisibleViews.pop_back();
    return view;
}

// Room kept free below the pages. A hidden label or control takes none, so the scroll view grows
// by its height.
double PagedView::reservedHeight() const {
    return static_cast<double>(m_pageControlInset) + (m_pageLabel->isHidden() ? 0 : kLabelHeight) +
           (m_pageControl->isHidden() ? 0 : kPageControlHeight);
}

void PagedView::layoutSubviews() {
    ui::View::layoutSubviews();
    const auto size = bounds().size;
    const ui::Rect wanted{0, 0, size.width, size.height - reservedHeight()};
    if (m_scrollView->frame() == wanted && !m_forceLayout) return;
    const long page = m_pageNumber;
    m_forceLayout = false;
    m_dataIsReloading = true;
    m_scrollView->setFrame(wanted);
    m_scrollView->setContentSize(ui::Size{wanted.width() * static_cast<double>(m_pages), wanted.height()});
    m_dataIsReloading = false;
    const auto control = m_pageControl->sizeThatFits(size);
    m_pageControl->setFrame(ui::Rect{size.width / 2 - control.width / 2, wanted.height(), control.width, kPageControlHeight});
    m_pageLabel->setFrame(ui::Rect{0, m_pageControl->frame().y() + kPageControlHeight, size.width, kLabelHeight});
    // A new width moves the page's offset: page 2 lies at 640 when pages are 320 wide, but at 960
    // when they are 480. During a drag the offset is left to the finger.
    if (!m_scrollView->isDragging()) changePage(page, false);
    updatePageLabel(m_pageNumber);
    // Needed as well as changePage, which is skipped during a drag and returns early for an index
    // out of range.
    didScroll(*m_scrollView);
}

void PagedView::didScroll(ui::ScrollView& scrollView) {
    if (m_dataIsReloading) return;
    const auto visible = scrollView.bounds();
    const double width = visible.width();
    if (width <= 0) return;
    // The margin widens the strip on both sides. At rest on page 2 with width 320, a margin
    // between 0 and 320 gives pages 1 to 3, so both neighbours are loaded ahead.
    const long first = static_cast<long>(std::floor((visible.x() - kMargin) / width));
    const long last = static_cast<long>(std::floor((visible.maxX() + kMargin) / width));
    for (long index = first; index <= last; ++index)
        if (!viewAtPageNumber(index)) loadPageIntoScrollView(index);
    const auto delegate = m_delegate.lock();
    // Runs over page numbers and not over m_views, because the body erases from that vector.
    for (long index = 0; index < m_pages; ++index) {
        if (index >= first && index <= last) continue;
        auto view = viewAtPageNumber(index);
        if (!view) continue;
        view->removeFromSuperview();
        m_invisibleViews.push_back(view);
        m_views.erase(std::find(m_views.begin(), m_views.end(), view));
        // A spare must not be found under its old page, so the number is cleared and the delegate
        // is told the index separately.
        view->setAssociated(&kPageNumberAssociationKey, nullptr);
        if (delegate) delegate->pageDidUnload(view, index);
    }
    // Every loaded page is placed again, since the width may have changed since it was added.
    for (const auto& view : m_views)
        view->setFrame(ui::Rect{width * static_cast<double>(pageNumberOfView(*view)), 0, width, visible.height()});
    // Rounds to the nearest page: with width 320, offset 150 gives floor(-10 / 320) + 1 = 0, and
    // offset 170 gives floor(10 / 320) + 1 = 1.
    long current = static_cast<long>(std::floor((scrollView.contentOffset().x - width / 2) / width)) + 1;
    if (current < 0) current = 0;
    if (current >= m_pages) current = m_pages - 1;
    if (current != m_pageNumber) {
        m_pageNumber = current;
        updatePageLabel(current);
        // After a tap the control already shows the target page; the pages passed on the way must
        // not set it back.
        if (!m_pageControlUsed) m_pageControl->setCurrentPage(current);
        if (delegate) delegate->pageDidChangeToPage(viewAtPageNumber(current), current);
    }
}

void PagedView::loadPageIntoScrollView(long index) {
    if (index < 0 || index >= m_pages) return;
    auto view = viewAtPageNumber(index);
    if (!view) {
        const auto delegate = m_delegate.lock();
        if (!delegate) return;
        view = delegate->viewForPageIndex(index);
        // The page stays empty for now; the next didScroll finds no view for it and asks again.
        if (!view) return;
        view->setAssociated(&kPageNumberAssociationKey, std::make_shared<long>(index));
        m_views.push_back(view);
    }
    if (view->superview()) return;
    const auto visible = m_scrollView->bounds();
    view->setFrame(ui::Rect{visible.width() * static_cast<double>(index), 0, visible.width(), visible.height()});
    view->setAutoresizesSubviews(true);
    m_scrollView->addSubview(view);
}

void PagedView::updatePageLabel(long index) {
    const auto delegate = m_delegate.lock();
    m_pageLabel->setText(delegate ? delegate->labelForPageIndex(index).value_or("") : std::string());
}

// An index out of range is ignored. didScroll is called directly because the scroll view may have
// nothing to move, and the pages still have to be loaded.
void PagedView::changePage(long index, bool animated) {
    if (index < 0 || index >= m_pages) return;
    const auto visible = m_scrollView->bounds();
    m_scrollView->scrollRectToVisible(ui::Rect{visible.width() * static_cast<double>(index), visible.y(), visible.width(), visible.height()},
                                      animated);
    didScroll(*m_scrollView);
}

void PagedView::pageControlPressed() {
    // Set before changePage, whose call to didScroll already reads it. The start of a drag or the
    // end of deceleration clears it.
    m_pageControlUsed = true;
    changePage(m_pageControl->currentPage(), true);
}

void PagedView::willBeginDragging(ui::ScrollView&) { m_pageControlUsed = false; }

void PagedView::didEndDecelerating(ui::ScrollView&) { m_pageControlUsed = false; }

double PagedView::optimumHeight() const {
    const long current = m_pageControl->currentPage();
    if (current < 0 || current >= m_pages) return 0;
    const auto view = viewAtPageNumber(m_pageNumber);
    if (!view || !dynamic_cast<const PagedViewPage*>(view.get())) return 0;
    const double own = pageOptimumHeight(*view);
    // A page that gives no height returns its value unchanged; adding the reserved height would
    // make it look like a real answer.
    if (own <= 0) return own;
    return own + reservedHeight();
}

void PagedView::setPageControlInset(long inset) {
    m_pageControlInset = inset;
    m_forceLayout = true;
    setNeedsLayout();
}

// Hides the label along with the control, so that reservedHeight falls to the inset alone.
void PagedView::setPageControlHidden(bool hidden) {
    if (hidden == m_pageControlHidden) return;
    m_pageControlHidden = hidden;
    m_pageControl->setHidden(hidden);
    m_pageLabel->setHidden(hidden);
    m_forceLayout = true;
    setNeedsLayout();
}
