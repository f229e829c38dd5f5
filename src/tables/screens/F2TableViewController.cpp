/*
 * Shows an F2Table model in a table view and serves as that view's data source and delegate,
 * handing the questions about sections, rows, headers and footers on to the f2tables functions.
 * The model may arrive before the view exists: it is then only stored, and viewDidLoad binds it
 * once the table view has been created. Loading also measures the table to set the preferred
 * content height. Each appearance reloads the rows, and each layout pass refits the table's frame.
 * Unloading drops the table view but keeps the model, so a later load can bind it again.
 */
#include "src/tables/screens/F2TableViewController.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableModelAnswers.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableView.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<F2TableViewController> F2TableViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                     std::shared_ptr<F2Table> dataTable, int tableStyle) {
    return std::make_shared<F2TableViewController>(userContext, std::move(dataTable), tableStyle);
}

F2TableViewController::F2TableViewController(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2Table> dataTable,
                                             int tableStyle)
    : F2ViewController(userContext), dataTable_(std::move(dataTable)), tableStyle_(tableStyle) {
    if (dataTable_ && dataTable_->title()) setTitle(*dataTable_->title());
    // The height of 20 is provisional: viewDidLoad keeps the width and replaces the height with
    // the measured one.
    setPreferredContentSize({kPopoverWidth, 20});
}

F2TableViewController::~F2TableViewController() {
    // Null if the view was never loaded or has been unloaded since.
    if (tableView_) {
        tableView_->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
        tableView_->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
    }
}

void F2TableViewController::setDataTable(std::shared_ptr<F2Table> dataTable) {
    dataTable_ = std::move(dataTable);
    // Without a table view there is nothing to bind yet; viewDidLoad calls this method again with
    // the stored model.
    if (!tableView_) return;
    if (!dataTable_) {
        // The reload makes the table ask its questions again, now answered from a null model,
        // instead of keeping the previous model's rows.
        tableView_->reloadData();
        return;
    }
    // The model gets its controller and user context first, so both are in place when bindModel
    // runs.
    dataTable_->setViewController(sharedAs<F2TableViewController>());
    dataTable_->setUserContext(userContext());
    f2tables::bindModel(*dataTable_, *tableView_);
}

void F2TableViewController::reloadData() {
    if (tableView_) tableView_->reloadData();
}

void F2TableViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto root = view();
    platform::ui::Rect f = root->frame();
    // The root takes the preferred width before the table is created from its bounds, so the
    // height measured at the end belongs to that width.
    root->setFrame({f.x(), f.y(), preferredContentSize().width, f.height()});
    // Only 1 selects the grouped style; every other number gives the plain one.
    auto style = tableStyle_ == 1 ? platform::ui::TableViewStyle::Grouped : platform::ui::TableViewStyle::Plain;
    tableView_ = F2TableView::create(root->bounds(), style);
    tableView_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    auto self = sharedAs<F2TableViewController>();
    tableView_->setDataSource(std::static_pointer_cast<platform::ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<F2TableViewDelegate>(self));
    // Runs the binding that setDataTable skipped while there was no table view. The parameter is
    // taken by value, so it holds its own reference while the member is reassigned.
    setDataTable(dataTable_);
    f2tables::registerSpacer(*tableView_);
    if (dataTable_ && dataTable_->sectionCount() > 0) {
        auto last = dataTable_->sectionAtIndex(dataTable_->sectionCount() - 1);
        // When the last section ends in a footer text, an empty view 10 high is added below it,
        // unless the table already has a footer view. Its lower edge then counts in the height
        // measured below.
        if (last->footerText && !tableView_->tableFooterView()) tableView_->setTableFooterView(platform::ui::View::create({0, 0, 100, 10}));
    }
    root->addSubview(tableView_);
    tableView_->reloadData();
    // The table footer view comes last, so its lower edge is the full height: one at y 240 with
    // height 10 gives 250. Without it the content size decides.
    double height = tableView_->tableFooterView() ? tableView_->tableFooterView()->frame().maxY() : tableView_->contentSize().height;
    setPreferredContentSize({preferredContentSize().width, height});
}

void F2TableViewController::viewDidUnload() {
    F2ViewController::viewDidUnload();
    if (tableView_) {
        tableView_->setDataSource(std::weak_ptr<platform::ui::TableViewDataSource>());
        tableView_->setDelegate(std::weak_ptr<platform::ui::TableViewDelegate>());
    }
    // From here on the null pointer tells the other methods that no view is loaded.
    tableView_.reset();
    // The model stays with the controller, so it must be told that its table view is gone.
    if (dataTable_) dataTable_->setTableView(nullptr);
}

// True when the visible popover holds this controller, either directly as its content or anywhere
// in the stack of a navigation controller, not just on top. Any other content fails the cast and
// gives false.
bool F2TableViewController::shownInPopover() const {
    auto popover = F2PopoverController::visiblePopover();
    if (!popover) return false;
    auto content = popover->contentViewController();
    if (content.get() == this) return true;
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(content);
    if (!navigation) return false;
    for (const auto& controller : navigation->viewControllers()) {
        if (controller.get() == this) return true;
    }
    return false;
}

