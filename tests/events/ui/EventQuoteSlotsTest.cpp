// The events entries of the quote's slots against the demo service: the phone section's three
// nearest events, latest first, their tap and "See More" through the quote's section controller;
// the pad panel's widget for an equity (none for an index); other features' entries untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/datacore/TarvoQ/KXATarvoManager.h"
#include "src/dataservices/F2KeyValueStore/F2KeyValueDatabase.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/ui/App/F2EVTSApp.h"
#include "src/events/ui/App/F2EVTSQuoteSectionPreview.h"
#include "src/events/ui/KXAEventsModule.h"
#include "src/events/ui/ViewControllers/EventDetails/F2EVTSEventDetailsViewController.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventCell.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventListViewController.h"
#include "src/events/ui/Widgets/F2EVTSEventListWidget.h"
#include "src/foundation/Utility/Security.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2App/F2AppClassRegistry.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/gateway/events/EventsServices.h"
#include "testing/harness/ScreenHarness.h"
#include "tests/events/ui/EventsAppScenario.h"
#include "tests/dataservices/DataServicesTestSupport.h"

namespace {

using dataservices_test::waitFor;
using testing_support::ScreenHarness;
using Sections = F2QuoteNewsSectionController;

// The model's security takes its type from the ticker's yellow key.
std::shared_ptr<QuoteSecurityModel> modelOf(const std::string& ticker) { return QuoteSecurityModel::create(ticker, {}); }

// Registering the events module must add to the slots, not replace them. The test first puts a
// news entry and a management entry in place, registers, and checks that both are still there
// beside the new events entries. The slots are static and shared by all tests in the process, so
// they are emptied at the end.
TEST(EventQuoteSlotsTest, FillsTheEventsEntriesOnly) {
    F2QuoteSectionSlots sections;
    // Counting the calls proves that the news entry left in the slots is this very function; a
    // check for non-null alone would also accept a replacement.
    int newsMade = 0;
    sections.news = [&newsMade](const std::shared_ptr<F2ViewController>&) -> std::shared_ptr<F2QuoteSectionPreview> {
        ++newsMade;
        return nullptr;
    };
    Sections::setSlots(sections);
    F2QuotePadPanelSlots panels;
    panels.management = [](const std::shared_ptr<F2UserContext>&, const QuoteSecurityModel&) -> std::shared_ptr<F2WidgetController> {
        return nullptr;
    };
    F2QuoteViewControllerPad::setPanelSlots(panels);

    KXAModuleRegistry modules;
    registerEventsModule(modules);
    ASSERT_TRUE(Sections::slots().news);
    Sections::slots().news(nullptr);
    EXPECT_EQ(newsMade, 1);
    EXPECT_TRUE(F2QuoteViewControllerPad::panelSlots().management);
    ASSERT_TRUE(Sections::slots().events);
    ASSERT_TRUE(F2QuoteViewControllerPad::panelSlots().events);
    // Without a user's events app: nothing.
    EXPECT_FALSE(Sections::slots().events(nullptr));
    // With a null user context both entries must return nothing rather than fail, as there is no
    // events app to ask for a provider.
    EXPECT_FALSE(F2QuoteViewControllerPad::panelSlots().events(nullptr, *modelOf("ABC US Equity")));
    Sections::setSlots({});
    F2QuoteViewControllerPad::setPanelSlots({});
}

// Drives the quote's section controller directly, over a plain view controller and a table in the
// events app's stack instead of a whole quote screen. SetUp fills the static slots by registering
// the events module; the tests then set a model on sections_ or call a slot themselves, and look
// at the rows, the widget or the screen on top of the stack.
class EventQuoteSectionTest : public events_test::EventsAppScenario {
protected:
    EventQuoteSectionTest() : EventsAppScenario(3405) {}

    void SetUp() override {
        startEvents(ScreenHarness::Options::phone());
        ASSERT_TRUE(signIn());
        openApp();
        // Local to SetUp and gone before the test body runs; what the tests use is the static
        // slots that registration fills.
        KXAModuleRegistry modules;
        registerEventsModule(modules);
        stack_ = app_->appStack();
        quote_ = std::make_shared<F2ViewController>(context_);
        // The quote is the bottom screen, so details and lists are pushed over it and popping
        // returns to it.
        stack_->setViewController(quote_, F2AppStackContextMaster, false);
        harness_->show(std::static_pointer_cast<platform::ui::ViewController>(stack_));
        table_ = F2TableView::create({0, 0, 320, 480});
        quote_->view()->addSubview(table_);
        sections_ = Sections::create(quote_, table_);
    }
    void TearDown() override {
        sections_.reset();
        table_.reset();
        quote_.reset();
        stack_.reset();
        // Emptied after the controller is gone and before the scenario stops, so no later test
        // finds this one's entries.
        Sections::setSlots({});
        F2QuoteViewControllerPad::setPanelSlots({});
        stopAll();
    }

