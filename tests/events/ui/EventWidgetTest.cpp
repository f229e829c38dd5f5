// The events widget against the demo service: its data, one fetch at a time, the messages over an
// empty or failed list (events already shown stay), and its cells in the pad quote's strip.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/events/Model/F2EVTSDateFilter.h"
#include "src/events/Model/F2EVTSEventListFlatModel.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/events/ui/Widgets/F2EVTSEventListWidget.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventResourcesView.h"
#include "src/events/ui/Widgets/F2EVTSEventWidgetCell.h"
#include "src/events/ui/Widgets/F2EVTSWidgetView.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/ui/Widgets/F2WidgetModalTextView.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "src/theme/GlobalUI/F2LabelAvenirHeavy.h"
#include "testing/gateway/events/EventsServices.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/events/ui/EventsAppScenario.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testing_support::ScreenHarness;

// Covers the widget's saved data both ways: parameters go in, and the ticker and equal parameters
// come back out.
TEST(EventWidgetDataTest, RecognisesItsOwnDataAndReadsTheTicker) {
    F2EVTSEventListParameters single;
    single.setSingleTicker("ABC US Equity");
    const auto data = F2EVTSEventListWidget::widgetDataWithEventListParameters(single);
    EXPECT_EQ(data->app(), "Events");
    EXPECT_EQ(data->key(), "Event List Widget");
    EXPECT_EQ(data->version(), 1);
    EXPECT_TRUE(F2EVTSEventListWidget::isMyWidgetData(data));
    EXPECT_EQ(F2EVTSEventListWidget::singleSecurityTickerFromWidgetData(data), "ABC US Equity");
    // Whole parameter objects are compared, so anything setSingleTicker changes besides the ticker
    // has to survive the round trip too.
    EXPECT_EQ(F2EVTSEventListWidget::eventListParametersFromWidgetData(data), single) << "a year back, a year ahead";

    const auto all = F2EVTSEventListWidget::widgetDataWithEventListParameters(F2EVTSEventListParameters{});
    EXPECT_FALSE(F2EVTSEventListWidget::singleSecurityTickerFromWidgetData(all));
    EXPECT_EQ(F2EVTSEventListWidget::eventListParametersFromWidgetData(all), F2EVTSEventListParameters{}) << "today, every security";

    // Each row differs from the accepted triple ("Events", "Event List Widget", 1) in exactly one
    // value, so a check that skipped the version, the app or the key would fail on its own row.
    const struct {
        const char* app;
        const char* key;
        int version;
    } others[] = {{"Events", "Event List Widget", 2}, {"News", "Event List Widget", 1}, {"Events", "Other", 1}};
    for (const auto& o : others)
        EXPECT_FALSE(F2EVTSEventListWidget::isMyWidgetData(F2WidgetData::dataWithApp(std::string(o.app), std::string(o.key), o.version)))
            << o.app << " " << o.key << " " << o.version;
    EXPECT_FALSE(F2EVTSEventListWidget::isMyWidgetData(nullptr));
}

class EventWidgetTest : public events_test::EventsAppScenario {
protected:
    EventWidgetTest() : EventsAppScenario(3404) {}

    void SetUp() override {
        startEvents(ScreenHarness::Options::pad());
        // A failed ASSERT returns from SetUp and gtest skips the test body but still runs
        // TearDown, so TearDown has to cope with panel_, app_ and context_ being null.
        ASSERT_TRUE(signIn());
        openApp();
        panel_ = platform::ui::View::create({0, 0, 768, 1024});
        harness_->show(panel_);
    }
    // Drops things in reverse order of use: the widget was built from context_ and the app's
    // provider, so it goes before stopAll releases them, and the harness goes last inside stopAll.
    void TearDown() override {
        widget_.reset();
        panel_.reset();
        stopAll();
    }
    // The widget as the pad quote's events panel holds it: a 167-point strip of columns.
    void make(const std::string& ticker) {
        // Builds a fresh widget for the ticker from the current context_ and app_, so a test that
        // wants another context must call openApp first. Calling it again replaces widget_, which
        // starts without the earlier one's model.
        F2EVTSEventListParameters parameters;
        parameters.setSingleTicker(ticker);
        widget_ = F2EVTSEventListWidget::initWithData(F2EVTSEventListWidget::widgetDataWithEventListParameters(parameters), context_,
                                                      app_->provider());
        // The same 768 by 167 size is given here and to setWidgetLayout below; change them
        // together.
        widget_->view()->setFrame({0, 0, 768, 167});
        panel_->addSubview(widget_->view());
        widget_->setWidgetView(widget_->createWidgetView());
        widget_->setWidgetLayout(1, {768, 167});
    }
    // True once the fetch has ended, whether it succeeded or failed, because only isPending is
    // tested. refreshTask() must already be the new task when this is called, or an earlier
    // finished one would satisfy the wait at once.
    bool answered() {
        return waitFor([&] { return widget_->refreshTask() && !widget_->refreshTask()->isPending(); }) &&
               harness_->advanceUntil([&] { return true; }, 0.1);
    }
    // Dereferences the widget view and its modal view unchecked, so it is usable only after
    // make(). The reference belongs to the current widget and should not be kept across another
    // make().
    const F2WidgetModalTextView& message() const { return *widget_->eventsWidgetView()->modalView(); }

