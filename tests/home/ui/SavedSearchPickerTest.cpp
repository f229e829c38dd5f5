// The news and research widget pickers: a search result tapped becomes the headline widget the
// feature app builds for it; news toggles and saves the search, research scrolls or appends; the
// search display closes either way.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/foundation/Value.h"
#include "platform/ui/NavigationController.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/home/ui/Configuration/F2WidgetConfiguration.h"
#include "src/home/ui/Customize/F2HomeCustomizeProtocol.h"
#include "src/home/ui/Search/F2HomeNewsSearchWidgetSearchController.h"
#include "src/home/ui/Search/F2HomeSearchWidgetBuilder.h"
#include "src/home/ui/Search/F2HomeSearchWidgetsViewController.h"
#include "src/home/ui/Widgets/F2WidgetController.h"
#include "src/shell/F2App/F2AppRegistry.h"
#include "src/shell/Interfaces/F2InterfaceManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/uihelpers/SearchDisplay/F2SearchDisplayController.h"
#include "tests/home/ui/AutoCompleteScreenTestSupport.h"
#include "tests/home/ui/HomeFixture.h"

namespace autocomplete_screen_test {
namespace {

using testing_support::ScreenHarness;

// Stands in for the news and research apps: the widget is named by the row's keyword.
class FakeBuilder : public F2HomeNewsSearchWidgetBuilder, public F2HomeResearchSearchWidgetBuilder {
public:
    explicit FakeBuilder(std::string app) : app_(std::move(app)) {}
    // An empty keyword gives no data, which is how a test reaches the picker's path for a row
    // without a widget. The banner flag changes the key for news but not for research.
    std::shared_ptr<F2WidgetData> widgetDataForRow(const F2AutoCompleteRow& row, bool banner) override {
        if (row.keyword().empty()) return nullptr;
        // The app is tested first, then the banner flag: "Research" gives "Research Widget"
        // whatever the flag is, "News" with a banner gives "Standard News Saved Search Widget",
        // and "News" without one gives "News Saved Search Widget".
        const std::string key = app_ == "Research" ? "Research Widget"
                                : banner           ? "Standard News Saved Search Widget"
                                                   : "News Saved Search Widget";
        return F2WidgetData::dataWithApp(app_, key, 1, platform::Value::dictionary({{"Widget title", row.keyword()}}));
    }
    void saveSearchForRow(const F2AutoCompleteRow& row) override { saved.push_back(row.keyword()); }

    std::vector<std::string> saved;  // every save asked, repeats kept

private:
    std::string app_;
};

// The "Add New" screen's part: adds to and removes from the configuration when allowed.
class Parent : public F2HomeCustomizeProtocol {
public:
    explicit Parent(std::shared_ptr<F2WidgetConfiguration> configuration) : configuration_(std::move(configuration)) {}
    // The comparison is left to the widgets on the list: one that says it equals the data is
    // enough. An empty list gives false.
    bool isWidgetOnScreen(const std::shared_ptr<F2WidgetData>& data) override {
        return std::any_of(configuration_->begin(), configuration_->end(),
                           [&](const auto& widget) { return widget->isEqualToWidgetData(data); });
    }
    // Accepts whatever it is given and does not look for repeats, so it is the picker that decides
    // between adding and removing.
    bool addWidget(const std::shared_ptr<F2WidgetController>& widget) override {
        configuration_->appendHomeWidget(widget);
        return true;
    }
    bool removeWidget(const std::shared_ptr<F2WidgetController>& widget) override {
        configuration_->removeHomeWidget(widget);
        return true;
    }

private:
    // The same object that the fixture and the picker hold, so a change made through the parent
    // shows up in the fixture's keys().
    std::shared_ptr<F2WidgetConfiguration> configuration_;
};

class SavedSearchPickerTest : public ScreenFixture {
protected:
    SavedSearchPickerTest() : ScreenFixture(ScreenHarness::Options::pad()) {}

