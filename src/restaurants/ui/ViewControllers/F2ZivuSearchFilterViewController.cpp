/*
 * Lets the user edit the filters of a restaurant search in a grouped table and hands the result to
 * a delegate on Apply. Edits go to a copy of the given search. The two feature switches change
 * that copy at once, while cuisine, price, meal and radius live in four selection lists until
 * Apply writes them back. The cuisine choices are fetched by request; the other lists are filled
 * on construction. The radius section can be left out, so table sections are translated to logical
 * ones before use.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuSearchFilterViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/restaurants/Model/F2ZivuListItem.h"
#include "src/restaurants/Model/F2ZivuSearch.h"
#include "src/restaurants/ui/ViewControllers/F2ZivuItemSelectionViewController.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/Components/F2CommonViewsClearFiltersButton.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/restaurants/ui/ViewControllers/Views/F2ZivuSearchFilterViewControllerCell.h"

using namespace platform::ui;

namespace {

// Copies the pointers one by one, because a container of derived pointers does not convert to a
// container of base pointers. The items themselves are shared.
F2ItemSelectionViewController::Items asItems(const F2ZivuListItem::Items& items) { return {items.begin(), items.end()}; }

// Gives null when nothing is selected, and Apply then stores that null as no choice.
std::shared_ptr<F2ZivuListItem> chosen(const std::shared_ptr<F2ZivuItemSelectionViewController>& list) {
    return std::dynamic_pointer_cast<F2ZivuListItem>(list->selectedItem());
}

}  // namespace

// The buttons are attached here and not in the constructor, because a weak pointer to the filter
// exists only once a shared_ptr owns it. The weak capture also avoids a cycle, since the filter
// holds its navigation item and thereby the buttons.
std::shared_ptr<F2ZivuSearchFilterViewController> F2ZivuSearchFilterViewController::create(const std::shared_ptr<F2UserContext>& userContext,
                                                                                        const F2ZivuSearch& search, bool showingRadiusOptions) {
    auto filter = std::make_shared<F2ZivuSearchFilterViewController>(userContext, search, showingRadiusOptions);
    std::weak_ptr<F2ZivuSearchFilterViewController> weak = filter;
    filter->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Apply", [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->applyButtonPressed();
    }));
    filter->navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->cancelButtonPressed();
    }));
    return filter;
}

F2ZivuSearchFilterViewController::F2ZivuSearchFilterViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                   const F2ZivuSearch& search, bool showingRadiusOptions)
    : F2ViewController(userContext), m_showRadiusOptions(showingRadiusOptions), m_searchParameters(search.copy()) {
    setTitle("Search Filters");
    // Starts without items; responseSortItems fills it. An empty list is also how
    // requestItemsIfNeeded knows that the fetch is still to be done.
    m_cuisineSelectionController = F2ZivuItemSelectionViewController::create("Cuisine");
    m_expenseController = F2ZivuItemSelectionViewController::create("Expense");
    m_expenseController->setItems(asItems(F2ZivuListItem::expenseItems()));
    m_mealController = F2ZivuItemSelectionViewController::create("Meal Type");
    m_mealController->setItems(asItems(F2ZivuListItem::mealItems()));
    m_radiusController = F2ZivuItemSelectionViewController::create("Radius");
    m_radiusController->setItems(asItems(F2ZivuListItem::radiusItems()));
    // Runs last because all four lists must exist by then.
    selectChoices();
}

F2ZivuSearchFilterViewController::~F2ZivuSearchFilterViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

// Copies the choices from the search into the lists. applyButtonPressed does the reverse, so a new
// choice of this sort has to be added to both.
void F2ZivuSearchFilterViewController::selectChoices() {
    m_cuisineSelectionController->setSelectedItem(m_searchParameters->cuisine);
    m_expenseController->setSelectedItem(m_searchParameters->expense);
    m_mealController->setSelectedItem(m_searchParameters->meal);
    m_radiusController->setSelectedItem(m_searchParameters->radius);
}

void F2ZivuSearchFilterViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    auto self = std::static_pointer_cast<F2ZivuSearchFilterViewController>(shared_from_this());
    m_tableView = F2TableView::create(view()->bounds(), TableViewStyle::Grouped);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    std::weak_ptr<F2ZivuSearchFilterViewController> weak = self;
    // The footer button clears the filters but leaves the screen open; the user still has to apply
    // the result.
    m_tableView->setTableFooterView(F2CommonViewsClearFiltersButton::darkRedRoundedButtonContainerWithSize(
        {view()->bounds().width(), F2CommonViewsClearFiltersButton::defaultHeight()}, [weak] {
            if (auto s = weak.lock()) s->resetFilter();
        }));
    view()->addSubview(m_tableView);
}

void F2ZivuSearchFilterViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    if (m_tableView) {
        // The rows show the lists' current choices. The row tapped to open a list keeps its
        // selection through the reload, so that it is deselected, animated, as the screen returns.
        const auto selected = m_tableView->indexPathForSelectedRow();
        m_tableView->reloadData();
        if (selected) {
            m_tableView->selectRow(*selected, false, TableViewScrollPosition::None);
            m_tableView->deselectRow(*selected, true);
        }
    }
    requestItemsIfNeeded();
}

void F2ZivuSearchFilterViewController::transportRunningStateDidStart() {
    F2ViewController::transportRunningStateDidStart();
    requestItemsIfNeeded();
}

// Does nothing once cuisines are present or while a request is pending. After a failure or an
// empty answer, the next appearance or transport start asks again.
void F2ZivuSearchFilterViewController::requestItemsIfNeeded() {
    if (!m_cuisineSelectionController->items().empty() || m_requestItems) return;
    m_requestItems = F2ZivuRequest::getListItemsWithDelegate(
        std::weak_ptr<F2ZivuRequestDelegate>(std::static_pointer_cast<F2ZivuSearchFilterViewController>(shared_from_this())));
}

// The answer carries four lists, of which only the cuisines are used here.
void F2ZivuSearchFilterViewController::responseSortItems(const F2ZivuResponse& response, const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                                         const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                                         const std::vector<std::shared_ptr<F2ZivuListItem>>&,
                                                         const std::vector<std::shared_ptr<F2ZivuListItem>>& cuisineItems) {
    if (!response || !m_requestItems || response->request() != m_requestItems) return;
    // The request is released before the error check, so a finished failure does not block a later
    // attempt.
    if (response->isFinished()) m_requestItems.reset();
    if (response->errorCode() != 0) return;
    m_cuisineSelectionController->setItems(asItems(cuisineItems));
    if (m_tableView) m_tableView->reloadData();
}

// Translates a table section to its place in the fixed order cuisine, price, radius, features.
// With the radius hidden, table sections 0 and 1 stay as they are and 2 becomes Features; with it
// shown, the numbers pass through unchanged.
int F2ZivuSearchFilterViewController::logicalSection(std::size_t tableSection) const {
    if (!m_showRadiusOptions && tableSection >= 2) return Features;
    return static_cast<int>(tableSection);
}

std::size_t F2ZivuSearchFilterViewController::numberOfSections(TableView&) { return m_showRadiusOptions ? 4 : 3; }

std::size_t F2ZivuSearchFilterViewController::numberOfRows(TableView&, std::size_t section) {
    // Features has a meal type row followed by the two switches, private room and delivery. The
    // other sections have a single row.
    return logicalSection(section) == Features ? 3 : 1;
}

std::optional<std::string> F2ZivuSearchFilterViewController::titleForHeader(TableView&, std::size_t section) {
    // Indexed by logical section, so the order must match logicalSection; the same holds for the
    // arrays in cellForRow and didSelect.
    static const char* const titles[] = {"Cuisine", "Price Range", "Radius", "Features"};
    return std::string(titles[logicalSection(section)]);
}

std::shared_ptr<TableViewCell> F2ZivuSearchFilterViewController::cellForRow(TableView& table, const IndexPath& indexPath) {
    const int section = logicalSection(indexPath.section());
    // Only the switches after row 0 are handled here. Row 0 of Features opens the meal list and is
    // built below like the other list rows.
    if (section == Features && indexPath.row() > 0) {
        // The switches have their own reuse identifier, which keeps them apart from the cells with
        // a disclosure arrow and a detail label.
        auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell("m_featureCells"));
        if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Default, "m_featureCells");
        const bool on = indexPath.row() == 1 ? m_searchParameters->privateDining : m_searchParameters->delivery;
        cell->textLabel()->setText(indexPath.row() == 1 ? "Private Room" : "Delivery");
        // Set in both cases, because a recycled cell may still show the checkmark of another row.
        cell->setAccessoryType(on ? TableViewCellAccessoryType::Checkmark : TableViewCellAccessoryType::None);
        return cell;
    }
    static const char* const identifiers[] = {"m_cuisineCell", "m_expenseCell", "m_radiusCell", "m_mealCell"};
    static const char* const labels[] = {"Cuisine", "Price", "Radius", "Meal Type"};
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell(identifiers[section]));
    if (!cell) cell = F2ZivuSearchFilterViewControllerCell::create(TableViewCellStyle::Value1, identifiers[section]);
    cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(labels[section]);
    const std::shared_ptr<F2ZivuItemSelectionViewController> lists[] = {m_cuisineSelectionController, m_expenseController,
                                                                         m_radiusController, m_mealController};
    // Reads the list and not the search, since a fresh choice reaches the search only on Apply.
    const auto item = lists[section]->selectedItem();
    auto detail = cell->detailTextLabel();
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(14)) detail->setFont(*font);
    // Empty text is set on purpose when nothing is chosen, so that a recycled cell does not keep
    // an old value.
    detail->setText(item ? item->name().value_or("") : std::string());
    return cell;
}

void F2ZivuSearchFilterViewController::didSelect(TableView& table, const IndexPath& indexPath) {
    const int section = logicalSection(indexPath.section());
    if (section == Features && indexPath.row() > 0) {
        // A reference into the working search, so the flip below changes it directly. Row 1 is
        // private dining and row 2 is delivery.
        bool& flag = indexPath.row() == 1 ? m_searchParameters->privateDining : m_searchParameters->delivery;
        flag = !flag;
        table.deselectRow(indexPath, true);
        table.reloadData();
        return;
    }
    const std::shared_ptr<F2ZivuItemSelectionViewController> lists[] = {m_cuisineSelectionController, m_expenseController,
                                                                         m_radiusController, m_mealController};
    // The selection list keeps the choice itself, and viewWillAppear reloads the rows when this
    // screen returns. The tapped row stays selected until then.
    if (navigationController()) navigationController()->pushViewController(lists[section], true);
}

void F2ZivuSearchFilterViewController::resetFilter() {
    // A new search replaces the working copy, which also drops changed switches. The nearby form
    // is used when the radius is offered, so that the reset matches the kind of search being
    // filtered.
    m_searchParameters = m_showRadiusOptions ? F2ZivuSearch::searchNearby() : F2ZivuSearch::search();
    // The lists still hold the old choices and would write them back on Apply if they were not
    // reset too.
    selectChoices();
    if (m_tableView) m_tableView->reloadData();
}

void F2ZivuSearchFilterViewController::dismiss() {
    const auto navigation = navigationController();
    // Inside a navigation controller it is that controller which was presented, so its presenter
    // is the one to ask. With no presenter nothing happens.
    const auto presenter = navigation ? navigation->presentingViewController() : presentingViewController();
    if (presenter) presenter->dismissViewController(true);
}

// Moves the choices from the lists into the working search, tells the delegate and then closes the
// screen. The switches need no step here because they are already in the search.
void F2ZivuSearchFilterViewController::applyButtonPressed() {
    m_searchParameters->cuisine = chosen(m_cuisineSelectionController);
    m_searchParameters->radius = chosen(m_radiusController);
    m_searchParameters->meal = chosen(m_mealController);
    m_searchParameters->expense = chosen(m_expenseController);
    const auto search = m_searchParameters;
    // The delegate is held weakly; if it is gone, the choices are dropped and the screen still
    // closes.
    if (const auto delegate = m_delegate.lock()) delegate->filterViewControllerDidApplySearchParameters(*this, search);
    dismiss();
}

// Nothing is written back: the delegate learns only that the user cancelled, and the edited copy
// is not passed on.
void F2ZivuSearchFilterViewController::cancelButtonPressed() {
    if (const auto delegate = m_delegate.lock()) delegate->filterViewControllerDidCancel(*this);
    dismiss();
}
