/*
 * Shows the last viewed security's research as a list, with the ticker driving everything.
 * Observing supplies the first ticker and notifications the later ones; setCurrentParseKey stores
 * each, swaps the search in the base class and the loader, and asks for a refresh that may run
 * later. When refreshWidget does run, it goes by the ticker stored at that moment, and either
 * loads reports or empties the table and shows an error. The saved search and the error format are
 * borrowed from the grid widget, so both treat a given security alike.
 */
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineWidget.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/home/ui/Widgets/F2WidgetHeader.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"
#include "src/research/ui/App/F2ResearchApp.h"
#include "src/research/ui/Widgets/F2ResearchCurrentCompanyHeadlineGridWidget.h"
#include "src/research/ui/Widgets/F2ResearchHeadlineListLoader.h"
#include "src/research/ui/Widgets/F2ResearchWidgetData.h"
#include "src/shell/User/F2UserContext.h"

const char* F2ResearchCurrentCompanyHeadlineWidget::widgetKey() { return F2ResearchWidgetData::kLastSecurityWidgetKey; }

std::shared_ptr<F2WidgetData> F2ResearchCurrentCompanyHeadlineWidget::currentCompanyWidgetData() {
    return F2ResearchWidgetData::emptyData(F2ResearchWidgetData::kLastSecurityWidgetKey);
}

bool F2ResearchCurrentCompanyHeadlineWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2ResearchWidgetData::isResearchData(data, F2ResearchWidgetData::kLastSecurityWidgetKey, true);
}

std::shared_ptr<F2WidgetPrototype> F2ResearchCurrentCompanyHeadlineWidget::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    return F2WidgetPrototype::prototypeWithData(data, std::string(kPrototypeTitle), std::nullopt);
}

std::shared_ptr<F2ResearchCurrentCompanyHeadlineWidget> F2ResearchCurrentCompanyHeadlineWidget::create(
    std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext, std::uint32_t style,
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
    std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory) {
    if (auto research = std::dynamic_pointer_cast<F2ResearchHeadlineListLoader>(loader)) research->setJoinsAutoDownload(false);
    // The cell factory is copied, not moved, because it is needed again on the next line.
    auto widget = make<F2ResearchCurrentCompanyHeadlineWidget>(std::move(data), userContext, style, std::move(loader),
                                                               std::move(sectionFactory), cellFactory);
    // The factory goes into the widget's constructor but also has to know the widget, so this link
    // can be made only once the widget exists.
    if (cellFactory) cellFactory->setSeguePerformer(widget);
    widget->start();
    widget->setSubtitle(kSubtitle);
    // Needs the finished shared_ptr for shared_from_this, and may apply a ticker at once, so it
    // follows start() and the subtitle.
    widget->startObserving();
    return widget;
}

F2ResearchCurrentCompanyHeadlineWidget::~F2ResearchCurrentCompanyHeadlineWidget() = default;

void F2ResearchCurrentCompanyHeadlineWidget::startObserving() {
    const auto context = userContext();
    const auto security = context ? context->lastViewedSecurity() : nullptr;
    if (!security) return;
    security->addObserver(shared_from_this());
    // Without this the list would have no search until the next notification, even though the
    // context already has a ticker.
    if (!security->ticker().empty()) setCurrentParseKey(security->ticker());
}

void F2ResearchCurrentCompanyHeadlineWidget::setSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch) {
    F2ResearchHeadlineWidget::setSavedSearch(savedSearch);
    // Null parameters are passed on too, so after an unsupported security the loader no longer
    // holds the last equity's search.
    if (auto loader = std::dynamic_pointer_cast<F2ResearchHeadlineListLoader>(headlineListLoader()))
        loader->setSearchParameters(savedSearch ? savedSearch->searchParameters() : nullptr);
}

void F2ResearchCurrentCompanyHeadlineWidget::setCurrentParseKey(const std::string& parseKey) {
    // A fetch still under way is the previous security's: its reports must not land under the new
    // one, and while it is pending the refresh below would not ask at all.
    if (parseKey != currentParseKey_)
        if (const auto& task = refreshTask(); task && task->isPending()) {
            // Reached only when the ticker differs; viewing the same security again leaves its
            // fetch running.
            task->cancel();
            if (const auto& bar = header()) bar->showProgressIndicator(false, true);
        }
    // Stored before the refresh is requested, since refreshWidget takes the security from this
    // member and not from an argument.
    currentParseKey_ = parseKey;
    setSavedSearch(F2ResearchCurrentCompanyHeadlineGridWidget::savedSearchForSecurity(parseKey));
    // At once when shown, else once the widget shows.
    refresh(false);
    // Set for unsupported securities as well, so the info names the ticker that the error text is
    // about.
    setInfo(parseKey);
}

void F2ResearchCurrentCompanyHeadlineWidget::lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) {
    setCurrentParseKey(lastViewedSecurity.ticker());
}

void F2ResearchCurrentCompanyHeadlineWidget::refreshWidget(bool force) {
    if (F2ResearchApp::isSecuritySupported(currentParseKey_)) {
        clearUnsupportedSecurityError();
        F2ResearchHeadlineWidget::refreshWidget(force);
        return;
    }
    if (const auto& table = tableController()) {
        // Dropping the model and reloading removes the previous equity's rows, which would
        // otherwise stay listed beside an error about another security.
        table->setModel(nullptr);
        table->reloadData();
    }
    displayUnsupportedSecurityError();
}

void F2ResearchCurrentCompanyHeadlineWidget::clearUnsupportedSecurityError() { clearError(); }

void F2ResearchCurrentCompanyHeadlineWidget::displayUnsupportedSecurityError() {
    std::string text = F2ResearchCurrentCompanyHeadlineGridWidget::kUnsupportedFormat;
    // Fills the first "%@" only: the key "XYZ" gives "Could not load research articles for XYZ"
    // and the rest of the text stays as it is. A format without the marker would make replace
    // throw.
    text.replace(text.find("%@"), 2, currentParseKey_);
    displayError(text);
}

bool F2ResearchCurrentCompanyHeadlineWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    // The ticker plays no part: equality rests on the widget data alone, so it doesn't change as
    // the user views other securities.
    return F2WidgetData::equal(F2WidgetController::widgetData(), data);
}