    std::shared_ptr<platform::ui::View> panel_;
    std::shared_ptr<F2EVTSEventListWidget> widget_;
};

TEST_F(EventWidgetTest, ShowsTheSecuritysEventsFetchingOnceAtATime) {
    make("ABC US Equity");
    EXPECT_EQ(widget_->title(), "EVENTS");
    widget_->widgetDidAppear();
    // widgetDidAppear has already started a fetch by itself (the row test below relies on that
    // alone), so this call arrives while the first one is pending.
    widget_->refreshWidget(false);
    ASSERT_TRUE(answered());
    EXPECT_EQ(events_->requests().size(), 1u) << "a second refresh while one is pending starts nothing";
    ASSERT_TRUE(widget_->eventListModel());
    EXPECT_GT(widget_->eventListModel()->numberOfEvents(), 5);
    EXPECT_TRUE(message().isHidden());
    EXPECT_EQ(static_cast<int>(widget_->tableView()->numberOfRows(0)), widget_->eventListModel()->numberOfEvents());
    // Asks the widget for row 0 directly, which is enough to check the text. The layout checks
    // further down use a cell the table has really shown.
    auto cell = std::dynamic_pointer_cast<F2EVTSEventWidgetCell>(
        widget_->cellForRow(*widget_->tableView(), platform::ui::IndexPath{0, 0}));
    ASSERT_TRUE(cell);
    // Only the length is checked, 2 + 1 + 2 + 1 + 4 = 10 characters, so the test does not depend
    // on the demo event's date.
    EXPECT_EQ(cell->dateLabel()->text().size(), 10u) << "MM/dd/yyyy: " << cell->dateLabel()->text();
    harness_->pump();
    // Upright in the strip: the column is the row's 208 points wide, the marks at its foot.
    const auto shownCell = std::dynamic_pointer_cast<F2EVTSEventWidgetCell>(widget_->tableView()->visibleCells().front());
    ASSERT_TRUE(shownCell);
    const auto content = shownCell->contentView()->bounds();
    EXPECT_DOUBLE_EQ(content.width(), 208);
    EXPECT_DOUBLE_EQ(shownCell->etchedView()->frame().maxX(), content.width());
    // Measured from the content's own height: were that 167, the marks would end at 157.
    EXPECT_DOUBLE_EQ(shownCell->resourcesView()->frame().maxY(), content.height() - 10);
    harness_->savePng("events_widget-pad", *widget_->view());

    // A later failure keeps the events shown and says nothing.
    const int shown = widget_->eventListModel()->numberOfEvents();
    // Set only after a successful fetch, so the failure meets a widget that already has a model.
    // The next test covers the same fault with no model to fall back on.
    events_->setFault("error");
    widget_->refreshWidget(true);
    ASSERT_TRUE(answered());
    EXPECT_EQ(widget_->eventListModel()->numberOfEvents(), shown);
    EXPECT_TRUE(message().isHidden());

    // Taken off screen the model empties.
    widget_->widgetViewWillRemove();
    // The model object survives and reports zero events, unlike the null model left by a first
    // fetch that fails.
    EXPECT_EQ(widget_->eventListModel()->numberOfEvents(), 0);
}

