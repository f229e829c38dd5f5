// The alerts app on the screen harness: the parser and segues, the category list over the store,
// the live list with its cells, the detail container and the market detail, pushed alerts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <list>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Url.h"
#include "platform/ui/Animation.h"
#include "testing/support/TempDir.h"

#include "platform/ui/Pasteboard.h"
#include "platform/ui/WebView.h"
#include "src/alerts/ui/Settings/F2ACSettingsBellIndicator.h"
#include "src/alerts/ui/ViewControllers/F2AlertsInformationViewController.h"
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/alerts/DataLayer/IDataView.h"
#include "src/alerts/DataLayer/Section.h"
#include "src/alerts/Server/Parsing/AlertContentRequestType.h"
#include "src/alerts/ui/App/F2ACSegue.h"
#include "src/alerts/ui/Views/F2Selectable.h"
#include "src/alerts/ui/Wrappers/F2AlertWrapper.h"
#include "src/datacore/TarvoQ/Store.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/transport/appframe/PersistentRequestManager.h"
#include "src/transport/appframe/TransactionManager.h"
#include "src/chat/ui/F2ChatRoomLauncherViewController.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/alerts/ui/App/F2AlertsCommandParser.h"
#include "src/alerts/ui/Cells/F2ALRTCell.h"
#include "src/alerts/ui/Cells/F2AlertCellFactory.h"
#include "src/alerts/ui/UI/F2ACCellHeightCache.h"
#include "src/alerts/ui/ViewControllers/F2ALRTDetailViewController.h"
#include "src/alerts/ui/Cells/F2ButtonCell.h"
#include "src/alerts/ui/UI/F2ACUI.h"
#include "src/alerts/Utils/F2AlertsMetrics.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/diagnostics/metrics/MetricDatabase.h"
#include "src/diagnostics/metrics/MetricEvent.h"
#include "src/diagnostics/metrics/MetricManager.h"
#include "src/settings/ui/KXDeniedView/KXDeniedFunctionView.h"
#include "testing/gateway/quote/QuoteServices.h"
#include "src/alerts/ui/ViewControllers/F2AlertDetailContainer.h"
#include "src/alerts/ui/Views/F2ACItemHelper.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/bars/F2BarButtonItemNavigatorOS7.h"
#include "src/alerts/ui/ViewControllers/F2AlertListViewController.h"
#include "src/alerts/ui/Views/F2AlertCellHeaderView.h"
#include "src/alerts/ui/Views/F2ContentAvailableControl.h"
#include "platform/app/EventStore.h"
#include "platform/ui/EventEditViewController.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/shell/core/Commands/F2Command.h"
#include "src/alerts/ui/KXAAlertsModule.h"
#include "src/alerts/ui/ViewControllers/F2ECODetailViewController.h"
#include "src/alerts/ui/ViewControllers/F2NLRTDetailViewController.h"
#include "src/shell/Interfaces/F2ECOEventDetailInterface.h"
#include "src/foundation/UserService/KXAUserService.h"
#include "src/foundation/UserService/KXAUserServiceRegistry.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/core/KXAUserSignIn.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "platform/foundation/JsonSerialization.h"
#include "src/quote/Core/F2QuoteLineCore.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewController.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/F2GlobalUIFont.h"
#include "src/uihelpers/BlockingView/F2BlockingView.h"
#include "src/shell/F2AppStackController/F2AppStackControllerDelegate.h"
#include "src/shell/userviews/user/F2UserViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "src/shell/userviews/stacks/F2AppStackControllerSplit.h"
#include "src/shell/userviews/stacks/F2SplitViewController.h"
#include "src/uihelpers/RefreshControl/F2RefreshControl.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "tests/alerts/Gateway/AlertsGatewayTestSupport.h"
#include "tests/alerts/ui/AlertScreensSupport.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/story/Container/F2NewsStoryContainerViewController.h"

namespace {

using namespace alert_screens_test;
using platform::ui::IndexPath;
using DurirUzidido::DataLayer::Alert;

std::shared_ptr<F2Command> command(const std::string& text) { return F2Command::create(text); }

TEST(AlertsCommandTest, TheCommandTable) {
    testing_support::ScreenHarness harness;
    auto parser = F2AlertsCommandParser::initWithUserContext(nullptr, nullptr);
    // What the command becomes: none, the plain launch segue (no alert segue, so no request and
    // no stored category), or an alert segue carrying the request.
    enum class Made { Nothing, Launch, Request };
    struct Case {
        const char* text;
        Made made;
        const char* queue;  // for "/ID"
        const char* alertId;
    };
    const Case cases[] = {
        {"KLRT", Made::Launch, nullptr, nullptr},
        {"klrt /ID NLRT.2:abc", Made::Request, "NOTIFICATIONS.NLRT.2", "abc"},
        {"KLRT /ID ALRT.1:a:b", Made::Request, "NOTIFICATIONS.ALRT.1", "a"},
        {"KLRT /id ALRT.0:42", Made::Launch, nullptr, nullptr},  // not the "/ID" form
        {"KLRT /ID ECO.0", Made::Nothing, nullptr, nullptr},
        {"KLRT /ID", Made::Nothing, nullptr, nullptr},
        {"KLRT SOMETHING", Made::Launch, nullptr, nullptr},
        {"NEWS /ID ALRT.0:1", Made::Nothing, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parser->canParseCommand(*command(c.text)), c.made != Made::Nothing);
        const auto segue = parser->segueForCommand(command(c.text));
        EXPECT_EQ(segue != nullptr, c.made != Made::Nothing);
        const auto alertSegue = std::dynamic_pointer_cast<F2ACSegue>(segue);
        EXPECT_EQ(alertSegue != nullptr, c.made == Made::Request);
        if (c.made == Made::Request && alertSegue) {
            EXPECT_EQ(alertSegue->request().getQueueName(), c.queue);
            EXPECT_EQ(alertSegue->request().getAlertId(), c.alertId);
        }
        if (segue) {
            EXPECT_TRUE(segue->requiresDefaultApp());
            EXPECT_EQ(segue->defaultApp(), kF2AppNameAC);
        }
    }
    // "/VIEW" stores the row when asked, and clears it for a name it does not know.
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_TRUE(parser->canParseCommand(*command("KLRT /VIEW ECO")));
    EXPECT_EQ(defaults.integer(ACSelectedCategory), 2);
    parser->segueForCommand(command("KLRT /VIEW NLRT"));
    EXPECT_EQ(defaults.integer(ACSelectedCategory), 3);
    parser->segueForCommand(command("KLRT /VIEW eco"));
    EXPECT_TRUE(defaults.object(ACSelectedCategory).isNull());
}

TEST(AlertsAppTest, RegistrationRootAndDeveloperMode) {
    AlertScreensFixture f;
    // The switches' texts read as every preference flag does.
    const std::pair<const char*, bool> texts[] = {{"true", true}, {"YES", true}, {"1", true},  {" +01", true}, {"t", true},
                                                  {"Y2", true},   {"0", false},  {"no", false}, {"false", false}, {"", false},
                                                  {"off", false}};
    for (const auto& [text, isTrue] : texts) EXPECT_EQ(F2ACApp::textIsTrue(text), isTrue) << text;
    EXPECT_EQ(f.app->name(), "Alerts");
    EXPECT_EQ(f.app->menuIconName(), "alerts");
    // Without "enable.alerts.preload" the root comes with the first request, once.
    EXPECT_FALSE(f.app->hasRootViewController());
    const auto first = f.app->rootViewController();
    EXPECT_EQ(first, f.app->rootViewController());
    EXPECT_EQ(first->title(), "Alerts");
    f.app->setDeveloperMode(true);
    EXPECT_TRUE(f.app->storedDeveloperMode());
    EXPECT_FALSE(f.app->developerMode());
    EXPECT_TRUE(f.app->createSettingsViewController());
}

// The detail's view of a bar item: its selected state while the toolbar keeps the item, and not
// selected (and nothing to set) once the item is gone.
TEST(AlertSelectableTest, ReadsAndSetsTheItemWhileItExists) {
    auto item = F2ActionItem::create(F2ActionItemStyleAutomatic);
    const F2Selectable selectable(item);
    EXPECT_FALSE(selectable.isSelected());
    selectable.setSelected(true);
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(selectable.isSelected());
    EXPECT_EQ(selectable.item(), item);
    item.reset();
    EXPECT_FALSE(selectable);
    EXPECT_FALSE(selectable.isSelected());
    selectable.setSelected(true);
    EXPECT_FALSE(F2Selectable().isSelected());
}

TEST(AlertCellHeightCacheTest, HeightsByAlertAndWidth) {
    F2ACCellHeightCache cache;
    cache.storeCellHeight(80, 7, 320);
    cache.storeCellHeight(100, 7, 480);
    cache.storeCellHeight(90, 7, 320);
    // The same low 32 bits, another id.
    cache.storeCellHeight(55, 7 + (std::uint64_t{1} << 32), 320);
    float height = -1;
    EXPECT_TRUE(cache.lookupCellHeightForAlert(7, 320, height));
    EXPECT_EQ(height, 90);
    EXPECT_TRUE(cache.lookupCellHeightForAlert(7, 480, height));
    EXPECT_EQ(height, 100);
    EXPECT_TRUE(cache.lookupCellHeightForAlert(7 + (std::uint64_t{1} << 32), 320, height));
    EXPECT_EQ(height, 55);
    cache.eraseCellHeightForAlert(7);
    height = -1;
    EXPECT_FALSE(cache.lookupCellHeightForAlert(7, 320, height));
    EXPECT_FALSE(cache.lookupCellHeightForAlert(7, 480, height));
    EXPECT_EQ(height, -1);
    EXPECT_EQ(cache.size(), 1u);
}

TEST(AlertQuoteRowTest, OnlyATickerBecomesTheQuoteCommand) {
    const struct {
        const char* ticker;
        const char* command;
    } cases[] = {
        {"ABC US Equity", "ABC US Equity"},
        {"  abc   us equity ", "ABC US Equity"},
        {"/SETTINGS APP MSG", nullptr},
        {"KLRT /ID ALRT.0:1 Equity", nullptr},
        {"ABC US", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ticker);
        const auto made = F2ALRTDetailViewController::quoteCommandForTicker(std::string(c.ticker));
        if (c.command) {
            EXPECT_EQ(made, std::optional<std::string>(c.command));
        } else {
            EXPECT_FALSE(made);
        }
    }
    EXPECT_FALSE(F2ALRTDetailViewController::quoteCommandForTicker(std::nullopt));
    // The command opens the quote of that security alone: no mnemonic is read as part of its name.
    const auto command = F2Command::create(*F2ALRTDetailViewController::quoteCommandForTicker(std::string("ABC US Equity")));
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->hasMnemonic("Q"));
    EXPECT_EQ(command->ticker(), std::optional<std::string>("ABC US Equity"));
}