    void SetUp() override {
        ScreenFixture::SetUp();
        // Both apps are registered under the names that the fake builders put into their widget
        // data.
        for (const char* name : {"News", "Research"})
            context_->appRegistry()->registerApp(std::make_shared<home_test::WidgetApp>(context_, name));
        // FakeBuilder implements both interfaces, but each object is registered for one of them.
        // The two saved lists therefore tell which picker asked for a save.
        context_->interfaceManager()->registerProvider<F2HomeNewsSearchWidgetBuilder>(news_);
        context_->interfaceManager()->registerProvider<F2HomeResearchSearchWidgetBuilder>(research_);
        configuration_ = F2WidgetConfiguration::create();
        // Parent keeps a copy of the pointer, so the configuration has to exist first; built
        // earlier, the parent would hold null.
        parent_ = std::make_shared<Parent>(configuration_);
        context_->setURLSeguePerformer(performer_);
    }
    void TearDown() override {
        // The member would otherwise live until the fixture is destroyed, keeping the screens
        // alive past the base class's tear-down.
        shown_.reset();
        ScreenFixture::TearDown();
    }
    // The picker gets its banner flag and its delegate before it goes on screen. Each call makes a
    // new picker and replaces the navigation controller in shown_, while the configuration stays
    // the same, so what an earlier picker added is still on the list.
    template <typename Picker>
    std::shared_ptr<Picker> show(bool banner = false, bool withParent = true) {
        auto picker = Picker::initWithUserContext(context_, configuration_);
        picker->setIsBanner(banner);
        if (withParent) picker->setDelegate(parent_);
        shown_ = platform::ui::NavigationController::create(picker);
        harness_.show(shown_);
        harness_.pump();
        return picker;
    }
    // Types the text into the picker's search bar, answers, and taps the first result; the
    // result's keyword.
    template <typename Picker>
    std::string choose(Picker& picker, const std::string& text) {
        const auto bar = picker.searchBar();
        if (!bar->isFirstResponder()) harness_.tap(bar);
        // The size is in bytes, which matches the number of characters for plain ASCII text: "OIL"
        // left from an earlier choice takes three deletions.
        harness_.deleteBackward(bar->text().size());
        // The number of requests so far is also the index of the next one: with two entries
        // recorded, a new request lands at index 2.
        const auto sent = transport_->entries().size();
        harness_.type(text);
        // The query is not sent while typing but after a delay, so the clock is moved just past
        // it.
        harness_.advance(F2HomeAutoCompleteSearchController::kQueryDelay + 0.05);
        // Typing need not lead to a new request. When none was added there is nothing at this
        // index to answer, and the results are read as they are.
        if (transport_->entries().size() > sent) transport_->answer(sent);
        harness_.pump();
        auto& results = *picker.searchDisplayController()->tableView();
        EXPECT_GT(results.numberOfRows(0), 0u);
        // The row and its cell are fetched before the tap because the choice closes the search
        // display; the row is still needed afterwards for its keyword.
        const auto row = picker.searchController()->autoCompleteModel()->rowAtPath(0, 0);
        const auto cell = results.cellForRow(platform::ui::IndexPath::forRow(0, 0));
        // ASSERT macros return without a value and cannot be used in a function that returns a
        // string, so the failure is recorded by hand and an empty keyword goes back.
        if (!row || !cell) {
            ADD_FAILURE() << "no result for " << text;
            return {};
        }
        harness_.tap(cell);
        harness_.pump();
        EXPECT_FALSE(picker.searchDisplayController()->isActive()) << "a choice closes the search display";
        return row->keyword();
    }
    // The keys stand in list order, and a widget whose data has no key gives an empty string, so
    // the length still equals the number of widgets.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (const auto& widget : *configuration_) out.push_back(widget->widgetData()->key().value_or(""));
        return out;
    }
    // An event counts when its text begins with the name. The space belongs to the prefix, so a
    // longer event name that starts the same way is not counted.
    long added() const {
        const auto events = metricEvents();
        return std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("WIDGET_ADDED ", 0) == 0; });
    }

    // The fakes are made together with the fixture, and GoogleTest makes a new fixture for each
    // test, so the recorded saves and segues start empty.
    std::shared_ptr<FakeBuilder> news_ = std::make_shared<FakeBuilder>("News");
    std::shared_ptr<FakeBuilder> research_ = std::make_shared<FakeBuilder>("Research");
    std::shared_ptr<F2WidgetConfiguration> configuration_;
    std::shared_ptr<Parent> parent_;
    std::shared_ptr<platform::ui::NavigationController> shown_;
    std::shared_ptr<RecordingPerformer> performer_ = std::make_shared<RecordingPerformer>();
};

TEST_F(SavedSearchPickerTest, TheSearchesAskInTheNewsContextUnderTheirPlaceholders) {
    const auto newsPicker = show<F2HomeNewsWidgetsViewController>();
    EXPECT_EQ(newsPicker->searchBar()->placeholderText(), "Search News");
    const auto model = newsPicker->searchController()->autoCompleteModel();
    EXPECT_EQ(model->searchContext(), "NSE");
    EXPECT_FALSE(model->parsingCheckEnabled());
    // The second show replaces the news picker on screen; the research picker has a shorter
    // placeholder of its own.
    EXPECT_EQ(show<F2HomeResearchWidgetsViewController>()->searchBar()->placeholderText(), "Search");
}

