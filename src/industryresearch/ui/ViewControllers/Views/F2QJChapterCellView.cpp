/*
 * Shows one chapter as sideways pages of bits and loads each page's story and exhibit on demand.
 * setChapter converts the model chapter to a legacy one, reloads the paged view and goes to the
 * bit whose story was asked for. The paged view calls back for the page count and the page views,
 * and viewForPageIndex starts the fetches. Replies are matched by story or image id to the bits of
 * m_chapter, and pageDidUnload drops them again.
 */
#include "src/industryresearch/ui/ViewControllers/Views/F2QJChapterCellView.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"
#include "src/industryresearch/Legacy/QJBit.h"
#include "src/industryresearch/Legacy/QJChapter.h"
#include "src/industryresearch/Legacy/QJFetcher.h"
#include "src/industryresearch/Model/F2QJBit.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/ui/Legacy/PagedView.h"
#include "src/industryresearch/ui/Legacy/QJBitView.h"
#include "src/shell/User/F2UserContext.h"

namespace ui = platform::ui;

std::shared_ptr<F2QJChapterCellView> F2QJChapterCellView::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                 const std::shared_ptr<ui::TableView>& tableView,
                                                                 std::shared_ptr<F2QJOfflineDataProvider> offlineDataProvider) {
    auto cell = F2TableViewCell::make<F2QJChapterCellView>(ui::TableViewCellStyle::Default, {});
    cell->setFrame(ui::Rect{0, 0, 320, kDefaultHeight});
    cell->m_userContext = userContext;
    cell->m_tableView = tableView;
    cell->m_offlineDataProvider = offlineDataProvider;
    // The provider is moved away in this call, so the member above has to take its copy first. The
    // cell is passed as the fetcher's delegate, which needs a shared pointer to it and so cannot
    // happen in a constructor.
    cell->m_qjFetcher = QJFetcher::initWithDelegate(std::static_pointer_cast<QJFetcherDelegate>(cell),
                                                    userContext ? userContext->transport() : nullptr, std::move(offlineDataProvider));
    cell->m_fontSizeFactor = kInitialFontSizeFactor;
    const auto size = cell->frame().size;
    cell->m_pagedView = PagedView::initWithFrame(ui::Rect{0, 0, size.width, size.height}, std::static_pointer_cast<PagedViewDelegate>(cell));
    cell->m_pagedView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    cell->m_pagedView->setAutoresizesSubviews(true);
    cell->updatePagedViewControlInset();
    cell->addSubview(cell->m_pagedView);
    cell->m_spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
    // Half of the 30 point side is taken from each centre: a 320 by 196 cell puts the spinner at
    // 145, 83. The flexible margins keep it centred when the cell is resized.
    cell->m_spinner->setFrame(ui::Rect{size.width / 2 - 15, size.height / 2 - 15, 30, 30});
    cell->m_spinner->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin |
                                         ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
    cell->addSubview(cell->m_spinner);
    cell->setAutoresizesSubviews(true);
    cell->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The cell owns the paged view, which gets the recognizer, so a strong capture here would keep
    // the cell alive through its own subview.
    std::weak_ptr<F2QJChapterCellView> weak = cell;
    auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->singleTapGestureCaptured();
    });
    // Touches still reach the page under the finger, so the tap adds to what the page does with
    // them.
    tap->setCancelsTouchesInView(false);
    cell->m_pagedView->addGestureRecognizer(tap);
    return cell;
}

F2QJChapterCellView::~F2QJChapterCellView() = default;

void F2QJChapterCellView::updatePagedViewControlInset() {
    std::weak_ptr<F2QJChapterCellView> weak = std::static_pointer_cast<F2QJChapterCellView>(shared_from_this());
    // The bounds are read in a later turn of the main queue, not at the time of the call. The
    // block holds the cell weakly and does nothing if it has gone by then.
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self) return;
        auto bounds = self->m_pagedView->bounds();
        // The inset is the height left over once the widget has its share. Bounds 196 high leave
        // 154; if the widget wants 120.5 of it, the inset is 33.5, cut to 33.
        const double h = bounds.height() - 42;
        bounds.size.height = h;
        const auto wanted = QJBitView::sizeForWidgetWithFrame(bounds);
        self->m_pagedView->setPageControlInset(static_cast<long>(std::trunc(h - wanted.height)));
    });
}

