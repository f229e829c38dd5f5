/*
 * Fetches the chapter a news story belongs to and shows its bits as pages of a PagedView. The
 * fetcher's chapter reply is converted into m_chapter, from which the paged view then pulls its
 * page count, views and labels. Building a page requests the story and picture its bit lacks; each
 * reply is matched by id against m_chapter, stored on the bit and followed by a check whether the
 * bit now counts as read. Unloading a page drops what was fetched for it.
 * m_storyIDForLastRequestedChapter decides which chapter reply is accepted.
 */
#include "src/industryresearch/ui/ViewControllers/F2NewsQJChapterViewController.h"

#include <cmath>

#include "platform/dispatch/Queue.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/industryresearch/Legacy/QJBit.h"
#include "src/industryresearch/Legacy/QJChapter.h"
#include "src/industryresearch/Legacy/QJFetcher.h"
#include "src/industryresearch/Model/F2QJChapter.h"
#include "src/industryresearch/ui/App/F2QJUserOfflineDataProvider.h"
#include "src/industryresearch/ui/Legacy/PagedView.h"
#include "src/industryresearch/ui/Legacy/QJBitView.h"
#include "src/industryresearch/ui/ViewControllers/F2NewsQJChapterViewControllerDelegate.h"
#include "src/news/Model/Converters/F2NewsStoryConverter.h"
#include "src/news/Model/NewsEntities/F2NewsStory.h"
#include "src/news/Model/Store/F2NewsConfiguration.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/story/Component/F2NewsStoryFontSizeAdjusterComponent.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Theme/KXTheme.h"

namespace ui = platform::ui;

namespace {

// Black stands in when no theme is set, so the views built in viewDidLoad get a colour in either
// case.
ui::Color viewerBackground() {
    const auto theme = KXTheme::theme();
    return theme ? theme->generalBackgroundColor() : ui::Color::black();
}

}  // namespace

// Builds the viewer in two steps, because the fetcher and the action items need a shared pointer
// to it, which does not exist until the constructor has finished.
std::shared_ptr<F2NewsQJChapterViewController> F2NewsQJChapterViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                     std::shared_ptr<F2NewsStory> newsStory,
                                                                                     std::shared_ptr<F2NewsProvider> newsProvider) {
    auto viewer = std::make_shared<F2NewsQJChapterViewController>(userContext, std::move(newsStory), std::move(newsProvider));
    viewer->m_qjFetcher = QJFetcher::initWithDelegate(std::static_pointer_cast<QJFetcherDelegate>(viewer),
                                                      userContext ? userContext->transport() : nullptr,
                                                      F2QJUserOfflineDataProvider::initWithUserContext(userContext));
    viewer->setSettingsAppName(kF2AppNameNews);
    // The news app's configuration keeps the story font size of every story screen.
    const auto news = userContext ? std::dynamic_pointer_cast<F2NewsApp>(userContext->appWithName(kF2AppNameNews)) : nullptr;
    // Without a news app the component is created with a null configuration.
    viewer->m_fontSizeAdjusterComponent = F2NewsStoryFontSizeAdjusterComponent::create(news ? news->configuration() : nullptr);
    // The newsStory and newsProvider parameters were moved into the viewer above and are empty by
    // now, so from here on the members have to be used.
    viewer->m_bookmarkArticleActionItem = F2NewsStoryBookmarkActionItem::itemWithNewsStory(viewer->m_newsStory, viewer->m_newsProvider);
    viewer->m_sendArticleActionItem = F2NewsStorySendStoryActionItem::itemWithSeguePerformer(
        viewer, viewer, viewer->m_newsStory, userContext ? userContext->metrics() : nullptr);
    viewer->m_adjustFontSizeActionItem = F2NewsStoryAdjustFontSizeActionItem::itemWithFontSizeAdjusterComponent(viewer->m_fontSizeAdjusterComponent);
    viewer->m_adjustFontSizeActionItem->setDelgate(std::static_pointer_cast<F2NewsStoryAdjustFontSizeActionItemDelegate>(viewer));
    if (auto item = viewer->stackItem()) {
        item->setHidesActionBar(false);
        item->setRightActionItems(F2AppStackItem::ActionItems{viewer->m_sendArticleActionItem, viewer->m_bookmarkArticleActionItem,
                                                              viewer->m_adjustFontSizeActionItem});
        item->setLeftActionItemPadding(12.0f);
        item->setRightActionItemPadding(12.0f);
    }
    return viewer;
}