// The demo quote line of "ABC US Equity".
constexpr const char* kQuoteLine =
    R"({"rcode":0,"primaryValue":{"name":"Px","typeName":"NUMERIC","textValue":"100.40"},)"
    R"("secondaryValues":[{"name":"Chg","typeName":"CHANGE","textValue":"-1.03"},{"name":"%Chg","typeName":"CHANGE","textValue":"-1.02%"}],)"
    R"("primaryMetaValues":[{"name":"Currency","typeName":"TEXT","textValue":"USD"},{"name":"Time","typeName":"DATETIME","textValue":"14:35:02"},)"
    R"({"name":"Source","typeName":"TEXT","textValue":"Composite"}],)"
    R"("primaryGroups":[{"items":[{"name":"Open","typeName":"NUMERIC","textValue":"101.43"},{"name":"High","typeName":"NUMERIC","textValue":"101.50"},)"
    R"({"name":"Low","typeName":"NUMERIC","textValue":"100.20"}]},{"items":[{"name":"Volume","typeName":"NUMERIC","textValue":"24,728,058"}]},)"
    R"({"items":[{"name":"P/E","typeName":"NUMERIC","textValue":"18.30"},{"name":"Yield Chg","typeName":"INVERSE_CHANGE","textValue":"-0.05"}]}],)"
    R"("generalValues":[{"items":[{"name":"Status","typeName":"TEXT","textValue":"Open"}]}]})";

class CategoryListTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(f.open()); }
    // The Economic list opened by a tap, over a release of 23 hours ago ("CPI", row 0) and one of
    // 25 hours ago ("GDP", row 1), with the calendar emptied.
    std::shared_ptr<F2AlertListViewController> openEconomicWithTwoPastReleases() {
        f.put(2, "E1", ecoEntry(17, f.now() - 23 * 3600, "CPI", true));
        f.put(2, "E2", ecoEntry(18, f.now() - 25 * 3600, "GDP", false));
        f.flush();
        f.harness.tap("Economic");
        f.harness.pump();
        auto list = f.root->currentlySelectedListViewController();
        EXPECT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 2; }));
        f.harness.pump();
        platform::EventStore::resetForTesting();
        return list;
    }
    // Each category viewed once (opened and left), so that the store knows from when alerts are new.
    void viewEveryCategoryOnce() {
        f.put(0, "M0", marketEntry("m0", f.now() - 100, "Old market"));
        f.put(1, "N0", newsEntry("n0", f.now() - 100, "Old news"));
        f.put(2, "E0", ecoEntry(1, f.now() - 100, "Old release", false));
        f.flush();
        for (const char* row : {"Market", "Economic", "News"}) {
            f.harness.tap(row);
            f.harness.pump();
            ASSERT_TRUE(f.root->currentlySelectedListViewController()) << row;
            f.stack->popViewControllerAnimated(false);
            f.harness.pump();
        }
    }
    AlertScreensFixture f;
};

TEST_F(CategoryListTest, RowsCountsBellsAndTheOverlayWhileInitialising) {
    const auto& root = f.root;
    ASSERT_TRUE(root->tableView());
    EXPECT_EQ(root->tableView()->numberOfRows(0), 5u);
    const std::vector<std::string> titles{"All Alerts", "Market", "Economic", "News", "Starred"};
    for (std::size_t row = 0; row < 5; ++row) EXPECT_EQ(root->rowText(row), titles[row]);
    // Counts are of alerts newer than the time the category was last left; a category never
    // viewed counts none.
    f.put(0, "M0", marketEntry("a0", f.now() - 100, "Seen before"));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    f.stack->popViewControllerAnimated(false);
    f.harness.pump();
    EXPECT_FALSE(root->currentlySelectedListViewController());
    f.put(0, "M1", marketEntry("a1", f.now() + 10, "ABC above 101", "Breakout watch"));
    f.put(0, "M2", marketEntry("a2", f.now() + 20, "ABC above 102"));
    f.put(1, "N1", newsEntry("S1", f.now() + 30, "Headline one"));
    f.flush();
    // The counts come with the store's report of the flush, which can come a turn of the loop later.
    EXPECT_TRUE(f.harness.runUntil([&] { return root->rowText(1) == "Market (2)"; })) << root->rowText(1);
    EXPECT_EQ(root->rowText(3), "News");
    EXPECT_EQ(root->rowText(0), "All Alerts");
    EXPECT_EQ(root->rowText(4), "Starred");
    // The badge follows the counts.
    EXPECT_TRUE(f.harness.runUntil([&] { return root->badgeCount() == 2u; })) << root->badgeCount();
    // Popping the list forgot the stored category.
    EXPECT_TRUE(platform::UserDefaults::standard().object(ACSelectedCategory).isNull());
    // Bells on the three application rows only.
    EXPECT_EQ(f.harness.findAll(platform::ui::input::ViewQuery::label("Notifications")).size(), 3u);
    // The overlay came with the store's start and faded when it ended.
    ASSERT_TRUE(root->blockingView());
    EXPECT_TRUE(root->blockingView()->isHidden());
    f.harness.savePng("alerts_categories_phone");
}

TEST_F(CategoryListTest, OpeningMarketListsItsCellsAndTheDetailShowsTheQuoteRow) {
    f.put(0, "M1", marketEntry("a1", f.now() - 100, "ABC US Equity Last Price 101.20 crossed above 101.00", "Breakout watch"));
    f.put(0, "M2", marketEntry("a2", f.now() - 50, "Second", {}, "/SETTINGS APP MSG"));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView() && list->tableView()->numberOfRows(0) == 2; }));
    f.harness.pump();
    EXPECT_EQ(platform::UserDefaults::standard().integer(ACSelectedCategory), 1);
    EXPECT_TRUE(f.harness.find(platform::ui::input::ViewQuery::text("Breakout watch")));
    EXPECT_EQ(list->title(), "Market");
    f.harness.savePng("alerts_market_list_phone");

    // The newest first; a tap marks it read, then the container shows its market detail.
    auto cell = std::dynamic_pointer_cast<F2ALRTCell>(list->tableView()->cellForRow(IndexPath::forRow(1, 0)));
    ASSERT_TRUE(cell);
    f.harness.tap(cell);
    f.harness.pump();
    auto container = std::dynamic_pointer_cast<F2AlertDetailContainer>(f.stack->topViewController());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->title(), "Details");
    EXPECT_TRUE(container->populated());
    EXPECT_TRUE(list->alertForIndexPath(IndexPath::forRow(1, 0)).IsInteracted());
    auto detail = std::dynamic_pointer_cast<F2ALRTDetailViewController>(list->detailViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->title(), "Market Alert");
    ASSERT_TRUE(detail->tableView());
    EXPECT_EQ(detail->tableView()->numberOfSections(), 3u);
    EXPECT_TRUE(f.harness.find(platform::ui::input::ViewQuery::text(F2ALRTDetailViewController::kQuoteButtonTitle)));
    EXPECT_TRUE(container->shareControl());
    EXPECT_TRUE(container->starControl());
    EXPECT_FALSE(container->addToCalendarControl());
    // Paging: the last row has no previous; up reaches the newer one, whose text is a command.
    EXPECT_TRUE(list->hasNext());
    EXPECT_FALSE(list->hasPrev());
    f.harness.savePng("alerts_market_detail_phone");
    {
        // The quote line arrives and spans the table.
        const auto line = platform::JsonSerialization::tryParse(kQuoteLine);
        ASSERT_TRUE(line && detail->model());
        const auto core = F2QuoteLineCore::create(nullptr, "ABC US Equity");
        detail->model()->quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&*line), platform::Date{static_cast<double>(f.now())});
        f.harness.pump();
        EXPECT_EQ(detail->quoteLineViewController()->view()->frame().size.width, detail->tableView()->bounds().size.width);
        f.harness.savePng("alerts_market_detail_quote_line_phone");
    }
    container->navigatorDidPressUp(nullptr);
    EXPECT_FALSE(list->hasNext());
    auto second = std::dynamic_pointer_cast<F2ALRTDetailViewController>(list->detailViewController());
    ASSERT_TRUE(second);
    EXPECT_NE(second, detail);
    EXPECT_EQ(second->tableView()->numberOfSections(), 2u);  // no command row for "/SETTINGS ..."
    // The Star item flips the shown alert's mark.
    EXPECT_FALSE(container->starControl()->isSelected());
    container->star(container->starControl());
    EXPECT_TRUE(container->starControl()->isSelected());
    EXPECT_TRUE(container->starSelectable().isSelected());
    EXPECT_TRUE(list->alertForIndexPath(IndexPath::forRow(0, 0)).IsStarred());

    // A chat from the alert: without the chat the person is told; with it, the chat's new-chat
    // segue runs behind its sign-in screen, here in the alerts' own stack.
    second->alertView()->showZQComposeFor(nullptr, container, f.context);
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().back()->message(), "Not available in this build");
    f.harness.tapAlertButton("OK");
    f.context->setZqSegueFactory(F2ZQSegueFactory::initWithZQSignInTracker(nullptr, nullptr, f.context));
    second->alertView()->showZQComposeFor(nullptr, container, f.context);
    f.harness.pump();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    const auto launcher = std::dynamic_pointer_cast<F2ChatRoomLauncherViewController>(f.stack->topViewController());
    ASSERT_TRUE(launcher) << "the chat's sign-in screen over the alert";
    EXPECT_TRUE(launcher->onSignInSegue());
    f.context->setZqSegueFactory(nullptr);
}

// Offline a pushed alert waits with the spinner; the fetch it then makes fails on its queue name.
TEST_F(CategoryListTest, APushedAlertWaitsWhileOffline) {
    ACMobAlCatHttp::AlertContentRequestType request;
    request.setQueueName("NOTIFICATIONS.ALRT.9");
    request.setAlertId("X");
    f.stack->performSegue(F2ACSegue::launchWithSettingsModel(f.app->settingsModel(), request), false);
    f.harness.pump();
    auto container = std::dynamic_pointer_cast<F2AlertDetailContainer>(f.stack->topViewController());
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->showNavigation());
    // Offline: the request waits, the spinner shows.
    ASSERT_TRUE(container->spinner());
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->waitingForData());
    list->fetchPushedAlert(std::make_shared<ACMobAlCatHttp::AlertContentRequestType>(request));
    ASSERT_TRUE(container->informationLabel());
    EXPECT_EQ(container->informationLabel()->text(), F2AlertDetailContainer::kFailureText);
    EXPECT_FALSE(container->spinner());
}

