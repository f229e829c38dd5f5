#include "src/uihelpers/kxuilib/KXUITableViewController.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

using namespace platform::ui;

KXUITableViewController::KXUITableViewController(std::string layoutName)
    : KXUIViewController(std::move(layoutName)) {}

KXUITableViewController::~KXUITableViewController() {
    if (mTableView) {
        mTableView->setDelegate({});
        mTableView->setDataSource({});
    }
}

void KXUITableViewController::loadView() {
    KXUIViewController::loadView();
    auto view = this->view();
    auto self = sharedAs<KXUITableViewController>();
    mTableView = TableView::create(view->bounds(), TableViewStyle::Plain);
    mTableView->setDelegate(std::static_pointer_cast<TableViewDelegate>(self));
    mTableView->setDataSource(std::static_pointer_cast<TableViewDataSource>(self));
    mTableView->setRowHeight(48);
    mTableView->setBackgroundColor(Color::black());
    mTableView->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    mTableView->setSeparatorColor(UIColorKestrolan::kxDarkGrayColor());
    mTableView->setIndicatorStyle(ScrollViewIndicatorStyle::White);
    mTableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    view->addSubview(mTableView);
}

void KXUITableViewController::viewWillAppear(bool animated) {
    KXUIViewController::viewWillAppear(animated);
    if (!deselectOnAppear_ || !mTableView) return;
    if (auto selected = mTableView->indexPathForSelectedRow()) mTableView->deselectRow(*selected, true);
}

void KXUITableViewController::viewDidUnload() {
    KXUIViewController::viewDidUnload();
    mTableView.reset();
}

std::size_t KXUITableViewController::numberOfSections(TableView&) { return 1; }
std::size_t KXUITableViewController::numberOfRows(TableView&, std::size_t) { return 0; }

std::shared_ptr<TableViewCell> KXUITableViewController::cellForRow(TableView& tableView, const IndexPath&) {
    if (auto cell = tableView.dequeueReusableCell(kCellIdentifier)) return cell;
    return TableViewCell::create(TableViewCellStyle::Default, kCellIdentifier);
}

void KXUITableViewController::didSelect(TableView&, const IndexPath&) {}
