#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Screen.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"
#include "src/news/ui/UI/F2CollectionViewPagingGridLayout.h"
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetView.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsSearchHeadlineGridWidget.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridCellViewFactoryProtocol.h"
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactoryProtocol.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2WidgetData> F2NewsHeadlineGridWidget::widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                                   const std::optional<std::string>& fallbackTitle) {
    return F2NewsWidgetData::withArticleListId(F2NewsWidgetData::kNewsWidget, articleListId, fallbackTitle);
}

bool F2NewsHeadlineGridWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kNewsWidget);
}

std::optional<platform::Value> F2NewsHeadlineGridWidget::articleListIdFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::articleListId(data);
}

std::shared_ptr<F2NewsHeadlineGridWidget> F2NewsHeadlineGridWidget::create(
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory, std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
    std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext) {
    auto widget = std::make_shared<F2NewsHeadlineGridWidget>(std::move(sectionFactory), std::move(cellFactory), std::move(loader), numberOfRows,
                                                             std::move(fallbackTitle), std::move(data), userContext);
    widget->connect();
    return widget;
}

F2NewsHeadlineGridWidget::F2NewsHeadlineGridWidget(std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory,
                                                   std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
                                                   std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows,
                                                   std::optional<std::string> fallbackTitle, std::shared_ptr<F2WidgetData> data,
                                                   const std::shared_ptr<F2UserContext>& userContext)
    : F2WidgetController(data, userContext),
      loader_(std::move(loader)),
      sectionFactory_(std::move(sectionFactory)),
      cellFactory_(std::move(cellFactory)),
      numberOfRows_(numberOfRows) {
    setPreferredHeight(kPreferredHeight);
    setReuseIdentifier("F2NewsHeadlineGridWidget");
    fallbackTitle_ = fallbackTitle ? fallbackTitle : F2NewsWidgetData::title(data);
    articleListId_ = articleListIdFromWidgetData(data);
    if (!articleListId_) {
        if (auto saved = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(data)) articleListId_ = saved->articleListId();
    }
    setReuseIdentifier("F2NewsGridWidget");
    setTitle("NEWS");
    setSubtitle(evaluateSubtitle());
    // The widget is not shared yet: `connect` makes it the controller's performer and delegate.
    gridController_ = F2NewsHeadlineListGridController::create(nullptr, sectionFactory_, cellFactory_);
}

void F2NewsHeadlineGridWidget::connect() {
    auto self = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(shared_from_this());
    gridController_->setSeguePerformer(self);
    gridController_->setDelegate(self);
}

F2NewsHeadlineGridWidget::~F2NewsHeadlineGridWidget() {
    if (refreshTask_) refreshTask_->cancel();
}

bool F2NewsHeadlineGridWidget::displaySectionHeaders() const { return gridController_->displaySectionHeaders(); }
void F2NewsHeadlineGridWidget::setDisplaySectionHeaders(bool display) { gridController_->setDisplaySectionHeaders(display); }

std::shared_ptr<F2NewsHeadlineGridWidgetView> F2NewsHeadlineGridWidget::newsGridWidgetView() const {
    return std::dynamic_pointer_cast<F2NewsHeadlineGridWidgetView>(widgetView());
}

void F2NewsHeadlineGridWidget::viewDidLoad() {
    F2WidgetController::viewDidLoad();
    if (!cellFactory_) return;
    auto mode = cellFactory_->widgetMode();
    mode.orientation = static_cast<std::int32_t>(interfaceOrientation());
    auto context = userContext();
    mode.bannerEnabled = context && context->widgetConfiguration() && context->widgetConfiguration()->bannerEnabled();
    cellFactory_->setWidgetMode(mode);
}

std::shared_ptr<F2WidgetView> F2NewsHeadlineGridWidget::createWidgetView() { return F2NewsHeadlineGridWidgetView::create(reuseIdentifier()); }

void F2NewsHeadlineGridWidget::widgetViewWasAdded() {
    F2WidgetController::widgetViewWasAdded();
    auto view = newsGridWidgetView();
    if (!view) return;
    auto collectionView = view->collectionView();
    collectionView->scrollRectToVisible(platform::ui::Rect(0, 0, 1, 1), false);
    collectionView->setDataSource(gridController_);
    collectionView->setDelegate(gridController_);
    collectionView->setDecelerationRate(platform::ui::ScrollView::kDecelerationRateFast);
    gridController_->setCollectionView(collectionView);
    gridController_->setCollectionViewGridLayout(view->collectionViewGridLayout());
    gridController_->setDelegate(std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(shared_from_this()));
    updatePreferredHeightAndGridSize();
    collectionView->reloadData();
    observeConfiguration(true);
}

