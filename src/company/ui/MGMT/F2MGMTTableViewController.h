#pragma once

#include <cstdint>
#include <memory>

#include "platform/foundation/KeyValueObserving.h"
#include "src/uihelpers/core/Collection/F2ListModelListener.h"

namespace platform::ui {
class Image;
class TableView;
class TableViewCell;
class IndexPath;
}
class F2MGMTViewModel;
class F2MGMTExecutiveWithPhoto;

// Binds a management controller to the rows of one section of a table (section 0 in the screens
// and the widget, 3 in the phone quote): makes and fills the cells, asks for missing photos,
// reloads when the list changes, redraws a row when its photo comes and turns a tap into a list
// position. Its owner forwards the two table calls. The screens' kind; the widget's kind differs
// only in the cells it makes. Main thread only.
class F2MGMTTableViewController : public F2ListModelListener, public std::enable_shared_from_this<F2MGMTTableViewController> {
public:
    static constexpr const char* kCellIdentifier = "F2MGMTViewControllerCell";
    static constexpr const char* kPlaceholder = "contacts_no_photo_icon.png";

    static std::shared_ptr<F2MGMTTableViewController> create(std::shared_ptr<F2MGMTViewModel> viewModel,
                                                             std::shared_ptr<platform::ui::TableView> tableView,
                                                             std::uint32_t tableSectionOffset);
    F2MGMTTableViewController(std::shared_ptr<F2MGMTViewModel> viewModel, std::shared_ptr<platform::ui::TableView> tableView,
                              std::uint32_t tableSectionOffset);
    ~F2MGMTTableViewController() override;

    const std::shared_ptr<F2MGMTViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<F2MGMTViewModel> viewModel);
    void setTableView(std::shared_ptr<platform::ui::TableView> tableView) { tableView_ = std::move(tableView); }

    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath);
    void didSelectRow(const platform::ui::IndexPath& indexPath);
    void listModelUpdated(F2ListModel& model, const F2ListItem& item, F2ListPosition at) override;

protected:
    void observe();
    // The reuse identifier of this kind's cells, and a new cell of this kind for the idiom.
    virtual const char* cellIdentifier() const { return kCellIdentifier; }
    virtual std::shared_ptr<platform::ui::TableViewCell> makeCell(bool pad) const;
    // The cell steps, for a kind that fills its cells otherwise.
    virtual std::shared_ptr<platform::ui::TableViewCell> dequeOrCreateCellFromTableView(platform::ui::TableView& tableView);
    virtual void setDefaultsForCell(platform::ui::TableViewCell& cell);
    virtual void updateCell(platform::ui::TableViewCell& cell, const F2MGMTExecutiveWithPhoto& executive);

private:

    std::shared_ptr<F2MGMTViewModel> viewModel_;
    std::weak_ptr<platform::ui::TableView> tableView_;
    std::uint32_t tableSectionOffset_ = 0;
    std::shared_ptr<platform::ui::Image> defaultPhoto_;
    platform::KeyValueObservation viewModelObserver_;
};
