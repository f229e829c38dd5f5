/*
 * Connects a list model to a table in two directions. When the table asks for counts, titles or
 * cells, the answers come from the model and the view factory. When the model reports a change,
 * the listener method wraps it in a step that apply queues and drainPendingUpdates runs on the
 * main thread. The queue is shared between threads under a mutex, while the model pointer and the
 * count of open batches are used by the steps on the main thread.
 */
#include "src/uihelpers/MVVM/F2NewTableView.h"

#include <future>

#include "platform/dispatch/Queue.h"
#include "platform/foundation/Thread.h"
#include "platform/ui/TableViewCell.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/uihelpers/MVVM/F2DefaultTableViewViewFactory.h"
#include "src/uihelpers/MVVM/NSIndexPathF2NewTableViewAdditions.h"

using namespace platform::ui;

namespace {

IndexPath indexPathOf(F2ListPosition position) {
    return NSIndexPathF2NewTableViewAdditions::mwIndexPathFromHumbleListPosition(position);
}

#define LIST_LOG(...) \
    kxConsole_process_cpp(__FILE__, __LINE__, __func__, KXConsoleCategory::FRAMEWORK, LogLevelType::DEBUG, 1, __VA_ARGS__)

}  // namespace

std::shared_ptr<F2NewTableView> F2NewTableView::create(const Rect& frame, TableViewStyle style) {
    auto table = std::make_shared<F2NewTableView>(frame, style);
    table->setup();  // the dark look of every themed table, before the binding's own set-up
    table->sharedInit();
    return table;
}

F2NewTableView::F2NewTableView(const Rect& frame, TableViewStyle style) : F2TableView(frame, style) {}

F2NewTableView::~F2NewTableView() = default;  // the model holds this table weakly

// Runs after construction because sharedAs needs an object that a shared pointer already owns.
void F2NewTableView::sharedInit() {
    rowAnimationForUpdates_ = TableViewRowAnimation::Automatic;
    auto self = sharedAs<F2NewTableView>();
    setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    setViewFactory(std::make_shared<F2DefaultTableViewViewFactory>());
}

void F2NewTableView::setModel(std::shared_ptr<F2ListModel> model) {
    // Setting the same model again does nothing, not even a reload.
    if (model == model_) return;
    auto self = std::static_pointer_cast<F2ListModelListener>(sharedAs<F2NewTableView>());
    if (model_) model_->removeListener(self);
    // A batch the previous model began is closed here: its end will no longer reach the table.
    for (; openBatches_ > 0; --openBatches_) TableView::endUpdates();
    model_ = std::move(model);
    if (model_) model_->addListener(self);
    // The rows shown belong to the former model, so all are read afresh; with a null model the
    // table reports zero sections.
    reloadData();
}

// The factory must not be null once rows are shown, since the cell and selection methods use it
// unchecked.
void F2NewTableView::setViewFactory(std::shared_ptr<F2NewTableViewViewFactory> factory) {
    viewFactory_ = std::move(factory);
    // The delegate operations the table claims depend on the factory: let it ask afresh.
    auto self = sharedAs<F2NewTableView>();
    setDelegate({});
    setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
}

F2ListItem F2NewTableView::itemAt(const IndexPath& indexPath) const {
    if (!model_) return nullptr;
    return model_->itemAtPosition(F2ListPositionMake(indexPath.section(), indexPath.row()));
}

std::size_t F2NewTableView::numberOfSections(TableView&) { return model_ ? static_cast<std::size_t>(model_->numberOfSections()) : 0; }

std::size_t F2NewTableView::numberOfRows(TableView&, std::size_t section) {
    return model_ ? static_cast<std::size_t>(model_->numberOfItemsInSection(section)) : 0;
}

std::optional<std::string> F2NewTableView::titleForHeader(TableView&, std::size_t section) {
    if (!model_ || !model_->hasSectionTitles()) return std::nullopt;
    return model_->titleForSection(section);
}

