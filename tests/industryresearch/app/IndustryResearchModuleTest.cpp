// The module screen's segments and children, the grid screen's links and choices, the filter
// table and the home widgets made from widget data.
#include "tests/industryresearch/app/IndustryResearchAppFixture.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/PopoverController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/datagrid/datagrid/F2DataGrid.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/industryresearch/Model/F2QJGrowth.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/Model/F2QJOverview.h"
#include "src/industryresearch/Model/F2QJPeriod.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/Model/F2QJView.h"
#include "src/industryresearch/ui/F2QJMarkupBitDataSource.h"
#include "src/industryresearch/ui/ViewControllers/F2QJFilterTable.h"
#include "src/industryresearch/ui/ViewControllers/F2QJGridViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJModuleViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJOverviewViewController.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineGridWidget.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineWidget.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"
#include "src/news/ui/UI/F2NewsHeadlineGridWidgetView.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/Components/F2SegmentedControl.h"

namespace {

using industryresearch_app_test::IndustryResearchAppTest;
namespace ui = platform::ui;

std::shared_ptr<F2QJLayoutElement> element(const std::string& id, const std::string& type, const std::string& tail = {}) {
    auto e = F2QJLayoutElement::initWithElementId(id);
    e->setTitle(id + " title");
    e->setElementType(type);
    e->setTail(tail.empty() ? id : tail);
    return e;
}

std::shared_ptr<F2QJLayoutElement> overviewElement(const std::string& id) {
    auto e = element(id, "MainPageType");
    e->setOverview(F2QJOverview::initWithTitle("Overview"));
    return e;
}

// Annual (up to 10, 5 asked) and quarterly (up to 12, 8 asked) periods; peer groups P1 and P2 for
// the annual one; growth choices in the service's order.
std::shared_ptr<F2QJView> gridView() {
    auto view = F2QJView::create();
    auto annual = F2QJPeriod::initWithPeriodType("A", "Annual");
    annual->setPeriodCount(5);
    annual->setMaxPeriodCount(10);
    auto annual2 = annual->copy();
    auto quarterly = F2QJPeriod::initWithPeriodType("Q", "Quarterly");
    quarterly->setPeriodCount(8);
    quarterly->setMaxPeriodCount(12);
    auto growth = F2QJGrowth::create();
    growth->addPossibleValue("YOY", "Year on Year");
    growth->addPossibleValue("ABS", "Absolute");
    view->addViewId("V1", growth, annual, std::string("P1"), "STD", "USD", true);
    view->addViewId("V2", growth->copy(), annual2, std::string("P2"), "STD", "USD", true);
    view->addViewId("V3", growth->copy(), quarterly, std::string("P1"), "STD", "USD", true);
    return view;
}

std::shared_ptr<F2QJIndustry> autos() {
    auto industry = F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos");
    industry->addRegion(F2QJRegion::initWithRegion(2));
    return industry;
}

TEST_F(IndustryResearchAppTest, ModuleSegmentsFollowTheLinkTail) {
    // Three sub-elements; the third holds an element two levels down.
    auto module = element("GROUP", "GROUP");
    module->addSubElement(overviewElement("FIRST"));
    // A tail apart from its id, so that only the tail can match the link.
    auto second = overviewElement("SECOND");
    second->setTail("SecondTail");
    module->addSubElement(second);
    auto third = overviewElement("THIRD");
    auto middle = element("MIDDLE", "GROUP");
    middle->addSubElement(element("DEEP", "GRID", "deeptail"));
    third->addSubElement(middle);
    module->addSubElement(third);

    struct Case {
        const char* tail;  // none: no link
        std::uint32_t segment;
        const char* child;  // the current element's id, or none
    };
    const Case cases[] = {
        {nullptr, 0, "FIRST"},
        {"secondtail", 1, "SECOND"},  // the tail, ignoring case
        {"DEEPTAIL", 2, "THIRD"},   // nested two levels inside the third
        {"NOWHERE", 3, nullptr},    // no segment selected, no child
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail ? c.tail : "no link");
        std::shared_ptr<F2QJLink> link;
        if (c.tail) {
            link = F2QJLink::create();
            link->moduleTail = std::string(c.tail);
        }
        auto screen = F2QJModuleViewController::create(module, autos(), F2QJRegion::initWithRegion(2), link, userContext_);
        screen->view()->setFrame(ui::Rect{0, 0, 600, 500});
        screen->viewDidLoad();
        EXPECT_EQ(screen->title(), "Autos, Europe - GROUP title");
        EXPECT_EQ(screen->subModuleSelector()->items().size(), 3u);
        EXPECT_EQ(screen->subModuleSelector()->selectedSegment(), c.segment);
        if (c.child) {
            ASSERT_TRUE(screen->currentElement());
            EXPECT_EQ(screen->currentElement()->elementId(), c.child);
            auto overview = std::dynamic_pointer_cast<F2QJOverviewViewController>(screen->childViewController());
            ASSERT_TRUE(overview);
            EXPECT_EQ(overview->title(), "Autos - Overview");
            // Below the selector and the padding.
            EXPECT_DOUBLE_EQ(overview->view()->frame().y(), 6 + 30 + 6);
        } else {
            EXPECT_FALSE(screen->currentElement());
            EXPECT_FALSE(screen->childViewController());
        }
    }