// Sets the story and provider only. The fetcher that fetchChapterForNewsStory calls is added by
// create, so a viewer has to be made through create before its view loads.
F2NewsQJChapterViewController::F2NewsQJChapterViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                             std::shared_ptr<F2NewsStory> newsStory, std::shared_ptr<F2NewsProvider> newsProvider)
    : F2ViewController(userContext), m_newsStory(std::move(newsStory)), m_newsProvider(std::move(newsProvider)) {}

F2NewsQJChapterViewController::~F2NewsQJChapterViewController() = default;

void F2NewsQJChapterViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    view()->setBackgroundColor(viewerBackground());
    view()->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_pagedView = PagedView::initWithFrame(ui::Rect{0, 0, bounds.width(), bounds.height()},
                                           std::static_pointer_cast<PagedViewDelegate>(sharedAs<F2NewsQJChapterViewController>()));
    m_pagedView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_pagedView->setBackgroundColor(viewerBackground());
    // Subviews added later lie on top, so the spinner and the error label go in after the paged
    // view that fills the screen.
    view()->addSubview(m_pagedView);
    m_spinner = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::WhiteLarge);
    // A 30 by 30 square starts 15 before the centre each way: in bounds of 1024 by 768 its corner
    // is at 497, 369.
    m_spinner->setFrame(ui::Rect{bounds.width() / 2 - 15, bounds.height() / 2 - 15, 30, 30});
    // Stays centred when the container gives the screen its real size.
    m_spinner->setAutoresizingMask(ui::AutoresizingMask::FlexibleLeftMargin | ui::AutoresizingMask::FlexibleRightMargin |
                                   ui::AutoresizingMask::FlexibleTopMargin | ui::AutoresizingMask::FlexibleBottomMargin);
    view()->addSubview(m_spinner);
    // Takes the middle third of the height: in bounds 768 high it starts at 256 and is 256 high.
    // Only its width follows later size changes.
    m_errorMessage = ui::Label::create(ui::Rect{0, bounds.height() / 3, bounds.width(), bounds.height() / 3});
    m_errorMessage->setBackgroundColor(viewerBackground());
    m_errorMessage->setTextColor(ui::Color::whiteColor());
    m_errorMessage->setTextAlignment(ui::TextAlignment::Center);
    m_errorMessage->setFont(QJBitView::errorFont());
    m_errorMessage->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth);
    m_errorMessage->setHidden(true);
    view()->addSubview(m_errorMessage);
    setTitle(kLoadingTitle);
    // Comes last, so the paged view, spinner and label exist by the time a reply is handled.
    // Without a story nothing is requested and the spinner is not started.
    if (m_newsStory) fetchChapterForNewsStory(*m_newsStory);
}

void F2NewsQJChapterViewController::viewWillLayoutSubviews() {
    F2ViewController::viewWillLayoutSubviews();
    updatePagedViewControlInset();
}

void F2NewsQJChapterViewController::willRotateToInterfaceOrientation(ui::InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    // Queued, so it reads the paged view's size after the turn has laid it out.
    updatePagedViewControlInset();
}

