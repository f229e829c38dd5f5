#pragma once

#include <memory>
#include <string>

#include "src/quote/app/Widgets/F2QuoteWidgetHeadlines.h"

class F2NewsApp;

// The quote widget's company news: "<ticker> CN" through the News app's provider, shown in the
// quote look through `F2NewsHeadlineQuoteWidgetCellFactory` (55-point rows), a tap opening the story
// pager over the list.
namespace F2NewsQuoteWidgetHeadlines {

// The loader the quote widget asks for (none without the News app).
std::shared_ptr<F2QuoteWidgetHeadlineLoader> loaderForTicker(const std::shared_ptr<F2NewsApp>& app, const std::string& ticker);
// Fills the quote widget's slot with the user's News app.
void install();

}  // namespace F2NewsQuoteWidgetHeadlines