TEST_F(CategoryListTest, AStoredCategoryOutsideTheRowsIsDroppedAndTheLastViewedDatesKeepFour) {
    auto& defaults = platform::UserDefaults::standard();
    // Phone restore: a row the table lacks is removed and nothing opens.
    defaults.set(ACSelectedCategory, platform::Value(std::int64_t{7}));
    f.root->viewWillAppear(false);
    EXPECT_TRUE(defaults.object(ACSelectedCategory).isNull());
    EXPECT_FALSE(f.root->currentlySelectedListViewController());
    EXPECT_EQ(f.root->lastViewedDates().size(), 4u);
    // Starred opened after Market: leaving writes Market's entry, never a fifth.
    f.harness.tap("Market");
    f.harness.pump();
    f.harness.advance(60);
    f.root->tableView()->selectRow(IndexPath::forRow(4, 0), false, platform::ui::TableViewScrollPosition::None);
    f.root->viewHidden();
    const auto stored = defaults.array(ACLastViewedDates);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 4u);
}

TEST_F(CategoryListTest, TheListKeepsTheReaderPlaceAndCountsNewAlerts) {
    for (int i = 0; i < 12; ++i) f.put(0, "M" + std::to_string(i), marketEntry("b" + std::to_string(i), f.now() - 1000 + i, "Alert " + std::to_string(i)));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 12; }));
    f.harness.pump();
    // Reading in the middle: new alerts above leave the rows where they were.
    const auto table = list->tableView();
    table->setContentOffset({0, 300}, false);
    f.harness.pump();
    const auto rowAtTop = table->indexPathsForVisibleRows().front();
    const std::string idAtTop = list->alertForIndexPath(rowAtTop).GetAlertId();
    const double screenY = table->rectForRow(rowAtTop).origin.y - table->contentOffset().y;
    f.put(0, "X1", marketEntry("c1", f.now() + 5, "Fresh one"));
    f.put(0, "X2", marketEntry("c2", f.now() + 6, "Fresh two"));
    f.flush();
    EXPECT_EQ(table->numberOfRows(0), 14u);
    std::optional<IndexPath> moved;
    for (std::size_t row = 0; row < 14; ++row) {
        if (list->alertForIndexPath(IndexPath::forRow(row, 0)).GetAlertId() == idAtTop) moved = IndexPath::forRow(row, 0);
    }
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->row(), rowAtTop.row() + 2);
    EXPECT_DOUBLE_EQ(table->rectForRow(*moved).origin.y - table->contentOffset().y, screenY);
    // The button counts them, with its arrow (the list is not at the top).
    ASSERT_TRUE(list->contentAvailableControl());
    EXPECT_EQ(list->inViewCount(), 2);
    EXPECT_FALSE(list->contentAvailableControl()->isHidden());
    EXPECT_EQ(list->contentAvailableControl()->label()->text(), "2 new alerts");
    f.harness.savePng("alerts_list_new_alerts_phone");
    list->showMoreContent();
    f.harness.pump();
    EXPECT_EQ(list->inViewCount(), 0);
}

TEST_F(CategoryListTest, AnEmptyListSaysNoAlertsAfterTwoSeconds) {
    f.harness.tap("News");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    const auto& overlay = list->blockingView();
    // The two seconds count from when the list's first read (on a worker) found nothing: the
    // configuration applied, which dates the pull-down's "Last updated".
    ASSERT_TRUE(f.harness.runUntil([&] { return list->refreshControl()->displayMessage().has_value(); }));
    ASSERT_TRUE(list->noAlertsScheduled());
    // Covered by another screen and back before they are up: they start over from the return.
    f.harness.advance(1.5);
    f.stack->pushViewController(platform::ui::ViewController::create(), false);
    f.harness.pump();
    f.stack->popViewControllerAnimated(false);
    f.harness.pump();
    ASSERT_EQ(f.root->currentlySelectedListViewController(), list);
    f.harness.advance(1.9);
    EXPECT_NE(overlay->label()->text(), "No Alerts");
    f.harness.advance(0.2);
    EXPECT_EQ(overlay->label()->text(), "No Alerts");
    EXPECT_FALSE(overlay->isHidden());
    // The message in the alert screens' message font and colour, light on the dark list.
    EXPECT_EQ(overlay->label()->textColor(), F2GlobalUIColor::white());
    EXPECT_EQ(overlay->label()->font().faceName, F2GlobalUIFont::ah12()->faceName);
    EXPECT_DOUBLE_EQ(overlay->label()->font().size, 12);
    f.harness.savePng("alerts_news_list_empty_phone");
}

// The shell's current stack, so that the alerts stack reads as the one shown.
class CurrentStack : public F2AppStackControllerDelegate {
public:
    void appStackWillPresentMasterItem(F2AppStackController&, const std::shared_ptr<F2AppStackItem>&, const std::shared_ptr<F2AppStackItem>&,
                                       bool) override {}
    void appStackShowMenu(F2AppStackController&, bool) override {}
    void appStackCannotPerformSegue(F2AppStackController&, const std::shared_ptr<F2Segue>&, bool) override {}
    std::shared_ptr<F2AppStackController> currentAppStack() const override { return current; }
    std::shared_ptr<F2AppStackController> current;
};

// A category's count shows unless its own list, or All Alerts, was opened last; the badge counts
// the open list's button and the other categories' new alerts.
TEST_F(CategoryListTest, CountsAndTheBadgeFollowTheOpenList) {
    const auto shown = std::make_shared<CurrentStack>();
    shown->current = f.stack;
    f.stack->setDelegate(shown);
    const auto& root = f.root;
    const auto visit = [&](const std::string& row) {
        f.harness.tap(row);
        f.harness.pump();
        ASSERT_TRUE(root->currentlySelectedListViewController()) << row;
    };
    const auto leave = [&] {
        f.stack->popViewControllerAnimated(false);
        f.harness.pump();
    };
    ASSERT_NO_FATAL_FAILURE(viewEveryCategoryOnce());
    for (int i = 0; i < 2; ++i) f.put(0, "M" + std::to_string(i + 1), marketEntry("m" + std::to_string(i + 1), f.now() + 10 + i, "Market news"));
    for (int i = 0; i < 3; ++i) f.put(2, "E" + std::to_string(i + 1), ecoEntry(10 + i, f.now() + 10 + i, "Release", false));
    for (int i = 0; i < 5; ++i) f.put(1, "N" + std::to_string(i + 1), newsEntry("n" + std::to_string(i + 1), f.now() + 10 + i, "Story"));
    f.flush();
    ASSERT_TRUE(f.harness.runUntil([&] { return root->rowText(1) == "Market (2)" && root->rowText(2) == "Economic (3)" && root->rowText(3) == "News (5)"; }))
        << root->rowText(1) << " / " << root->rowText(2) << " / " << root->rowText(3);
    EXPECT_TRUE(f.harness.runUntil([&] { return root->badgeCount() == 10u; })) << root->badgeCount();

    // News open: its five wait on its button; another category keeps its count.
    ASSERT_NO_FATAL_FAILURE(visit("News (5)"));
    auto list = root->currentlySelectedListViewController();
    ASSERT_TRUE(f.harness.runUntil([&] { return list->inViewCount() == 5; })) << list->inViewCount();
    EXPECT_EQ(root->rowText(1), "Market (2)");
    EXPECT_TRUE(f.harness.runUntil([&] { return root->badgeCount() == 10u; })) << root->badgeCount();
    leave();

    // Economic open, News seen: three on the button, two Market.
    ASSERT_NO_FATAL_FAILURE(visit("Economic (3)"));
    list = root->currentlySelectedListViewController();
    ASSERT_TRUE(f.harness.runUntil([&] { return list->inViewCount() == 3; })) << list->inViewCount();
    EXPECT_TRUE(f.harness.runUntil([&] { return root->badgeCount() == 5u; })) << root->badgeCount();
    const auto appCameToTheFront = [&](const char* app) {
        platform::NotificationCenter::defaultCenter().post(F2UserViewControllerDidChangeAppStackNotification, nullptr,
                                                           platform::Value::dictionary({{F2UserViewControllerAppStackNameUserInfoKey, platform::Value(app)}}));
        f.harness.pump();
    };
    // Another app comes to the front: the open list is hidden, which has seen Economic's alerts,
    // and the badge counts the other categories' new alerts and the open list's button (2 + 3).
    ASSERT_EQ(root->dataViews()[2]->GetNewAlertCount(), 3);
    appCameToTheFront("News");
    EXPECT_EQ(root->dataViews()[2]->GetNewAlertCount(), 0);
    EXPECT_EQ(list->inViewCount(), 3);
    EXPECT_EQ(root->badgeCount(), 5u);
    appCameToTheFront(kF2AppNameAC);
    // The reader takes the button: the open list's alerts leave the badge, Market's stay.
    list->showMoreContent();
    f.harness.pump();
    EXPECT_EQ(list->inViewCount(), 0);
    EXPECT_TRUE(f.harness.runUntil([&] { return root->badgeCount() == 2u; })) << root->badgeCount();
    leave();

    // Market's own list open: its row shows no count.
    ASSERT_NO_FATAL_FAILURE(visit("Market (2)"));
    EXPECT_EQ(root->rowText(1), "Market");
    leave();
    // All Alerts open: a new market alert is counted on the list, not on the Market row.
    ASSERT_NO_FATAL_FAILURE(visit("All Alerts"));
    f.put(0, "M9", marketEntry("m9", f.now() + 50, "Later market"));
    f.flush();
    ASSERT_TRUE(f.harness.runUntil([&] { return root->dataViews()[1]->GetNewAlertCount() == 1; }));
    EXPECT_EQ(root->rowText(1), "Market");
    // Leaving All Alerts has seen every category.
    leave();
    EXPECT_TRUE(f.harness.runUntil([&] { return root->badgeCount() == 0u; })) << root->badgeCount();
}