// Sets the page control's inset to the height left over below a bit view, after 42 has been taken
// off the paged view's height. For a height of 700, h is 658; if sizeForFrame gives 600.5, the
// rest of 57.5 is cut to 57.
void F2NewsQJChapterViewController::updatePagedViewControlInset() {
    // The queued block holds the viewer weakly and checks again when it runs, as the viewer may be
    // gone or its paged view not yet built.
    std::weak_ptr<F2NewsQJChapterViewController> weak = sharedAs<F2NewsQJChapterViewController>();
    platform::dispatch::Queue::main()->async([weak] {
        auto self = weak.lock();
        if (!self || !self->m_pagedView) return;
        auto bounds = self->m_pagedView->bounds();
        const double h = bounds.height() - 42;
        // The reduced height has to be in bounds before sizeForFrame is called, since the size is
        // worked out from that frame.
        bounds.size.height = h;
        self->m_pagedView->setPageControlInset(static_cast<long>(std::trunc(h - QJBitView::sizeForFrame(bounds).height)));
    });
}

void F2NewsQJChapterViewController::fetchChapterForNewsStory(const F2NewsStory& story) {
    if (m_spinner) m_spinner->startAnimating();
    // Stored before the fetch starts, so that even a reply given during the call would match. A
    // second request overwrites it: after asking for A and then B, the reply for A is ignored and
    // the spinner runs on until B's arrives.
    m_storyIDForLastRequestedChapter = story.suid;
    m_qjFetcher->fetchChapterForStoryID(story.suid);
}

// Does not check the index against the chapter; chapterForStoryIDReady turns a negative one into 0
// before calling. Before the view has loaded the call does nothing.
void F2NewsQJChapterViewController::goToPage(long index) {
    if (m_pagedView) m_pagedView->changePage(index, false);
}

float F2NewsQJChapterViewController::fontSizeFactor() const {
    return m_fontSizeAdjusterComponent ? m_fontSizeAdjusterComponent->fontSizeFactor() : 1.0f;
}

// The factor passed in is not used, because viewForPageIndex asks the adjuster component for the
// current one as it rebuilds each page.
void F2NewsQJChapterViewController::didUpdateFontSizeFactor(float) { refreshBits(); }

void F2NewsQJChapterViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (segue) F2ViewControllerSegue::performSegue(sharedAs<F2ViewController>(), segue, animated);
}

void F2NewsQJChapterViewController::presentViewController(std::shared_ptr<ui::ViewController> controller, bool animated,
                                                          std::function<void()> completion) {
    F2ViewController::presentViewController(std::move(controller), animated, std::move(completion));
}

void F2NewsQJChapterViewController::dismissViewController(bool animated, std::function<void()> completion) {
    F2ViewController::dismissViewController(animated, std::move(completion));
}

void F2NewsQJChapterViewController::refreshBits() {
    // isViewLoaded is asked first, so view() is touched only once the view has loaded. A hidden
    // viewer is not rebuilt.
    if (!m_pagedView || (isViewLoaded() && view()->isHidden())) return;
    // Read before reloadData, so that the page the user was on can be restored whatever the reload
    // does to the current index.
    const long page = m_pagedView->currentPageIndex();
    m_pagedView->reloadData();
    goToPage(page);
}

// Empties the viewer and shows it as loading. The last requested story id is kept, so a reply
// still on its way for that request is accepted and fills the viewer again.
void F2NewsQJChapterViewController::reset() {
    stackItem()->setTitle(std::string());
    // An empty chapter and not null, so numberOfPages gives 0 and code that reads the bits finds
    // an empty list.
    m_chapter = QJChapter::create();
    if (m_pagedView) m_pagedView->reloadData();
    if (m_spinner) m_spinner->startAnimating();
    if (m_errorMessage) {
        m_errorMessage->setHidden(true);
        m_errorMessage->setText("");
    }
}

// Marks a bit read only when it is unread, is the page on screen and has its story; the picture is
// not waited for. It is called when a story or picture reply comes in and when the page changes,
// so the order does not matter. If the story for index 3 arrives while page 2 is shown, the index
// test stops it, and turning to page 3 calls this again and marks it.
void F2NewsQJChapterViewController::considerMarkingAsRead(const std::shared_ptr<QJBit>& bit) {
    if (!bit || bit->hasBeenRead() || !m_chapter || !m_pagedView) return;
    if (m_pagedView->currentPageIndex() != m_chapter->bitIndexForStoryID(bit->storyID())) return;
    if (!bit->newsArticleResponseAvailable()) return;
    m_qjFetcher->markAsRead(*bit);
}

