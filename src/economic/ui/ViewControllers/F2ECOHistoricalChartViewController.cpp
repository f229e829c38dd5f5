/*
 * Hosts a chart inside a view that can also show a spinner or an error, and drives all three from
 * a chart view model. The view and its chart controller are made in loadView, the observers are
 * registered in viewDidLoad, and the data is requested by refresh, which the surrounding screen
 * has to call. Each observed property has its own update method, so loading, error and chart data
 * change independently.
 */
#include "src/economic/ui/ViewControllers/F2ECOHistoricalChartViewController.h"

#include "src/economic/ViewModels/F2ECOChartViewModel.h"
#include "src/economic/ui/App/F2ECOUI.h"
#include "src/economic/ui/ViewControllers/F2ECOMultiChartController.h"
#include "src/economic/ui/ViewControllers/Views/F2ECOHistoricalChartView.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

using namespace platform::ui;

std::shared_ptr<F2ECOHistoricalChartViewController> F2ECOHistoricalChartViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ECOChartViewModel> viewModel) {
    auto panel = std::make_shared<F2ECOHistoricalChartViewController>(userContext);
    panel->viewModel_ = std::move(viewModel);
    return panel;
}

F2ECOHistoricalChartViewController::~F2ECOHistoricalChartViewController() = default;

void F2ECOHistoricalChartViewController::loadView() {
    F2ViewController::loadView();
    auto view = F2ECOHistoricalChartView::create();
    setView(view);
    // Kept as a member beyond loadView, because updateChart later passes the data through it.
    chartController_ = std::make_unique<F2ECOMultiChartController>();
    auto chart = chartController_->chartView();
    // Starts out filling the content view; the flexible width and height below keep it filled when
    // that view is resized.
    chart->setFrame(view->contentView()->bounds());
    chart->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    chart->setBackgroundColor(F2ECOUI::chartBackgroundColor());
    view->contentView()->addSubview(chart);
    chart->setNeedsLayout();
}

void F2ECOHistoricalChartViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // Unlike the detail panel, this one does not refresh itself on loading; it waits for a call to
    // refresh.
    observeViewModel();
}

void F2ECOHistoricalChartViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    if (viewModel_) viewModel_->refresh(force);
}

std::shared_ptr<F2ECOHistoricalChartView> F2ECOHistoricalChartViewController::historicalChartView() const {
    return std::dynamic_pointer_cast<F2ECOHistoricalChartView>(viewIfLoaded());
}

void F2ECOHistoricalChartViewController::observeViewModel() {
    viewModelObserver_ = std::make_unique<F2KVObserver>();
    // Set before the first registration so that it applies to all three: the handlers then run on
    // later changes only, not on the values present now.
    viewModelObserver_->setSendsInitialValues(false);
    if (!viewModel_) return;
    // The panel owns the observer, so a strong capture in its handlers would keep the panel alive
    // through a cycle.
    std::weak_ptr<F2ECOHistoricalChartViewController> weak =
        std::static_pointer_cast<F2ECOHistoricalChartViewController>(shared_from_this());
    viewModelObserver_->observeKeyPath(F2ECOChartViewModel::kIsRefreshingKey, viewModel_, [weak](const F2KVObserverEvent&) {
        if (auto self = weak.lock()) self->updateRefreshingState();
    });
    viewModelObserver_->observeKeyPath(F2ECOChartViewModel::kErrorKey, viewModel_, [weak](const F2KVObserverEvent&) {
        if (auto self = weak.lock()) self->updateErrorState();
    });
    viewModelObserver_->observeKeyPath(F2ECOChartViewModel::kEcoChartDataKey, viewModel_, [weak](const F2KVObserverEvent&) {
        if (auto self = weak.lock()) self->updateChart();
    });
}

void F2ECOHistoricalChartViewController::updateRefreshingState() {
    auto view = historicalChartView();
    if (!view) return;
    // The view model is used without a test here and in the two methods below, since the observers
    // calling them are registered only when there is one.
    if (viewModel_->isRefreshing()) view->showLoadingSpinner();
    else view->hideLoadingSpinner();
}

void F2ECOHistoricalChartViewController::updateErrorState() {
    auto view = historicalChartView();
    if (!view) return;
    // The error's domain serves as the displayed text. When the error is cleared, this same path
    // removes the earlier message.
    if (viewModel_->error()) view->showError(viewModel_->error()->domain);
    else view->hideError();
}

void F2ECOHistoricalChartViewController::updateChart() {
    // The controller is null until loadView has run, in which case the data is not drawn.
    if (chartController_) chartController_->updateChartWithData(viewModel_->ecoChartData());
}