    // No sub-elements: its own title, a zero-frame selector, the child from the top 6 points shorter.
    auto single = F2QJModuleViewController::create(overviewElement("ONLY"), autos(), F2QJRegion::initWithRegion(2), nullptr, userContext_);
    single->view()->setFrame(ui::Rect{0, 0, 600, 500});
    single->viewDidLoad();
    ASSERT_EQ(single->subModuleSelector()->items().size(), 1u);
    EXPECT_EQ(std::get<std::string>(single->subModuleSelector()->items()[0]), "ONLY title");
    EXPECT_DOUBLE_EQ(single->subModuleSelector()->frame().height(), 0);
    ASSERT_TRUE(single->childViewController());
    EXPECT_DOUBLE_EQ(single->childViewController()->view()->frame().y(), 0);
    EXPECT_DOUBLE_EQ(single->childViewController()->view()->frame().height(), 494);
}

TEST_F(IndustryResearchAppTest, ModuleChildrenByElementKind) {
    auto screen = F2QJModuleViewController::create(nullptr, autos(), F2QJRegion::initWithRegion(2), nullptr, userContext_);
    auto grid = element("RTN", "GRID");
    auto withView = element("ANY", "OTHER");
    withView->setView(gridView());
    auto news = element("NEWS", "NEWSSEARCHBOX");
    news->setSqrl(F2QJSqrl::initWithSqrl("NI AUTOS", "Industry News"));
    auto research = element("RES", "NEWSSEARCHBOX");
    research->setSqrl(F2QJSqrl::initWithSqrl("RSE AUTOS", "Broker Research"));
    research->sqrl()->setType("RES");
    auto empty = element("EMPTY", "NEWSSEARCHBOX");
    empty->setSqrl(F2QJSqrl::initWithSqrl("", "Nothing"));

    EXPECT_TRUE(std::dynamic_pointer_cast<F2QJGridViewController>(screen->childViewControllerForModule(grid)));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2QJGridViewController>(screen->childViewControllerForModule(withView)));
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NavigationController>(screen->childViewControllerForModule(research)));
    EXPECT_FALSE(screen->childViewControllerForModule(empty));
    EXPECT_FALSE(screen->childViewControllerForModule(element("EVT", "EVTS")));

    // A news list named for the industry, whose two widget data carry the place of the module.
    auto list = std::dynamic_pointer_cast<F2NewsSearchHeadlineListViewController>(screen->childViewControllerForModule(news));
    ASSERT_TRUE(list);
    const auto item = list->stackItem();
    ASSERT_TRUE(item->widgetData() && item->bannerWidgetData());
    EXPECT_TRUE(F2QJNewsHeadlineGridWidget::isQJWidgetData(item->widgetData()));
    EXPECT_TRUE(F2QJNewsHeadlineWidget::isQJWidgetData(item->bannerWidgetData()));
    const auto link = F2QJNewsHeadlineGridWidget::savedLinkFromWidgetData(item->widgetData());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->moduleTail, "NEWS");
    EXPECT_EQ(link->industry->code(), "KQAUTO");
    EXPECT_EQ(link->region->region(), 2);
    const auto* title = item->widgetData()->properties()->find("Widget title");
    ASSERT_TRUE(title);
    EXPECT_EQ(*title->string(), "Autos (NEWS title)");
    // The module screen takes the child's widget data over for the stack's add-to-home action:
    // the module's own, which the pad's search list, already loaded, no longer replaces by its search's.
    const auto qjData = item->widgetData();
    screen->view()->setFrame(ui::Rect{0, 0, 600, 500});
    screen->switchToChildViewController(list);
    EXPECT_TRUE(F2QJNewsHeadlineGridWidget::isQJWidgetData(screen->stackItem()->widgetData()));
    EXPECT_EQ(screen->stackItem()->widgetData(), qjData);
    EXPECT_EQ(screen->stackItem()->bannerWidgetData(), item->bannerWidgetData());
}