void F2NewsQJChapterViewController::chapterForStoryIDReady(const std::shared_ptr<F2QJChapter>& chapter,
                                                           const std::optional<std::string>& storyID) {
    // Drops replies to earlier requests before anything is changed, the spinner included. A reply
    // without a story id never equals the stored string, so it is dropped as well.
    if (storyID != m_storyIDForLastRequestedChapter) return;
    if (m_spinner) m_spinner->stopAnimating();
    // A missing chapter becomes an empty one, so the lines below need no null check and the
    // failure shows as an empty list of bits.
    m_chapter = chapter ? legacyChapter(*chapter) : QJChapter::create();
    stackItem()->setTitle(m_chapter->title());
    // The paged view pulls its pages from m_chapter, so the chapter has to be in place before the
    // reload, and the pages have to be reloaded before moving to one of them.
    if (m_pagedView) m_pagedView->reloadData();
    const auto index = m_chapter->bitIndexForStoryID(m_storyIDForLastRequestedChapter);
    // A story that is not among the chapter's bits has a negative index; the chapter then opens on
    // its first page.
    goToPage(index < 0 ? 0 : index);
    if (!m_chapter->bits().empty()) {
        if (m_errorMessage) m_errorMessage->setHidden(true);
        return;
    }
    KXLOG_WARN(KXConsoleCategory::NEWS, "Could not load chapter for story with suid: %s", m_storyIDForLastRequestedChapter.c_str());
    // A delegate takes over the failure entirely; the viewer's own message appears only when none
    // is set or it no longer exists.
    if (auto delegate = m_delegate.lock()) {
        delegate->qjChapterViewControllerDidFailToRetrieveChaptersForStoryWithStoryId(*this, m_storyIDForLastRequestedChapter);
    } else if (m_errorMessage) {
        m_errorMessage->setText(kUnavailableText);
        m_errorMessage->setHidden(false);
    }
}

void F2NewsQJChapterViewController::newsArticleResponseForStoryIDReady(const std::shared_ptr<NewsArticleResponse>& response,
                                                                       const std::string& storyID) {
    // The chapter may have been replaced or reset since the request, so the id is looked up in the
    // current one and a reply without a match is dropped.
    const auto index = m_chapter ? m_chapter->bitIndexForStoryID(storyID) : -1;
    if (index < 0) return;
    const auto& bit = m_chapter->bits()[index];
    bit->setNewsArticleResponse(response);
    considerMarkingAsRead(bit);
}

void F2NewsQJChapterViewController::newsImageResponseForImageIDReady(const std::shared_ptr<F2::News::NewsImageResponse>& response,
                                                                     std::int32_t imageID) {
    const auto index = m_chapter ? m_chapter->bitIndexForImageID(imageID) : -1;
    if (index < 0) return;
    const auto& bit = m_chapter->bits()[index];
    bit->setNewsImageResponse(response);
    // A picture does not make a bit count as read, but if the story is already there and the page
    // is on screen, this call marks it.
    considerMarkingAsRead(bit);
}

void F2NewsQJChapterViewController::newsImageDownloadDidFailForImageID(std::int32_t imageID) {
    // A failed picture takes the same path as a reply, with a null response, so the id lookup and
    // the read check still run.
    newsImageResponseForImageIDReady(nullptr, imageID);
}

void F2NewsQJChapterViewController::requestDidFailWithConnectionErrorForStoryId(const std::optional<std::string>& storyID) {
    if (auto delegate = m_delegate.lock()) delegate->qjChapterViewControllerDidFailToRetrieveChaptersForStoryWithStoryId(*this, storyID.value_or(""));
}

long F2NewsQJChapterViewController::numberOfPages() { return m_chapter ? static_cast<long>(m_chapter->bits().size()) : 0; }

