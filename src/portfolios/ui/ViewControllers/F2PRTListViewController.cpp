/*
 * Shows the portfolio list in a table and opens the chosen portfolio through a segue. The factory
 * picks the phone or pad subclass, viewDidLoad builds the table and asks the model for the list,
 * and responseReady then shows either the table or the empty label. The table callbacks read
 * straight from the model, so nothing is copied here that could go stale between reloads. What
 * ties taps, reloads and the pad's automatic choice together is m_currentPortfolio, which holds a
 * view key and not an index path, because a path can mean another portfolio after a reload.
 */
#include "src/portfolios/ui/ViewControllers/F2PRTListViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "src/portfolios/ui/Invocation/F2PRTSegue.h"
#include "src/portfolios/ui/Model/F2PRTListModel.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

namespace ui = platform::ui;

namespace {

// The theme's list font, as the table's rows use it.
ui::Font listFont() {
    if (auto theme = KXTheme::theme()) {
        if (auto font = theme->fontForCellStyleDefault()) return *font;
    }
    return ui::Font::systemFont(17);
}

}  // namespace

std::shared_ptr<F2PRTListViewController> F2PRTListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext) {
    std::shared_ptr<F2PRTListViewController> list;
    if (platform::Device::current().idiom() != platform::Device::Idiom::Phone) list = std::make_shared<F2PRTListViewControllerPad>(userContext);
    else list = std::make_shared<F2PRTListViewControllerPhone>(userContext);
    // The stack item exists once the screen is shared.
    if (const auto item = list->stackItem()) item->setMasterViewTitle(std::string(kPadTitle));
    return list;
}

F2PRTListViewController::F2PRTListViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext), m_model(F2PRTListModel::create(platform::Device::current().model())) {
    setTitle(kTitle);
}

F2PRTListViewController::~F2PRTListViewController() {
    // The table is created in viewDidLoad, so a list destroyed before its view loaded has nothing
    // to detach.
    if (m_tableView) {
        m_tableView->setDelegate({});
        m_tableView->setDataSource({});
    }
}

void F2PRTListViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    // The delegate is set here, the first time the screen is shared.
    m_model->setDelegate(sharedAs<F2PRTListViewController>());
    // refreshCompleted follows directly and does not wait for the model's answer; the rows are
    // taken over in responseReady.
    m_model->requestList(byUser);
    refreshCompleted();
}

void F2PRTListViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    refresh(false);
}

void F2PRTListViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    if (const auto item = stackItem()) item->setMasterViewTitle(std::string(kPadTitle));
    m_tableView = F2TableView::create(view()->bounds(), ui::TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(sharedAs<F2PRTListViewController>()));
    m_tableView->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(sharedAs<F2PRTListViewController>()));
    view()->addSubview(m_tableView);
    m_errorLabel = ui::Label::create(kEmptyText, listFont());
    m_errorLabel->setTextAlignment(ui::TextAlignment::Center);
    m_errorLabel->setTextColor(UIColorKestrolan::kxLightGrayColor());
    m_errorLabel->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    m_errorLabel->setHidden(true);
    view()->addSubview(m_errorLabel);
    selectCurrentPortfolio();
    // The delegate goes in before the request, so an answer given during the call already reaches
    // responseReady. Table and label must exist by then, because responseReady drops out without
    // them.
    m_model->setDelegate(sharedAs<F2PRTListViewController>());
    m_model->requestList(false);
}

void F2PRTListViewController::viewDidLayoutSubviews() {
    F2ViewController::viewDidLayoutSubviews();
    if (m_errorLabel) m_errorLabel->setFrame(view()->bounds());
}

std::size_t F2PRTListViewController::numberOfSections(ui::TableView&) { return m_model->numberOfSections(); }

std::optional<std::string> F2PRTListViewController::titleForHeader(ui::TableView&, std::size_t section) {
    std::string title = m_model->titleForSection(section);
    // Works byte by byte. The lambda takes unsigned char because std::toupper is undefined for
    // negative values, which plain char can hold for bytes above 127.
    std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return title;
}

std::size_t F2PRTListViewController::numberOfRows(ui::TableView&, std::size_t section) { return m_model->numberOfRowsInSection(section); }