void F2NewsHeadlineGridWidget::widgetViewWillRemove() {
    F2WidgetController::widgetViewWillRemove();
    gridController_->setCollectionView(nullptr);
    if (auto view = newsGridWidgetView()) {
        view->collectionView()->setDataSource(std::weak_ptr<platform::ui::CollectionViewDataSource>());
        view->collectionView()->setDelegate(std::weak_ptr<platform::ui::CollectionViewDelegate>());
    }
    if (refreshTask_) refreshTask_->cancel();
    cancelPendingLoadMoreTasks();
    unsubscribeToArticleChanges();
    clearError();
    observeConfiguration(false);
}

void F2NewsHeadlineGridWidget::observeConfiguration(bool observe) {
    auto context = userContext();
    auto configuration = context ? context->widgetConfiguration() : nullptr;
    if (!configuration || observe == observingConfiguration_) return;
    observingConfiguration_ = observe;
    if (observe)
        configuration->addObserver(std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(shared_from_this()));
    else
        configuration->removeObserver(this);
}

void F2NewsHeadlineGridWidget::updatePreferredHeightAndGridSize() {
    if (!cellFactory_) return;
    const double height = gridController_->heightRequiredForRows(numberOfRows_, cellFactory_->widgetMode());
    setPreferredHeight(height);
    if (auto view = newsGridWidgetView()) {
        auto frame = view->frame();
        view->setFrame(platform::ui::Rect(frame.x(), frame.y(), frame.width(), height));
    }
}

void F2NewsHeadlineGridWidget::widgetDidAppear() {
    F2WidgetController::widgetDidAppear();
    refresh(false);
}

void F2NewsHeadlineGridWidget::transportRunningStateDidStart() { refresh(false); }

bool F2NewsHeadlineGridWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    if (!data || data->version() != F2NewsWidgetData::kVersion) return false;
    const auto mine = widgetData();
    if (!mine || mine->key() != data->key()) return false;
    const auto other = articleListIdFromWidgetData(data);
    if (articleListId_ && other) return *articleListId_ == *other;
    if (!articleListId_ && !other) {
        // Saved searches compare by the search they show.
        auto a = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(mine);
        auto b = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(data);
        if (a && b) return a->articleListId() == b->articleListId();
        return !a && !b;
    }
    if (articleListId_ && !other) {
        auto b = F2NewsSearchHeadlineGridWidget::savedSearchFromWidgetData(data);
        return b && b->articleListId() == *articleListId_;
    }
    return false;
}

void F2NewsHeadlineGridWidget::didBeginRefreshingList() { if (const auto& bar = header()) bar->showProgressIndicator(true, true); }

void F2NewsHeadlineGridWidget::didSucceedRefreshingList() {
    if (const auto& bar = header()) bar->showProgressIndicator(false, true);
    if (!model_ || F2NewsHeadlineListModelUtils::isModelEmpty(*model_))
        displayError(kNoResultsText);
    else
        clearError();
}

void F2NewsHeadlineGridWidget::didFailRefreshingListWithError(const platform::Error& error) {
    if (const auto& bar = header()) bar->showProgressIndicator(false, true);
    if (!model_ || F2NewsHeadlineListModelUtils::isModelEmpty(*model_)) displayError(kDownloadFailedText);
    KXLOG_WARN(KXConsoleCategory::NEWS, "Error:%@", error.localizedDescription());
}