void F2TableViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (!tableView_) return;
    if (shownInPopover()) {
        auto dark = platform::ui::Color::white(0.075);
        view()->setBackgroundColor(dark);
        // The colours are set ahead of the reload below, so headers and footers built by it can
        // already use them.
        tableView_->sectionHeaderBackgroundColor = dark;
        tableView_->sectionFooterBackgroundColor = dark;
        tableView_->setBackgroundColor(dark);
    }
    // Read before the reload, because the selection is put back from this value afterwards.
    auto selected = tableView_->indexPathForSelectedRow();
    tableView_->reloadData();
    if (selected) {
        // The reload leaves no row on screen until the next layout pass; lay the rows out now so
        // that the row the person came from is there to fade.
        tableView_->layoutIfNeeded();
        // Selecting without animation restores the highlight at once, and the animated deselection
        // then lets it fade.
        tableView_->selectRow(*selected, false, platform::ui::TableViewScrollPosition::None);
        tableView_->deselectRow(*selected, true);
    }
}

void F2TableViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    if (!tableView_) return;
    auto root = view();
    double width = root->bounds().width();
    platform::ui::Rect f = tableView_->frame();
    bool phone = platform::Device::current().idiom() == platform::Device::Idiom::Phone;
    if (phone && platform::ui::isLandscape(platform::ui::Screen::main().interfaceOrientation())) {
        // In phone landscape the table leaves a margin of 35 on both sides: a root width of 480
        // gives a table 410 wide, from 35 to 445. The negative inset pushes the scroll indicator
        // out into the right margin, and clipping is turned off so that it still shows there.
        tableView_->setFrame({35, f.y(), width - 70, f.height()});
        tableView_->expandTouchAreaToSuperview = true;
        tableView_->setScrollIndicatorInsets({0, 0, 0, -35});
        tableView_->setClipsToBounds(false);
    } else {
        // Undoes every landscape setting, since the same table view is reused after rotating back.
        tableView_->setFrame({0, f.y(), width, f.height()});
        tableView_->expandTouchAreaToSuperview = false;
        tableView_->setScrollIndicatorInsets({0, 0, 0, 0});
        tableView_->setClipsToBounds(true);
    }
}

platform::InterfaceOrientationMask F2TableViewController::supportedInterfaceOrientations() const {
    // A model's own mask replaces the base class's answer, which applies only while there is no
    // model.
    return dataTable_ ? dataTable_->supportedInterfaceOrientations : F2ViewController::supportedInterfaceOrientations();
}

// The model pointer is passed on unchecked here and in the answers below, so handling null is left
// to the f2tables functions.
std::size_t F2TableViewController::numberOfSections(TableView&) { return f2tables::modelSectionCount(dataTable_.get()); }
std::size_t F2TableViewController::numberOfRows(TableView&, std::size_t section) {
    return f2tables::modelRowCount(dataTable_.get(), section);
}
std::shared_ptr<platform::ui::TableViewCell> F2TableViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    return f2tables::modelCell(dataTable_.get(), indexPath);
}
std::optional<std::string> F2TableViewController::titleForHeader(TableView&, std::size_t section) {
    return f2tables::modelHeaderTitle(dataTable_.get(), section);
}
std::optional<std::string> F2TableViewController::titleForFooter(TableView&, std::size_t section) {
    return f2tables::modelFooterTitle(dataTable_.get(), section);
}
std::shared_ptr<platform::ui::View> F2TableViewController::viewForHeader(TableView& tableView, std::size_t section) {
    return f2tables::modelHeaderView(dataTable_.get(), tableView, section);
}
std::optional<double> F2TableViewController::heightForHeader(TableView&, std::size_t section) {
    return f2tables::modelHeaderHeight(dataTable_.get(), section);
}
std::shared_ptr<platform::ui::View> F2TableViewController::viewForFooter(TableView& tableView, std::size_t section) {
    return f2tables::modelFooterView(dataTable_.get(), tableView, section);
}
std::optional<double> F2TableViewController::heightForFooter(TableView& tableView, std::size_t section) {
    // Unlike the header height, this one is also given the table view and a width inset.
    return f2tables::modelFooterHeight(dataTable_.get(), tableView, section, kNoteWidthInset);
}
std::optional<double> F2TableViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    return f2tables::modelRowHeight(dataTable_.get(), indexPath);
}

void F2TableViewController::didSelect(TableView&, const IndexPath& indexPath) {
    auto row = f2tables::modelRow(dataTable_.get(), indexPath);
    if (!row) return;
    // Stored before the handler runs, so that a handler reading the row's index path finds the
    // position just selected.
    row->indexPath = indexPath;
    // The handler is optional; a row without one ignores the selection.
    if (row->didSelect) row->didSelect(*row);
}
