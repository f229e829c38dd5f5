/*
 * Shows a list of headlines in a table, with a message view for errors and empty results.
 * refreshWidget asks the loader for a model, and updateModel stores it, passes it to the table
 * controller and watches its articles for changes. The table controller asks for more rows through
 * loadSection, whose answer goes through updateModel too. connect must run after construction and
 * before the view is added, since it creates the table controller. Load callbacks hold the widget
 * weakly, so an answer that comes after its end does nothing.
 */
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"

#include "platform/app/Application.h"
#include "platform/foundation/Bundle.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/Slots/F2NewsHeadlineListModelLoader.h"
#include "src/news/ui/UI/F2NewsWidgetView.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2WidgetData> F2NewsHeadlineWidget::widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                               const std::optional<std::string>& title) {
    return F2NewsWidgetData::withArticleListId(F2NewsWidgetData::kStandardNewsWidget, articleListId, title);
}

bool F2NewsHeadlineWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kStandardNewsWidget);
}

// Reads only an id stored directly in the data. The constructor and isEqualToWidgetData fall back
// to the saved search themselves when this gives none.
std::optional<platform::Value> F2NewsHeadlineWidget::articleListIdFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::articleListId(data);
}

std::optional<std::string> F2NewsHeadlineWidget::titleFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::title(data);
}

// The subtitle is the stored title or, without one, the "parsekeyable" string of the article list
// id. An id with "parsekeyable" set to "ABC US" and no title gives "ABC US"; if that entry is
// missing or not a string, the subtitle stays unset.
std::shared_ptr<F2WidgetPrototype> F2NewsHeadlineWidget::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    auto subtitle = titleFromWidgetData(data);
    if (!subtitle) {
        auto id = articleListIdFromWidgetData(data);
        const auto* key = id ? id->find("parsekeyable") : nullptr;
        if (key && key->isString()) subtitle = key->stringValue();
    }
    return F2WidgetPrototype::prototypeWithData(data, platform::Bundle::main().localizedString("NEWS"), subtitle);
}

// Does only what needs no shared pointer to the widget; connect does the rest. The loader may be
// null, which refreshWidget reports as a failed download.
F2NewsHeadlineWidget::F2NewsHeadlineWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                           std::uint32_t style, std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                           std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
                                           std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory)
    : F2TableWidgetController(data, userContext),
      loader_(std::move(loader)),
      style_(style),
      cellFactory_(std::move(cellFactory)),
      sectionFactory_(std::move(sectionFactory)) {
    setupWithPrototype(*widgetPrototypeFromData(data));
    setReuseIdentifier("F2NewsHeadlineWidget");
    setPreferredHeight(kPreferredHeight);
    articleListId_ = articleListIdFromWidgetData(data);
    // Data that carries a saved search instead of an id still gets one here, so seeMore and
    // isEqualToWidgetData work for both forms.
    if (!articleListId_) {
        if (auto saved = F2NewsWidgetData::savedSearch(data)) articleListId_ = saved->articleListId();
    }
}

// Needs the widget to be owned by a shared_ptr already, as shared_from_this throws otherwise.
// Until this has run tableController_ is null, which is why the other methods test it.
void F2NewsHeadlineWidget::connect() {
    auto self = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(shared_from_this());
    if (cellFactory_) {
        cellFactory_->setSeguePerformer(self);
        cellFactory_->setWidgetLayout(widgetLayout());
    }
    tableController_ = F2NewsHeadlineListTableController::create(self, sectionFactory_, cellFactory_);
    tableController_->setDelegate(self);
}

// The callbacks could no longer reach the widget anyway; cancelling ends a load whose answer has
// no taker.
F2NewsHeadlineWidget::~F2NewsHeadlineWidget() {
    if (refreshTask_) refreshTask_->cancel();
}

bool F2NewsHeadlineWidget::displaySectionHeaders() const { return tableController_ && tableController_->displaySectionHeaders(); }
// Has no effect before connect: the setting lives in the table controller and is not remembered
// here.
void F2NewsHeadlineWidget::setDisplaySectionHeaders(bool display) {
    if (tableController_) tableController_->setDisplaySectionHeaders(display);
}