std::shared_ptr<TableViewCell> F2NewTableView::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    const std::string identifier = viewFactory_->reuseIdentifierForCellAtIndexPath(indexPath);
    auto cell = tableView.dequeueReusableCell(identifier);
    if (!cell) cell = viewFactory_->createCellForRowAtIndexPath(indexPath);
    // The factory's default createCellForRowAtIndexPath returns null, so a plain cell under the
    // same identifier stands in.
    if (!cell) cell = TableViewCell::create(TableViewCellStyle::Default, identifier);
    auto item = itemAt(indexPath);
    viewFactory_->configureCell(*cell, item, indexPath);
    // Compares with false on purpose: an empty optional means no opinion and is not equal to
    // false, whereas a test with "!" would make such rows unselectable.
    if (viewFactory_->canSelectItem(item, indexPath) == false) cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

void F2NewTableView::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath& indexPath) {
    if (auto colour = viewFactory_->cellBackgroundColorForItem(itemAt(indexPath), indexPath)) cell.setBackgroundColor(*colour);
}

std::optional<double> F2NewTableView::heightForHeader(TableView& tableView, std::size_t section) {
    if (!viewFactory_->hasHeaderHeights()) return TableViewDelegate::heightForHeader(tableView, section);
    return viewFactory_->heightForHeaderInSection(section, titleForHeader(tableView, section));
}

std::shared_ptr<View> F2NewTableView::viewForHeader(TableView& tableView, std::size_t section) {
    if (!viewFactory_->hasHeaderViews()) return TableViewDelegate::viewForHeader(tableView, section);
    return viewFactory_->viewForHeaderInSection(section, titleForHeader(tableView, section));
}

// The header operations are claimed only if the factory offers them. The null check matters
// because sharedInit sets the delegate before the first factory exists.
bool F2NewTableView::responds(TableViewOperation op) const {
    if (op == TableViewOperation::HeightForHeader) return viewFactory_ && viewFactory_->hasHeaderHeights();
    if (op == TableViewOperation::ViewForHeader) return viewFactory_ && viewFactory_->hasHeaderViews();
    // Each base answers for its own operations (the other has no mark for them).
    return TableViewDelegate::responds(op) && TableViewDataSource::responds(op);
}

std::optional<IndexPath> F2NewTableView::willSelect(TableView&, const IndexPath& indexPath) {
    // An empty result refuses the selection; no opinion from the factory lets it through, as in
    // cellForRow.
    if (viewFactory_->canSelectItem(itemAt(indexPath), indexPath) == false) return std::nullopt;
    return indexPath;
}

void F2NewTableView::didSelect(TableView&, const IndexPath& indexPath) {
    if (!onRowSelected_) return;
    F2NewTableViewRowSelectedEvent event;
    event.tableView = sharedAs<F2NewTableView>();
    event.item = itemAt(indexPath);
    event.indexPath = indexPath;
    onRowSelected_(event);
}

// --- Notifications.

void F2NewTableView::apply(F2ListModel& from, std::function<void(F2NewTableView&)> update, bool wait) {
    std::weak_ptr<F2NewTableView> weakSelf = sharedAs<F2NewTableView>();
    // Kept for comparing identity only and not dereferenced in the step, so it does not extend the
    // model's life.
    const F2ListModel* source = &from;
    // Held by shared pointer because a promise cannot be copied, while a step stored in
    // std::function must be copyable.
    std::shared_ptr<std::promise<void>> done = wait ? std::make_shared<std::promise<void>>() : nullptr;
    auto step = [weakSelf, source, update = std::move(update), done] {
        if (auto self = weakSelf.lock()) {
            // A model swapped out no longer reaches the table, also with updates still queued.
            if (self->model_.get() == source) update(*self);
        }
        // Signalled also when the update was skipped for a swapped-out model; otherwise the thread
        // waiting below would not wake.
        if (done) done->set_value();
    };
    {
        std::lock_guard lock(pendingMutex_);
        // Queued even on the main thread, so that order holds: if another thread has queued an
        // insertion and the main thread now reports a deletion, the drain below runs the insertion
        // first.
        pending_.push_back(std::move(step));
    }
    if (platform::Thread::isMain()) {
        drainPendingUpdates();
        // No wait is needed here, because the drain returned with the queue empty and this step
        // has run.
        return;
    }
    // An earlier drain may already have taken this step; the call then finds an empty queue and
    // returns.
    platform::dispatch::Queue::main()->async([weakSelf] {
        if (auto self = weakSelf.lock()) self->drainPendingUpdates();
    });
    if (done) done->get_future().wait();
}