TEST_F(IndustryResearchAppTest, GridScreenRequestsOnlyWhenShownAndAppliesLinks) {
    auto module = element("DATA", "GROUP");
    auto returns = element("RTN", "GRID");
    returns->setView(gridView());
    module->addSubElement(returns);
    auto industry = F2QJIndustry::initWithIndustryCode("KQAUTO", "Autos");
    auto grid = F2QJGridViewController::create(module, industry, F2QJRegion::initWithRegion(2), userContext_);
    harness_->runUntil([] { return false; }, 0.2);
    EXPECT_EQ(requestCount("viewDataRequest"), 0u);  // creation sends nothing
    EXPECT_EQ(grid->period()->periodType(), "A");
    EXPECT_EQ(grid->peerGroup(), "P1");
    EXPECT_EQ(grid->growth()->growthId(), "YOY");
    EXPECT_EQ(grid->currency(), "USD");

    struct Case {
        const char* periodicity;
        const char* numPeriods;
        const char* peer;
        const char* growth;
        const char* viewId;
        const char* period;
        std::int64_t count;
        std::optional<std::string> peerGroup;
        const char* growthId;
        bool alert;
    };
    const Case cases[] = {
        {"Q", "4", "P1", "ABS", "V3", "Q", 4, "P1", "ABS", false},
        // The growth is the view's own object: the id chosen before stays.
        {"Q", "0", "P1", nullptr, nullptr, "Q", 4, "P1", "ABS", false},   // 0 periods: the count stays
        {"Q", "13", "P1", nullptr, nullptr, "Q", 4, "P1", "ABS", false},  // beyond the maximum: stays
        {"A", "7", nullptr, "NOPE", nullptr, "A", 7, std::nullopt, nullptr, false},  // no peer: no growth of its own
        {"A", "6", "P2", "NOPE", "V9", "A", 6, "P2", "YOY", true},        // view id mismatch: an alert
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.periodicity) + " " + c.numPeriods);
        auto link = F2QJLink::create();
        link->moduleTail = std::string("RTN");
        link->periodicity = std::string(c.periodicity);
        link->numPeriods = std::string(c.numPeriods);
        if (c.peer) link->peerId = std::string(c.peer);
        if (c.growth) link->valueTypeGrowth = std::string(c.growth);
        if (c.viewId) link->viewId = std::string(c.viewId);
        grid->setQjLink(link);
        EXPECT_EQ(grid->period()->periodType(), c.period);
        EXPECT_EQ(grid->period()->periodCount(), c.count);
        EXPECT_EQ(grid->peerGroup(), c.peerGroup);
        if (c.growthId) {
            ASSERT_TRUE(grid->growth());
            EXPECT_EQ(grid->growth()->growthId(), c.growthId);
        } else {
            EXPECT_FALSE(grid->growth());
        }
        EXPECT_EQ(ui::AlertView::visibleAlerts().size(), c.alert ? 1u : 0u);
        ui::AlertView::cancelAll();
    }
    // Every link refreshes with force, also before the screen is shown: one request each, the last
    // with the view id of the link's period and peer group.
    EXPECT_TRUE(waitUntil([&] { return requestCount("viewDataRequest") == std::size(cases); }));
    EXPECT_EQ(requestCount("viewDataRequest"), std::size(cases));
    EXPECT_NE(lastRequest("viewDataRequest").find("\"V2\""), std::string::npos) << lastRequest("viewDataRequest");
}