TEST_F(EventWidgetTest, SaysWhenThereIsNothingOrTheFetchFailed) {
    make("NONE US Equity");
    widget_->refreshWidget(false);
    ASSERT_TRUE(answered());
    EXPECT_FALSE(message().isHidden());
    EXPECT_EQ(message().text(), "No events found");

    // The fault is in place before the new widget's first fetch, so there are no earlier events to
    // keep and the failure message has to show.
    events_->setFault("error");
    make("XYZ US Equity");
    widget_->refreshWidget(false);
    ASSERT_TRUE(answered());
    EXPECT_FALSE(message().isHidden());
    EXPECT_EQ(message().text(), "The requested events could not be downloaded");
    EXPECT_EQ(widget_->eventListModel(), nullptr);
}

TEST_F(EventWidgetTest, ARowOpensItsEventAsASheetAndSeeMoreOpensTheCalendar) {
    auto metrics = F2Metrics::initWithUserTransport(nullptr, nullptr, std::string(32, '\x42'));
    // Replaces the context_ and app_ that SetUp made, so it must come before app_->appStack() and
    // make(), or the widget would be tied to a context that counts nothing.
    openApp(nullptr, metrics);  // a user whose screens count what is opened
    // The widget over the events app's stack, as the quote's panel holds it over its own.
    const auto stack = app_->appStack();
    // SetUp passed show() a view; the cast makes this call pass a view controller instead.
    harness_->show(std::static_pointer_cast<platform::ui::ViewController>(stack));
    stack->view()->addSubview(panel_);
    make("ABC US Equity");
    widget_->setPresentingAppStack(stack);
    widget_->widgetDidAppear();
    ASSERT_TRUE(answered());
    // The two index path types order their members differently: this one names row then section,
    // while the platform's {0, 1} in the tap below is section 0, row 1. Both mean the second
    // event.
    const auto event = widget_->eventListModel()->itemAtIndexPath({.row = 1, .section = 0});
    ASSERT_TRUE(event);
    harness_->tap(std::static_pointer_cast<platform::ui::View>(widget_->tableView()->cellForRow(platform::ui::IndexPath{0, 1})));
    harness_->pump();
    // A sheet of the event's details with "Done", over whatever the stack shows.
    const auto shownFor = [&](const std::shared_ptr<const F2EVTSEvent>& wanted) -> std::shared_ptr<F2EVTSEventDetailsViewController> {
        for (const auto& view : harness_->findAll(testing_support::ViewQuery::id("kxat.screen.EventDetails")))
            if (auto screen = std::dynamic_pointer_cast<F2EVTSEventDetailsViewController>(view->nextResponder()))
                if (screen->event() == wanted) return screen;
        return nullptr;
    };
    const auto details = shownFor(event);
    ASSERT_TRUE(details);
    EXPECT_TRUE(F2ViewControllerAppStack::isAppStackModal(details));
    EXPECT_FALSE(widget_->tableView()->indexPathForSelectedRow()) << "the row is deselected";
    auto counted = events_test::storedMetrics(*metrics);
    EXPECT_EQ(counted.count("0:EVTS_OPEN_EVENT_DETAILS"), 1u) << testing::PrintToString(counted);
    // storedMetrics joins name and argument with a slash, so an empty argument leaves the slash at
    // the end. The result is a multiset, so a count of 1 also rules out a double count.
    EXPECT_EQ(counted.count("3:EVTS EVTS_OPEN_EVENT_DETAILS/"), 1u);
    harness_->tap("Done");
    harness_->pump();
    EXPECT_FALSE(shownFor(event));

    // "See more" opens the ticker's calendar in the events app and counts it.
    widget_->seeMore(nullptr);
    harness_->pump();
    // The earlier set was a snapshot, so the store has to be read again to see the new event.
    counted = events_test::storedMetrics(*metrics);
    EXPECT_EQ(counted.count("0:EVTS_OPEN_EVENT_LIST"), 1u) << testing::PrintToString(counted);
    EXPECT_EQ(counted.count("3:EVTS EVTS_OPEN_EVENT_LIST/"), 1u);
    const auto list = std::dynamic_pointer_cast<F2EVTSEventListViewController>(stack->topViewControllerForContext(F2AppStackContextMaster));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->parameters()->singleTicker(), "ABC US Equity");
    // Recording is halted and the widget released before the stored metrics are wiped. The checks
    // above want exact counts, so nothing should be left in the store. TearDown's later reset of
    // widget_ then does nothing.
    metrics->halt();
    widget_.reset();
    F2Metrics::wipeData();
}

}  // namespace
