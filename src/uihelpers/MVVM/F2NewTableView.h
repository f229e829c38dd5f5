#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/uihelpers/MVVM/F2NewTableViewRowEvent.h"
#include "src/uihelpers/MVVM/F2NewTableViewViewFactory.h"
#include "src/uihelpers/core/Collection/F2ListModel.h"

// A themed table showing a list model through a view factory, turning the model's notifications
// into row and section updates. Notifications may come from any thread: each is applied on the
// main thread, in the order they came (at once when they come there and nothing is waiting); the
// end of a batch that comes from another thread waits until it has run. Listens to one model at a
// time; a model swapped out no longer reaches the table. Made with `create`.
class F2NewTableView : public F2TableView,
                       public platform::ui::TableViewDataSource,
                       public platform::ui::TableViewDelegate,
                       public F2ListModelListener {
public:
    static std::shared_ptr<F2NewTableView> create(const platform::ui::Rect& frame = {},
                                                  platform::ui::TableViewStyle style = platform::ui::TableViewStyle::Plain);
    F2NewTableView(const platform::ui::Rect& frame, platform::ui::TableViewStyle style);
    ~F2NewTableView() override;

    const std::shared_ptr<F2ListModel>& model() const { return model_; }
    void setModel(std::shared_ptr<F2ListModel> model);
    const std::shared_ptr<F2NewTableViewViewFactory>& viewFactory() const { return viewFactory_; }
    void setViewFactory(std::shared_ptr<F2NewTableViewViewFactory> factory);
    const std::function<void(const F2NewTableViewRowSelectedEvent&)>& onRowSelected() const { return onRowSelected_; }
    void setOnRowSelected(std::function<void(const F2NewTableViewRowSelectedEvent&)> block) { onRowSelected_ = std::move(block); }
    platform::ui::TableViewRowAnimation rowAnimationForUpdates() const { return rowAnimationForUpdates_; }
    void setRowAnimationForUpdates(platform::ui::TableViewRowAnimation animation) { rowAnimationForUpdates_ = animation; }

    // The table's own queries beside the data-source answers of the same names.
    using platform::ui::TableView::cellForRow;
    using platform::ui::TableView::numberOfRows;
    using platform::ui::TableView::numberOfSections;

    // --- Data source and delegate.
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void willDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<platform::ui::IndexPath> willSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool responds(platform::ui::TableViewOperation op) const override;

    // --- Model notifications.
    void listModelWillBeginChanges(F2ListModel& model) override;
    void listModelInserted(F2ListModel& model, const F2ListItem& item, F2ListPosition at) override;
    void listModelDeleted(F2ListModel& model, const F2ListItem& item, F2ListPosition from) override;
    void listModelMoved(F2ListModel& model, const F2ListItem& item, F2ListPosition from, F2ListPosition to) override;
    void listModelUpdated(F2ListModel& model, const F2ListItem& item, F2ListPosition at) override;
    void listModelSectionInserted(F2ListModel& model, std::uint64_t index) override;
    void listModelSectionDeleted(F2ListModel& model, std::uint64_t index) override;
    void listModelSectionMoved(F2ListModel& model, std::uint64_t from, std::uint64_t to) override;
    void listModelDidEndChanges(F2ListModel& model) override;

private:
    void sharedInit();
    F2ListItem itemAt(const platform::ui::IndexPath& indexPath) const;
    // Runs `update` on the main thread after those before it; `wait`: the caller returns once it ran.
    void apply(F2ListModel& from, std::function<void(F2NewTableView&)> update, bool wait = false);
    void drainPendingUpdates();

    std::shared_ptr<F2ListModel> model_;
    std::shared_ptr<F2NewTableViewViewFactory> viewFactory_;
    std::function<void(const F2NewTableViewRowSelectedEvent&)> onRowSelected_;
    platform::ui::TableViewRowAnimation rowAnimationForUpdates_ = platform::ui::TableViewRowAnimation::Automatic;

    std::size_t openBatches_ = 0;  // batches begun on the table and not yet ended (main thread)
    std::mutex pendingMutex_;      // guards pending_
    std::deque<std::function<void()>> pending_;
};