void F2NewTableView::drainPendingUpdates() {
    for (;;) {
        std::function<void()> step;
        {
            std::lock_guard lock(pendingMutex_);
            if (pending_.empty()) return;
            step = std::move(pending_.front());
            pending_.pop_front();
        }
        // Runs with the mutex released. A step that leads to another notification enters apply
        // again, which locks the same non-recursive mutex, and other threads can go on queuing
        // meanwhile.
        step();
    }
}

void F2NewTableView::listModelWillBeginChanges(F2ListModel& model) {
    LIST_LOG("list will change");
    apply(model, [](F2NewTableView& t) {
        // Counted in the same step that begins the batch, so setModel knows how many batches to
        // close if the model is swapped midway.
        ++t.openBatches_;
        t.TableView::beginUpdates();
    });
}

void F2NewTableView::listModelInserted(F2ListModel& model, const F2ListItem&, F2ListPosition at) {
    LIST_LOG("Item inserted at %@", NSStringFromF2ListPosition(at));
    // The position is captured by value because the step may run after this method has returned.
    // The item is not needed: the table fetches it through itemAt when it asks for the cell.
    apply(model, [at](F2NewTableView& t) { t.TableView::insertRows({indexPathOf(at)}, TableViewRowAnimation::Automatic); });
}

void F2NewTableView::listModelDeleted(F2ListModel& model, const F2ListItem&, F2ListPosition from) {
    LIST_LOG("Item deleted from %@", NSStringFromF2ListPosition(from));
    apply(model, [from](F2NewTableView& t) { t.TableView::deleteRows({indexPathOf(from)}, TableViewRowAnimation::Automatic); });
}

void F2NewTableView::listModelMoved(F2ListModel& model, const F2ListItem&, F2ListPosition from, F2ListPosition to) {
    LIST_LOG("Item moved from %@ to %@", NSStringFromF2ListPosition(from), NSStringFromF2ListPosition(to));
    apply(model, [from, to](F2NewTableView& t) { t.TableView::moveRow(indexPathOf(from), indexPathOf(to)); });
}

void F2NewTableView::listModelUpdated(F2ListModel& model, const F2ListItem&, F2ListPosition at) {
    LIST_LOG("Item updated at %@", NSStringFromF2ListPosition(at));
    // The animation is read when the step runs, so a change made while it was queued takes effect.
    apply(model, [at](F2NewTableView& t) { t.TableView::reloadRows({indexPathOf(at)}, t.rowAnimationForUpdates_); });
}

void F2NewTableView::listModelSectionInserted(F2ListModel& model, std::uint64_t index) {
    LIST_LOG("Section inserted at index %u", static_cast<unsigned>(index));
    apply(model, [index](F2NewTableView& t) { t.TableView::insertSections({static_cast<std::size_t>(index)}, TableViewRowAnimation::Automatic); });
}

void F2NewTableView::listModelSectionDeleted(F2ListModel& model, std::uint64_t index) {
    LIST_LOG("Section deleted from index %u", static_cast<unsigned>(index));
    apply(model, [index](F2NewTableView& t) { t.TableView::deleteSections({static_cast<std::size_t>(index)}, TableViewRowAnimation::Automatic); });
}

void F2NewTableView::listModelSectionMoved(F2ListModel& model, std::uint64_t from, std::uint64_t to) {
    LIST_LOG("Section moved from index %u to %u", static_cast<unsigned>(from), static_cast<unsigned>(to));
    apply(model, [from, to](F2NewTableView& t) { t.TableView::moveSection(static_cast<std::size_t>(from), static_cast<std::size_t>(to)); });
}

void F2NewTableView::listModelDidEndChanges(F2ListModel& model) {
    // Waits for the step, so a notifying thread other than the main one cannot alter the model
    // further until the table has closed the batch. That thread must hold nothing the main thread
    // needs to get there, or both would block.
    apply(
        model,
        [](F2NewTableView& t) {
            LIST_LOG("list did change");
            // The count is unsigned: decrementing it at zero would wrap to a huge value, and the
            // closing loop in setModel would run on.
            if (t.openBatches_ > 0) --t.openBatches_;
            t.TableView::endUpdates();
        },
        true);
}