// Another app comes to the front with the Market list open, one alert waiting on its button and
// new counts 2, 0 and 5: hiding the list has seen Market's alerts, so the badge is the one on the
// button and News' five (6); counting Market's two as well would count the waiting one twice.
TEST_F(CategoryListTest, LeavingTheAppWithMarketOpenCountsItsButtonAndTheOtherCategories) {
    const auto shown = std::make_shared<CurrentStack>();
    shown->current = f.stack;
    f.stack->setDelegate(shown);
    const auto& root = f.root;
    ASSERT_NO_FATAL_FAILURE(viewEveryCategoryOnce());
    f.put(0, "M1", marketEntry("m1", f.now() + 10, "Market news"));
    for (int i = 0; i < 5; ++i) f.put(1, "N" + std::to_string(i + 1), newsEntry("n" + std::to_string(i + 1), f.now() + 10 + i, "Story"));
    f.flush();
    ASSERT_TRUE(f.harness.runUntil([&] { return root->rowText(1) == "Market (1)" && root->rowText(3) == "News (5)"; }))
        << root->rowText(1) << " / " << root->rowText(3);
    f.harness.tap("Market (1)");
    f.harness.pump();
    const auto list = root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    ASSERT_TRUE(f.harness.runUntil([&] { return list->inViewCount() == 1; })) << list->inViewCount();
    // An update of the old market alert makes it new again without adding to the button.
    f.put(0, "M0", marketEntry("m0", f.now() + 20, "Old market, revised"));
    f.flush();
    const auto& views = root->dataViews();
    ASSERT_TRUE(f.harness.runUntil([&] { return views[1]->GetNewAlertCount() == 2; })) << views[1]->GetNewAlertCount();
    ASSERT_EQ(views[2]->GetNewAlertCount(), 0);
    ASSERT_EQ(views[3]->GetNewAlertCount(), 5);
    ASSERT_EQ(list->inViewCount(), 1);
    shown->current.reset();  // the other app's stack is the current one now
    platform::NotificationCenter::defaultCenter().post(F2UserViewControllerDidChangeAppStackNotification, nullptr,
                                                       platform::Value::dictionary({{F2UserViewControllerAppStackNameUserInfoKey, platform::Value("News")}}));
    f.harness.pump();
    EXPECT_EQ(views[1]->GetNewAlertCount(), 0);
    EXPECT_EQ(root->badgeCount(), 6u);
}

// The starred list asks its data view for its configuration while its view is being built; the
// answer can come at once and must find the whole list there.
TEST_F(CategoryListTest, TheStarredListOpensWithoutTheNewAlertsButton) {
    f.put(0, "M1", marketEntry("t1", f.now() - 100, "Starred one"));
    f.put(0, "M2", marketEntry("t2", f.now() - 50, "Plain one"));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    auto market = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(market && f.harness.runUntil([&] { return market->tableView()->numberOfRows(0) == 2; }));
    Alert starred = market->alertForIndexPath(IndexPath::forRow(1, 0));
    ASSERT_EQ(starred.GetText(), "Starred one");
    market->toggleStarForAlert(starred);
    f.stack->popViewControllerAnimated(false);
    f.harness.pump();
    f.harness.tap("Starred");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "Starred");
    EXPECT_FALSE(list->contentAvailableControl());
    ASSERT_TRUE(list->dividerView());
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 1; }));
    EXPECT_EQ(list->alertForIndexPath(IndexPath::forRow(0, 0)).GetText(), "Starred one");
}

TEST_F(CategoryListTest, SearchWaitsForTheLastKeyAndSnapsTheBar) {
    for (int i = 0; i < 6; ++i) f.put(0, "M" + std::to_string(i), marketEntry("s" + std::to_string(i), f.now() - 600 + i, i % 2 ? "Oil up" : "Gold down"));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 6; }));
    list->setSearchMode(true);
    EXPECT_TRUE(list->searchMode());
    EXPECT_DOUBLE_EQ(list->blockingView()->alpha(), 0.5);
    // Three keys within 0.5 s: one search, 0.5 s after the last.
    for (const char* text : {"o", "oi", "oil"}) {
        list->searchBar()->setText(text);
        list->searchBarTextDidChange(*list->searchBar(), text);
        f.harness.advance(0.3);
    }
    EXPECT_EQ(list->tableView()->numberOfRows(0), 6u);
    f.harness.advance(0.3);
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 3; }));
    f.harness.savePng("alerts_search_results_phone");
    // The results took the cover away and let the list scroll.
    ASSERT_TRUE(f.harness.runUntil([&] { return list->blockingView()->isHidden(); }));
    ASSERT_TRUE(list->tableView()->isScrollEnabled());
    // The empty text goes at once (the clock does not move) and dims the list: every alert back
    // behind the half-dark cover, no spinner at any moment, and the list held still, which only
    // the typing does. The keys are pressed without pumping, so that the cover is seen before
    // the data view has answered.
    const auto blocking = list->blockingView();
    ASSERT_TRUE(blocking->spinner());
    const auto dimmedWithoutSpinner = [&] {
        return !blocking->isHidden() && blocking->alpha() == 0.5 && !blocking->spinner()->isAnimating() &&
               (!blocking->label() || blocking->label()->text().empty());
    };
    for (int key = 0; key < 3; ++key) ASSERT_TRUE(list->searchBar()->textField()->deleteBackward());
    ASSERT_EQ(list->searchBar()->text(), "");
    EXPECT_TRUE(dimmedWithoutSpinner()) << blocking->alpha() << " " << blocking->spinner()->isAnimating();
    bool spun = false;
    ASSERT_TRUE(f.harness.runUntil([&] {
        spun = spun || !dimmedWithoutSpinner();
        return list->tableView()->numberOfRows(0) == 6;
    }));
    EXPECT_FALSE(spun);
    f.harness.pump();
    EXPECT_FALSE(list->blockingView()->isHidden());
    EXPECT_DOUBLE_EQ(list->blockingView()->alpha(), 0.5);
    ASSERT_TRUE(list->blockingView()->spinner());
    EXPECT_FALSE(list->blockingView()->spinner()->isAnimating());
    EXPECT_FALSE(list->tableView()->isScrollEnabled());
    f.harness.savePng("alerts_search_dimmed_phone");
    // Left before the triggers of the deleted keys are due: they never cover the plain list.
    list->setSearchMode(false);
    f.harness.pump();
    EXPECT_TRUE(list->blockingView()->isHidden());
    EXPECT_TRUE(list->tableView()->isScrollEnabled());
    f.harness.advance(0.6);
    EXPECT_TRUE(list->blockingView()->isHidden());
    EXPECT_TRUE(list->tableView()->isScrollEnabled());
    // Releasing a drag near the top: 10 snaps to 0, 30 to the bar's height; from 50 the list
    // only glides on by itself.
    const double bar = list->searchBar()->frame().size.height;
    const struct {
        double from;
        std::optional<double> to;
    } snaps[] = {{10, 0.0}, {30, bar}, {50, std::nullopt}};
    const auto table = list->tableView();
    for (const auto& snap : snaps) {
        SCOPED_TRACE(snap.from);
        table->setContentOffset({0, 0}, false);
        f.harness.pump();
        // The finger moves the list up by `from` points and lets go.
        f.harness.drag(table, {0, -snap.from});
        f.harness.pump();
        if (snap.to) {
            EXPECT_DOUBLE_EQ(table->contentOffset().y, *snap.to);
        } else {
            EXPECT_GE(table->contentOffset().y, snap.from);
        }
    }
}

// A long press on any row offers Copy alone; it puts what the alert says on the pasteboard.
TEST_F(CategoryListTest, TheListsEditMenuCopiesTheAlertsText) {
    f.put(0, "M1", marketEntry("a1", f.now() - 100, "ABC US Equity Last Price 101.20 crossed above 101.00", "Breakout watch"));
    f.put(0, "M2", marketEntry("a2", f.now() - 50, "Second"));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView() && list->tableView()->numberOfRows(0) == 2; }));
    auto& table = *list->tableView();
    const auto older = IndexPath::forRow(1, 0);
    EXPECT_TRUE(list->shouldShowMenu(table, older));
    for (const char* action : {"cut:", "paste:", "select:", "delete:"}) EXPECT_FALSE(list->canPerformAction(table, action, older)) << action;
    ASSERT_TRUE(list->canPerformAction(table, "copy:", older));
    const auto pasteboard = platform::ui::Pasteboard::general();
    pasteboard->setString("before");
    list->performAction(table, "paste:", older);
    EXPECT_EQ(pasteboard->string().value_or(""), "before");
    list->performAction(table, "copy:", older);
    EXPECT_EQ(pasteboard->string().value_or(""), "ABC US Equity Last Price 101.20 crossed above 101.00");
    list->performAction(table, "copy:", IndexPath::forRow(0, 0));
    EXPECT_EQ(pasteboard->string().value_or(""), "Second");
}

TEST_F(CategoryListTest, AddingAnEconomicAlertToTheCalendar) {
    auto list = openEconomicWithTwoPastReleases();
    ASSERT_FALSE(HasFailure());
    // 23 hours ago: the editor at once, an hour long, titled with the alert's text.
    list->tableView()->selectRow(IndexPath::forRow(0, 0), false, platform::ui::TableViewScrollPosition::None);
    list->addToCalendar(nullptr);
    f.harness.pump();
    auto editor = std::dynamic_pointer_cast<platform::ui::EventEditViewController>(
        std::dynamic_pointer_cast<platform::ui::NavigationController>(list->presentedViewController())->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->event().title, "CPI");
    EXPECT_DOUBLE_EQ(editor->event().endDate.secondsSince1970 - editor->event().startDate.secondsSince1970, 3600);
    editor->save();
    f.harness.pump();
    ASSERT_EQ(platform::EventStore::savedEvents().size(), 1u);
    EXPECT_FALSE(list->presentedViewController());
    // 25 hours ago: the question first.
    list->tableView()->selectRow(IndexPath::forRow(1, 0), false, platform::ui::TableViewScrollPosition::None);
    list->addToCalendar(nullptr);
    f.harness.pump();
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->title(), "This event has passed.");
    f.harness.tapAlertButton("Cancel");
    // Proceed would open the editor on the next turn of the run loop: let it turn first.
    f.harness.pump();
    EXPECT_FALSE(list->presentedViewController());
    // Refused: the notice, every time.
    platform::EventStore::setAccessAnswer(false);
    for (int attempt = 0; attempt < 2; ++attempt) {
        list->addToCalendar(nullptr);
        f.harness.pump();
        ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
        EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->title(), "Action Not Permitted");
        f.harness.tapAlertButton("OK");
    }
    EXPECT_EQ(platform::EventStore::savedEvents().size(), 1u);
}

