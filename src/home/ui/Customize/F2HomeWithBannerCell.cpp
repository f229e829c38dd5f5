/*
 * Builds the cell from its layout file and makes it data source and delegate of the table nested
 * inside it. A tap on the inner row travels through didSelect to the cell's own delegate, which is
 * held weakly and may be gone. Changed texts reach the row when refresh makes the table ask for it
 * again.
 */
#include "src/home/ui/Customize/F2HomeWithBannerCell.h"

#include <stdexcept>

#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

using namespace platform::ui;

std::shared_ptr<F2HomeWithBannerCell> F2HomeWithBannerCell::loadFromLayout() {
    // The initialiser of a static local runs once, however many cells are loaded. It must precede
    // the load, which looks for these two classes by name.
    static const bool registered = [] {
        LayoutFile::registerViewClass("F2HomeWithBannerCell", [](const Rect& frame) {
            auto cell = make<F2HomeWithBannerCell>(TableViewCellStyle::Default, kReuseIdentifier);
            cell->setFrame(frame);
            return cell;
        });
        LayoutFile::registerViewClass("F2TableView", [](const Rect& frame) { return F2TableView::create(frame); });
        return true;
    }();
    (void)registered;
    auto layout = LayoutFile::load("F2HomeWithBannerCell");
    auto cell = std::dynamic_pointer_cast<F2HomeWithBannerCell>(layout.rootView());
    auto table = std::dynamic_pointer_cast<F2TableView>(layout.outlet("tableView"));
    if (!cell || !table) throw std::logic_error("F2HomeWithBannerCell: the layout's root or tableView is missing");
    // Only a weak reference to the table is kept, so refresh does nothing once the table is gone.
    cell->_tableView = table;
    table->setDataSource(std::static_pointer_cast<TableViewDataSource>(cell));
    table->setDelegate(std::static_pointer_cast<TableViewDelegate>(cell));
    cell->setPreview(std::dynamic_pointer_cast<ImageView>(layout.outlet("preview")));
    cell->setChecked(false);
    return cell;
}

void F2HomeWithBannerCell::refresh() {
    if (auto table = _tableView.lock()) table->reloadData();
}

std::shared_ptr<TableViewCell> F2HomeWithBannerCell::cellForRow(TableView&, const IndexPath&) {
    // A new row is made on each request and takes both texts as they are at that moment.
    auto row = F2TableViewCell::create(TableViewCellStyle::Value1, "Cell");
    row->textLabel()->setText(_text);
    if (auto detail = row->detailTextLabel()) detail->setText(_detailText);
    return row;
}

void F2HomeWithBannerCell::didSelect(TableView&, const IndexPath&) {
    if (auto delegate = _delegate.lock()) delegate->homeBannerCellDidSelectMessageFolder(*this);
}