// The configuration goes from empty to one widget and back to empty, while the saved list stays at
// one entry.
TEST_F(SavedSearchPickerTest, ChoosingANewsResultTwiceAddsThenRemovesAndSavesOnce) {
    const auto picker = show<F2HomeNewsWidgetsViewController>();
    // The keyword is that of the row found, which need not be the text typed, so the saved search
    // is compared with it and not with "OIL".
    const auto keyword = choose(*picker, "OIL");
    EXPECT_EQ(keys(), std::vector<std::string>{"News Saved Search Widget"});
    EXPECT_EQ(news_->saved, std::vector<std::string>{keyword});

    choose(*picker, "OIL");
    EXPECT_TRUE(keys().empty());
    EXPECT_EQ(news_->saved, std::vector<std::string>{keyword}) << "a removal saves nothing";
    // Neither the adding nor the removing moves to another screen, unlike the second choice of a
    // research result.
    EXPECT_TRUE(performer_->segues.empty());
}

// The flag travels from the picker to the builder, and the key of the new widget shows that it
// arrived.
TEST_F(SavedSearchPickerTest, TheBannerFormOffersBannerContent) {
    const auto picker = show<F2HomeNewsWidgetsViewController>(true);
    choose(*picker, "OIL");
    EXPECT_EQ(keys(), std::vector<std::string>{"Standard News Saved Search Widget"});
}

// The picker's delegate method is called directly with a made row, so no search, answer or tap
// takes part. What varies is the parent, the builder and the row's keyword.
TEST_F(SavedSearchPickerTest, WhatAChoiceChangesWithoutParentBuilderOrData) {
    struct Case {
        const char* name;
        bool research, withParent, withBuilder;
        const char* keyword;
        std::vector<std::string> keys;
    };
    // In the last case the empty keyword makes FakeBuilder return null. The first two cases differ
    // in the kind of picker alone: news adds through its parent, while research appends to the
    // configuration itself and needs none.
    const Case cases[] = {
        {"news without a parent adds nothing", false, false, true, "OIL", {}},
        {"research without a parent still appends", true, false, true, "OIL", {"Research Widget"}},
        {"no builder registered", true, true, false, "OIL", {}},
        {"no widget data for the row", false, true, true, "", {}},
    };
    // The cases share one configuration, so it is emptied at the start of each; otherwise the
    // widget appended by the second case would show up in the third.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (configuration_->count() > 0) configuration_->removeHomeWidget(configuration_->widgetAtIndex(0));
        // The builder is not registered again, so this holds for the rest of the loop. The order
        // of the cases allows it: the one that follows uses the news picker.
        if (!c.withBuilder) context_->interfaceManager()->removeProvider<F2HomeResearchSearchWidgetBuilder>(research_);
        const auto row = makeRow("TOPICS", c.keyword);
        if (c.research) {
            const auto picker = show<F2HomeResearchWidgetsViewController>(false, c.withParent);
            picker->autoCompleteSearchDidSelectAutoCompleteRow(*picker->searchController(), row);
        } else {
            const auto picker = show<F2HomeNewsWidgetsViewController>(false, c.withParent);
            picker->autoCompleteSearchDidSelectAutoCompleteRow(*picker->searchController(), row);
        }
        EXPECT_EQ(keys(), c.keys);
    }
    // Covers both news cases at once: without a parent or without data, no search is saved either.
    EXPECT_TRUE(news_->saved.empty());
}

// The first choice appends and logs one WIDGET_ADDED event without leaving the screen. The second
// finds the widget already on the list, adds and logs nothing, and performs the segue to the home
// screen instead.
TEST_F(SavedSearchPickerTest, AResearchResultIsAppendedOnceThenScrolledTo) {
    const auto picker = show<F2HomeResearchWidgetsViewController>();
    choose(*picker, "OIL");
    ASSERT_EQ(keys(), std::vector<std::string>{"Research Widget"});
    EXPECT_EQ(configuration_->widgetAtIndex(0)->widgetData()->app(), "Research");
    EXPECT_EQ(added(), 1);
    EXPECT_TRUE(performer_->segues.empty());

    choose(*picker, "OIL");
    EXPECT_EQ(keys(), std::vector<std::string>{"Research Widget"});
    EXPECT_EQ(added(), 1);
    EXPECT_EQ(performer_->segues, std::vector<std::string>{"Home animated"}) << "the home screen scrolls to it";
    // Research searches are not saved, not even when the widget is new.
    EXPECT_TRUE(research_->saved.empty());
}

}  // namespace
}  // namespace autocomplete_screen_test