void F2NewsHeadlineGridWidget::refreshWidget(bool force) {
    if (refreshTask_ && refreshTask_->isPending()) return;
    didBeginRefreshingList();
    if (!loader_) {
        // A list no parser knows has nothing to load: say so rather than spin for ever.
        didFailRefreshingListWithError(platform::Error("The requested headlines could not be downloaded", 0));
        return;
    }
    std::weak_ptr<F2NewsHeadlineGridWidget> weak = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(shared_from_this());
    refreshTask_ = loader_->loadHeadlineListForce(
        force,
        [weak](const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
            auto self = weak.lock();
            if (!self) return;
            self->cancelPendingLoadMoreTasks();
            self->updateModel(model);
            self->reloadCollectionView();
            self->didSucceedRefreshingList();
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

void F2NewsHeadlineGridWidget::reloadCollectionView() {
    if (auto view = newsGridWidgetView()) view->collectionView()->reloadData();
}

void F2NewsHeadlineGridWidget::cancelPendingLoadMoreTasks() {
    if (model_) F2NewsHeadlineListModelUtils::cancelRefreshTasksInModel(*model_);
}

void F2NewsHeadlineGridWidget::updateModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) {
    model_ = std::move(model);
    subscribeToArticleChanges(model_);
    gridController_->setModel(model_);
    setSubtitle(evaluateSubtitle());
}

void F2NewsHeadlineGridWidget::subscribeToArticleChanges(const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    unsubscribeToArticleChanges();
    if (!model) return;
    modelObserver_ = F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(model);
    modelObserver_->addObserver(shared_from_this());
}

void F2NewsHeadlineGridWidget::unsubscribeToArticleChanges() {
    if (modelObserver_) modelObserver_->removeObserver(this);
    modelObserver_.reset();
}

void F2NewsHeadlineGridWidget::clearHeadlines() {
    unsubscribeToArticleChanges();
    model_.reset();
    gridController_->setModel(nullptr);
    reloadCollectionView();
}

void F2NewsHeadlineGridWidget::loadSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index,
                                           bool force) {
    if (!section || !loader_ || !loader_->canLoadMoreHeadlines()) return;
    if (section->refreshTask() && section->refreshTask()->isPending()) return;
    // A failed section is not retried by scrolling; only a refresh asks for it again.
    if (!section->shouldRefresh() && section->error()) return;
    std::weak_ptr<F2NewsHeadlineGridWidget> weak = std::dynamic_pointer_cast<F2NewsHeadlineGridWidget>(shared_from_this());
    std::weak_ptr<F2NewsHeadlineListSectionModelProtocol> weakSection = section;
    auto task = loader_->loadMoreHeadlinesForSection(
        section, model_, force,
        [weak, weakSection, index](const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
            auto self = weak.lock();
            if (!self) return;
            if (auto held = weakSection.lock()) held->setError(std::nullopt);
            self->updateModel(model);
            self->gridController_->reloadSections({index}, true);
            self->didSucceedRefreshingList();
        },
        [weak, weakSection, index](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            if (auto held = weakSection.lock()) held->setError(error);
            self->gridController_->reloadSections({index}, true);
            self->didFailRefreshingListWithError(error);
        });
    if (task) section->setRefreshTask(task);
}

void F2NewsHeadlineGridWidget::displayError(const std::string& text) {
    if (preferredHeight() < kMinimumErrorHeight) setPreferredHeight(kMinimumErrorHeight);
    auto view = newsGridWidgetView();
    if (!view) return;
    view->modalView()->setText(text);
    view->modalView()->setHidden(false);
}

void F2NewsHeadlineGridWidget::clearError() {
    auto view = newsGridWidgetView();
    if (!view) return;
    view->modalView()->setText("");
    view->modalView()->setHidden(true);
}

std::optional<std::string> F2NewsHeadlineGridWidget::shownMessage() const {
    auto view = newsGridWidgetView();
    if (!view || view->modalView()->isHidden()) return std::nullopt;
    return view->modalView()->text();
}

std::shared_ptr<F2Segue> F2NewsHeadlineGridWidget::segueForArticleListId(const std::optional<platform::Value>& articleListId,
                                                                         const std::string& fallbackTitle) {
    if (!articleListId) return nullptr;
    return F2NewsSegue::articleListIdWithTitle(*articleListId, fallbackTitle);
}

void F2NewsHeadlineGridWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    if (auto segue = segueForArticleListId(articleListId_, subtitle())) performSegue(segue, true);
}

void F2NewsHeadlineGridWidget::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (segue) F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, animated);
}

void F2NewsHeadlineGridWidget::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2WidgetController::willRotateToInterfaceOrientation(orientation, duration);
    if (!cellFactory_) return;
    auto mode = cellFactory_->widgetMode();
    mode.orientation = static_cast<std::int32_t>(orientation);
    cellFactory_->setWidgetMode(mode);
    updatePreferredHeightAndGridSize();
    if (auto view = newsGridWidgetView()) view->collectionViewGridLayout()->invalidateLayout();
}

void F2NewsHeadlineGridWidget::didChangeBannerEnabled(F2WidgetConfiguration&, bool enabled) {
    if (!cellFactory_) return;
    auto mode = cellFactory_->widgetMode();
    mode.bannerEnabled = enabled;
    cellFactory_->setWidgetMode(mode);
    if (mode.isPortrait()) return;
    if (auto view = newsGridWidgetView()) {
        view->collectionViewGridLayout()->invalidateLayout();
        view->collectionView()->layoutIfNeeded();
        view->collectionViewGridLayout()->restoreContentOffsetAfterCellWidthChange();
    }
}

void F2NewsHeadlineGridWidget::headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver&,
                                                                         const std::shared_ptr<F2NewsArticleListArticleInfo>&, std::size_t,
                                                                         std::size_t section) {
    gridController_->reloadSections({section}, false);
}

void F2NewsHeadlineGridWidget::gridControllerLoadMoreForSection(F2NewsHeadlineListGridController&,
                                                                const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                                std::size_t index) {
    loadSection(section, index, false);
}

void F2NewsHeadlineGridWidget::gridControllerRefreshSection(F2NewsHeadlineListGridController&,
                                                            const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                            std::size_t index) {
    loadSection(section, index, true);
}
