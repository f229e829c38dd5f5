/*
 * Feeds a one-list table from either of two sources, chosen by the optional m_restaurants: with a
 * value the rows are the service's suggestions, without one they are the stored earlier picks. A
 * model reply fills it, clearResults removes it, and a change in the store leaves it alone; all
 * three end in didUpdateData. Row count, heading and entryAt test the same optional and must keep
 * doing so, or a tap would pick a different restaurant from the one displayed. Searching needs an
 * object made by create, which installs the model.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuNameSearchController.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/autocomplete/F2RecentSearchProvider.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuRestaurantAutocompleteEntry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

// The wiring is done here and not in the constructor, because the provider and the model are
// handed a shared pointer to the controller, and none exists until make_shared has returned.
std::shared_ptr<F2ZivuNameSearchController> F2ZivuNameSearchController::create(const std::shared_ptr<F2UserContext>& userContext) {
    auto controller = std::make_shared<F2ZivuNameSearchController>();
    controller->m_recentSearchProvider = F2RecentSearchProvider::create(controller, userContext ? userContext->keyValueStore() : nullptr);
    controller->m_autocompleteModel = F2AutoCompleteModel::create();
    controller->m_autocompleteModel->setDelegate(controller);
    controller->m_autocompleteModel->setSearchContext(std::string(kSearchContext));
    controller->m_autocompleteModel->setParsingCheckEnabled(false);
    return controller;
}

// Starts showing "Results" with no rows, until the first reply or clearResults.
F2ZivuNameSearchController::F2ZivuNameSearchController() : m_restaurants(std::vector<std::shared_ptr<F2ZivuRestaurantAutocompleteEntry>>{}) {}

F2ZivuNameSearchController::~F2ZivuNameSearchController() = default;

std::size_t F2ZivuNameSearchController::recentCount() const { return m_recentSearchProvider ? m_recentSearchProvider->count() : 0; }

// Looks at both sources, whichever is on show. With an empty "Results" list and three earlier
// picks it returns true, although the table has no rows at that moment.
bool F2ZivuNameSearchController::hasData() const {
    if (m_restaurants && !m_restaurants->empty()) return true;
    return recentCount() > 0;
}

std::shared_ptr<F2ZivuRestaurantAutocompleteEntry> F2ZivuNameSearchController::last() const {
    const auto newest = m_recentSearchProvider ? m_recentSearchProvider->last() : std::nullopt;
    return newest ? F2ZivuRestaurantAutocompleteEntry::fromArchive(*newest) : nullptr;
}

void F2ZivuNameSearchController::clearResults() {
    // Dropping the value, and not just emptying the vector, is what brings the earlier picks back:
    // an empty vector would still count as "Results".
    m_restaurants.reset();
    didUpdateData();
}

void F2ZivuNameSearchController::runAutocompleteSearch(const std::string& text) {
    const auto bar = m_searchBar.lock();
    m_autocompleteModel->requestAutoCompleteForText(bar ? bar->text() : text);
}

bool F2ZivuNameSearchController::isSearching() const { return !m_autocompleteModel->responseIsReady(); }

void F2ZivuNameSearchController::didUpdateData() {
    // The table goes first, so a delegate that looks at it during the callback finds it already
    // reloaded.
    if (const auto table = m_tableView.lock()) table->reloadData();
    if (const auto delegate = m_delegate.lock()) delegate->nameSearchControllerDidUpdateData(*this);
}

std::shared_ptr<F2ZivuRestaurantAutocompleteEntry> F2ZivuNameSearchController::entryAt(std::size_t row) const {
    if (m_restaurants) return row < m_restaurants->size() ? (*m_restaurants)[row] : nullptr;
    // The provider is used without a null check because recentCount gives 0 when there is none,
    // and no row is below 0.
    return row < recentCount() ? F2ZivuRestaurantAutocompleteEntry::fromArchive(m_recentSearchProvider->searchItemAtIndex(row)) : nullptr;
}

std::size_t F2ZivuNameSearchController::numberOfRows(TableView&, std::size_t) {
    return m_restaurants ? m_restaurants->size() : recentCount();
}

std::optional<std::string> F2ZivuNameSearchController::titleForHeader(TableView&, std::size_t) {
    return std::string(m_restaurants ? "Results" : "Recent Selections");
}

std::shared_ptr<TableViewCell> F2ZivuNameSearchController::cellForRow(TableView& table, const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2TableViewCell>(table.dequeueReusableCell("zivuRestSearchCell"));
    // The identifier must match the one asked for above, or the cell would not be found again for
    // reuse.
    if (!cell) cell = F2TableViewCell::create(TableViewCellStyle::Subtitle, "zivuRestSearchCell");
    const auto entry = entryAt(indexPath.row());
    // Both labels are set in each case, with empty text for a missing value, since a reused cell
    // still carries its former row's texts.
    cell->textLabel()->setText(entry ? entry->name.value_or("") : std::string());
    cell->detailTextLabel()->setText(entry ? entry->location.value_or("") : std::string());
    return cell;
}

void F2ZivuNameSearchController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    cell.setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

void F2ZivuNameSearchController::didSelect(TableView& table, const IndexPath& indexPath) {
    const auto entry = entryAt(indexPath.row());
    if (entry) {
        // Only a suggestion is added to the store; a row of the recent list came from there
        // already.
        if (m_restaurants) m_recentSearchProvider->add(entry->archive());
        const auto restaurant = F2ZivuRestaurant::restaurantWithId(entry->restId, entry->name);
        if (const auto delegate = m_delegate.lock()) delegate->nameSearchControllerDidChooseRestaurant(*this, restaurant);
    }
    table.deselectRow(indexPath, true);
}

void F2ZivuNameSearchController::recentSearchProviderDidUpdate(F2RecentSearchProvider&) { didUpdateData(); }

std::string F2ZivuNameSearchController::recentSearchProviderContextName(F2RecentSearchProvider&) { return kContextName; }

// Flattens the model's sections into one list: sections of 2 and 3 rows become rows 0 to 4. Rows
// for which the model gives nothing are left out, so later indexes move up. A reply without rows
// still sets a value, and the table shows "Results" with nothing beneath it.
void F2ZivuNameSearchController::autoCompleteModelResponseReady(F2AutoCompleteModel& model) {
    std::vector<std::shared_ptr<F2ZivuRestaurantAutocompleteEntry>> list;
    for (std::size_t section = 0; section < model.numberOfSections(); ++section) {
        for (std::size_t row = 0; row < model.numberOfRowsInSection(section); ++row) {
            if (const auto found = model.rowAtPath(section, row)) list.push_back(F2ZivuRestaurantAutocompleteEntry::make(*found));
        }
    }
    m_restaurants = std::move(list);
    didUpdateData();
}
