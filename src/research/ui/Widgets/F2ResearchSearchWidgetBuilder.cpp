/*
 * Turns a picked autocomplete row into widget data in two steps: the row refines the default
 * research parameters, then the grid widget encodes the resulting saved search.
 */
#include "src/research/ui/Widgets/F2ResearchSearchWidgetBuilder.h"

#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineGridWidget.h"

std::shared_ptr<F2NewsSavedSearch> F2ResearchSearchWidgetBuilder::savedSearchForRow(const F2AutoCompleteRow& row) {
    // Either text is enough to search with. A row with neither gives null, which widgetDataForRow
    // passes on as no widget data.
    if (row.keyword().empty() && row.runLine().empty()) return nullptr;
    auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
    parameters->updateUsingAutocompleteRow(row.keyword(), row.runLine(), row.sectionHeading());
    return F2NewsSavedSearch::savedSearchWithParameters(std::move(parameters), row.keyword() + " (" + row.userDescription() + ")");
}

std::shared_ptr<F2WidgetData> F2ResearchSearchWidgetBuilder::widgetDataForRow(const F2AutoCompleteRow& row, bool) {
    const auto saved = savedSearchForRow(row);
    return saved ? F2ResearchHeadlineGridWidget::widgetDataWithSavedSearch(*saved) : nullptr;
}