TEST(AlertScreensPadTest, TheFirstAppearanceOpensAllAlertsBesideTheCategories) {
    AlertScreensFixture f(platform::Device::Idiom::Pad);
    ASSERT_NO_FATAL_FAILURE(f.open());
    f.put(0, "M1", marketEntry("p1", f.now() - 100, "ABC US Equity Last Price 101.20 crossed above 101.00", "Breakout watch"));
    f.put(1, "N1", newsEntry("S1", f.now() - 50, "Headline one"));
    f.put(2, "E1", ecoEntry(17, f.now() - 20, "CPI", true));
    f.flush();
    f.root->viewWillAppear(false);
    f.harness.pump();
    // No stored row: All Alerts is selected and its list opens; the row stays as the pad keeps it.
    const auto selected = f.root->tableView()->indexPathForSelectedRow();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->row(), 0u);
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView() && list->tableView()->numberOfRows(0) == 3; }));
    f.harness.pump();
    // With All Alerts selected no application row shows a count.
    for (std::size_t row = 1; row <= 3; ++row) EXPECT_EQ(f.root->rowText(row), F2AlertCategoryListViewController::titleForRow(row));
    f.harness.savePng("alerts_categories_pad");
    // The alerts came after the list opened empty, in one burst: the cover is gone.
    EXPECT_TRUE(list->blockingView()->isHidden());
    // A row opens the container as a sheet with "Done".
    f.harness.tap(list->tableView()->cellForRow(IndexPath::forRow(2, 0)));
    f.harness.pump();
    EXPECT_TRUE(f.harness.find(platform::ui::input::ViewQuery::text("Done")));
    EXPECT_TRUE(f.harness.find(platform::ui::input::ViewQuery::text(F2ALRTDetailViewController::kQuoteButtonTitle)));
    f.harness.savePng("alerts_market_detail_pad");

    // The quote line arrives: it spans the sheet, its change and exchange in view.
    auto detail = std::dynamic_pointer_cast<F2ALRTDetailViewController>(list->detailViewController());
    ASSERT_TRUE(detail && detail->model() && detail->quoteLineViewController());
    const auto line = platform::JsonSerialization::tryParse(kQuoteLine);
    ASSERT_TRUE(line);
    const auto core = F2QuoteLineCore::create(nullptr, "ABC US Equity");
    detail->model()->quoteLineCoreDidGetDataModel(*core, F2QuoteLineDataModel::create(&*line), platform::Date{static_cast<double>(f.now())});
    f.harness.pump();
    const auto& quoteLine = detail->quoteLineViewController()->view();
    const double tableWidth = detail->tableView()->bounds().size.width;
    EXPECT_GT(tableWidth, 700);
    EXPECT_EQ(quoteLine->frame().size.width, tableWidth);
    for (const char* shown : {"-1.02%", "Composite", "Yield Chg"}) {
        SCOPED_TRACE(shown);
        const auto label = f.harness.find(platform::ui::input::ViewQuery::text(shown));
        ASSERT_TRUE(label);
        const auto inLine = quoteLine->convertRectFrom(label->bounds(), label.get());
        EXPECT_LE(inLine.maxX(), quoteLine->bounds().size.width);
    }
    f.harness.savePng("alerts_market_detail_quote_line_pad");
}

// On the pad the category list stays beside the list in both orientations, and the user cannot
// change that.
TEST(AlertScreensPadTest, TheSplitStackKeepsBothPanesInBothOrientations) {
    AlertScreensFixture f(platform::Device::Idiom::Pad);
    const auto split = std::dynamic_pointer_cast<F2AppStackControllerSplit>(f.app->appStack());
    ASSERT_TRUE(split && split->stackSplitViewController());
    const auto& panes = split->stackSplitViewController();
    EXPECT_EQ(panes->portraitLayout(), 1);
    EXPECT_EQ(panes->landscapeLayout(), 1);
    EXPECT_FALSE(panes->userAdjustsPortraitLayout());
    EXPECT_FALSE(panes->userAdjustsLandscapeLayout());
}

TEST(AlertsModuleTest, TheUserServiceWipesTheStoredCategoryAndDates) {
    testing_support::ScreenHarness harness;
    KXAModuleRegistry modules;
    registerAlertsModule(modules);
    EXPECT_EQ(modules.userServiceNames(), std::vector<std::string>{"alerts"});
    KXAUserServiceRegistry services;
    modules.makeUserServices({.userUuid = 1000, .username = "DEMO"}, services);
    ASSERT_EQ(services.services().size(), 1u);
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(ACSelectedCategory, platform::Value(std::int64_t{2}));
    defaults.set(ACLastViewedDates, platform::Value(platform::Value::Array{}));
    defaults.set("otherKey", platform::Value("kept"));
    services.services().front()->wipe();
    EXPECT_TRUE(defaults.object(ACSelectedCategory).isNull());
    EXPECT_TRUE(defaults.object(ACLastViewedDates).isNull());
    EXPECT_EQ(defaults.string("otherKey"), std::optional<std::string>("kept"));
}

TEST_F(CategoryListTest, AnEconomicDetailWithoutTheReleaseScreenStillOffersItsItems) {
    // Every figure its own value, so that each model field shows where it was taken from.
    auto meta = alerts_test::ecoMeta(4, 17);
    const std::pair<const char*, const char*> figures[] = {
        {"country", "US"}, {"securityName", "CPI YoY"}, {"countryCalendarCode", "USD"}, {"observationPeriod", "Feb"},
        {"survey", "1.5"}, {"surveyMean", "1.6"}, {"surveyHigh", "1.9"}, {"surveyLow", "1.1"}, {"surveyStdDeviation", "0.2"},
        {"prior", "1.4"}, {"revised", "1.3"}, {"surprise", "2.1"}};
    for (const auto& [key, value] : figures) meta[key] = value;
    f.put(2, "E1", alerts_test::entry(meta, WqsGen::Entity::formatDate(f.now() - 60), {}, "CPI"));
    f.flush();
    f.harness.tap("Economic");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 1; }));
    f.harness.pump();
    f.harness.tap(list->tableView()->cellForRow(IndexPath::forRow(0, 0)));
    f.harness.pump();
    auto container = std::dynamic_pointer_cast<F2AlertDetailContainer>(f.stack->topViewController());
    ASSERT_TRUE(container);
    auto detail = std::dynamic_pointer_cast<F2ECODetailViewController>(list->detailViewController());
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->releaseViewController());  // no feature offers the release screen here
    // The release model: the alert's own time, the survey mean as the median, the survey's
    // standard deviation as one standard deviation of surprise.
    const auto& model = *detail->ecoEventDetailModel();
    const std::pair<std::optional<std::string>, const char*> fields[] = {
        {model.eventName, "CPI YoY"}, {model.countryName, "US"}, {model.countryCode, "USD"}, {model.observationPeriod, "Feb"},
        {model.survey, "1.5"}, {model.surveyMedian, "1.6"}, {model.surveyHigh, "1.9"}, {model.surveyLow, "1.1"},
        {model.surpriseOneStdDev, "0.2"}, {model.prior, "1.4"}, {model.revised, "1.3"}, {model.surprise, "2.1"}};
    for (const auto& [field, wanted] : fields) EXPECT_EQ(field, std::optional<std::string>(wanted));
    EXPECT_EQ(detail->ecoEventDetailModel()->time->secondsSince1970, static_cast<double>(f.now() - 60));
    EXPECT_TRUE(container->addToCalendarControl());
    EXPECT_TRUE(container->shareControl());
    f.harness.savePng("alerts_economic_detail_phone");
}

// Pushed alerts over the gateway's alert service: one pushed while the connection is not up yet
// is fetched once it is; with the connection up, a queue name that is not an alert queue's fails
// at once, without a request.
class PushedAlertGatewayTest : public alerts_gateway_test::AlertsGatewayTest {
protected:
    std::shared_ptr<F2TransportConnectionStatus> status_ = F2TransportConnectionStatus::create();
    AlertScreensFixture f{platform::Device::Idiom::Phone, status_};
};

TEST_F(PushedAlertGatewayTest, FetchedOnceConnectedAndABadQueueFailsWithoutARequest) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    ASSERT_NO_FATAL_FAILURE(f.open());
    const auto push = [&](const char* queue, const char* alertId) {
        ACMobAlCatHttp::AlertContentRequestType request;
        request.setQueueName(queue);
        request.setAlertId(alertId);
        f.stack->performSegue(F2ACSegue::launchWithSettingsModel(f.app->settingsModel(), request), false);
        f.harness.pump();
        return std::dynamic_pointer_cast<F2AlertDetailContainer>(f.stack->topViewController());
    };
    // Not connected yet: the spinner; connected: the alert is fetched and shown.
    auto container = push("NOTIFICATIONS.NLRT.0", "NLRT-0003");
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->spinner());
    status_->followTransport(transport_);
    ASSERT_TRUE(f.harness.runUntil([&] { return container->populated(); }, 10));
    EXPECT_EQ(alerts_->countRequests("AlertContentRequest"), 1u);
    EXPECT_FALSE(container->spinner());
    // The fetched news alert's detail (its story is not served here, hence its notice beneath).
    EXPECT_TRUE(std::dynamic_pointer_cast<F2NLRTDetailViewController>(f.root->currentlySelectedListViewController()->detailViewController()));
    f.harness.savePng("alerts_pushed_alert_phone");

    container = push("NOTIFICATIONS.ALRT.9", "X");
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->showNavigation());
    ASSERT_TRUE(container->informationLabel());
    EXPECT_EQ(container->informationLabel()->text(), F2AlertDetailContainer::kFailureText);
    EXPECT_FALSE(container->spinner());
    // Paging while failed does nothing.
    container->navigatorDidPressUp(nullptr);
    EXPECT_FALSE(container->populated());
    EXPECT_FALSE(f.harness.runUntil([&] { return alerts_->countRequests("AlertContentRequest") > 1; }, 1)) << "a request went out";
}

// A pushed alert of a paused suggested queue is known only from its notification. Each tap of the
// Star item sends the new state, so star, unstar, star again leaves the service with it starred;
// the local store never gains the entry.
class PushedAlertStarGatewayTest : public alerts_gateway_test::AlertsGatewayTest {
protected:
    void TearDown() override {
        f.reset();
        AlertsGatewayTest::TearDown();
    }
    std::shared_ptr<F2TransportConnectionStatus> status_ = F2TransportConnectionStatus::create();
    std::unique_ptr<AlertScreensFixture> f;
};

