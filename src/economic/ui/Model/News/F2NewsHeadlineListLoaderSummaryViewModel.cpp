/*
 * Loads a headline list, wraps the answer in a row-limited model and announces each change of
 * state to key-value observers. A refresh clears the error, marks the load as running, hands two
 * callbacks to the loader and arms a timer; success, failure or the timer then clears the running
 * mark. The loaded model is watched through an observer object, so that a changed article is
 * announced as a new model value. Callbacks hold the view model weakly, so a pending load does not
 * keep it alive.
 */
#include "src/economic/ui/Model/News/F2NewsHeadlineListLoaderSummaryViewModel.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/economic/ui/Model/News/F2NewsHeadlineListSummaryModel.h"
#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"

// The object must be owned by a shared_ptr, as it is here, because refresh and updateNewsModel
// call shared_from_this().
std::shared_ptr<F2NewsHeadlineListLoaderSummaryViewModel> F2NewsHeadlineListLoaderSummaryViewModel::initWithHeadlineListLoader(
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::shared_ptr<F2NewsHeadlineListId> headlineListId,
    std::optional<std::size_t> maxHeadlineCount) {
    auto viewModel = std::make_shared<F2NewsHeadlineListLoaderSummaryViewModel>();
    viewModel->loader_ = std::move(loader);
    viewModel->headlineListId_ = std::move(headlineListId);
    viewModel->maxHeadlineCount_ = maxHeadlineCount;
    return viewModel;
}

// The raw pointer is used to unsubscribe because shared_from_this() no longer works during
// destruction.
F2NewsHeadlineListLoaderSummaryViewModel::~F2NewsHeadlineListLoaderSummaryViewModel() {
    if (guard_) guard_->invalidate();
    if (headlineListModelObserver_) headlineListModelObserver_->removeObserver(this);
}

// The pending check comes first, so a second call leaves the error and the running mark untouched,
// even with force set. The model of an earlier load stays in place until new headlines arrive, and
// also after a failure.
void F2NewsHeadlineListLoaderSummaryViewModel::refresh(bool force) {
    if (refreshTask_ && refreshTask_->isPending()) return;
    if (!loader_) return;
    setError(std::nullopt);
    setIsRefreshing(true);
    std::weak_ptr<F2NewsHeadlineListLoaderSummaryViewModel> weak =
        std::static_pointer_cast<F2NewsHeadlineListLoaderSummaryViewModel>(shared_from_this());
    const auto count = maxHeadlineCount_;
    auto task = loader_->loadHeadlineListForce(
        force,
        [weak, count](const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
            auto self = weak.lock();
            if (!self) return;
            self->updateNewsModel(std::make_shared<F2NewsHeadlineListSummaryModel>(model, count));
            self->setIsRefreshing(false);
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->failed(error);
        });
    refreshTask_ = task;
    // The timer of the previous load is stopped before the new one is armed.
    if (guard_) guard_->invalidate();
    if (!task) {  // no news service to ask
        failed(platform::Error(kTimeoutDomain, 1));
        return;
    }
    guard_ = platform::RunLoop::main().scheduleTimer(kLoadTimeoutSeconds, false, [weak, task](platform::Timer&) {
        auto self = weak.lock();
        // The timer is not stopped when a load succeeds, so it may fire late. It acts only if its
        // own task is still pending and still the current one; a load answered after 2 s makes the
        // 30 s call do nothing.
        if (!self || !task || !task->isPending() || self->refreshTask_ != task) return;
        task->cancel();
        self->failed(platform::Error(kTimeoutDomain, 1));
    });
}

void F2NewsHeadlineListLoaderSummaryViewModel::failed(const platform::Error& error) {
    setError(error);
    setIsRefreshing(false);
}

// The old subscription goes before the model is replaced, so changes in the former list no longer
// reach this object. A null model leaves it unsubscribed.
void F2NewsHeadlineListLoaderSummaryViewModel::updateNewsModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) {
    unsubscribe();
    setNewsModel(std::move(model));
    if (newsModel_) {
        headlineListModelObserver_ = F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(newsModel_);
        headlineListModelObserver_->addObserver(shared_from_this());
    }
}

void F2NewsHeadlineListLoaderSummaryViewModel::unsubscribe() {
    if (headlineListModelObserver_) headlineListModelObserver_->removeObserver(this);
    headlineListModelObserver_.reset();
}

void F2NewsHeadlineListLoaderSummaryViewModel::headlineListModelObserverDidChangeArticle(
    F2NewsHeadlineListModelObserver&, const std::shared_ptr<F2NewsArticleListArticleInfo>&, std::size_t, std::size_t) {
    // Setting the same model again is deliberate: the pointer stays, but observers are told to
    // redraw.
    setNewsModel(newsModel_);
}

void F2NewsHeadlineListLoaderSummaryViewModel::setNewsModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) {
    newsModel_ = std::move(model);
    // The announced value says only whether a model exists; observers fetch the model itself
    // through newsModel().
    observable_.didChangeValueForKey(kNewsModelKey, platform::Value(), platform::Value(newsModel_ != nullptr));
}

void F2NewsHeadlineListLoaderSummaryViewModel::setError(std::optional<platform::Error> error) {
    error_ = std::move(error);
    observable_.didChangeValueForKey(kErrorKey, platform::Value(), platform::Value(error_.has_value()));
}

void F2NewsHeadlineListLoaderSummaryViewModel::setIsRefreshing(bool refreshing) {
    isRefreshing_ = refreshing;
    observable_.didChangeValueForKey(kIsRefreshingKey, platform::Value(), platform::Value(refreshing));
}

platform::Value F2NewsHeadlineListLoaderSummaryViewModel::valueForKeyPath(const std::string& keyPath) const {
    if (keyPath == kNewsModelKey) return platform::Value(newsModel_ != nullptr);
    if (keyPath == kErrorKey) return platform::Value(error_.has_value());
    if (keyPath == kIsRefreshingKey) return platform::Value(isRefreshing_);
    return {};
}
