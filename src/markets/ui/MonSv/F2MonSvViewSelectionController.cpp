#include "src/markets/ui/MonSv/F2MonSvViewSelectionController.h"

#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/markets/ui/MonSv/F2MonSvViewSelectionDelegate.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"

namespace ui = platform::ui;

std::shared_ptr<F2MonSvViewSelectionController> F2MonSvViewSelectionController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, F2MonSvViewModel model) {
    return std::make_shared<F2MonSvViewSelectionController>(userContext, std::move(model));
}

F2MonSvViewSelectionController::F2MonSvViewSelectionController(const std::shared_ptr<F2UserContext>& userContext,
                                                               F2MonSvViewModel model)
    : F2ViewController(userContext), model_(std::move(model)) {
    setTitle("Views");
}

F2MonSvViewSelectionController::~F2MonSvViewSelectionController() = default;

void F2MonSvViewSelectionController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    std::weak_ptr<F2MonSvViewSelectionController> weak = sharedAs<F2MonSvViewSelectionController>();
    navigationItem()->setLeftBarButtonItem(F2BarButtonItem::buttonWithTitle("Cancel", [weak](ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->cancel();
    }));
    setPreferredContentSize(ui::Size{320, 490});
    tableView_ = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2MonSvViewSelectionController>()));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2MonSvViewSelectionController>()));
    view()->addSubview(tableView_);
}

void F2MonSvViewSelectionController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (!tableView_) return;
    tableView_->reloadData();
    const ui::Size content = tableView_->contentSize();
    if (content.height > 0) setPreferredContentSize(ui::Size{320, content.height});
}

void F2MonSvViewSelectionController::cancel() {
    if (auto target = delegate_.lock()) target->viewSelectionControllerDidCancel(*this);
}

std::size_t F2MonSvViewSelectionController::numberOfSections(ui::TableView&) { return model_.viewGroups().size(); }

std::size_t F2MonSvViewSelectionController::numberOfRows(ui::TableView&, std::size_t section) {
    return section < model_.viewGroups().size() ? model_.viewGroups()[section].size() : 0;
}

std::shared_ptr<ui::TableViewCell> F2MonSvViewSelectionController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("cell");
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Subtitle, "cell");
    const F2MonSvView& view = model_.viewGroups().at(indexPath.section()).at(indexPath.row());
    cell->textLabel()->setText(view.viewName);
    cell->detailTextLabel()->setText(view.viewDescription);
    cell->setAccessoryView(nullptr);
    const bool selected = selectedView_ && selectedView_->viewId == view.viewId;
    cell->setAccessoryType(selected ? ui::TableViewCellAccessoryType::Checkmark : ui::TableViewCellAccessoryType::None);
    return cell;
}

std::optional<double> F2MonSvViewSelectionController::heightForHeader(ui::TableView&, std::size_t section) {
    if (section >= model_.viewGroups().size() || section == 0) return 0;
    return 5;
}

std::optional<std::string> F2MonSvViewSelectionController::titleForHeader(ui::TableView&, std::size_t section) {
    if (section == 0) return std::nullopt;
    return std::string();
}

void F2MonSvViewSelectionController::didSelect(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.section() >= model_.viewGroups().size() || indexPath.row() >= model_.viewGroups()[indexPath.section()].size()) return;
    selectedView_ = model_.viewGroups()[indexPath.section()][indexPath.row()];
    tableView.reloadData();
    tableView.selectRow(indexPath, true, ui::TableViewScrollPosition::None);
    tableView.deselectRow(indexPath, true);
    if (auto target = delegate_.lock()) target->viewSelectionControllerDidApply(*this);
}