// A bit's links table: a row's link runs as a command in whatever stack is current (landing
// mode 1); a row outside the list, or whose command is no text, has none.
TEST_F(IndustryResearchAppTest, LinksTableRowsRunTheirCommands) {
    auto source = F2QJMarkupBitDataSource::initWithLinks(
        {F2Pair::pairWithKey("Returns", "QJ AUTOG RTN"), F2Pair::pairWithKey("Broken", platform::Value(3))}, userContext_);
    const auto segue = source->segueForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(segue);
    EXPECT_EQ(segue->defaultApp(), kF2AppNameQJ);
    EXPECT_FALSE(segue->requiresDefaultApp());
    EXPECT_FALSE(source->segueForRowAtIndexPath(platform::ui::IndexPath::forRow(1, 0)));
    EXPECT_FALSE(source->segueForRowAtIndexPath(platform::ui::IndexPath::forRow(5, 0)));
    EXPECT_FALSE(source->segueForRowAtIndexPath(platform::ui::IndexPath::forRow(0, 1)));
}

TEST_F(IndustryResearchAppTest, FilterTableOffersTheViewsChoices) {
    auto view = gridView();
    auto filter = F2QJFilterTable::initWithView(view, (*view->defaultPeriods())[0], std::string("P1"),
                                                view->growthForPeriod(*(*view->defaultPeriods())[0], std::string("P1")), "USD", true);
    std::vector<std::string> titles;
    for (const auto& section : *filter) titles.push_back(section->title().value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"Period", "Peers", "Growth", "Currency"}));

    // Number of periods: 1 up to the maximum; 0 and more than the maximum are refused.
    struct Count {
        const char* text;
        bool taken;
        std::int64_t count;
    };
    const Count counts[] = {{"3", true, 3}, {"0", false, 3}, {"11", false, 3}, {"10", true, 10}, {"-2", false, 10}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(filter->acceptPeriodCount(c.text), c.taken);
        EXPECT_EQ(filter->period()->periodCount(), c.count);
    }
    // A period without a maximum takes any number above 0.
    filter->period()->setMaxPeriodCount(std::nullopt);
    EXPECT_TRUE(filter->acceptPeriodCount("250"));
    EXPECT_FALSE(filter->acceptPeriodCount("0"));
    // The filter works on copies.
    EXPECT_EQ((*view->defaultPeriods())[0]->periodCount(), 5);

    // The currency list: eleven codes when editable, else the view's own alone.
    const auto currencyRows = [](F2QJFilterTable& table) {
        for (const auto& section : table)
            if (section->title() == "Currency") return section->rows().size();
        return std::size_t{0};
    };
    EXPECT_EQ(currencyRows(*filter), 1u);
    // What the "Currency" row opens: each offered code, the current one checked.
    const auto offered = [&](const std::shared_ptr<F2QJFilterTable>& table) {
        auto screen = F2TableViewController::create(userContext_, table);
        auto navigation = platform::ui::NavigationController::create(screen);
        navigation->view();
        std::vector<std::string> codes;
        for (const auto& section : *table) {
            if (section->title() != "Currency") continue;
            section->rows().front()->didSelect(*section->rows().front());
        }
        auto list = std::dynamic_pointer_cast<F2TableViewController>(navigation->topViewController());
        if (!list || list == screen) return codes;
        for (const auto& row : list->dataTable()->sections().front()->rows()) {
            const bool checked = row->cell()->accessoryType() == platform::ui::TableViewCellAccessoryType::Checkmark;
            codes.push_back(row->cell()->textLabel()->text() + (checked ? "*" : ""));
        }
        return codes;
    };
    EXPECT_EQ(offered(filter), (std::vector<std::string>{"LCL", "AUS", "CAD", "CHF", "DKK", "EUR", "GBP", "NOK", "SEK", "USD*", "JPY"}));
    auto usdOnly = F2QJFilterTable::initWithView(view, (*view->defaultPeriods())[0], std::string("P1"), nullptr, "USD", false);
    EXPECT_EQ(offered(usdOnly), std::vector<std::string>{"USD*"});
    auto fixed = F2QJFilterTable::initWithView(view, (*view->defaultPeriods())[0], std::nullopt, nullptr, "", false);
    EXPECT_EQ(currencyRows(*fixed), 0u);  // no currency, no section

    // A real-time view offers neither periods nor growth.
    view->setViewType(std::string("RV"));
    filter->setupFilterOptions();
    titles.clear();
    for (const auto& section : *filter) titles.push_back(section->title().value_or(""));
    EXPECT_EQ(titles, (std::vector<std::string>{"Peers", "Currency"}));
}