std::shared_ptr<ui::TableViewCell> F2PRTListViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = F2TableViewCell::create(ui::TableViewCellStyle::Value1, kCellIdentifier);
    // Set for new and recycled cells alike, since a recycled one still carries the text of its
    // former row.
    cell->textLabel()->setText(m_model->titleForSection(indexPath.section(), indexPath.row()));
    return cell;
}

void F2PRTListViewController::didSelect(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto segue = m_model->segueForSection(indexPath.section(), indexPath.row());
    // A row without a segue leaves the remembered portfolio as it was. Otherwise the key is stored
    // before the segue runs, so a reload from then on selects the new row.
    if (!segue) return;
    m_currentPortfolio = m_model->viewKeyForSection(indexPath.section(), indexPath.row());
    performSegueAnimated(segue, true);
}

void F2PRTListViewController::performSegueAnimated(const std::shared_ptr<F2Segue>& segue, bool animated) {
    if (!segue) return;
    const auto self = sharedAs<ui::ViewController>();
    if (const auto stack = F2ViewControllerAppStack::appStack(self)) stack->performSegue(segue, animated);
    else F2ViewControllerSegue::performSegue(self, segue, animated);
}

// Finds the remembered portfolio by key in the model's present order. The old selection is cleared
// first, because after a reload its path may belong to another row. If the key is no longer listed
// nothing is selected, but the key is kept, so a later list that has it again selects it.
void F2PRTListViewController::selectCurrentPortfolio() {
    if (!m_tableView) return;
    if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, false);
    if (!m_currentPortfolio) return;
    if (const auto path = m_model->indexPathForViewKey(*m_currentPortfolio))
        m_tableView->selectRow(ui::IndexPath::forRow(path->row, path->section), false, ui::TableViewScrollPosition::None);
}

void F2PRTListViewController::responseReady(F2ViewLibListModel&) {
    // refresh can ask for the list before the view is loaded. Such an answer stays in the model,
    // and viewDidLoad makes its own request once the views exist.
    if (!m_tableView || !m_errorLabel) return;
    if (m_model->numberOfSections() == 0) {
        m_errorLabel->setText(kEmptyText);
        m_tableView->setHidden(true);
        m_errorLabel->setHidden(false);
        return;
    }
    m_errorLabel->setHidden(true);
    m_tableView->setHidden(false);
    m_tableView->reloadData();
    selectCurrentPortfolio();
}

void F2PRTListViewControllerPhone::viewWillAppear(bool animated) {
    F2PRTListViewController::viewWillAppear(animated);
    if (m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) m_tableView->deselectRow(*selected, animated);
    }
    // Must be forgotten as well as deselected, or the next response would select the row again
    // through selectCurrentPortfolio.
    m_currentPortfolio.reset();
}

F2PRTListViewControllerPad::F2PRTListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext)
    : F2PRTListViewController(userContext) {
    setTitle(kPadTitle);
}

void F2PRTListViewControllerPad::viewDidLoad() {
    F2PRTListViewController::viewDidLoad();
    if (m_tableView) m_tableView->setIndependantHighlightColorEnabled(true);
}

void F2PRTListViewControllerPad::responseReady(F2ViewLibListModel& model) {
    // The base class reloads the table first, so the row to select exists by the time the default
    // is chosen. With a key remembered, later responses only restore the selection and open
    // nothing.
    F2PRTListViewController::responseReady(model);
    if (!m_currentPortfolio) selectDefaultItemAnimated(true);
}

void F2PRTListViewControllerPad::selectDefaultItemAnimated(bool animated) {
    m_currentPortfolio = m_model->viewKeyForSection(1, 0);
    if (!m_currentPortfolio) return;
    // Sections count from 0, so (1, 0) above is the second section's first row. The path is looked
    // up again from the key, which makes the selection and the title come from the place that
    // selectCurrentPortfolio would also use.
    const auto path = m_model->indexPathForViewKey(*m_currentPortfolio);
    if (!path) return;
    if (m_tableView)
        m_tableView->selectRow(ui::IndexPath::forRow(path->row, path->section), animated, ui::TableViewScrollPosition::None);
    performSegueAnimated(F2PRTSegue::prtWithKey(*m_currentPortfolio, m_model->titleForSection(path->section, path->row)), true);
}
