/*
 * Follows the user context's last viewed security and turns its ticker into a research search for
 * the grid. The first ticker is read when observing starts, later ones arrive as notifications,
 * and both go through setCurrentParseKey. That method stores the ticker, gives the matching saved
 * search to the base class and the loader, then forces a refresh. The refresh reads the stored
 * ticker again to choose between reports and error text, so storing has to come first. Build the
 * widget through create(), since registering as observer needs an object already held by a
 * shared_ptr.
 */
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineGridWidget.h"

#include "platform/ui/CollectionView.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetView.h"
#include "src/research/ui/App/F2ResearchApp.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineListLoader.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/core/ListItem/F2ListItem.h"

const char* F2ResearchCurrentCompanyHeadlineGridWidget::widgetKey() { return F2ResearchWidgetData::kLastSecurityGridWidgetKey; }

std::shared_ptr<F2WidgetData> F2ResearchCurrentCompanyHeadlineGridWidget::currentCompanyWidgetData() {
    return F2ResearchWidgetData::emptyData(F2ResearchWidgetData::kLastSecurityGridWidgetKey);
}

bool F2ResearchCurrentCompanyHeadlineGridWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2ResearchWidgetData::isResearchData(data, F2ResearchWidgetData::kLastSecurityGridWidgetKey, true);
}

std::shared_ptr<F2WidgetPrototype> F2ResearchCurrentCompanyHeadlineGridWidget::widgetPrototypeFromData(
    const std::shared_ptr<F2WidgetData>& data) {
    return F2WidgetPrototype::prototypeWithData(data, std::string(kPrototypeTitle), std::nullopt);
}

std::shared_ptr<F2NewsSavedSearch> F2ResearchCurrentCompanyHeadlineGridWidget::savedSearchForSecurity(const std::string& security) {
    // Null is a normal result: setSavedSearch passes it on as null parameters, which takes the
    // previous equity's search out of the loader.
    if (!F2ResearchApp::isSecuritySupported(security)) return nullptr;
    auto parameters = F2NewsSearchParameters::createWithDefaultResearchParameters();
    parameters->setCompanies({F2ListItem::itemWithName(security, security)});
    return F2NewsSavedSearch::savedSearchWithParameters(std::move(parameters), std::string(kSavedSearchName));
}

std::shared_ptr<F2ResearchCurrentCompanyHeadlineGridWidget> F2ResearchCurrentCompanyHeadlineGridWidget::create(
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory, std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
    std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext) {
    // Has to run before the loader is moved into the widget below. A loader of another type makes
    // the cast null and is left unchanged.
    if (auto research = std::dynamic_pointer_cast<F2ResearchHeadlineListLoader>(loader)) research->setJoinsAutoDownload(false);
    auto widget = std::make_shared<F2ResearchCurrentCompanyHeadlineGridWidget>(std::move(sectionFactory), std::move(cellFactory),
                                                                               std::move(loader), numberOfRows, std::move(fallbackTitle),
                                                                               std::move(data), userContext);
    widget->connect();
    widget->start();
    // Comes last because it can run a full update at once, refresh included, when the context
    // already has a ticker.
    widget->startObserving();
    return widget;
}

F2ResearchCurrentCompanyHeadlineGridWidget::~F2ResearchCurrentCompanyHeadlineGridWidget() = default;

void F2ResearchCurrentCompanyHeadlineGridWidget::startObserving() {
    const auto context = userContext();
    const auto security = context ? context->lastViewedSecurity() : nullptr;
    if (!security) return;
    security->addObserver(shared_from_this());
    observed_ = security;
    // The ticker already present is applied by hand; an empty one is skipped and the widget waits
    // for a notification.
    if (!security->ticker().empty()) setCurrentParseKey(security->ticker());
}

void F2ResearchCurrentCompanyHeadlineGridWidget::setSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch) {
    F2ResearchHeadlineGridWidget::setSavedSearch(savedSearch);
    // The loader holds search parameters of its own, so they have to follow each change of the
    // saved search, a cleared one included.
    if (auto loader = std::dynamic_pointer_cast<F2ResearchHeadlineListLoader>(headlineListLoader()))
        loader->setSearchParameters(savedSearch ? savedSearch->searchParameters() : nullptr);
}

// Every notification runs the whole update: an equal text is news too (the security was viewed
// again).
void F2ResearchCurrentCompanyHeadlineGridWidget::setCurrentParseKey(const std::string& parseKey) {
    // A fetch still under way is the previous security's: its reports must not land under the new
    // one, and while it is pending the refresh below would not ask at all.
    if (parseKey != currentParseKey_)
        if (const auto& task = refreshTask(); task && task->isPending()) {
            // A repeated ticker doesn't get here, so its pending fetch carries on.
            task->cancel();
            if (const auto& bar = header()) bar->showProgressIndicator(false, true);
        }
    currentParseKey_ = parseKey;
    setSavedSearch(savedSearchForSecurity(parseKey));
    refreshWidget(true);
    setInfo(parseKey);
}

void F2ResearchCurrentCompanyHeadlineGridWidget::lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) {
    setCurrentParseKey(lastViewedSecurity.ticker());
}

void F2ResearchCurrentCompanyHeadlineGridWidget::refreshWidget(bool force) {
    const auto view = newsGridWidgetView();
    if (F2ResearchApp::isSecuritySupported(currentParseKey_)) {
        if (view) view->collectionView()->setHidden(false);
        // Cleared before the base refresh, so that an error shown during that refresh isn't wiped.
        clearUnsupportedSecurityError();
        F2ResearchHeadlineGridWidget::refreshWidget(force);
        return;
    }
    // The base refresh isn't reached on this path, so no fetch starts here, and hiding the grid
    // keeps the previous security's reports out of sight.
    if (view) view->collectionView()->setHidden(true);
    displayUnsupportedSecurityError();
}

void F2ResearchCurrentCompanyHeadlineGridWidget::clearUnsupportedSecurityError() { clearError(); }

void F2ResearchCurrentCompanyHeadlineGridWidget::displayUnsupportedSecurityError() {
    std::string text = kUnsupportedFormat;
    // With the key "XYZ" the text begins "Could not load research articles for XYZ". The format
    // must keep its "%@": without it find returns npos and replace throws std::out_of_range.
    text.replace(text.find("%@"), 2, currentParseKey_);
    displayError(text);
}

bool F2ResearchCurrentCompanyHeadlineGridWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    // Compares the stored widget data, not the current ticker, so two of these widgets with equal
    // data count as the same whatever security they show.
    return F2WidgetData::equal(F2WidgetController::widgetData(), data);
}
