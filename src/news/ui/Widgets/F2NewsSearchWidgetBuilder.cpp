/*
 * Turns a chosen autocomplete row into a saved search, and that search either into widget data or
 * into an entry of the user's saved searches. Both paths start from `savedSearchForRow`, so the
 * widget and the kept search have the same parameters and name.
 */
#include "src/news/ui/Widgets/F2NewsSearchWidgetBuilder.h"

#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearchManager.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"

std::shared_ptr<F2NewsSavedSearch> F2NewsSearchWidgetBuilder::savedSearchForRow(const F2AutoCompleteRow& row) {
    if (row.keyword().empty() && row.runLine().empty()) return nullptr;
    auto parameters = F2NewsSearchParameters::create();
    parameters->updateUsingAutocompleteRow(row.keyword(), row.runLine(), row.sectionHeading());
    // The keyword "OIL" with the description "Crude" gives the name "OIL (Crude)".
    return F2NewsSavedSearch::savedSearchWithParameters(parameters, row.keyword() + " (" + row.userDescription() + ")");
}

std::shared_ptr<F2WidgetData> F2NewsSearchWidgetBuilder::widgetDataForRow(const F2AutoCompleteRow& row, bool banner) {
    auto saved = savedSearchForRow(row);
    if (!saved) return nullptr;
    return F2NewsWidgetData::withSavedSearch(banner ? F2NewsWidgetData::kStandardSavedSearchWidget : F2NewsWidgetData::kSavedSearchWidget,
                                             *saved);
}

void F2NewsSearchWidgetBuilder::saveSearchForRow(const F2AutoCompleteRow& row) {
    auto app = app_.lock();
    const auto& manager = app ? app->savedSearchManager() : nullptr;
    auto saved = savedSearchForRow(row);
    if (!manager || !saved || !saved->searchParameters()) return;
    // Duplicates are found by the query, not by the name, so a search already kept under another
    // name is not added a second time.
    if (manager->savedSearchForQuery(saved->searchParameters()->dictionary())) return;
    manager->addSavedSearch(saved);
}