TEST_F(PushedAlertStarGatewayTest, StarUnstarStarReachesTheService) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    platform::UserDefaults::standard().set("uuidKey", platform::Value(static_cast<std::int64_t>(kOwner)));
    f = std::make_unique<AlertScreensFixture>(platform::Device::Idiom::Phone, status_,
                                              F2UserContextMembers{.transport = transport_, .tarvoManager = first_.owner});
    status_->followTransport(transport_);
    ASSERT_NO_FATAL_FAILURE(f->open());
    const auto& store = f->manager->GetStream({0, 3})->GetCore()->store();
    std::string local;
    ASSERT_FALSE(store->fetchEnrichment("ALRT-0006", local)) << "the suggested queue is paused";

    ACMobAlCatHttp::AlertContentRequestType request;
    request.setQueueName("NOTIFICATIONS.ALRT.3");
    request.setAlertId("ALRT-0006");
    f->stack->performSegue(F2ACSegue::launchWithSettingsModel(f->app->settingsModel(), request), false);
    f->harness.pump();
    auto container = std::dynamic_pointer_cast<F2AlertDetailContainer>(f->stack->topViewController());
    ASSERT_TRUE(container);
    ASSERT_TRUE(f->harness.runUntil([&] { return container->populated(); }, 10));
    f->harness.pump();
    const auto statuses = [&] { return alerts_->countRequests("UpdateNotifyStatusRequest"); };
    const auto queued = [&] { return factory_->getInstance()->getPersistentRequestManager()->getQueuedRequests().size(); };
    // Opening it marks it read (the fetch and the detail's appearance each say so).
    ASSERT_TRUE(f->harness.runUntil([&] { return statuses() >= 1 && queued() == 0; }, 10));
    ASSERT_TRUE(container->starControl());
    for (const bool starred : {true, false, true}) {
        SCOPED_TRACE(starred);
        const auto before = statuses();
        // The Star item's own action, as its tap sends it (this fixture shows no toolbar).
        container->starControl()->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
        f->harness.pump();
        EXPECT_EQ(container->starSelectable().isSelected(), starred);
        ASSERT_TRUE(f->harness.runUntil([&] { return statuses() == before + 1 && queued() == 0; }, 10)) << "the change was not sent";
        const auto requests = alerts_->requests();
        EXPECT_NE(requests.back().find(std::string(R"("id":"ALRT-0006","isBookmarked":)") + (starred ? "true" : "false")),
                  std::string::npos)
            << requests.back();
    }
    ASSERT_TRUE(f->harness.runUntil([&] { return serverEnrichment("NOTIFICATIONS.ALRT.3", "ALRT-0006").find("STARRED") != std::string::npos; }, 10))
        << serverEnrichment("NOTIFICATIONS.ALRT.3", "ALRT-0006");
    EXPECT_FALSE(store->fetchEnrichment("ALRT-0006", local)) << local;
}

// Dragging the keyboard away with the list is offered from system version 7 on.
TEST(AlertListVersionTest, TheKeyboardGoesWithADragFromVersionSeven) {
    const struct {
        const char* version;
        platform::ui::ScrollViewKeyboardDismissMode mode;
    } cases[] = {{"6.1", platform::ui::ScrollViewKeyboardDismissMode::None}, {"7.0", platform::ui::ScrollViewKeyboardDismissMode::Interactive}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        AlertScreensFixture f;
        platform::Device::current().setSystemVersion(c.version);
        F2DeviceSystemVersionResetForTesting();
        ASSERT_NO_FATAL_FAILURE(f.open());
        f.harness.tap("Market");
        f.harness.pump();
        const auto list = f.root->currentlySelectedListViewController();
        ASSERT_TRUE(list && list->tableView());
        EXPECT_EQ(list->tableView()->keyboardDismissMode(), c.mode);
        platform::Device::current().setSystemVersion("12.0");
        F2DeviceSystemVersionResetForTesting();
    }
}

// "enable.alerts" and "enable.alerts.preload" as the preference service syncs them: not
// device-specific, true only for a true text; the preload makes the category list during setup.
class AlertsAppPreferenceTest : public alerts_gateway_test::AlertsGatewayTest {};

TEST_F(AlertsAppPreferenceTest, EnableAlertsDecidesRegistrationAndPreloadMakesTheRootAtSetup) {
    ASSERT_NO_FATAL_FAILURE(startPrefs());
    const auto fixture = [&] {
        return std::make_unique<AlertScreensFixture>(platform::Device::Idiom::Phone, nullptr, F2UserContextMembers{.tarvoPrefManager = prefs_});
    };
    // The synced value and one kept for this device only, which does not count.
    const struct {
        const char* synced;
        const char* deviceOnly;
        bool registers;
    } cases[] = {{"", "", false}, {"false", "", false}, {"false", "YES", false}, {"YES", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("synced \"") + c.synced + "\", this device \"" + c.deviceOnly + "\"");
        ASSERT_TRUE(prefs_->setValueForKey({F2ACApp::kEnablePreference, false}, c.synced));
        ASSERT_TRUE(prefs_->setValueForKey({F2ACApp::kEnablePreference, true}, c.deviceOnly));
        const auto f = fixture();
        EXPECT_EQ(F2ACApp::shouldRegister(*f->context), c.registers);
        EXPECT_FALSE(f->app->hasRootViewController()) << "no preload";
    }
    ASSERT_TRUE(prefs_->setValueForKey({F2ACApp::kPreloadPreference, false}, "YES"));
    const auto f = fixture();
    ASSERT_TRUE(f->app->hasRootViewController()) << "made during setup";
    EXPECT_EQ(f->app->rootViewController()->title(), "Alerts");
    // Its store and data views are under way before the person opens the app.
    EXPECT_EQ(f->app->rootViewController()->dataViews().size(), 5u);
}

// Phone: a category stored when the application ended opens at once; going back leaves the
// category list on screen and the key gone.
TEST(AlertCategoryRestoreTest, TheStoredCategoryOpensOnceOnThePhone) {
    AlertScreensFixture f;
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(ACSelectedCategory, platform::Value(std::int64_t{3}));
    ASSERT_NO_FATAL_FAILURE(f.open());
    const auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "News");
    EXPECT_EQ(f.stack->topViewController(), list);
    f.stack->popViewControllerAnimated(false);
    f.harness.pump();
    EXPECT_EQ(f.stack->topViewController(), f.root);
    EXPECT_TRUE(defaults.object(ACSelectedCategory).isNull());
    f.root->viewWillAppear(false);
    f.harness.pump();
    EXPECT_EQ(f.stack->topViewController(), f.root) << "nothing opens again";
}

std::shared_ptr<F2ACSettingsBellIndicator> bellIn(const std::shared_ptr<platform::ui::View>& view) {
    if (auto bell = std::dynamic_pointer_cast<F2ACSettingsBellIndicator>(view)) return bell;
    for (const auto& child : view->subviews()) {
        if (auto bell = bellIn(child)) return bell;
    }
    return nullptr;
}

// A row's bell opens its application's push rules over the stack; "Done" takes them away.
TEST_F(CategoryListTest, ABellOpensItsApplicationsPushRules) {
    const struct {
        std::size_t row;
        const char* title;
    } cases[] = {{1, "Market Notifications"}, {2, "Economic Notifications"}, {3, "News Notifications"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const auto bell = bellIn(f.root->tableView()->cellForRow(IndexPath::forRow(c.row, 0)));
        ASSERT_TRUE(bell);
        f.harness.tap(bell);
        f.harness.pump();
        const auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(f.stack->presentedViewController());
        ASSERT_TRUE(presented);
        EXPECT_EQ(presented->topViewController()->title(), c.title);
        // Offline, the rules cannot be fetched; the person is told so first.
        if (!platform::ui::AlertView::visibleAlerts().empty()) f.harness.tapAlertButton("Close");
        f.harness.tap("Done");
        f.harness.pump();
        EXPECT_FALSE(f.stack->presentedViewController());
    }
}

// The heights the lists computed are shared; an alert leaving the store takes its own along, a
// memory warning all of them.
TEST_F(CategoryListTest, HeightsGoWithTheirAlertAndOnAMemoryWarning) {
    f.put(0, "M1", marketEntry("h1", f.now() - 100, "First"));
    f.put(0, "M2", marketEntry("h2", f.now() - 50, "Second"));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    const auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list && f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 2; }));
    f.harness.pump();
    const float width = static_cast<float>(list->tableView()->bounds().size.width);
    const auto guid = [&](std::size_t row) { return list->alertForIndexPath(IndexPath::forRow(row, 0)).GetGuid(); };
    const auto second = guid(0), first = guid(1);
    const auto cached = [&](std::uint64_t alert) {
        float height = 0;
        return f.root->cellHeightCache()->lookupCellHeightForAlert(alert, width, height);
    };
    ASSERT_TRUE(cached(first));
    ASSERT_TRUE(cached(second));
    f.manager->OnRemove(f.stream(0), "M1");
    f.flush();
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 1; }));
    EXPECT_FALSE(cached(first));
    EXPECT_TRUE(cached(second));
    f.harness.memoryWarning();
    EXPECT_EQ(f.root->cellHeightCache()->size(), 0u);
}

// Leaving search mode (the person taps Cancel) ends as the navigation bar has come back: the list
// scrolls again and the cover is gone after the bar's own show time, not before.
TEST_F(CategoryListTest, LeavingSearchTakesTheNavigationBarsTime) {
    for (int i = 0; i < 3; ++i) f.put(0, "M" + std::to_string(i), marketEntry("q" + std::to_string(i), f.now() - 600 + i, "Gold"));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    const auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list && f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 3; }));
    f.harness.pump();
    f.harness.tap(list->searchBar());
    f.harness.pump();
    ASSERT_TRUE(list->searchMode());
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Timed);
    f.harness.tap("Cancel");
    EXPECT_FALSE(list->searchMode());
    const double bar = platform::ui::NavigationController::kHideShowBarDuration;
    f.harness.advance(bar - 0.05);
    EXPECT_FALSE(list->tableView()->isScrollEnabled());
    EXPECT_FALSE(list->blockingView()->isHidden());
    f.harness.advance(0.1);
    EXPECT_TRUE(list->tableView()->isScrollEnabled());
    EXPECT_TRUE(list->blockingView()->isHidden());
    EXPECT_EQ(list->tableView()->tableHeaderView(), list->searchBar());
    platform::ui::Animation::setMode(platform::ui::Animation::Mode::Immediate);
}

// "Info" opens the page of the bundle in a modal screen; "Done" closes it.
TEST_F(CategoryListTest, InfoOpensTheInformationPage) {
    std::shared_ptr<F2ActionItem> info;
    for (const auto& item : f.root->stackItem()->toolbarItems()) {
        if (auto action = std::dynamic_pointer_cast<F2ActionItem>(item->customView()); action && action->title() == "Info") info = action;
    }
    ASSERT_TRUE(info);
    info->sendActionsForControlEvents(platform::ui::ControlEvents::TouchUpInside);
    f.harness.pump();
    const auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(f.stack->presentedViewController());
    ASSERT_TRUE(presented);
    const auto screen = std::dynamic_pointer_cast<F2AlertsInformationViewController>(presented->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), F2AlertsInformationViewController::kTitleKey);
    const auto path = platform::Bundle::main().pathForResource("AlertsInformation", "html");
    ASSERT_TRUE(path);
    std::ifstream file(*path, std::ios::binary);
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(screen->content(), std::optional<std::string>(page));
    const auto& web = screen->webView();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->superview(), screen->view());
    EXPECT_EQ(web->html(), page);
    ASSERT_TRUE(web->baseUrl());
    EXPECT_EQ(*web->baseUrl(), platform::Url::fileUrl(platform::Bundle::main().path()));
    const auto bounds = screen->view()->bounds();
    EXPECT_EQ(web->frame(), (platform::ui::Rect{6, 6, bounds.size.width - 12, bounds.size.height - 12}));
    f.harness.savePng("alerts_information_phone");
    f.harness.tap("Done");
    f.harness.pump();
    EXPECT_FALSE(f.stack->presentedViewController());
}