void F2QJChapterCellView::setChapter(const std::shared_ptr<F2QJChapter>& chapter) {
    if (!chapter || chapter->bits().empty()) return;
    // The first bit's story id picks the page to open and is the id chapterForStoryIDReady
    // compares with. It is empty when that bit is null or has no id. It must be set before
    // legacyChapterUpdated, which reads it.
    m_storyIDForLastRequestedChapter = chapter->bits().front() ? chapter->bits().front()->suid().value_or("") : std::string();
    m_chapter = legacyChapter(*chapter);
    legacyChapterUpdated();
}

void F2QJChapterCellView::legacyChapterUpdated() {
    m_spinner->stopAnimating();
    // A converted chapter can come out empty. One bit with the requested story id stands in for
    // it, so there is a page to show and a story to fetch. It has to be added before the reload,
    // which asks for the page count.
    if (m_chapter && m_chapter->bits().empty())
        m_chapter->addBit(QJBit::initWithStoryID(m_storyIDForLastRequestedChapter, 0, std::nullopt, std::nullopt, {}));
    m_pagedView->reloadData();
    // A story id that no bit has gives -1, which opens the first page.
    const auto index = m_chapter ? m_chapter->bitIndexForStoryID(m_storyIDForLastRequestedChapter) : -1;
    goToPage(index < 0 ? 0 : index);
}

std::optional<std::string> F2QJChapterCellView::currentSUID() const {
    // The page index is checked against the bits because it can be negative or out of step with
    // the chapter, for instance once reset has put an empty one in place.
    const long page = m_pagedView->currentPageIndex();
    if (!m_chapter || page < 0 || static_cast<std::size_t>(page) >= m_chapter->bits().size()) return std::nullopt;
    return m_chapter->bits()[page]->storyID();
}

bool F2QJChapterCellView::hasImage() const {
    const long page = m_pagedView->currentPageIndex();
    if (!m_chapter || page < 0 || static_cast<std::size_t>(page) >= m_chapter->bits().size()) return false;
    // Only the image id counts, so this is true before the exhibit has arrived and also after its
    // download failed.
    return m_chapter->bits()[page]->imageID() > 0;
}

// With the paged view reporting 120, a bit with image id 0 gives 120 and one with image id 7 gives
// 196. A report of 0 gives 196 in either case. With no bit at the current page, the reported
// height is used if it is above 0.
float F2QJChapterCellView::optimumHeight() const {
    const double paged = m_pagedView->optimumHeight();
    const long page = m_pagedView->currentPageIndex();
    const bool onBit = m_chapter && page >= 0 && static_cast<std::size_t>(page) < m_chapter->bits().size();
    if (!onBit) return paged > 0 ? static_cast<float>(paged) : kDefaultHeight;
    if (paged > 0 && m_chapter->bits()[page]->imageID() == 0) return static_cast<float>(paged);
    return kDefaultHeight;
}

void F2QJChapterCellView::goToPage(long index) { m_pagedView->changePage(index, false); }

void F2QJChapterCellView::refreshBits() {
    if (isHidden()) return;
    // The page is noted before the reload and gone back to afterwards, so the reader stays on the
    // same bit. A new font size reaches the pages through viewForPageIndex.
    const long page = m_pagedView->currentPageIndex();
    m_pagedView->reloadData();
    goToPage(page);
}

void F2QJChapterCellView::changeFontSizeToSize(int size) {
    // Size 12 is factor 1, so 18 gives 1.5 and 9 gives 0.75. The factor is stored even while the
    // cell is hidden, when refreshBits does nothing.
    m_fontSizeFactor = static_cast<float>(size) / 12.0f;
    refreshBits();
}

void F2QJChapterCellView::reset() {
    // An empty chapter takes the place of the old one, so the reload finds no pages. The spinner
    // then runs until a chapter with bits is set. The last requested story id is kept, so a reply
    // for it is still accepted.
    m_chapter = QJChapter::create();
    m_pagedView->reloadData();
    m_spinner->startAnimating();
}

long F2QJChapterCellView::numberOfPages() { return m_chapter ? static_cast<long>(m_chapter->bits().size()) : 0; }

