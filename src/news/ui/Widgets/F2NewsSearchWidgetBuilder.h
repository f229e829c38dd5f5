#pragma once

#include <memory>

#include "src/home/ui/Search/F2HomeSearchWidgetBuilder.h"

class F2NewsApp;
class F2NewsSavedSearch;

// What the home screen's news search picker asks of the News app: the saved-search widget of the
// search a chosen autocomplete row makes (the grid, or the list form for the banner), and keeping
// that search among the user's saved searches.
class F2NewsSearchWidgetBuilder : public F2HomeNewsSearchWidgetBuilder {
public:
    explicit F2NewsSearchWidgetBuilder(std::weak_ptr<F2NewsApp> app) : app_(std::move(app)) {}

    // The search of the row, named by its keyword; none for a row that names nothing.
    static std::shared_ptr<F2NewsSavedSearch> savedSearchForRow(const F2AutoCompleteRow& row);

    std::shared_ptr<F2WidgetData> widgetDataForRow(const F2AutoCompleteRow& row, bool banner) override;
    void saveSearchForRow(const F2AutoCompleteRow& row) override;

private:
    std::weak_ptr<F2NewsApp> app_;
};
