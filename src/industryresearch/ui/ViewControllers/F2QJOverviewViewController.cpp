/*
 * Builds an industry overview on top of the latest-analysis screen, adding a lock observer and
 * home-widget data. Creation goes through initWithOverview, which constructs the screen and then
 * subscribes it; the base class holds the overview and table that createDataSource uses. The
 * widget data is left on the stack item, where F2QJModuleViewController picks it up when it hosts
 * this screen as a child.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJOverviewViewController.h"

#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJOverview.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/ui/Overview/F2QJOverviewDataSource.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineGridWidget.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/settings/Authentication/F2MarketDataLockManager.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"

std::shared_ptr<F2QJOverviewViewController> F2QJOverviewViewController::initWithOverview(std::shared_ptr<F2QJOverview> overview,
                                                                                         std::shared_ptr<F2QJIndustry> industry,
                                                                                         std::shared_ptr<F2QJRegion> region,
                                                                                         const std::shared_ptr<F2UserContext>& userContext) {
    // The observer needs a weak_ptr, which exists only once a shared_ptr owns the screen, so
    // subscribing happens here and not in the constructor. A screen built by the constructor alone
    // never hears of lock changes.
    auto screen = std::make_shared<F2QJOverviewViewController>(userContext, std::move(overview), std::move(industry), std::move(region));
    // Overviews without grids skip the subscription and do not reload when the lock changes.
    if (screen->m_overview && !screen->m_overview->gridViews().empty()) {
        std::weak_ptr<F2QJOverviewViewController> weak = screen;
        // The weak capture keeps the notification centre from holding the screen alive. The token
        // is kept in a member, so the observation belongs to the screen.
        screen->m_lockObservation = platform::NotificationCenter::defaultCenter().addObserver(
            F2MarketDataLockStatusChangedNotification, [weak](const platform::Notification&) {
                if (auto self = weak.lock()) self->marketDataLockStatusChanged();
            });
    }
    return screen;
}

// The base class is initialised before the members, so the industry's name is read while the
// pointer is still set; only afterwards is it moved into m_industry. A missing industry or name
// gives an empty screen name.
F2QJOverviewViewController::F2QJOverviewViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                       std::shared_ptr<F2QJOverview> overview, std::shared_ptr<F2QJIndustry> industry,
                                                       std::shared_ptr<F2QJRegion> region)
    : F2QJLatestAnalysisViewController(userContext, industry && industry->name() ? *industry->name() : std::string(), std::move(overview)),
      m_industry(std::move(industry)),
      m_region(std::move(region)) {}

F2QJOverviewViewController::~F2QJOverviewViewController() = default;

void F2QJOverviewViewController::marketDataLockStatusChanged() { refresh(true); }

void F2QJOverviewViewController::createDataSource() {
    // Set before the null check, so the table has a data source even without an overview; only the
    // widget part is skipped.
    setDataSource(F2QJOverviewDataSource::initWithOverview(m_overview, m_industry, m_region, m_tableView, userContext()));
    if (!m_overview) return;
    std::shared_ptr<F2QJSqrl> list;
    for (const auto& sqrl : m_overview->sqrls()) {
        if (sqrl && sqrl->displayType() == "LIST") {
            list = sqrl;
            break;
        }
    }
    if (!list) return;
    const auto parameters = list->newsSearchHeadlineListParameters();
    if (!parameters) return;
    platform::Value articleListId = F2NewsArticleListId::F2ArticleListIdForParameters(*parameters);
    // The id may come back as something other than a dictionary. An empty one replaces it, so the
    // two writes below have a dictionary to work on.
    if (!articleListId.isDictionary()) articleListId = platform::Value::dictionary();
    articleListId.asDictionary()["name"] = platform::Value(list->title());
    articleListId.asDictionary()["qjDisplayType"] = platform::Value(list->displayType());
    auto link = F2QJLink::create();
    // The link names industry and region but no module tail, since the widget stands for the
    // overview as a whole.
    link->industry = m_industry;
    link->region = m_region;
    const auto name = m_industry && m_industry->name() ? *m_industry->name() : std::string();
    stackItem()->setWidgetData(F2QJNewsHeadlineGridWidget::widgetDataWithArticleListId(articleListId, name + " (Overview)", link));
}