std::shared_ptr<ui::View> F2QJChapterCellView::viewForPageIndex(long index) {
    // An empty pool, or a pooled view of another class, gives null here and a new page is made.
    auto page = std::dynamic_pointer_cast<QJBitView>(m_pagedView->dequePage());
    if (!page) {
        page = QJBitView::initWithFrame(ui::Rect{}, m_userContext.lock());
        page->setIsWidget(true);
    }
    // A pooled page lost its delegate when it unloaded; without one it would never say its story
    // loaded, and the row would keep the height of whatever bit it showed before.
    page->setDelegate(std::static_pointer_cast<QJBitViewDelegate>(std::static_pointer_cast<F2QJChapterCellView>(shared_from_this())));
    if (m_chapter && index >= 0 && static_cast<std::size_t>(index) < m_chapter->bits().size()) {
        const auto& bit = m_chapter->bits()[index];
        page->setFontSizeFactor(m_fontSizeFactor);
        page->setDataModel(bit);
        // If either response is missing, both are fetched. An index outside the bits skips this
        // block and returns the page without new data.
        if (!bit->newsArticleResponseAvailable() || !bit->newsImageResponseAvailable()) {
            m_qjFetcher->fetchNewsStoryForBit(*bit);
            m_qjFetcher->fetchImageForBit(*bit);
        }
    }
    return page;
}

std::optional<std::string> F2QJChapterCellView::labelForPageIndex(long) {
    // No page has a label; the request is used to bring the page control up to date with the
    // number of bits.
    m_pagedView->setPageControlHidden(!m_chapter || m_chapter->bits().size() < 2);
    return std::nullopt;
}

void F2QJChapterCellView::pageDidUnload(const std::shared_ptr<ui::View>& view, long) {
    auto page = std::dynamic_pointer_cast<QJBitView>(view);
    if (!page) return;
    // The bit is reached through the page, so its responses are dropped before the page's data
    // model is cleared.
    if (const auto& bit = page->getDataModel()) {
        bit->setNewsImageResponse(nullptr);
        bit->setNewsArticleResponse(nullptr);
    }
    page->setDataModel(nullptr);
    page->setDelegate({});
}

void F2QJChapterCellView::chapterForStoryIDReady(const std::shared_ptr<F2QJChapter>& chapter, const std::optional<std::string>& storyID) {
    // A late reply for an earlier chapter is ignored. A reply without a story id never matches,
    // not even when the requested id is empty.
    if (storyID == m_storyIDForLastRequestedChapter) setChapter(chapter);
}

void F2QJChapterCellView::newsArticleResponseForStoryIDReady(const std::shared_ptr<NewsArticleResponse>& response,
                                                             const std::string& storyID) {
    // The chapter may have changed since the fetch began; a story that is no longer in it gives -1
    // and the response is dropped.
    const auto index = m_chapter ? m_chapter->bitIndexForStoryID(storyID) : -1;
    if (index >= 0) m_chapter->bits()[index]->setNewsArticleResponse(response);
}

void F2QJChapterCellView::newsImageResponseForImageIDReady(const std::shared_ptr<F2::News::NewsImageResponse>& response,
                                                           std::int32_t imageID) {
    const auto index = m_chapter ? m_chapter->bitIndexForImageID(imageID) : -1;
    if (index >= 0) m_chapter->bits()[index]->setNewsImageResponse(response);
}

// A failure takes the same path as a reply, so the bit with that image id is given a null
// response.
void F2QJChapterCellView::newsImageDownloadDidFailForImageID(std::int32_t imageID) { newsImageResponseForImageIDReady(nullptr, imageID); }

void F2QJChapterCellView::viewDidFinishLoading(QJBitView&) {
    if (auto delegate = m_delegate.lock()) delegate->qjDownloadCompleteForChapterCellView(*this);
}

void F2QJChapterCellView::singleTapGestureCaptured() {
    auto table = m_tableView.lock();
    if (!table) return;
    // The row is looked up at the time of the tap, since a cell can move between rows or be out of
    // the table. The selection goes to the parent view controller, and only if that is a table
    // view delegate.
    const auto path = table->indexPathForCell(*this);
    if (!path) return;
    auto shower = F2Utils::parentViewController(this);
    if (auto delegate = std::dynamic_pointer_cast<ui::TableViewDelegate>(shower)) delegate->didSelect(*table, *path);
}