// Without the page in the bundle the screen shows an empty page; a page set before the view loads
// is the one shown.
TEST(AlertsInformationScreenTest, AMissingPageIsEmptyAndASetPageIsShown) {
    const testing_support::TempDir resources;
    testing_support::ScreenHarness::Options options;
    options.resources = resources.path();
    testing_support::ScreenHarness harness(options);
    auto blank = F2AlertsInformationViewController::initWithUserContext(nullptr);
    EXPECT_FALSE(blank->content());
    blank->loadViewIfNeeded();
    harness.pump();
    ASSERT_TRUE(blank->webView());
    EXPECT_EQ(blank->webView()->html(), "");
    auto set = F2AlertsInformationViewController::initWithUserContext(nullptr);
    set->setContent(std::string("<p>Alerts</p>"));
    set->loadViewIfNeeded();
    harness.pump();
    EXPECT_EQ(set->webView()->html(), "<p>Alerts</p>");
}

// Starred is no category of its own: opening and leaving it keeps the others' counts and dates.
TEST_F(CategoryListTest, StarredLeavesTheCategoriesCountsAndDatesAlone) {
    auto& defaults = platform::UserDefaults::standard();
    f.put(0, "M0", marketEntry("v0", f.now() - 100, "Old market"));
    f.flush();
    f.harness.tap("Market");
    f.harness.pump();
    f.stack->popViewControllerAnimated(false);
    f.harness.pump();
    const auto dates = defaults.array(ACLastViewedDates);
    ASSERT_TRUE(dates);
    f.put(0, "M1", marketEntry("v1", f.now() + 10, "New market"));
    f.put(0, "M2", marketEntry("v2", f.now() + 20, "Newer market"));
    f.flush();
    ASSERT_TRUE(f.harness.runUntil([&] { return f.root->rowText(1) == "Market (2)"; })) << f.root->rowText(1);
    f.harness.advance(60);
    f.harness.tap("Starred");
    f.harness.pump();
    const auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "Starred");
    EXPECT_EQ(f.root->rowText(1), "Market (2)");
    f.stack->popViewControllerAnimated(false);
    f.harness.pump();
    EXPECT_EQ(f.root->rowText(1), "Market (2)");
    ASSERT_TRUE(defaults.array(ACLastViewedDates));
    EXPECT_EQ(*defaults.array(ACLastViewedDates), *dates) << "no date written for Starred";
}

// "Proceed" on the past-event question opens the editor for the alert that asked, an hour from
// the alert's own time; cancelling the editor closes it and saves nothing.
TEST_F(CategoryListTest, ProceedingWithAPastEventOpensTheEditorForIt) {
    auto list = openEconomicWithTwoPastReleases();
    ASSERT_FALSE(HasFailure());
    list->tableView()->selectRow(IndexPath::forRow(1, 0), false, platform::ui::TableViewScrollPosition::None);
    list->addToCalendar(nullptr);
    f.harness.pump();
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->title(), "This event has passed.");
    // The selection moves on before the answer: the remembered alert is still the one shown.
    list->tableView()->selectRow(IndexPath::forRow(0, 0), false, platform::ui::TableViewScrollPosition::None);
    f.harness.tapAlertButton("Proceed");
    f.harness.pump();
    const auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(list->presentedViewController());
    ASSERT_TRUE(navigation);
    auto editor = std::dynamic_pointer_cast<platform::ui::EventEditViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->event().title, "GDP");
    EXPECT_DOUBLE_EQ(editor->event().startDate.secondsSince1970, static_cast<double>(f.now() - 25 * 3600));
    EXPECT_DOUBLE_EQ(editor->event().endDate.secondsSince1970, static_cast<double>(f.now() - 24 * 3600));
    editor->cancel();
    f.harness.pump();
    EXPECT_FALSE(list->presentedViewController());
    EXPECT_TRUE(platform::EventStore::savedEvents().empty());
}

// Paging through All Alerts from the oldest (market) over the economic one to the newest (news):
// both navigator buttons are off at once and follow the ends of the list 0.2 s later; Add to
// Calendar is in the bar only while the economic alert shows, once; every page marks its alert.
TEST_F(CategoryListTest, PagingSwitchesTheNavigatorOffAndTheCalendarItemWithTheAlert) {
    f.put(0, "M1", marketEntry("a1", f.now() - 300, "ABC US Equity Last Price 101.20 crossed above 101.00"));
    f.put(2, "E1", ecoEntry(17, f.now() - 200, "CPI", true));
    f.put(1, "N1", newsEntry("S1", f.now() - 100, "Headline one"));
    f.flush();
    f.harness.tap("All Alerts");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(list);
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView() && list->tableView()->numberOfRows(0) == 3; }));
    f.harness.pump();
    f.harness.tap(list->tableView()->cellForRow(IndexPath::forRow(2, 0)));
    f.harness.pump();
    auto container = std::dynamic_pointer_cast<F2AlertDetailContainer>(f.stack->topViewController());
    ASSERT_TRUE(container && container->populated());
    auto navigator = std::dynamic_pointer_cast<F2BarButtonItemNavigatorOS7>(container->itemNavigator());
    ASSERT_TRUE(navigator);
    const auto& items = container->navigationItem()->rightBarButtonItems();
    EXPECT_NE(std::find(items.begin(), items.end(), container->itemNavigator()), items.end()) << "the navigator is in the bar";
    const auto barItems = [&] { return F2ACItemHelper::stackItemForViewController(container)->toolbarItems().size(); };
    const struct {
        bool up;
        std::size_t row;
        bool economic;
        bool upAfter;
        bool downAfter;
    } pages[] = {
        {true, 1, true, true, true},    // to the economic alert
        {true, 0, false, false, true},  // to the newest: nothing above it
        {false, 1, true, true, true},   // back: the calendar item once more
        {false, 2, false, true, false}, // to the oldest: nothing below it
    };
    EXPECT_TRUE(navigator->upButton()->isEnabled());
    EXPECT_FALSE(navigator->downButton()->isEnabled());
    EXPECT_FALSE(container->addToCalendarControl());
    for (const auto& page : pages) {
        SCOPED_TRACE(page.row);
        f.harness.tap(page.up ? navigator->upButton() : navigator->downButton());
        EXPECT_TRUE(container->populated());
        EXPECT_FALSE(navigator->upButton()->isEnabled());
        EXPECT_FALSE(navigator->downButton()->isEnabled());
        EXPECT_EQ(list->tableView()->indexPathForSelectedRow()->row(), page.row);
        EXPECT_TRUE(list->alertForIndexPath(IndexPath::forRow(page.row, 0)).IsInteracted());
        EXPECT_EQ(static_cast<bool>(container->addToCalendarControl()), page.economic);
        EXPECT_EQ(barItems(), page.economic ? 3u : 2u);
        f.harness.advance(0.15);
        EXPECT_FALSE(navigator->upButton()->isEnabled()) << "re-enabled before 0.2 s";
        f.harness.advance(0.1);
        EXPECT_EQ(navigator->upButton()->isEnabled(), page.upAfter);
        EXPECT_EQ(navigator->downButton()->isEnabled(), page.downAfter);
    }
}

// The phone's container goes away with the back button, so its delegate hears of it; the
// tablet's sheet is closed by the delegate itself ("Done"), which is not told again.
TEST(AlertDetailContainerTest, OnlyThePhonesContainerTellsItsDelegateItWentAway) {
    struct Owner : F2ACDetailViewDelegate {
        int dismissals = 0;
        void dismissed() override { ++dismissals; }
    };
    for (const auto idiom : {platform::Device::Idiom::Phone, platform::Device::Idiom::Pad}) {
        SCOPED_TRACE(idiom == platform::Device::Idiom::Pad ? "pad" : "phone");
        AlertScreensFixture f(idiom);
        const auto owner = std::make_shared<Owner>();
        auto container = F2AlertDetailContainer::initWithUserContext(f.context);
        container->setDelegate(owner);
        container.reset();
        EXPECT_EQ(owner->dismissals, idiom == platform::Device::Idiom::Phone ? 1 : 0);
    }
}

// The market detail over the gateway's quote-line service, for one alert at a time. What it builds
// follows the alert's security: nothing for the invalid alert, an empty screen without a security
// (no quote request, no metrics), the cell alone without a brief ticker, and otherwise the cell,
// "Loading..." until the line arrives under the ticker's header, and the command row.
class MarketDetailGatewayTest : public alerts_gateway_test::AlertsGatewayTest {
protected:
    struct OneAlert : F2ACDetailViewDatasource {
        explicit OneAlert(Alert shown) : alert_(std::move(shown)) {}
        bool isInDeveloperMode() override { return false; }
        bool toggleStarForAlert(Alert&) override { return false; }
        void setInteractedForAlert(Alert&) override {}
        const Alert* alert() override { return &alert_; }
        std::shared_ptr<F2AlertDetailViewController> detailViewController() override { return nullptr; }
        bool hasNext() override { return false; }
        bool hasPrev() override { return false; }
        void gotoNext() override {}
        void gotoPrev() override {}
        Alert alert_;
    };

    void SetUp() override {
        AlertsGatewayTest::SetUp();
        // No quote line kept from an earlier run: the first one shown here is fetched.
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        quotes_ = testgateway::QuoteServices::install(*gateway_);
        ASSERT_NO_FATAL_FAILURE(startPrefs());
        f = std::make_unique<AlertScreensFixture>(platform::Device::Idiom::Phone, status_,
                                                  F2UserContextMembers{.transport = transport_, .tarvoManager = first_.owner});
    }
    void TearDown() override {
        f.reset();
        F2KeyValueDatabase::wipeAllDatabasesForOwnerUuid(kOwner);
        AlertsGatewayTest::TearDown();
    }
    std::size_t detailEvents() {
        f->metrics->waitForQueue();
        std::list<std::shared_ptr<F2Metric::MetricEventGroup>> groups;
        f->metrics->manager()->database().groupEvents(groups, F2Metric::Unsent, 1000);
        std::size_t n = 0;
        for (const auto& group : groups) n += group->metricName == F2AlertsMetrics::metricsALRTDetail() ? group->times.size() : 0;
        return n;
    }
    std::size_t lineRequests() const { return quotes_->quoteLineRequests().size(); }

    std::shared_ptr<F2TransportConnectionStatus> status_ = F2TransportConnectionStatus::create();
    std::shared_ptr<testgateway::QuoteServices> quotes_;
    std::unique_ptr<AlertScreensFixture> f;
};

