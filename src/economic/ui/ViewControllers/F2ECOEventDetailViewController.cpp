/*
 * Fills the labels of the detail view from a view model and does so again at each change of its
 * detail model. Loading the view comes first, then the observers are registered, then a refresh is
 * requested; the results come back through the observer, which calls updateDetails. The view model
 * supplies the formatted and derived texts, while the plain fields are read from the model itself.
 */
#include "src/economic/ui/ViewControllers/F2ECOEventDetailViewController.h"

#include "platform/ui/Label.h"
#include "src/economic/ViewModels/F2ECOEventDetailViewModel.h"
#include "src/economic/ui/ViewControllers/Views/F2ECODetailView.h"
#include "src/shell/core/F2ECOEventDetailModel.h"
#include "src/uihelpers/core/KVOHelper/F2KVObserver.h"

using namespace platform::ui;

std::shared_ptr<F2ECOEventDetailViewController> F2ECOEventDetailViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2ECOEventDetailViewModel> viewModel) {
    auto panel = std::make_shared<F2ECOEventDetailViewController>(userContext);
    // The inherited constructor takes only the user context, so the view model is set here. It has
    // to be in place before the view loads, because viewDidLoad registers the observers on it.
    panel->viewModel_ = std::move(viewModel);
    return panel;
}

F2ECOEventDetailViewController::~F2ECOEventDetailViewController() = default;

void F2ECOEventDetailViewController::loadView() {
    F2ViewController::loadView();
    auto view = F2ECODetailView::create(Rect{});
    view->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    setView(view);
}

void F2ECOEventDetailViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // Observing starts before the refresh, so a model that arrives during the refresh call is not
    // missed.
    observeViewModel();
    refresh(false);
}

void F2ECOEventDetailViewController::refresh(bool force) {
    F2ViewController::refresh(force);
    if (viewModel_) viewModel_->refresh(force);
}

std::shared_ptr<F2ECODetailView> F2ECOEventDetailViewController::ecoDetailView() const {
    return std::dynamic_pointer_cast<F2ECODetailView>(viewIfLoaded());
}

void F2ECOEventDetailViewController::observeViewModel() {
    // Made anew even without a view model, so an earlier observer never stays behind.
    viewModelObserver_ = std::make_unique<F2KVObserver>();
    if (!viewModel_) return;
    viewModelObserver_->observeKeyPath(F2ECOEventDetailViewModel::kIsRefreshingKey, viewModel_, [](const F2KVObserverEvent&) {});
    std::weak_ptr<F2ECOEventDetailViewController> weak =
        std::static_pointer_cast<F2ECOEventDetailViewController>(shared_from_this());
    viewModelObserver_->observeKeyPath(F2ECOEventDetailViewModel::kDetailModelKey, viewModel_, [weak](const F2KVObserverEvent&) {
        if (auto self = weak.lock()) self->updateDetails();
    });
}

void F2ECOEventDetailViewController::updateDetails() {
    const auto view = ecoDetailView();
    // The method is public and also called by the observer, so it may run before the view is
    // loaded; it then leaves everything untouched.
    if (!view || !viewModel_) return;
    const auto model = viewModel_->detailModel();
    const auto text = [](const std::optional<std::string>& value) { return value ? *value : std::string(); };
    // Stands in for a missing model, so that the labels fed from it are cleared instead of keeping
    // the previous release's text.
    F2ECOEventDetailModel empty;
    const auto& m = model ? *model : empty;
    view->timeLabel->setText(text(viewModel_->time()));
    view->dateLabel->setText(text(viewModel_->date()));
    view->tickerLabel->setText(text(m.ticker));
    view->countryLabel->setText(text(m.countryCode));
    view->eventNameLabel->setText(text(m.eventName));
    view->observationPeriodValueLabel->setText(text(m.observationPeriod));
    view->surveyValueLabel->setText(text(m.survey));
    // Visibility and text are set separately: the text is filled in even while the label is
    // hidden.
    view->surveyStatsLabel->setHidden(!viewModel_->surveyStatisticsVisible());
    view->surveyStatsLabel->setText(viewModel_->surveyStats());
    view->actualValueLabel->setText(viewModel_->actual());
    view->priorValueLabel->setText(text(m.prior));
    view->revisedValueLabel->setText(text(m.revised));
    // One flag governs the caption, the value and the statistics, so the three appear and
    // disappear together.
    const bool surprise = viewModel_->surpriseVisible();
    view->surpriseLabel->setHidden(!surprise);
    view->surpriseValueLabel->setHidden(!surprise);
    view->surpriseValueLabel->setText(viewModel_->surpriseValue());
    view->surpriseStatsLabel->setHidden(!surprise);
    view->surpriseStatsLabel->setText(viewModel_->surpriseStats());
    // New texts and hidden labels can change the arrangement, so a layout pass is requested once,
    // after all of them are set.
    view->setNeedsLayout();
}
