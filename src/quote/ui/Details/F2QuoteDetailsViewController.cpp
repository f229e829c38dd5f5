/*
 * Opens a security's details as a grid by handing a view key, an application id and the parameters
 * to the base class's factory. The shorter ways in all end at the longer initWithTitle, so sorting
 * is switched off in one place. Touch feedback is settled per cell from the data source's links.
 */
#include "src/quote/ui/Details/F2QuoteDetailsViewController.h"

#include "src/datagrid/market/F2MarketDataSource.h"

std::shared_ptr<F2QuoteDetailsViewController> F2QuoteDetailsViewController::initWithTitle(
    const std::string& title, Parameters parms, const std::shared_ptr<F2UserContext>& userContext) {
    return initWithTitle(title, kViewKey, kApplicationId, std::move(parms), userContext);
}

std::shared_ptr<F2QuoteDetailsViewController> F2QuoteDetailsViewController::initWithTitle(
    const std::string& title, const std::string& viewKey, std::int32_t appId, Parameters parms,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = F2ViewLibViewController::initWithTitle<F2QuoteDetailsViewController>(title, viewKey, appId, userContext,
                                                                                      std::move(parms));
    screen->setSortingEnabled(false);
    return screen;
}

std::shared_ptr<F2QuoteDetailsViewController> F2QuoteDetailsViewController::detailsForParseKey(
    const std::string& parseKey, const std::shared_ptr<F2UserContext>& userContext) {
    // The parse key travels as the single view parameter, and the fixed title goes with it.
    return initWithTitle(kTitle, {{kSecurityParameter, parseKey}}, userContext);
}

F2QuoteDetailsViewController::F2QuoteDetailsViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewLibViewController(userContext) {}

// Needs a data source to be in place, since it is used without a null test.
bool F2QuoteDetailsViewController::willHighlightCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) {
    return !dataSource()->linksForCellInSection(grid, path.section(), path.row()).empty();
}