TEST_F(IndustryResearchAppTest, WidgetsFromWidgetData) {
    auto link = F2QJLink::create();
    link->industry = autos();
    link->region = F2QJRegion::initWithRegion(2);
    link->moduleTail = std::string("NEWS");
    const auto listId = platform::Value::dictionary({{"articleListType", platform::Value(std::string("F2NewsGenericArticleListModelType"))},
                                                     {"requestType", platform::Value(static_cast<std::int64_t>(3))},
                                                     {"query", platform::Value::dictionary({{"SQRL:", platform::Value(platform::Value::Array{
                                                                                                              platform::Value(std::string("NI AUTOS"))})}})}});
    const auto gridData = F2QJNewsHeadlineGridWidget::widgetDataWithArticleListId(listId, "Autos (News)", link);
    const auto bannerData = F2QJNewsHeadlineWidget::widgetDataWithArticleListId(listId, "", link);
    EXPECT_EQ(gridData->key(), "QJ News Widget");
    EXPECT_FALSE(bannerData->properties()->find("Widget title"));  // an empty title is left out
    // Each class reads only its own data's link.
    EXPECT_FALSE(F2QJNewsHeadlineGridWidget::savedLinkFromWidgetData(bannerData));
    EXPECT_FALSE(F2QJNewsHeadlineWidget::savedLinkFromWidgetData(gridData));

    // The data decides, not the style: grid data makes the grid widget also as a banner.
    auto grid = std::dynamic_pointer_cast<F2QJNewsHeadlineGridWidget>(app_->createBannerWidgetController(gridData, userContext_));
    ASSERT_TRUE(grid);
    EXPECT_TRUE(grid->headlineListLoader());
    ASSERT_TRUE(grid->link());
    EXPECT_EQ(grid->link()->moduleTail, "NEWS");
    auto banner = std::dynamic_pointer_cast<F2QJNewsHeadlineWidget>(app_->createWidgetController(bannerData, userContext_));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->link()->industry->code(), "KQAUTO");

    // Both on the pad's home, with the module's headlines.
    const auto attach = [&](const std::shared_ptr<F2WidgetController>& widget) {
        harness_->show(widget);
        widget->view()->setFrame(ui::Rect(20, 10, 728, widget->recomendedWidgetHeight()));
        widget->setWidgetView(widget->createWidgetView());
        widget->setIsWidgetVisible(true);
        widget->widgetDidAppear();
        harness_->pump();
    };
    attach(grid);
    ASSERT_TRUE(waitUntil([&] {
        auto model = grid->headlineListModel();
        grid->newsGridWidgetView()->collectionView()->layoutIfNeeded();
        return model && model->numberOfSections() > 0 && grid->newsGridWidgetView()->collectionView()->numberOfItems(0) > 0;
    }));
    harness_->pump();
    harness_->require(testing_support::ViewQuery::text("QJ DASHBOARD"));
    harness_->savePng("qj-widget-grid-pad", *grid->view());
    attach(banner);
    ASSERT_TRUE(waitUntil([&] { return banner->headlineList() != nullptr; }));
    harness_->pump();
    harness_->savePng("qj-widget-banner-pad", *banner->view());

    // Version 2 is no industry-research widget; an id the news parser refuses gives a widget without loader.
    auto later = F2WidgetData::dataWithApp(std::string("QJ"), std::string("QJ News Widget"), 2, gridData->properties());
    EXPECT_FALSE(app_->createWidgetController(later, userContext_));
    auto unknown = F2QJNewsHeadlineGridWidget::widgetDataWithArticleListId(platform::Value::dictionary({{"articleListType", platform::Value(std::string("Nonsense"))}}),
                                                                          "", link);
    auto bare = std::dynamic_pointer_cast<F2QJNewsHeadlineGridWidget>(app_->createWidgetController(unknown, userContext_));
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->headlineListLoader());
    // A link text that does not read leaves the widget without a link.
    auto properties = *gridData->properties();
    properties.asDictionary()["Encoded Saved Link"] = platform::Value(std::string("not an archive"));
    auto broken = F2WidgetData::dataWithApp(std::string("QJ"), std::string("QJ News Widget"), 1, properties);
    auto unlinked = std::dynamic_pointer_cast<F2QJNewsHeadlineGridWidget>(app_->createWidgetController(broken, userContext_));
    ASSERT_TRUE(unlinked);
    EXPECT_FALSE(unlinked->link());
}

}  // namespace

