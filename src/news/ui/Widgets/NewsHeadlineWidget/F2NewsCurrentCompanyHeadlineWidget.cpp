/*
 * Shows news for the last viewed security and switches whenever that security changes. start
 * subscribes to the security and loads its ticker if it has one; later changes arrive through
 * lastViewedSecurityDidChange, and both routes end in setCurrentParseKey. The command parameters
 * built there serve the loader as well as seeMore.
 */
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsCurrentCompanyHeadlineWidget.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/shell/User/F2UserContext.h"

// The data names no security; the widget takes it from the user context when it starts.
std::shared_ptr<F2WidgetData> F2NewsCurrentCompanyHeadlineWidget::currentCompanyWidgetData() {
    return F2NewsWidgetData::empty(F2NewsWidgetData::kCurrentCompanyWidget);
}

bool F2NewsCurrentCompanyHeadlineWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kCurrentCompanyWidget, true);
}

void F2NewsCurrentCompanyHeadlineWidget::start() {
    setPreferredHeight(kPreferredHeight);
    setTitle("NEWS");
    setSubtitle("Last Viewed Security");
    auto context = userContext();
    auto security = context ? context->lastViewedSecurity() : nullptr;
    if (!security) return;
    // Subscribed before the ticker is looked at, so a security that is still empty now can fill
    // the widget later.
    security->addObserver(shared_from_this());
    if (!security->ticker().empty()) setCurrentParseKey(security->ticker());
}

void F2NewsCurrentCompanyHeadlineWidget::setCurrentParseKey(const std::string& parseKey) {
    // A load still out is the previous security's: its answer must not show under the new name,
    // nor hold back the new security's load.
    if (const auto& task = refreshTask()) task->cancel();
    clearHeadlines();
    // For the key "ABC US" the last argument is "ABC US CN".
    commandParameters_ = F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{parseKey}, parseKey + " CN");
    // The parameters must reach the loader before refresh below, or it would load the previous
    // security again. A loader of another type is left as it is.
    if (auto loader = std::dynamic_pointer_cast<F2NewsCommandHeadlineListLoader>(headlineListLoader())) loader->setParameters(commandParameters_);
    setInfo(parseKey);
    refresh(false);
}

void F2NewsCurrentCompanyHeadlineWidget::lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) {
    setCurrentParseKey(lastViewedSecurity.ticker());
}

void F2NewsCurrentCompanyHeadlineWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    auto segue = F2NewsSegue::segueForCommandParameters(commandParameters_, info());
    if (!segue) return;
    segue->setRequiresDefaultApp(true);
    performSegue(segue, true);
}

// Compares the data as a whole instead of by article list id, which this kind does not carry.
bool F2NewsCurrentCompanyHeadlineWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    return F2WidgetData::equal(F2WidgetController::widgetData(), data);
}
