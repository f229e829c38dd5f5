#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsCurrentCompanyHeadlineGridWidget.h"

#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/news/ui/Widgets/F2NewsWidgetData.h"
#include "src/shell/User/F2UserContext.h"

std::shared_ptr<F2WidgetData> F2NewsCurrentCompanyHeadlineGridWidget::currentCompanyWidgetData() {
    return F2NewsWidgetData::empty(F2NewsWidgetData::kCurrentCompanyGridWidget);
}

bool F2NewsCurrentCompanyHeadlineGridWidget::isMyWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    return F2NewsWidgetData::isNewsData(data, F2NewsWidgetData::kCurrentCompanyGridWidget, true);
}

std::shared_ptr<F2NewsCurrentCompanyHeadlineGridWidget> F2NewsCurrentCompanyHeadlineGridWidget::create(
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory, std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
    std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext) {
    auto widget = std::make_shared<F2NewsCurrentCompanyHeadlineGridWidget>(std::move(sectionFactory), std::move(cellFactory), std::move(loader),
                                                                           numberOfRows, std::move(fallbackTitle), std::move(data), userContext);
    widget->connect();
    widget->start();
    return widget;
}

F2NewsCurrentCompanyHeadlineGridWidget::~F2NewsCurrentCompanyHeadlineGridWidget() = default;

void F2NewsCurrentCompanyHeadlineGridWidget::start() {
    setTitle("NEWS");
    setSubtitle(evaluateSubtitle());
    auto context = userContext();
    auto security = context ? context->lastViewedSecurity() : nullptr;
    if (!security) return;
    security->addObserver(shared_from_this());
    observed_ = security;
    if (!security->ticker().empty()) setCurrentParseKey(security->ticker());
}

void F2NewsCurrentCompanyHeadlineGridWidget::setCurrentParseKey(const std::string& parseKey) {
    // A load still out is the previous security's: its answer must not show under the new name,
    // nor hold back the new security's load.
    if (const auto& task = refreshTask()) task->cancel();
    clearHeadlines();
    commandParameters_ = F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{parseKey}, parseKey + " CN");
    if (auto loader = std::dynamic_pointer_cast<F2NewsCommandHeadlineListLoader>(headlineListLoader()))
        loader->setParameters(commandParameters_);
    setInfo(parseKey);
    refreshWidget(false);
}

void F2NewsCurrentCompanyHeadlineGridWidget::lastViewedSecurityDidChange(F2LastViewedSecurity& lastViewedSecurity) {
    setCurrentParseKey(lastViewedSecurity.ticker());
}

void F2NewsCurrentCompanyHeadlineGridWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    auto segue = F2NewsSegue::segueForCommandParameters(commandParameters_, info());
    if (!segue) return;
    segue->setRequiresDefaultApp(true);
    performSegue(segue, true);
}

bool F2NewsCurrentCompanyHeadlineGridWidget::isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const {
    return F2WidgetData::equal(F2WidgetController::widgetData(), data);
}
