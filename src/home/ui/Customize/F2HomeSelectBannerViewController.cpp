#include "src/home/ui/Customize/F2HomeSelectBannerViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "src/home/Widgets/F2AppWidgets.h"
#include "src/home/ui/Appender/F2WidgetAppender.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeAppWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomeManageWidgetsViewController.h"
#include "src/home/ui/Customize/F2HomeWidgetsGroup.h"
#include "src/home/ui/Search/F2HomeSearchWidgetsViewController.h"
#include "src/home/ui/Widgets/F2RotatingWidget.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableView.h"

using platform::ui::IndexPath;
using platform::ui::TableView;

std::shared_ptr<F2HomeSelectBannerViewController> F2HomeSelectBannerViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration) {
    auto screen = std::make_shared<F2HomeSelectBannerViewController>(userContext, configuration);
    if (configuration) configuration->addObserver(screen);
    return screen;
}

F2HomeSelectBannerViewController::F2HomeSelectBannerViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                                   std::shared_ptr<F2WidgetConfiguration> configuration)
    : F2HomeCustomizeViewControllerBase(userContext, std::move(configuration)) {
    setTitle(platform::Bundle::main().localizedString("Select Content"));
}

F2HomeSelectBannerViewController::~F2HomeSelectBannerViewController() {
    if (m_widgetConfiguration) m_widgetConfiguration->removeObserver(this);
}

void F2HomeSelectBannerViewController::buildWidgetGroups() {
    m_widgetGroups.clear();
    const auto context = userContext();
    const auto messages = context && context->appRegistry() ? context->appRegistry()->appWithName(kF2AppNameMessage) : nullptr;
    if (!messages) return;  // without the message app there is nothing to offer
    const auto lists = messages->bannerWidgets();
    if (lists.size() < 2) {
        if (!lists.empty() && lists.back()) {
            m_widgetGroups.push_back(F2HomeWidgetsGroup::widgetGroupWithName(messages->userDescription(), messages, lists.back()));
        }
        return;
    }
    for (const auto& list : lists) {
        if (list) m_widgetGroups.push_back(F2HomeWidgetsGroup::widgetGroupWithName("Message: " + list->name().value_or(""), messages, list));
    }
}

void F2HomeSelectBannerViewController::viewDidLoad() {
    F2HomeCustomizeViewControllerBase::viewDidLoad();
    buildWidgetGroups();
}

std::size_t F2HomeSelectBannerViewController::numberOfRows(TableView&, std::size_t) { return m_widgetGroups.size(); }

std::shared_ptr<platform::ui::TableViewCell> F2HomeSelectBannerViewController::cellForRow(TableView&, const IndexPath& indexPath) {
    auto cell = platform::ui::TableViewCell::create(platform::ui::TableViewCellStyle::Default,
                                                    F2HomeManageWidgetsViewController::kCellIdentifier);
    cell->setSelectionStyle(platform::ui::TableViewCellSelectionStyle::Blue);
    cell->setAccessoryType(platform::ui::TableViewCellAccessoryType::DisclosureIndicator);
    cell->textLabel()->setText(m_widgetGroups.at(indexPath.row())->name);
    return cell;
}

void F2HomeSelectBannerViewController::didSelect(TableView&, const IndexPath& indexPath) {
    const auto& group = m_widgetGroups.at(indexPath.row());
    // The news app's banner content comes with a news search that makes a banner of any result.
    const auto app = group->app.lock();
    std::shared_ptr<F2HomeAppWidgetsViewController> picker;
    if (app && app->name() == kF2AppNameNews)
        picker = F2HomeNewsWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    else
        picker = F2HomeAppWidgetsViewController::initWithUserContext(userContext(), m_widgetConfiguration);
    picker->setTitle(group->name + " Widgets");
    picker->setIsBanner(true);
    picker->setAppWidgets(group->appWidgets);
    picker->setDelegate(std::static_pointer_cast<F2HomeSelectBannerViewController>(shared_from_this()));
    if (auto navigation = navigationController()) navigation->pushViewController(picker, true);
}

bool F2HomeSelectBannerViewController::isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) {
    const auto context = userContext();
    const auto& appender = context ? context->widgetAppender() : nullptr;
    return appender && appender->bannerWidgetControllerIsSetForData(data);
}

bool F2HomeSelectBannerViewController::addWidget(const std::shared_ptr<F2WidgetController>& widget) {
    if (!m_widgetConfiguration || !std::dynamic_pointer_cast<F2RotatingWidget>(widget)) return false;
    m_widgetConfiguration->setBannerWidget(widget);
    return true;
}
