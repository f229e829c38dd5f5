/*
 * Carries the common course of a headline screen whose rows come from a separate table controller.
 * Loading the view connects table and controller, after which the first request goes to the
 * subclass, whose answer comes back through the begin, succeed and fail methods. Header changes
 * and other state changes meet in one redraw request, where a flag merges them into a single
 * reload of the controller. The segue performer is made with the screen and leads back to it, so
 * that factories can hold it early. A controller set after the view has loaded is not connected to
 * the table here.
 */
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"

#include "platform/app/Device.h"
#include "platform/foundation/RunLoop.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Utils/F2NewsServiceError.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

// Performs the factories' segues through the screen that owns it; gone with the screen.
class F2NewsHeadlineListScreenPerformer : public F2NewsActionItemSeguePerformer {
public:
    explicit F2NewsHeadlineListScreenPerformer(F2NewsHeadlineListViewControllerBase& screen) : m_screen(screen) {}
    // The shared handle is taken at the time of the segue, not in the constructor, where the
    // screen has no owner yet.
    void performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) override {
        F2ViewControllerSegue::performSegue(m_screen.sharedAs<platform::ui::ViewController>(), segue, animated);
    }

private:
    // A plain reference, because the screen holds this performer: a shared pointer back would keep
    // both alive for good. It is valid only as long as the screen is.
    F2NewsHeadlineListViewControllerBase& m_screen;
};

}  // namespace

// The performer gets a reference to a screen still under construction and does no more than store
// it, so its segues must wait until the screen is complete and owned.
F2NewsHeadlineListViewControllerBase::F2NewsHeadlineListViewControllerBase(const std::shared_ptr<F2UserContext>& userContext,
                                                                           std::shared_ptr<F2NewsNode> node)
    : F2ViewController(userContext),
      m_node(std::move(node)),
      m_seguePerformer(std::make_shared<F2NewsHeadlineListScreenPerformer>(*this)) {}

// The token is the one the redraws were scheduled with. The table can outlive the screen through
// other holders of its pointer, so its delegate and data source are cleared.
F2NewsHeadlineListViewControllerBase::~F2NewsHeadlineListViewControllerBase() {
    platform::RunLoop::main().cancelPerforms(this);
    if (m_tableView) {
        m_tableView->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
        m_tableView->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
    }
}

void F2NewsHeadlineListViewControllerBase::loadView() {
    F2ViewController::loadView();
    auto root = view();
    m_tableView = F2TableView::create(root ? root->bounds() : platform::ui::Rect{});
    m_tableView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                     platform::ui::AutoresizingMask::FlexibleHeight);
    // The controller serves as both data source and delegate, so taps and row heights go to it and
    // not to this screen. Without a controller the table stays unconnected, and the later calls to
    // the controller are skipped.
    if (m_tableController) {
        m_tableView->setDataSource(m_tableController);
        m_tableView->setDelegate(m_tableController);
    }
    if (root) root->addSubview(m_tableView);
    // The controller learns of its table only after the table has its data source and its place in
    // the view.
    if (m_tableController) m_tableController->setTableView(m_tableView);
    // The tablet colours are set here, before viewDidLoad starts the first request, so rows that
    // arrive are drawn with them.
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        if (root) root->setBackgroundColor(UIColorF2Theme::F2gray1());
        m_tableView->setBackgroundColor(UIColorF2Theme::F2gray1());
        m_tableView->setSeparatorColor(platform::ui::Color::white(0.05, 1));
        m_tableView->cellBackgroundColor = UIColorF2Theme::F2gray1();
        m_tableView->cellEtchedColor = platform::ui::Color::white(0.12, 1);
    }
    m_modalLoadingView = F2ModalLoadingView::modalLoadingViewFromNib();
}

void F2NewsHeadlineListViewControllerBase::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The table and the overlay were made in loadView, so a subclass may report progress from
    // within this call. A cached answer is accepted for the first display.
    requestHeadlinesCached(true);
}

