/*
 * Runs the headlines panel of a release as a loop between a view model and a view. A refresh goes
 * to the view model, and its changes come back through three observed keys: the refreshing flag
 * drives the spinner, the error drives the message and the news model refills the table. Apart
 * from the start of a refresh, each of these ends by measuring the view again and telling the host
 * the new height. The view model and table controller are set in the factory, before the view
 * loads, and the callbacks hold the screen weakly.
 */
#include "src/economic/ui/ViewControllers/F2NewsHeadlineListSummaryViewController.h"

#include <limits>

#include "src/economic/ui/Model/News/F2NewsHeadlineListSummaryViewModel.h"
#include "src/economic/ui/ViewControllers/Views/F2NewsHeadlineListSummaryView.h"
#include "src/news/Utils/F2NewsServiceError.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

using namespace platform::ui;

std::shared_ptr<F2NewsHeadlineListSummaryViewController> F2NewsHeadlineListSummaryViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsHeadlineListSummaryViewModel> viewModel) {
    // Construction takes two steps because the composer needs a shared pointer to the finished
    // screen, which a constructor cannot give. The screen is passed as the object that performs
    // the table's segues.
    auto screen = std::make_shared<F2NewsHeadlineListSummaryViewController>(userContext);
    screen->viewModel_ = std::move(viewModel);
    screen->tableController_ = F2NewsTableControllerComposer::tableControllerWithSeguePerformer(
        std::static_pointer_cast<F2NewsHeadlineListSummaryViewController>(screen));
    return screen;
}

F2NewsHeadlineListSummaryViewController::~F2NewsHeadlineListSummaryViewController() = default;

void F2NewsHeadlineListSummaryViewController::loadView() {
    F2ViewController::loadView();
    setView(F2NewsHeadlineListSummaryView::create());
}

// Gives null until the view is loaded, and does not load it by asking, so callbacks that may run
// early have to check the result.
std::shared_ptr<F2NewsHeadlineListSummaryView> F2NewsHeadlineListSummaryViewController::headlineListView() const {
    return std::dynamic_pointer_cast<F2NewsHeadlineListSummaryView>(viewIfLoaded());
}

void F2NewsHeadlineListSummaryViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto view = headlineListView();
    // A screen made through the inherited constructor, not the factory, has no table controller;
    // its table then stays without data source and delegate.
    if (tableController_) {
        tableController_->setTableView(view->tableView());
        view->tableView()->setDataSource(tableController_);
        view->tableView()->setDelegate(tableController_);
    }
    // The view asks for the full height of its list, so the table has nothing to scroll and leaves
    // scrolling to whatever holds the panel.
    view->tableView()->setScrollEnabled(false);
    // The screen owns the view and the view keeps this block, so a strong capture would form a
    // cycle and neither would be freed.
    std::weak_ptr<F2NewsHeadlineListSummaryViewController> weak =
        std::static_pointer_cast<F2NewsHeadlineListSummaryViewController>(shared_from_this());
    view->setDidTapSeeMoreBlock([weak] {
        if (auto self = weak.lock()) self->didTapSeeMore();
    });
    // Observation comes before the first refresh: initial values are switched off, so a change
    // made during the refresh would otherwise go unseen.
    observeViewModel();
    refresh(false);
}

void F2NewsHeadlineListSummaryViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    auto view = headlineListView();
    if (!view) return;
    // Clears the row left highlighted when the user comes back from the story it opened.
    if (const auto selected = view->tableView()->indexPathForSelectedRow()) view->tableView()->deselectRow(*selected, true);
}

void F2NewsHeadlineListSummaryViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    if (viewModel_) viewModel_->refresh(force);
}

void F2NewsHeadlineListSummaryViewController::observeViewModel() {
    viewModelObserver_ = std::make_unique<F2KVObserver>();
    viewModelObserver_->setSendsInitialValues(false);
    // The observer exists even without a view model; it then simply watches nothing.
    if (!viewModel_) return;
    std::weak_ptr<F2NewsHeadlineListSummaryViewController> weak =
        std::static_pointer_cast<F2NewsHeadlineListSummaryViewController>(shared_from_this());
    viewModelObserver_->observeKeyPath(F2NewsHeadlineListSummaryViewModel::kIsRefreshingKey, viewModel_, [weak](const F2KVObserverEvent&) {
        auto self = weak.lock();
        auto view = self ? self->headlineListView() : nullptr;
        if (!view) return;
        if (self->viewModel_->isRefreshing()) {
            view->showLoadingSpinner();
        } else {
            view->hideLoadingSpinner();
            // The list arrives while the spinner still shows (its height then is the spinner's):
            // the host hears the list's own height once the spinner is gone.
            self->notifyHeightChange();
        }
    });
    viewModelObserver_->observeKeyPath(F2NewsHeadlineListSummaryViewModel::kErrorKey, viewModel_, [weak](const F2KVObserverEvent&) {
        auto self = weak.lock();
        auto view = self ? self->headlineListView() : nullptr;
        if (!view) return;
        if (self->viewModel_->error()) view->showError(F2NewsServiceError::errorMessage(*self->viewModel_->error()));
        else view->hideError();
        // The error's box needs room of its own below the header (the view's height follows it).
        self->notifyHeightChange();
    });
    // No check for the view is needed here: the table controller takes the model either way, and
    // the height report gives up by itself when there is no view.
    viewModelObserver_->observeKeyPath(F2NewsHeadlineListSummaryViewModel::kNewsModelKey, viewModel_, [weak](const F2KVObserverEvent&) {
        if (auto self = weak.lock()) self->updateNewsHeadlineList();
    });
}

void F2NewsHeadlineListSummaryViewController::updateNewsHeadlineList() {
    if (!tableController_) return;
    // The order matters: the table reloads from the model just set, and the height is measured
    // only after the reload, or the host would get the height of the old list.
    tableController_->setModel(viewModel_->newsModel());
    tableController_->reloadDataInTableView();
    notifyHeightChange();
}

// Measures the view at its present width with no limit on height. For a list 300 high under a
// header of 43 the host hears 343; while the spinner shows, it hears the fixed loading height
// instead. Without a host the measuring is skipped.
void F2NewsHeadlineListSummaryViewController::notifyHeightChange() {
    auto view = headlineListView();
    if (!view || !delegate()) return;
    // The measured height comes from the table's content size, so pending layout is done first to
    // bring that size up to date after a reload.
    if (auto table = view->tableView()) table->layoutIfNeeded();
    const auto size = view->sizeThatFits(Size{view->bounds().size.width, std::numeric_limits<float>::max()});
    tellHeightChanged(static_cast<float>(size.height));
}

void F2NewsHeadlineListSummaryViewController::didTapSeeMore() {
    if (!viewModel_) return;
    performSegue(F2NewsSegue::segueForHeadlineListId(viewModel_->headlineListId(), std::nullopt, false), true);
}

void F2NewsHeadlineListSummaryViewController::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    // A null segue is ignored, so callers may pass on the result of a lookup unchecked.
    if (segue) F2ViewControllerSegue::performSegue(std::static_pointer_cast<ViewController>(shared_from_this()), segue, animated);
}