std::shared_ptr<F2WidgetView> F2NewsHeadlineWidget::createWidgetView() {
    auto view = F2NewsWidgetView::create(reuseIdentifier());
    if (auto table = view->tableView()) {
        table->setBackgroundColor(UIColorF2Theme::F2gray1());
        table->cellBackgroundColor = UIColorF2Theme::F2gray1();
        table->cellEtchedColor = UIColorF2Theme::F2gray1();
        table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
        // Rows are 191 high except for styles 1 and 2 in a layout other than 1, which get 100. So
        // style 2 in layout 0 gives 100, style 2 in layout 1 gives 191, and style 0 gives 191 in
        // every layout.
        table->setRowHeight(style_ == 1 || style_ == 2 ? (widgetLayout() == 1 ? 191.0 : 100.0) : 191.0);
    }
    return view;
}

// Null while there is no view or it is not an F2NewsWidgetView. displayError and clearError then
// do nothing, so a message set before the view exists is not kept.
std::shared_ptr<F2WidgetModalTextView> F2NewsHeadlineWidget::modalView() const {
    auto view = std::dynamic_pointer_cast<F2NewsWidgetView>(widgetView());
    return view ? view->modalView() : nullptr;
}

void F2NewsHeadlineWidget::viewWillAppear(bool animated) {
    F2TableWidgetController::viewWillAppear(animated);
    std::weak_ptr<F2NewsHeadlineWidget> weak = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(shared_from_this());
    // The block holds the widget weakly, so the registration does not keep it alive.
    didBecomeActive_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::Application::kDidBecomeActiveNotification, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->updateTimestamps();
        });
}

void F2NewsHeadlineWidget::viewDidDisappear(bool animated) {
    didBecomeActive_.reset();
    F2TableWidgetController::viewDidDisappear(animated);
}

// Draws the rows again from the model already held; no request goes to the loader.
void F2NewsHeadlineWidget::updateTimestamps() {
    if (tableController_) tableController_->reloadData();
}

// Joins the table to its controller in both directions. Without a table, or before connect, it
// stops early and leaves the message view as it was.
void F2NewsHeadlineWidget::widgetViewWasAdded() {
    F2TableWidgetController::widgetViewWasAdded();
    auto table = tableView();
    if (!table || !tableController_) return;
    tableController_->setTableView(table);
    table->setDelegate(tableController_);
    table->setDataSource(tableController_);
    table->reloadData();
    clearError();
}

// Undoes widgetViewWasAdded and stops running loads. The table's delegate and data source are
// emptied first, so it no longer calls the controller. model_ stays, so headlines already loaded
// can be shown when a view is added again.
void F2NewsHeadlineWidget::widgetViewWillRemove() {
    F2TableWidgetController::widgetViewWillRemove();
    if (auto table = tableView()) {
        table->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
        table->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
    }
    if (tableController_) tableController_->setTableView(nullptr);
    if (refreshTask_) refreshTask_->cancel();
    cancelPendingLoadMoreTasks();
    unsubscribeToArticleChanges();
    clearError();
}

void F2NewsHeadlineWidget::setWidgetLayout(std::int32_t layout, platform::ui::Size size) {
    // The factory learns the layout before the base acts on it, so cells made during the base call
    // already use the new one.
    if (cellFactory_) cellFactory_->setWidgetLayout(layout);
    F2TableWidgetController::setWidgetLayout(layout, size);
}

void F2NewsHeadlineWidget::widgetDidAppear() {
    F2TableWidgetController::widgetDidAppear();
    refresh(false);
}

void F2NewsHeadlineWidget::transportRunningStateDidStart() { refresh(false); }

// Each call must be followed by didSucceedRefreshingList or didFailRefreshingListWithError, which
// take the progress indicator away again.
void F2NewsHeadlineWidget::didBeginRefreshingList() {
    if (const auto& bar = header()) bar->showProgressIndicator(true, true);
}

// Judges by model_, so updateModel has to run first; otherwise the message would reflect the
// previous headlines.
void F2NewsHeadlineWidget::didSucceedRefreshingList() {
    if (!model_ || F2NewsHeadlineListModelUtils::isModelEmpty(*model_))
        displayError(F2NewsHeadlineGridWidget::kNoResultsText);
    else
        clearError();
    if (const auto& bar = header()) bar->showProgressIndicator(false, true);
}

