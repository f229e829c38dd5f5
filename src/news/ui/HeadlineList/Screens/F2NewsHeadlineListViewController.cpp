/*
 * Runs the flat list screen: it builds the table, asks the subclass for headlines and shows what
 * comes back. The subclass's request reports through the begin, succeed and fail methods and hands
 * its list to updateHeadlineList, which feeds the data source, moves the change subscription and
 * reloads. Header changes take a slower path through a scheduled redraw, guarded by one flag so
 * that a burst costs one reload. The selected index path outlives the reloads, so a tapped row
 * stays marked until the screen appears again. The device form has to be chosen before the view
 * loads, because the table is given its data source there.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListDataSource.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

F2NewsHeadlineListViewController::F2NewsHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::shared_ptr<F2NewsNode> node,
                                                                   std::shared_ptr<F2NewsProvider> provider)
    : F2ViewController(userContext),
      m_node(std::move(node)),
      m_provider(std::move(provider)),
      m_dataSource(std::make_shared<F2NewsHeadlineListDataSource>()) {}

// Pending redraws were scheduled with this screen as their token, so the same pointer cancels
// them. The table is shared and may live longer than the screen, so it is detached from it; it is
// null if the view never loaded.
F2NewsHeadlineListViewController::~F2NewsHeadlineListViewController() {
    platform::RunLoop::main().cancelPerforms(this);
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
    }
}

// Replaces the data source with a fresh one that holds no list, so it must run before a list is
// set and before loadView connects the table. The flag kept here later decides the row height, the
// colours and the widget data.
void F2NewsHeadlineListViewController::useDeviceForm() {
    m_pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    if (m_pad) {
        m_dataSource = std::make_shared<F2NewsHeadlineListDataSourcePad>();
        setSettingsAppName(kF2AppNameNews);
    } else {
        m_dataSource = std::make_shared<F2NewsHeadlineListDataSourcePhone>();
    }
}

void F2NewsHeadlineListViewController::loadView() {
    F2ViewController::loadView();
    auto root = view();
    m_tableView = F2TableView::create(root ? root->bounds() : platform::ui::Rect{});
    m_tableView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                     platform::ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(m_dataSource);
    // Takes a shared handle to the screen, so the view must not be loaded from a constructor,
    // where nobody owns the screen yet.
    m_tableView->setDelegate(sharedAs<F2NewsHeadlineListViewController>());
    if (root) root->addSubview(m_tableView);
    m_modalLoadingView = F2ModalLoadingView::modalLoadingViewFromNib();
}

void F2NewsHeadlineListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    if (m_pad) {
        if (auto root = view()) root->setBackgroundColor(UIColorF2Theme::F2gray1());
        m_tableView->setBackgroundColor(UIColorF2Theme::F2gray1());
        m_tableView->setSeparatorColor(platform::ui::Color::white(0.05, 1));
        m_tableView->cellBackgroundColor = UIColorF2Theme::F2gray1();
        m_tableView->cellEtchedColor = platform::ui::Color::white(0.12, 1);
        updateWidgetData();
    }
    // Comes last, so that the table and the overlay exist and are coloured if the subclass answers
    // at once. A cached answer will do for the first display.
    requestHeadlinesCached(true);
}

// Does nothing on the phone or while the subclass gives a null list id. The title is read at the
// time of the call, so a title set later needs another call.
void F2NewsHeadlineListViewController::updateWidgetData() {
    if (!m_pad) return;
    const platform::Value id = articleListId();
    if (id.isNull()) return;
    if (auto data = F2NewsWidgetDataSlot::widgetDataWithArticleListId(id, title())) stackItem()->setWidgetData(data);
}

// Coming back from a story, the reload first marks the tapped row again without animation, and the
// animated deselect then lets the mark fade. The path is cleared last; otherwise the next reload
// would select the row once more.
void F2NewsHeadlineListViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    updateTable();
    if (m_tableView && m_selectedIndexPath) m_tableView->deselectRow(*m_selectedIndexPath, true);
    m_selectedIndexPath.reset();
}

// The data source gets the list before the reload, since the table reads its rows from there. A
// null list is allowed: it empties the table and ends the subscription.
void F2NewsHeadlineListViewController::updateHeadlineList(std::shared_ptr<F2NewsHeadlineList> list) {
    m_headlineList = list;
    if (m_dataSource) m_dataSource->setArticleList(list);
    subscribeToArticleChangesInHeadlineList(list);
    updateTable();
}

// May be called before the view loads; the list is then kept and drawn on a later reload. The
// selection is put back after the reload without scrolling, so a redraw in the background doesn't
// move the list under the reader.
void F2NewsHeadlineListViewController::updateTable() {
    if (!m_tableView) return;
    m_tableView->reloadData();
    m_tableView->selectRow(m_selectedIndexPath, false, platform::ui::TableViewScrollPosition::None);
}

void F2NewsHeadlineListViewController::didBeginRefreshingList() {
    if (m_modalLoadingView) m_modalLoadingView->showLoadingInView(view(), "Loading Headlines...", 0.65, true, {});
}

void F2NewsHeadlineListViewController::didSucceedRefreshingList() {
    if (m_modalLoadingView) m_modalLoadingView->hideLoadingAnimated(true);
}

void F2NewsHeadlineListViewController::didFailRefreshingListWithError(const platform::Error& error) {
    if (!m_modalLoadingView) return;
    // Stories already on screen are worth more than an error text, so the failure just takes the
    // overlay away. With no list or an empty one, the overlay stays to show the message: error
    // code 1 gives the connectivity text, any other code the general one.
    if (m_headlineList && !m_headlineList->articleInfoList().empty()) {
        m_modalLoadingView->hideLoadingAnimated(true);
        return;
    }
    m_modalLoadingView->hideLoadingAndShowError(error.code == 1 ? kNetworkErrorText : kFailedText);
}

// Leaves the old observer before making the new one, so that changes in a replaced list no longer
// redraw this screen.
void F2NewsHeadlineListViewController::subscribeToArticleChangesInHeadlineList(std::shared_ptr<F2NewsHeadlineList> list) {
    if (m_articleInfoListObserver) m_articleInfoListObserver->removeObserver(this);
    m_articleInfoListObserver.reset();
    if (!list) return;
    m_articleInfoListObserver = F2NewsArticleInfoListObserver::create(std::move(list));
    m_articleInfoListObserver->addObserver(sharedAs<platform::Object>());
}

void F2NewsHeadlineListViewController::articleInfoListObserverDidChangeArticle(F2NewsArticleInfoListObserver&,
                                                                               const std::shared_ptr<F2NewsArticleListArticleInfo>&,
                                                                               int) {
    // The flag is set from the first change until the redraw runs. If ten headers change in one
    // turn, the first schedules the redraw and the other nine return here.
    if (m_reloadScheduled) return;
    m_reloadScheduled = true;
    scheduleStateRedraw(0);
}

void F2NewsHeadlineListViewController::scheduleStateRedraw(double delay) {
    // A weak handle, so that a waiting redraw doesn't keep a closed screen alive.
    std::weak_ptr<F2NewsHeadlineListViewController> weak = sharedAs<F2NewsHeadlineListViewController>();
    platform::RunLoop::main().performAfter(
        delay,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            // A finger on a row: the redraw waits for it to lift, since a reload now would drop its tap.
            if (self->m_tableView && self->m_tableView->touchedRow()) {
                // The flag stays set while waiting, so new changes join this redraw. If a finger
                // lifts 0.25 seconds after the first check, the checks at about 0.1 and 0.2 wait
                // again and the one at about 0.3 redraws.
                self->scheduleStateRedraw(F2NewsHeadlineListViewControllerBase::kStateRedrawWhileTouchedDelay);
                return;
            }
            // Cleared before the reload, so that a change arriving from then on schedules a redraw
            // of its own.
            self->m_reloadScheduled = false;
            self->updateTable();
        },
        this);
}

// The meaning flips here: a forced refresh asks with cached false, while a plain one, as on the
// connection's return, accepts a cached answer.
void F2NewsHeadlineListViewController::refresh(bool force) { requestHeadlinesCached(!force); }

void F2NewsHeadlineListViewController::transportRunningStateDidStart() { refresh(false); }

std::optional<double> F2NewsHeadlineListViewController::heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) {
    return m_pad ? F2News2HeadlineCellView::cellHeight() : F2NewsHeadlinesCellView::cellHeight();
}

// The path is stored before the story is looked up, so even a tap on the loading row is remembered
// and its mark fades at the next appearance. Such a tap opens nothing, as the row has no story.
void F2NewsHeadlineListViewController::didSelect(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) {
    m_selectedIndexPath = indexPath;
    auto info = m_dataSource ? m_dataSource->articleInfoAtIndexPath(indexPath) : nullptr;
    if (!info || !info->header()) return;
    auto segues = F2NewsSegues::shared();
    if (!segues) return;
    // The list goes along with the link, so the story opens in the context of the list it was
    // tapped in. Without a segue for the link, the screen stays as it is.
    if (auto segue = segues->storySegue(info->header()->link(), m_headlineList, false))
        F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, true);
}
