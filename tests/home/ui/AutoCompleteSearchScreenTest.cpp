// The phone's autocomplete search screen: the pause after typing, replies to older texts, the
// "no results" message, the search key, picking a row and the recent searches it joins.

#include <gtest/gtest.h>

#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/F2AutoCompleteScreenActions.h"
#include "src/home/ui/F2AutoCompleteTableViewCell.h"
#include "src/home/ui/F2AutoCompleteViewController.h"
#include "src/shell/core/Commands/F2CommandTypedText.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "tests/home/ui/AutoCompleteScreenTestSupport.h"

namespace autocomplete_screen_test {
namespace {

using platform::ui::IndexPath;
using testing_support::ScreenHarness;

bool contains(const std::vector<std::string>& events, const std::string& name, const std::string& text) {
    for (const auto& event : events) {
        if (event.rfind(name + " ", 0) == 0 && event.find(text) != std::string::npos) return true;
    }
    return false;
}

class SearchScreenTest : public ScreenFixture {
protected:
    SearchScreenTest() : ScreenFixture(ScreenHarness::Options::phone()) {}

    void SetUp() override {
        ScreenFixture::SetUp();
        screen_ = F2AutoCompleteViewController::create(context_);
        screen_->setDelegate(owner_);
        harness_.show(screen_);
        // The field takes the keyboard again 0.2 s after the screen appeared.
        harness_.advance(0.25);
    }
    void TearDown() override {
        screen_.reset();
        ScreenFixture::TearDown();
    }

    F2SearchBar& bar() { return *screen_->searchBar(); }
    F2TableView& table() { return *screen_->tableView(); }

    // Sets the field's text as a keystroke would, and passes the pause.
    void search(const std::string& text) {
        bar().setText(text);
        screen_->searchBarTextDidChange(bar(), text);
        harness_.advance(F2AutoCompleteViewControllerBase::kQueryDelay);
    }
    // The model's reply to the request at `index`, delivered on the main thread.
    void answer(std::size_t index) {
        transport_->answer(index);
        harness_.pump();
    }
    // What the table shows: "TITLE: keyword, keyword" per section (the clear-history row by its text).
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (std::size_t s = 0; s < screen_->numberOfSections(table()); ++s) {
            std::string line = screen_->titleForHeader(table(), s).value_or("-") + ":";
            for (std::size_t r = 0; r < screen_->numberOfRows(table(), s); ++r) {
                auto cell = std::dynamic_pointer_cast<F2AutoCompleteTableViewCell>(
                    screen_->cellForRow(table(), IndexPath::forRow(r, s)));
                line += " " + (cell->keywordLabel() ? cell->keywordLabel()->text() : cell->textLabel()->text());
            }
            out.push_back(line);
        }
        return out;
    }
    // Results as the model would give them for the field's text.
    void showResults(const std::string& text, const std::vector<std::shared_ptr<F2AutoCompleteRow>>& rows) {
        bar().setText(text);
        screen_->model()->clearCache();
        for (const auto& row : rows) screen_->model()->addRow(row);
        screen_->autoCompleteModelResponseReady(*screen_->model());
    }

    std::shared_ptr<F2AutoCompleteViewController> screen_;
};

TEST_F(SearchScreenTest, TypingWaitsHalfASecondAfterTheLastChange) {
    ASSERT_TRUE(bar().isFirstResponder());
    harness_.type("a");
    harness_.advance(0.3);
    harness_.type("b");
    harness_.advance(0.3);
    harness_.type("c");
    harness_.advance(0.45);
    EXPECT_TRUE(transport_->entries().empty()) << "nothing is sent while the user types";
    harness_.advance(0.1);
    ASSERT_EQ(transport_->entries(), (std::vector<std::string>{"ABC"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{})) << "no recent searches yet, and no clear-history row";
    answer(0);
    EXPECT_FALSE(screen_->usingRecentModel());
    EXPECT_EQ(shown(), (std::vector<std::string>{"SECURITIES: ABC US Equity"}));
}

TEST_F(SearchScreenTest, AReplyToAnOlderTextNeverReachesTheTable) {
    search("aa");
    search("xyz");
    ASSERT_EQ(transport_->entries(), (std::vector<std::string>{"AA", "XYZ"}));
    answer(0);
    EXPECT_TRUE(screen_->usingRecentModel()) << "the stale reply did not count as results";
    EXPECT_EQ(shown(), (std::vector<std::string>{}));
    answer(1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"SECURITIES: XYZ US Equity"}));
}

TEST_F(SearchScreenTest, TheNoResultsMessageShowsOnlyForATextThatIsNoCommand) {
    struct Case {
        const char* text;
        bool withRows;
        bool message;
    };
    const Case cases[] = {
        {" zzqq ", false, true},   // nothing matches and no parser takes it
        {"msg 5", false, false},   // a command of its own
        {"zzqq", true, false},     // results
        {"  ", false, false},      // empty: the recent searches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::shared_ptr<F2AutoCompleteRow>> rows;
        if (c.withRows) rows.push_back(makeRow("SECURITIES", "ZZQQ US Equity"));
        showResults(c.text, rows);
        const auto& label = *screen_->noResultsLabel();
        EXPECT_EQ(!label.isHidden(), c.message);
        if (c.message) {
            EXPECT_EQ(label.text(), "No results found matching \"zzqq\"");
        }
    }
}