TEST_F(MarketDetailGatewayTest, WhatTheScreenBuildsFollowsTheAlertsSecurity) {
    Json::Value bare(Json::objectValue);
    bare["alcfAlertIdHex"] = "c";
    bare["securities"] = Json::Value(Json::arrayValue);
    const auto market = [&](const std::string& entry) { return Alert("E1", AppQueue{0, 0}, entry); };
    const struct {
        const char* name;
        Alert alert;
        bool screen;
        bool model;
        std::size_t sections;  // 0: no table
    } cases[] = {
        {"invalid alert", Alert::InvalidAlert(), false, false, 0},
        {"no security", market(alerts_test::entry(bare, WqsGen::Entity::formatDate(f->now()), {}, "Text")), true, false, 0},
        {"no brief ticker", market(marketEntry("b", f->now(), "Text", {}, "DEF LN Equity", "")), true, true, 1},
        {"ticker", market(marketEntry("a", f->now(), "Text")), true, true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = std::make_shared<OneAlert>(c.alert);
        const auto events = detailEvents();
        const auto requests = lineRequests();
        auto detail = F2ALRTDetailViewController::initWithUserContext(f->context, source);
        ASSERT_EQ(static_cast<bool>(detail), c.screen);
        if (!detail) continue;
        // The first answer is a failed line: the screen goes on waiting for one.
        quotes_->setQuoteLineFault("rcode");
        f->harness.show(std::static_pointer_cast<platform::ui::ViewController>(detail));
        f->harness.pump();
        EXPECT_EQ(static_cast<bool>(detail->model()), c.model);
        EXPECT_EQ(detail->usesMarketData(), c.sections == 3);
        EXPECT_EQ(detail->tableView() ? detail->tableView()->numberOfSections() : 0u, c.sections);
        EXPECT_EQ(detailEvents(), events + (c.model ? 1u : 0u));
        if (!c.model) {
            EXPECT_FALSE(f->harness.runUntil([&] { return lineRequests() > requests; }, 0.5)) << "a quote request went out";
            continue;
        }
        EXPECT_TRUE(f->harness.runUntil([&] { return lineRequests() > requests; }, 10));
        quotes_->setQuoteLineFault("");
        if (c.sections < 3) continue;
        auto& table = *detail->tableView();
        f->harness.pump();
        EXPECT_TRUE(f->harness.find(platform::ui::input::ViewQuery::text("Loading...")));
        detail->refresh(true);
        ASSERT_TRUE(f->harness.runUntil([&] { return detail->model()->isQuoteLineDataAvailable(); }, 10));
        f->harness.pump();
        EXPECT_FALSE(f->harness.find(platform::ui::input::ViewQuery::text("Loading...")));
        EXPECT_EQ(detail->titleForHeader(table, 1), std::optional<std::string>("ABC US Equity"));
        EXPECT_TRUE(detail->quoteLineViewController()->view()->isDescendantOf(table.cellForRow(IndexPath::forRow(0, 1)).get()));
        // The command row paints itself, edge to edge, in the button colour.
        const auto button = std::dynamic_pointer_cast<F2ButtonCell>(table.cellForRow(IndexPath::forRow(0, 2)));
        ASSERT_TRUE(button);
        EXPECT_FALSE(button->backgroundImageView());
        EXPECT_EQ(button->backgroundColor(), std::optional<platform::ui::Color>(F2ACUI::segueButtonColor()));
        EXPECT_FALSE(button->backgroundView() && button->backgroundView()->backgroundColor()) << "an inset band is painted";
    }
}

// The line is asked for again when the connection comes back and when market data is acquired
// again; losing market data shows the denied-function view.
TEST_F(MarketDetailGatewayTest, TheLineIsFetchedAgainWhenTheConnectionOrMarketDataComesBack) {
    const auto source = std::make_shared<OneAlert>(Alert("E1", AppQueue{0, 0}, marketEntry("a", f->now(), "Text")));
    auto detail = F2ALRTDetailViewController::initWithUserContext(f->context, source);
    ASSERT_TRUE(detail);
    f->harness.show(std::static_pointer_cast<platform::ui::ViewController>(detail));
    ASSERT_TRUE(f->harness.runUntil([&] { return lineRequests() == 1 && detail->model()->isQuoteLineDataAvailable(); }, 10));
    f->harness.pump();
    status_->followTransport(transport_);  // the connection is up: its status says so now
    EXPECT_TRUE(f->harness.runUntil([&] { return lineRequests() == 2; }, 10)) << "not fetched when the connection came back";
    detail->marketDataLockStatusWasChanged(2);
    EXPECT_TRUE(f->harness.runUntil([&] { return lineRequests() == 3; }, 10)) << "not fetched when market data came back";
    detail->marketDataLockStatusWasChanged(0);
    EXPECT_FALSE(f->harness.runUntil([&] { return lineRequests() > 3; }, 0.5));
    const auto denied = KXDeniedFunctionView::create(std::string(KXDeniedFunctionView::kFunctionLockedDescription), detail->view());
    detail->setDeniedFunctionView(denied);
    ASSERT_FALSE(denied->superview());
    detail->marketDataLockStatusWasChanged(1);
    f->harness.pump();
    EXPECT_EQ(denied->superview(), detail->view());
}

// The new-alerts control alone: counting, its text and size, and showing and hiding over its
// superview.
TEST(ContentAvailableControlTest, CountsTextsAndShowsAndHides) {
    testing_support::ScreenHarness harness;
    auto host = platform::ui::View::create({0, 0, 320, 400});
    harness.show(host);
    auto control = F2ContentAvailableControl::initWithYPosition(50);
    host->addSubview(control);
    EXPECT_EQ(control->count(), 0);
    // Nothing counted: not even the text changes.
    for (const int n : {0, -2}) {
        control->updateCount(n);
        EXPECT_EQ(control->count(), 0);
        EXPECT_EQ(control->label()->text(), "");
    }
    const struct {
        int add;
        bool clearFirst;
        int count;
        const char* text;
    } counts[] = {{1, false, 1, "1 new alert"}, {2, false, 3, "3 new alerts"}, {1, true, 1, "1 new alert"}, {0, false, 1, "1 new alert"}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.text);
        if (c.clearFirst) {
            control->clear();
            EXPECT_EQ(control->label()->text(), "3 new alerts") << "clearing keeps the text";
        }
        control->updateCount(c.add);
        EXPECT_EQ(control->count(), c.count);
        EXPECT_EQ(control->label()->text(), c.text);
    }
    // Sized to its text, centred, invisible until an animated show.
    EXPECT_DOUBLE_EQ(control->alpha(), 0);
    EXPECT_FALSE(control->isHidden());
    EXPECT_DOUBLE_EQ(control->frame().origin.x, (320 - control->frame().size.width) * 0.5);
    EXPECT_DOUBLE_EQ(control->frame().size.height, control->suggestedheight());
    control->setHidden(true, false, false, true);
    EXPECT_EQ(control->count(), 1) << "a hide without animation keeps the count";
    control->setHidden(false, true, true, true);
    harness.pump();
    EXPECT_FALSE(control->isHidden());
    EXPECT_DOUBLE_EQ(control->alpha(), F2ContentAvailableControl::kShownAlpha);
    EXPECT_DOUBLE_EQ(control->frame().origin.y, 50);
    // The label sits (arrow width - 2) right of centre, the arrow ending where the centred label starts.
    control->layoutIfNeeded();
    const double scale = harness.options().scale;
    const double centred = std::round(scale * (control->bounds().size.width - control->label()->frame().size.width) * 0.5) / scale;
    ASSERT_FALSE(control->arrow()->isHidden());
    EXPECT_DOUBLE_EQ(control->label()->frame().origin.x, centred + control->arrow()->frame().size.width - 2);
    EXPECT_DOUBLE_EQ(control->arrow()->frame().maxX(), centred);
    // A show while visible neither slides nor fades in; the autohide of the first show still runs
    // 2 s after it, although the control was hidden and shown again in between.
    harness.advance(1);
    control->setHidden(true, true, false, false);
    EXPECT_EQ(control->count(), 0) << "an animated hide resets the count";
    harness.pump();
    EXPECT_TRUE(control->isHidden());
    control->setHidden(false, true, false, false);
    harness.pump();
    EXPECT_FALSE(control->isHidden());
    EXPECT_TRUE(control->arrow()->isHidden());
    control->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(control->label()->frame().origin.x,
                     std::round(scale * (control->bounds().size.width - control->label()->frame().size.width) * 0.5) / scale);
    auto moved = control->frame();
    moved.origin.y = 80;
    control->setFrame(moved);
    control->setAlpha(0.3);
    control->setHidden(false, true, false, false);
    EXPECT_DOUBLE_EQ(control->frame().origin.y, 80);
    EXPECT_DOUBLE_EQ(control->alpha(), F2ContentAvailableControl::kShownAlpha);
    harness.advance(1.1);
    EXPECT_TRUE(control->isHidden());
    EXPECT_DOUBLE_EQ(control->alpha(), F2ContentAvailableControl::kShownAlpha);
}

// A news alert's detail opens the story its alert names, over the view's whole bounds, with the
// notice that the article could not be loaded lying beneath it.
TEST_F(CategoryListTest, ANewsDetailOpensTheAlertsStoryOverItsNotice) {
    auto news = std::make_shared<F2NewsApp>(f.context);
    f.context->appRegistry()->registerApp(news);
    news->setup();
    f.put(1, "N1", newsEntry("SUID-42", f.now() - 60, "ABC CEO TO SPEAK"));
    f.flush();
    f.harness.tap("News");
    f.harness.pump();
    auto list = f.root->currentlySelectedListViewController();
    ASSERT_TRUE(f.harness.runUntil([&] { return list->tableView()->numberOfRows(0) == 1; }));
    f.harness.pump();
    f.harness.tap(list->tableView()->cellForRow(IndexPath::forRow(0, 0)));
    f.harness.pump();
    auto detail = std::dynamic_pointer_cast<F2NLRTDetailViewController>(list->detailViewController());
    ASSERT_TRUE(detail);
    ASSERT_EQ(detail->childViewControllers().size(), 1u);
    auto story = std::dynamic_pointer_cast<F2NewsStoryContainerViewController>(detail->childViewControllers().front());
    ASSERT_TRUE(story);
    EXPECT_EQ(story->suid(), "SUID-42");
    EXPECT_EQ(story->view()->frame(), detail->view()->bounds());
    const auto& label = detail->errorLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "The requested article could not be loaded");
    EXPECT_EQ(label->frame(), (platform::ui::Rect{0, 100, detail->view()->bounds().size.width, 88}));
    const auto& subviews = detail->view()->subviews();
    const auto at = [&](const platform::ui::View* view) {
        return std::find_if(subviews.begin(), subviews.end(), [view](const auto& v) { return v.get() == view; }) - subviews.begin();
    };
    EXPECT_LT(at(label.get()), at(story->view().get())) << "the story covers the notice";
    EXPECT_LT(at(story->view().get()), static_cast<std::ptrdiff_t>(subviews.size()));
}

}  // namespace
