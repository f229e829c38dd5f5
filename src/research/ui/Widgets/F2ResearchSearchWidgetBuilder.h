#pragma once

#include <memory>

#include "src/home/ui/Search/F2HomeSearchWidgetBuilder.h"

class F2NewsSavedSearch;

// What the home screen's research picker asks of the research app: the research grid widget of
// the default research search narrowed by the chosen row, named "<keyword> (<description>)". The
// search is not kept among the saved searches.
class F2ResearchSearchWidgetBuilder : public F2HomeResearchSearchWidgetBuilder {
public:
    static std::shared_ptr<F2NewsSavedSearch> savedSearchForRow(const F2AutoCompleteRow& row);
    std::shared_ptr<F2WidgetData> widgetDataForRow(const F2AutoCompleteRow& row, bool banner) override;
};