void F2NewsHeadlineWidget::didFailRefreshingListWithError(const platform::Error& error) {
    if (const auto& bar = header()) bar->showProgressIndicator(false, true);
    // Headlines already on show stay visible when a later load fails; the message appears only if
    // there is nothing else to show. The log line is written in both cases.
    if (!model_ || F2NewsHeadlineListModelUtils::isModelEmpty(*model_)) displayError(F2NewsHeadlineGridWidget::kDownloadFailedText);
    KXLOG_WARN(KXConsoleCategory::NEWS, "Error:%@", error.localizedDescription());
}

// A pending load wins even when force is set: the call returns and force is dropped. Whoever needs
// a fresh load must cancel refreshTask_ first, as setCurrentParseKey does.
void F2NewsHeadlineWidget::refreshWidget(bool force) {
    if (refreshTask_ && refreshTask_->isPending()) return;
    didBeginRefreshingList();
    if (!loader_) {
        // A list no parser knows has nothing to load: say so rather than spin for ever.
        didFailRefreshingListWithError(platform::Error(F2NewsHeadlineGridWidget::kDownloadFailedText, 0));
        return;
    }
    std::weak_ptr<F2NewsHeadlineWidget> weak = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(shared_from_this());
    refreshTask_ = loader_->loadHeadlineListForce(
        force,
        [weak](const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
            auto self = weak.lock();
            if (!self) return;
            // Has to come before updateModel, because it looks for the tasks in model_, which
            // updateModel replaces. Afterwards the old sections' loads would be out of reach and
            // could still answer.
            self->cancelPendingLoadMoreTasks();
            self->updateModel(model);
            self->didSucceedRefreshingList();
        },
        [weak](const platform::Error& error) {
            if (auto self = weak.lock()) self->didFailRefreshingListWithError(error);
        });
}

void F2NewsHeadlineWidget::cancelPendingLoadMoreTasks() {
    if (model_) F2NewsHeadlineListModelUtils::cancelRefreshTasksInModel(*model_);
}

// The one place where a loaded model comes in, for refreshes and section loads alike. The table
// controller and the article observer must both move to the new model, or the rows would follow
// one model and the change reports another. A null model is allowed: it empties the controller and
// leaves no observer.
void F2NewsHeadlineWidget::updateModel(std::shared_ptr<F2NewsHeadlineListModelProtocol> model) {
    model_ = std::move(model);
    if (tableController_) {
        tableController_->setModel(model_);
        tableController_->reloadData();
    }
    subscribeToArticleChanges(model_);
}

// Does not touch refreshTask_, so a load still running can bring headlines back; cancel it first
// if they must stay away.
void F2NewsHeadlineWidget::clearHeadlines() {
    unsubscribeToArticleChanges();
    model_.reset();
    if (tableController_) {
        tableController_->setModel(nullptr);
        tableController_->reloadData();
    }
}

void F2NewsHeadlineWidget::subscribeToArticleChanges(const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
    // Ends the old subscription first, so that changes in a replaced model no longer reload the
    // table.
    unsubscribeToArticleChanges();
    if (!model) return;
    modelObserver_ = F2NewsHeadlineListModelObserver::observerWithHeadlineListModel(model);
    modelObserver_->addObserver(shared_from_this());
}

void F2NewsHeadlineWidget::unsubscribeToArticleChanges() {
    // The observer is removed by address before our reference goes, so that it stops reporting to
    // this widget even if something else still holds it.
    if (modelObserver_) modelObserver_->removeObserver(this);
    modelObserver_.reset();
}