TEST_F(SearchScreenTest, TheSearchKeyRunsTheTypedTextAsAFunctionAndABlankTextCancels) {
    bar().setText(" msg");
    screen_->searchBarSearchButtonClicked(bar());
    ASSERT_EQ(owner_->commands.size(), 1u);
    EXPECT_EQ(owner_->commands[0]->text(), "MSG");
    const auto row = F2AutoCompleteScreenActions::rowOfCommand(*owner_->commands[0]);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->sectionHeading(), "FUNCTIONS");
    EXPECT_EQ(row->keyword(), "MSG");
    EXPECT_EQ(bar().text(), "") << "running a command closes the search";
    EXPECT_TRUE(contains(metricEvents(), kF2MetricsEventAutoCompleteRunCommand, "MSG"));

    // Parsers read the capitals; an argument whose case counts can still be read as typed.
    bar().setText("msg aGVsbG8= <GO>");
    screen_->searchBarSearchButtonClicked(bar());
    ASSERT_EQ(owner_->commands.size(), 2u);
    EXPECT_EQ(owner_->commands[1]->text(), "MSG AGVSBG8=");
    EXPECT_EQ(F2CommandTypedText::tailFromToken(*owner_->commands[1], 1), "aGVsbG8=");
    EXPECT_EQ(F2CommandTypedText::tailFromToken(*owner_->commands[0], 0), "msg");
    EXPECT_TRUE(F2AutoCompleteScreenActions::rowOfCommand(*owner_->commands[1])) << "the row travels beside the typed text";
    owner_->commands.pop_back();

    bar().setText(" \t ");
    screen_->searchBarSearchButtonClicked(bar());
    EXPECT_EQ(owner_->commands.size(), 1u);
    EXPECT_EQ(owner_->cancels, 0) << "the owner hears of the cancel once the list has faded";
    harness_.advance(F2AutoCompleteViewController::kFadeDuration);
    EXPECT_EQ(owner_->cancels, 1);
    EXPECT_EQ(screen_->tableView()->alpha(), 0);
}

TEST_F(SearchScreenTest, APickedRowRunsIsCountedAndJoinsTheRecentSearchesOnlyOnceItRan) {
    struct Case {
        std::size_t section;
        const char* command;
        const char* event;
    };
    const Case cases[] = {
        {0, "AAPL US Equity", kF2MetricsEventAutoCompleteSelectSecurity},
        {1, "PEOPLE 1001", kF2MetricsEventAutoCompleteSelectFunction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        owner_->commands.clear();
        showResults("a", {makeRow("SECURITIES", "AAPL US Equity", "Apple"), makeRow("PEOPLE", "PEOPLE 1001", "Lena")});
        screen_->didSelect(table(), IndexPath::forRow(0, c.section));
        ASSERT_EQ(owner_->commands.size(), 1u);
        EXPECT_EQ(owner_->commands[0]->originalText(), c.command);
        const auto events = metricEvents();
        EXPECT_TRUE(contains(events, kF2MetricsEventAutoCompleteSelectRow, c.command)) << testing::PrintToString(events);
        EXPECT_TRUE(contains(events, c.event, c.command));
    }
    EXPECT_TRUE(screen_->usingRecentModel());
    EXPECT_EQ(shown(), (std::vector<std::string>{})) << "nothing joins before the command ran";

    screen_->autoCompleteRowDidSucceed(F2AutoCompleteScreenActions::rowOfCommand(*owner_->commands[0]));
    table().reloadData();
    EXPECT_EQ(shown(), (std::vector<std::string>{"RECENT PEOPLE: PEOPLE 1001", ": Clear History"}));

    // Tapping a recent row runs it; tapping "Clear History" empties the list and runs nothing.
    screen_->didSelect(table(), IndexPath::forRow(0, 0));
    EXPECT_EQ(owner_->commands.size(), 2u);
    screen_->didSelect(table(), IndexPath::forRow(0, 1));
    EXPECT_EQ(owner_->commands.size(), 2u);
    EXPECT_EQ(shown(), (std::vector<std::string>{}));
    EXPECT_EQ(screen_->recentModel()->numberOfSections(), 0u);
}

TEST_F(SearchScreenTest, TheListAndTheMessageEndAtTheKeyboard) {
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    const auto root = screen_->view();
    const double keyboardTop = root->convertRectFrom(platform::ui::Keyboard::frame(), nullptr).minY();
    EXPECT_EQ(table().frame().minY(), bar().frame().maxY());
    EXPECT_EQ(table().frame().maxY(), keyboardTop);
    EXPECT_EQ(screen_->noResultsLabel()->frame(), table().frame());

    bar().resignFirstResponder();
    harness_.advance(platform::ui::Keyboard::kAnimationDuration);
    EXPECT_EQ(table().frame().maxY(), root->bounds().height());
}

}  // namespace
}  // namespace autocomplete_screen_test