namespace {

// A module whose second view has a grid and whose first has none.
std::shared_ptr<F2QJLayoutElement> moduleWithAnElementWithoutView() {
    auto module = element("DATA", "GROUP");
    auto returns = element("RTN", "GRID");
    returns->setView(gridView());
    module->addSubElement(returns);
    module->addSubElement(element("BARE", "GRID"));
    return module;
}

}  // namespace

// An element without a view has no period, peer group or growth of its own: none of the element
// shown before stays, and a link naming a view id there finds it differing.
TEST_F(IndustryResearchAppTest, GridScreenElementWithoutAViewKeepsNoEarlierChoices) {
    auto module = moduleWithAnElementWithoutView();
    auto grid = F2QJGridViewController::create(module, autos(), F2QJRegion::initWithRegion(2), userContext_);
    ASSERT_TRUE(grid->period());
    ASSERT_EQ(grid->currency(), "USD");

    // The view chooser's row: the currency and its flag stay, the rest goes with the view.
    grid->chooseSubElement(module->subElements()[1]);
    EXPECT_FALSE(grid->period());
    EXPECT_EQ(grid->peerGroup(), std::nullopt);
    EXPECT_FALSE(grid->growth());
    EXPECT_EQ(grid->currency(), "USD");

    // A new module without a view: no currency either.
    grid->setModule(module->subElements()[1]);
    EXPECT_FALSE(grid->period());
    EXPECT_FALSE(grid->growth());
    EXPECT_EQ(grid->currency(), "");

    // A link naming a view id where there is no period to give one: "Invalid Parameters".
    ui::AlertView::cancelAll();
    auto link = F2QJLink::create();
    link->moduleTail = std::string("BARE");
    link->viewId = std::string("V1");
    grid->setQjLink(link);
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlerts().front()->title(), "Invalid Parameters");
    ui::AlertView::cancelAll();

    // The plain setters store what the next request sends.
    grid->setModule(module);
    auto quarterly = F2QJPeriod::initWithPeriodType("Q", "Quarterly");
    quarterly->setPeriodCount(3);
    grid->setPeriod(quarterly);
    grid->setPeerGroup(std::string("P1"));
    grid->setIndustry(F2QJIndustry::initWithIndustryCode("KQBANK", "Banks"));
    grid->setRegion(F2QJRegion::initWithRegion(1));
    grid->setGrowth(nullptr);
    EXPECT_EQ(grid->period(), quarterly);
    EXPECT_EQ(grid->peerGroup(), "P1");
    EXPECT_FALSE(grid->growth());
    grid->refresh(true);
    // The earlier choices' requests may still be arriving: wait for the one of the new industry.
    ASSERT_TRUE(waitUntil([&] { return lastRequest("viewDataRequest").find("\"KQBANK\"") != std::string::npos; }));
    EXPECT_NE(lastRequest("viewDataRequest").find("\"V3\""), std::string::npos) << lastRequest("viewDataRequest");
    auto service = grid->dataService();
    grid->setDataService(nullptr);
    EXPECT_FALSE(grid->dataService());
    grid->setDataService(service);
    EXPECT_EQ(grid->dataService(), service);
}

// The bar's popovers hang below their button, arrow up, even where the room is above it: a grid
// screen whose bar sits near the bottom of the window.
TEST_F(IndustryResearchAppTest, GridFilterPopoverPointsUpOnly) {
    auto module = element("DATA", "GROUP");
    auto returns = element("RTN", "GRID");
    returns->setView(gridView());
    module->addSubElement(returns);
    auto grid = F2QJGridViewController::create(module, autos(), F2QJRegion::initWithRegion(2), userContext_);
    harness_->show(grid);
    ASSERT_TRUE(waitUntil([&] { return grid->grid()->hasData(); }));
    grid->view()->setFrame(ui::Rect{0, 600, grid->view()->frame().width(), 120});
    harness_->pump();
    harness_->tap("Filter");
    const auto shown = ui::PopoverController::visiblePopovers();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->popoverArrowDirection(), ui::PopoverArrowDirection::Up);
}
