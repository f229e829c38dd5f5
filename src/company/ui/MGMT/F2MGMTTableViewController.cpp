/*
 * Draws the executives of the view model's list into one section of a table and keeps them
 * current. An observation of the list key, started by create, registers this object as the list's
 * listener and queues a reload, after which cellForRow fills cells from the list. A row without a
 * photo gets the placeholder and a photo request; listModelUpdated later redraws just that row.
 * Table and list sections differ by tableSectionOffset_, which is added on the way to the table
 * and subtracted on a tap.
 */
#include "src/company/ui/MGMT/F2MGMTTableViewController.h"

#include "platform/app/Device.h"
#include "platform/dispatch/Queue.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "src/company/Management/F2MGMTController.h"
#include "src/company/ui/MGMT/F2MGMTTableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2MGMTTableViewController> F2MGMTTableViewController::create(std::shared_ptr<F2MGMTViewModel> viewModel,
                                                                             std::shared_ptr<TableView> tableView,
                                                                             std::uint32_t tableSectionOffset) {
    auto controller = std::make_shared<F2MGMTTableViewController>(std::move(viewModel), std::move(tableView), tableSectionOffset);
    // Has to follow make_shared: observe uses weak_from_this, which is still empty inside the
    // constructor.
    controller->observe();
    return controller;
}

// Holds the table weakly, so it must be locked at each use, and loads the placeholder once for the
// rows to share.
F2MGMTTableViewController::F2MGMTTableViewController(std::shared_ptr<F2MGMTViewModel> viewModel, std::shared_ptr<TableView> tableView,
                                                     std::uint32_t tableSectionOffset)
    : viewModel_(std::move(viewModel)), tableView_(tableView), tableSectionOffset_(tableSectionOffset),
      defaultPhoto_(Image::named(kPlaceholder)) {}

F2MGMTTableViewController::~F2MGMTTableViewController() = default;

void F2MGMTTableViewController::setViewModel(std::shared_ptr<F2MGMTViewModel> viewModel) {
    // The old list is reachable only through the old view model, so leave it before the pointer is
    // replaced. Otherwise its updates could draw former people into the new rows.
    if (viewModel_ && viewModel_->executivesListModel()) viewModel_->executivesListModel()->removeListener(shared_from_this());
    viewModel_ = std::move(viewModel);
    observe();
}

void F2MGMTTableViewController::observe() {
    viewModelObserver_.reset();
    if (!viewModel_) return;
    // This object owns the observation, so a strong capture would keep it alive through its own
    // callback.
    std::weak_ptr<F2MGMTTableViewController> weak = weak_from_this();
    auto changed = [weak](const platform::KeyValueChange&) {
        auto self = weak.lock();
        if (!self || !self->viewModel_) return;
        const auto& list = self->viewModel_->executivesListModel();
        if (!list) return;
        list->addListener(self);
        // The reload waits for a later main-queue turn, outside the change notification;
        // controller and table are looked up again because either may be gone by then.
        platform::dispatch::Queue::main()->async([weak] {
            if (auto me = weak.lock())
                if (auto table = me->tableView_.lock()) table->reloadData();
        });
    };
    const platform::Value current = viewModel_->valueForKeyPath(F2MGMTViewModel::kExecutivesListModelKey);
    viewModelObserver_ = viewModel_->keyValueObservable().observe(F2MGMTViewModel::kExecutivesListModelKey, changed, &current);
}

std::shared_ptr<TableViewCell> F2MGMTTableViewController::dequeOrCreateCellFromTableView(TableView& tableView) {
    const bool pad = platform::Device::current().idiom() == platform::Device::Idiom::Pad;
    std::shared_ptr<TableViewCell> cell = tableView.dequeueReusableCell(cellIdentifier());
    if (!cell) cell = makeCell(pad);
    // Runs for reused cells too, wiping the previous person's photo and text before the row is
    // filled.
    setDefaultsForCell(*cell);
    return cell;
}

std::shared_ptr<TableViewCell> F2MGMTTableViewController::makeCell(bool pad) const {
    if (!pad) return F2MGMTTableViewCell::create(cellIdentifier());
    return F2MGMTTableViewCellPad::create(cellIdentifier());
}

void F2MGMTTableViewController::setDefaultsForCell(TableViewCell& cell) {
    if (auto detail = cell.detailTextLabel()) detail->setTextColor(UIColorF2Theme::F2gray2());
    if (auto image = cell.imageView()) {
        image->setImage(defaultPhoto_);
        image->layer()->setCornerRadius(3);
        // Aspect fill lets a photo spill past its frame; clipping cuts that off and makes the
        // 3-point corners show on the image.
        image->setClipsToBounds(true);
        image->setOpaque(true);
        image->setContentMode(ContentMode::ScaleAspectFill);
    }
    cell.textLabel()->setText(" ");
    if (auto detail = cell.detailTextLabel()) detail->setText(" ");
}

void F2MGMTTableViewController::updateCell(TableViewCell& cell, const F2MGMTExecutiveWithPhoto& row) {
    const auto& record = row.executive().mangementRecord;
    cell.textLabel()->setText(record.personRecord.name);
    cell.textLabel()->sizeToFit();
    if (auto detail = cell.detailTextLabel()) {
        detail->setText(record.currentPosition.title);
        detail->sizeToFit();
    }
    if (row.photo()) {
        cell.imageView()->setImage(row.photo());
    } else {
        // The placeholder goes in before the request, so a photo delivered during the call would
        // not be overwritten by it.
        cell.imageView()->setImage(defaultPhoto_);
        if (viewModel_) viewModel_->requestPhotoForExecutive(row.executive().personId());
    }
    // The widget's cell derives from the pad cell, so it gets a start date here as well; the phone
    // cell has none.
    if (auto pad = dynamic_cast<F2MGMTTableViewCellPad*>(&cell)) {
        pad->dateLabel()->setText("Start Date: " + record.currentPosition.startDate);
        pad->dateLabel()->sizeToFit();
    }
    cell.setNeedsLayout();
}

std::shared_ptr<TableViewCell> F2MGMTTableViewController::cellForRow(TableView& tableView, const IndexPath& indexPath) {
    std::shared_ptr<F2MGMTExecutiveWithPhoto> row;
    if (viewModel_ && viewModel_->executivesListModel()) row = viewModel_->executivesListModel()->executiveAt(indexPath.row());
    auto cell = dequeOrCreateCellFromTableView(tableView);
    // With no view model, list or row, the cell goes out with the defaults: placeholder and blank
    // labels.
    if (row) updateCell(*cell, *row);
    return cell;
}

void F2MGMTTableViewController::didSelectRow(const IndexPath& indexPath) {
    // With offset 3, a tap in section 3 becomes list section 0, while section 2 lies before this
    // list and is ignored.
    if (!viewModel_ || indexPath.section() < tableSectionOffset_) return;
    viewModel_->didSelectExecutiveAtPosition(F2ListPositionMake(indexPath.section() - tableSectionOffset_, indexPath.row()));
}

void F2MGMTTableViewController::listModelUpdated(F2ListModel&, const F2ListItem& item, F2ListPosition at) {
    auto table = tableView_.lock();
    auto row = std::dynamic_pointer_cast<F2MGMTExecutiveWithPhoto>(item);
    if (!table || !row) return;
    // Goes the other way: list section 0 with offset 3 is table section 3. If the table returns no
    // cell, nothing is lost, as cellForRow reads the list afresh.
    if (auto cell = table->cellForRow(IndexPath::forRow(at.row, at.section + tableSectionOffset_))) updateCell(*cell, *row);
}