// Reloads at each appearance, so that rows whose state changed while the screen was covered, such
// as a story read meanwhile, are drawn afresh.
void F2NewsHeadlineListViewControllerBase::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableController) m_tableController->reloadData();
}

void F2NewsHeadlineListViewControllerBase::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    if (m_tableController) m_tableController->tableViewDidAppear();
}

void F2NewsHeadlineListViewControllerBase::didBeginRefreshingList() {
    // Safe to reach before the view loads: the overlay is null until then and the call does
    // nothing. The same holds for hiding it.
    if (m_modalLoadingView) m_modalLoadingView->showLoadingInView(view(), kLoadingText, 0.65, true, {});
}

void F2NewsHeadlineListViewControllerBase::didSucceedRefreshingList() {
    if (m_modalLoadingView) m_modalLoadingView->hideLoadingAnimated(true);
}

// The overlay goes first, so that it doesn't stay behind the alert. The alert appears whether or
// not stories are on screen; a subclass that wants a quieter failure overrides this.
void F2NewsHeadlineListViewControllerBase::didFailRefreshingListWithError(const platform::Error& error) {
    if (m_modalLoadingView) m_modalLoadingView->hideLoadingAnimated(true);
    auto alert = F2AlertView::alertViewWithTitle(kErrorTitle, F2NewsServiceError::errorMessage(error));
    alert->addButtonWithTitle("Close", {});
    alert->show();
}

void F2NewsHeadlineListViewControllerBase::subscribeToArticleChangesInHeadlineList(
    std::shared_ptr<F2NewsHeadlineList> headlineList) {
    // The observer of the previous list is left first; otherwise changes in a list no longer shown
    // would go on redrawing the table.
    if (m_articleInfoListObserver) m_articleInfoListObserver->removeObserver(this);
    m_articleInfoListObserver = F2NewsArticleInfoListObserver::create(std::move(headlineList));
    m_articleInfoListObserver->addObserver(sharedAs<platform::Object>());
}

void F2NewsHeadlineListViewControllerBase::articleInfoListObserverDidChangeArticle(
    F2NewsArticleInfoListObserver&, const std::shared_ptr<F2NewsArticleListArticleInfo>&, int) {
    setNeedsStateRedraw();
}

void F2NewsHeadlineListViewControllerBase::setNeedsStateRedraw() {
    // One flag covers header changes and the subclass's own calls. If a story and its picture
    // arrive in the same turn, the first call schedules the redraw and the second returns here.
    if (m_reloadScheduled) return;
    m_reloadScheduled = true;
    scheduleStateRedraw(0);
}

void F2NewsHeadlineListViewControllerBase::scheduleStateRedraw(double delay) {
    // Held weakly, so a redraw that is still waiting doesn't prolong the screen's life; if the
    // screen is gone, the callback ends without touching it.
    std::weak_ptr<F2NewsHeadlineListViewControllerBase> weak = sharedAs<F2NewsHeadlineListViewControllerBase>();
    platform::RunLoop::main().performAfter(
        delay,
        [weak] {
            auto self = weak.lock();
            if (!self) return;
            // A finger on a row: the redraw waits for it to lift, since a reload now would drop
            // the tap (the download in the background marks stories while the person picks one).
            if (self->m_tableView && self->m_tableView->touchedRow()) {
                // Reschedules without clearing the flag, so there is one chain of checks at a time
                // however many changes come in while a finger rests on the row.
                self->scheduleStateRedraw(kStateRedrawWhileTouchedDelay);
                return;
            }
            // Reset ahead of the reload, so that a change made during it is not swallowed but gets
            // its own redraw.
            self->m_reloadScheduled = false;
            if (self->m_tableController) self->m_tableController->reloadData();
        },
        this);
}

// The argument is inverted on the way: refresh(true) requests with cached false, refresh(false)
// with cached true.
void F2NewsHeadlineListViewControllerBase::refresh(bool force) { requestHeadlinesCached(!force); }

void F2NewsHeadlineListViewControllerBase::transportRunningStateDidStart() { refresh(false); }