std::shared_ptr<ui::View> F2NewsQJChapterViewController::viewForPageIndex(long index) {
    auto page = std::dynamic_pointer_cast<QJBitView>(m_pagedView->dequePage());
    // dequePage may have no page to reuse, in which case a new one is made. Its frame is left
    // empty here.
    if (!page) page = QJBitView::initWithFrame(ui::Rect{}, userContext());
    // An index outside the chapter, as when it is empty, still gets a page, but one that is given
    // no bit and starts no requests.
    if (!m_chapter || index < 0 || static_cast<std::size_t>(index) >= m_chapter->bits().size()) return page;
    const auto& bit = m_chapter->bits()[index];
    page->setFontSizeFactor(fontSizeFactor());
    page->setDataModel(bit);
    // The delegate, like the font factor and the bit, is set on each build, since the page may be
    // new or reused.
    page->setDelegate(std::static_pointer_cast<QJBitViewDelegate>(sharedAs<F2NewsQJChapterViewController>()));
    // Only what the bit lacks is requested, so rebuilding pages for a new font size does not fetch
    // a story again that is already held. A picture is requested only for a bit without links.
    if (!bit->newsArticleResponseAvailable()) m_qjFetcher->fetchNewsStoryForBit(*bit);
    if (!bit->newsImageResponseAvailable() && bit->links().empty()) m_qjFetcher->fetchImageForBit(*bit);
    return page;
}

// Also shows or hides the page control as a side effect: hidden while there is no chapter, shown
// otherwise. Indexes start at 0, so index 1 in a chapter of 7 bits reads "Exhibit 2 of 7".
std::optional<std::string> F2NewsQJChapterViewController::labelForPageIndex(long index) {
    if (!m_chapter) {
        m_pagedView->setPageControlHidden(true);
        return std::nullopt;
    }
    m_pagedView->setPageControlHidden(false);
    return "Exhibit " + std::to_string(index + 1) + " of " + std::to_string(m_chapter->bits().size());
}

// Releases the fetched story and picture with the page, so only bits whose pages are in use need
// to hold them; viewForPageIndex requests them again when the page is next built.
void F2NewsQJChapterViewController::pageDidUnload(const std::shared_ptr<ui::View>& view, long) {
    auto page = std::dynamic_pointer_cast<QJBitView>(view);
    if (!page) return;
    if (const auto& bit = page->getDataModel()) {
        bit->setNewsImageResponse(nullptr);
        bit->setNewsArticleResponse(nullptr);
    }
    // Done last, because until then getDataModel still gives the bit whose responses are to be
    // dropped.
    page->setDataModel(nullptr);
}

void F2NewsQJChapterViewController::pageDidChangeToPage(const std::shared_ptr<ui::View>&, long index) {
    // goToPage(0) is also called for an empty chapter, so the index is checked before the bits are
    // read.
    if (!m_chapter || index < 0 || static_cast<std::size_t>(index) >= m_chapter->bits().size()) return;
    const auto& bit = m_chapter->bits()[index];
    // Send follows the exhibit on screen once its story is there; the bookmark stays the chapter's story's.
    if (auto story = F2NewsStoryConverter::storyFromOldArticleResponse(bit->newsArticleResponse(), bit->storyID()))
        m_sendArticleActionItem->setNewsStory(std::move(story));
    // Covers the case where the story came in before its page was turned to;
    // newsArticleResponseForStoryIDReady covers the other order.
    considerMarkingAsRead(bit);
}

// Treats the bit's picture link as a command and opens the screen it leads to. Taps on a bit with
// links, or without a picture link, do nothing, and so does a command that yields no segue.
void F2NewsQJChapterViewController::bitViewImageTapped(QJBitView& view) {
    const auto& bit = view.getDataModel();
    if (!bit || !bit->links().empty() || bit->pictureLink().empty()) return;
    const auto context = userContext();
    const auto& commands = context ? context->commandSystem() : nullptr;
    if (!commands) return;
    if (auto segue = commands->segueForCommandLandingMode(commands->commandWithString(bit->pictureLink()), 1))
        F2ViewControllerSegue::performSegue(sharedAs<ui::ViewController>(), segue, true);
}