    std::shared_ptr<F2AppStackController> stack_;
    std::shared_ptr<F2ViewController> quote_;
    std::shared_ptr<F2TableView> table_;
    std::shared_ptr<Sections> sections_;
};

TEST_F(EventQuoteSectionTest, ThePhoneSectionShowsTheThreeNearestAndOpensThem) {
    sections_->setModel(modelOf("ABC US Equity"));
    // Setting the model starts the load, and the section gains its rows only with the reply.
    // Exactly three are expected, however many events the security has.
    ASSERT_TRUE(waitFor([&] { return sections_->rowsInSection(Sections::Events) == 3; }));
    EXPECT_TRUE(sections_->isSectionHeaderShown(Sections::Events));
    const auto events = sections_->sections();
    // The table numbers its sections by their place in sections(), not by the enum's value. If
    // Events is listed second, `at` is 1 and its first row is at section 1, row 0.
    const auto at = std::find(events.begin(), events.end(), Sections::Events) - events.begin();
    for (std::size_t row = 0; row < 3; ++row) {
        // The quote's rows use a cell type of their own, so the cast also checks that the list
        // screen's plain cell isn't used here.
        auto cell = std::dynamic_pointer_cast<F2EVTSEventCellModuleStyle>(
            sections_->cellForRow(*table_, platform::ui::IndexPath{static_cast<std::size_t>(at), row}));
        ASSERT_TRUE(cell) << row;
        // The nearest demo events are each confirmed or estimated.
        EXPECT_FALSE(cell->confirmationLabel()->text().empty()) << row;
        EXPECT_GE(*sections_->heightForRow(*table_, platform::ui::IndexPath{static_cast<std::size_t>(at), row}), 55);
    }
    harness_->pump();
    harness_->savePng("events_quote_section-phone", *table_);

    // A row opens its details pushed; "See More" the security's list.
    sections_->didSelect(*table_, platform::ui::IndexPath{static_cast<std::size_t>(at), 0});
    harness_->pump();
    auto details = std::dynamic_pointer_cast<F2EVTSEventDetailsViewController>(stack_->topViewController());
    ASSERT_TRUE(details);
    ASSERT_TRUE(details->event());
    ASSERT_TRUE(details->event()->dateTime);
    // Back to the quote first, so that the list found on top afterwards can only come from "See
    // More".
    stack_->popViewControllerAnimated(false);
    sections_->seeMore(Sections::Events);
    harness_->pump();
    auto list = std::dynamic_pointer_cast<F2EVTSEventListViewController>(stack_->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "ABC US Equity");
    EXPECT_EQ(list->parameters()->singleTicker(), "ABC US Equity");
}

TEST_F(EventQuoteSectionTest, TheLatestFirstOfTheNearest) {
    // Uses the preview without the section controller, so the order is checked on the events
    // themselves and not on formatted cells.
    auto preview = std::make_shared<F2EVTSQuoteSectionPreview>(context_, app_->provider());
    bool changed = false;
    preview->load(*modelOf("XYZ US Equity"), "", [&] { changed = true; });
    // Loading is asynchronous: the events are read only after the callback has reported a change.
    ASSERT_TRUE(waitFor([&] { return changed; }));
    ASSERT_EQ(preview->events().size(), 3u);
    // Being picked as nearest and being ordered are separate steps: the three are shown by
    // descending time, so the one at index 0 is the latest, not necessarily the closest. No two
    // may share a time.
    for (std::size_t i = 1; i < 3; ++i) EXPECT_GT(*preview->events()[i - 1]->dateTime, *preview->events()[i]->dateTime) << i;
}

TEST_F(EventQuoteSectionTest, ThePadPanelIsForEquitiesOnly) {
    // The slot is called directly, so the pad's panel can be tested although this fixture runs the
    // phone harness.
    const auto& make = F2QuoteViewControllerPad::panelSlots().events;
    ASSERT_TRUE(make);
    auto widget = std::dynamic_pointer_cast<F2EVTSEventListWidget>(make(context_, *modelOf("ABC US Equity")));
    ASSERT_TRUE(widget);
    // The ticker is read back out of the widget's data, which shows that the security is stored
    // there and not only in the subtitle.
    EXPECT_EQ(F2EVTSEventListWidget::singleSecurityTickerFromWidgetData(widget->widgetData()), "ABC US Equity");
    EXPECT_EQ(widget->subtitle(), "ABC US Equity");
    // Asked again for a new ticker, a widget for that one.
    auto other = std::dynamic_pointer_cast<F2EVTSEventListWidget>(make(context_, *modelOf("XYZ US Equity")));
    ASSERT_TRUE(other);
    EXPECT_EQ(F2EVTSEventListWidget::singleSecurityTickerFromWidgetData(other->widgetData()), "XYZ US Equity");
    // The model takes its type from the ticker, here an index, and the entry answers with null so
    // that no panel is made.
    EXPECT_FALSE(make(context_, *modelOf("SPX Index")));
    // The phone section stays empty for an index.
    sections_->setModel(modelOf("SPX Index"));
    // There is no row to wait for, so time is let pass instead; checking at once would succeed
    // even if rows were still on their way.
    harness_->advance(1);
    EXPECT_EQ(sections_->rowsInSection(Sections::Events), 0u);
}

}  // namespace
