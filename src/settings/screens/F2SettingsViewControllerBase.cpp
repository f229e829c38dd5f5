/*
 * Builds the table in loadView, makes the screen its delegate and data source, and lets go of it
 * in viewDidUnload, so tableView() is null before loading and after unloading. The row methods are
 * placeholders for subclasses to override. A shared_ptr must already own the screen when loadView
 * runs, because the screen passes itself on through sharedAs.
 */
#include "src/settings/screens/F2SettingsViewControllerBase.h"

#include "platform/foundation/Bundle.h"
#include "src/settings/screens/Cells/F2SettingTableViewCell.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Theme/KXTheme.h"

using namespace platform::ui;

std::shared_ptr<F2SettingsViewControllerBase> F2SettingsViewControllerBase::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2SettingsViewControllerBase>(userContext);
}

F2SettingsViewControllerBase::F2SettingsViewControllerBase(const std::shared_ptr<F2UserContext>& userContext, std::string layoutName)
    : F2ViewController(userContext, std::move(layoutName)) {
    setTitle(platform::Bundle::main().localizedString("Settings"));
}

// Others may still hold the table after the screen is gone, so both links are cleared here. The
// pointer is null if the view was never loaded or was already unloaded.
F2SettingsViewControllerBase::~F2SettingsViewControllerBase() {
    if (tableView_) {
        tableView_->setDataSource(std::weak_ptr<TableViewDataSource>{});
        tableView_->setDelegate(std::weak_ptr<TableViewDelegate>{});
    }
}

void F2SettingsViewControllerBase::loadView() {
    // Only a starting size: the flexible width and height below let the table follow its parent.
    auto frame = Rect{0, 0, 320, 480};
    tableView_ = F2TableView::create(frame, TableViewStyle::Grouped);
    tableView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    tableView_->setDelegate(sharedAs<F2SettingsViewControllerBase>());
    tableView_->setDataSource(sharedAs<F2SettingsViewControllerBase>());
    tableView_->setContentInset(EdgeInsets{kTopInset, 0, 0, 0});
    if (auto theme = KXTheme::theme()) tableView_->setBackgroundColor(theme->generalBackgroundColor());
    setView(tableView_);
}

void F2SettingsViewControllerBase::viewDidUnload() {
    tableView_.reset();
    F2ViewController::viewDidUnload();
}

std::size_t F2SettingsViewControllerBase::numberOfSections(TableView&) { return 0; }

std::size_t F2SettingsViewControllerBase::numberOfRows(TableView&, std::size_t) { return 0; }

std::shared_ptr<TableViewCell> F2SettingsViewControllerBase::cellForRow(TableView&, const IndexPath&) {
    return F2SettingTableViewCell::create(TableViewCellStyle::Default, "fakeCellReuseId");
}