// Loads more headlines for one section, for both scrolling and an explicit section refresh. force
// is only passed on to the loader; the checks below apply either way, so a section has at most one
// pending load recorded at a time.
void F2NewsHeadlineWidget::loadSection(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t index, bool force) {
    if (!section || !loader_ || !loader_->canLoadMoreHeadlines()) return;
    if (section->refreshTask() && section->refreshTask()->isPending()) return;
    // A failed section is not retried by scrolling; only a refresh asks for it again.
    if (!section->shouldRefresh() && section->error()) return;
    std::weak_ptr<F2NewsHeadlineWidget> weak = std::dynamic_pointer_cast<F2NewsHeadlineWidget>(shared_from_this());
    // The section may vanish when its model is replaced during the load, so the callbacks must
    // lock it before recording a result.
    std::weak_ptr<F2NewsHeadlineListSectionModelProtocol> weakSection = section;
    auto task = loader_->loadMoreHeadlinesForSection(
        section, model_, force,
        [weak, weakSection, index](const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model) {
            auto self = weak.lock();
            if (!self) return;
            // Clears an earlier failure, which would otherwise make the check above turn down the
            // next request.
            if (auto held = weakSection.lock()) held->setError(std::nullopt);
            // The answer may be a new model whose other sections differ from the rows the table
            // holds, so updateModel reloads the whole table; with several sections the loaded one
            // is reloaded again only for its row animation.
            self->updateModel(model);
            // With three sections and index 1, the whole table is reloaded and then section 1 once
            // more; with a single section the full reload is enough.
            if (model && model->numberOfSections() >= 2 && self->tableController_)
                self->tableController_->reloadSection(index, platform::ui::TableViewRowAnimation::Automatic);
            self->didSucceedRefreshingList();
        },
        [weak, weakSection, index](const platform::Error& error) {
            auto self = weak.lock();
            if (!self) return;
            // Recorded before the reload, so the section's rows are redrawn with the error already
            // in place.
            if (auto held = weakSection.lock()) held->setError(error);
            // model_ may have changed since the request: if index was 3 and the model now has two
            // sections, reloading section 3 would be out of range.
            if (self->tableController_ && self->model_ && index < self->model_->numberOfSections())
                self->tableController_->reloadSection(index, platform::ui::TableViewRowAnimation::Automatic);
            self->didFailRefreshingListWithError(error);
        });
    // The section keeps the task so that the pending check above can see it, and so that
    // cancelPendingLoadMoreTasks can find it through the model.
    if (task) section->setRefreshTask(task);
}

void F2NewsHeadlineWidget::displayError(const std::string& text) {
    if (auto modal = modalView()) {
        modal->setText(text);
        modal->setHidden(false);
    }
}

void F2NewsHeadlineWidget::clearError() {
    if (auto modal = modalView()) {
        modal->setText("");
        modal->setHidden(true);
    }
}

// Gives the text only while the message view is visible; a hidden one counts as no message,
// whatever text it holds.
std::optional<std::string> F2NewsHeadlineWidget::shownMessage() const {
    auto modal = modalView();
    if (!modal || modal->isHidden()) return std::nullopt;
    return modal->text();
}

// Does nothing without an article list id, since there is then no list to open.
// presentModallyInPlace_ chooses which segue opens it; both carry the subtitle as title.
void F2NewsHeadlineWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    if (!articleListId_) return;
    auto segue = presentModallyInPlace_ ? F2NewsSegue::articleListIdWithTitleHardLand(*articleListId_, subtitle(), false)
                                        : F2NewsSegue::articleListIdWithTitle(*articleListId_, subtitle());
    performSegue(segue, true);
}

void F2NewsHeadlineWidget::performSegue(const std::shared_ptr<F2Segue>& segue, bool animated) {
    // A null segue is ignored, so callers may pass on a segue that could not be made.
    if (segue) F2ViewControllerSegue::performSegue(sharedAs<platform::ui::ViewController>(), segue, animated);
}

// Equal means the same key and the same article list, with the id taken from the saved search if
// need be, just as the constructor does. Titles are not compared: two data with one id but
// different titles are equal. If neither side has an id, the key alone decides.
bool F2NewsHeadlineWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    const auto mine = widgetData();
    if (!data || !mine || mine->key() != data->key()) return false;
    auto other = articleListIdFromWidgetData(data);
    if (!other) {
        if (auto saved = F2NewsWidgetData::savedSearch(data)) other = saved->articleListId();
    }
    if (articleListId_ && other) return *articleListId_ == *other;
    return !articleListId_ && !other;
}

// Reloads the whole table whichever article changed, so the section and row given are not used.
void F2NewsHeadlineWidget::headlineListModelObserverDidChangeArticle(F2NewsHeadlineListModelObserver&,
                                                                     const std::shared_ptr<F2NewsArticleListArticleInfo>&, std::size_t,
                                                                     std::size_t) {
    if (tableController_) tableController_->reloadData();
}

void F2NewsHeadlineWidget::tableControllerLoadMoreForSection(F2NewsHeadlineListTableControllerProtocol&,
                                                             const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                             std::size_t index) {
    // Unforced, because the table asks for this by itself as more rows are needed;
    // tableControllerRefreshSection passes true instead.
    loadSection(section, index, false);
}

void F2NewsHeadlineWidget::tableControllerRefreshSection(F2NewsHeadlineListTableControllerProtocol&,
                                                         const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                                         std::size_t index) {
    loadSection(section, index, true);
}
