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

// The space after the name keeps a longer event name with the same beginning from matching. The
// text may stand anywhere in the event.
bool contains(const std::vector<std::string>& events, const std::string& name, const std::string& text) {
    for (const auto& event : events) {
        if (event.rfind(name + " ", 0) == 0 && event.find(text) != std::string::npos) return true;
    }
    return false;
}

class SearchScreenTest : public ScreenFixture {
protected:
    // The device is a parameter so that the tablet fixture further down can reuse the whole setup.
    explicit SearchScreenTest(ScreenHarness::Options options = ScreenHarness::Options::phone())
        : ScreenFixture(std::move(options)) {}

    void SetUp() override {
        ScreenFixture::SetUp();
        screen_ = F2AutoCompleteViewController::create(context_);
        screen_->setDelegate(owner_);
        harness_.show(screen_);
        // The field takes the keyboard again 0.2 s after the screen appeared.
        harness_.advance(0.25);
    }
    void TearDown() override {
        // The screen goes before the context and metrics that the base class releases.
        screen_.reset();
        ScreenFixture::TearDown();
    }

    F2SearchBar& bar() { return *screen_->searchBar(); }
    F2TableView& table() { return *screen_->tableView(); }

    // Sets the field's text as a keystroke would, and passes the pause.
    void search(const std::string& text) {
        bar().setText(text);
        // The change is reported by hand, since the text is set from code and not typed. Advancing
        // by the full query delay then lets the search go out.
        screen_->searchBarTextDidChange(bar(), text);
        harness_.advance(F2AutoCompleteViewControllerBase::kQueryDelay);
    }
    // Types `text` into the field, taking the keyboard first when running a command gave it up, and
    // presses the search key.
    void typeAndSearch(const std::string& text) {
        if (!bar().isFirstResponder()) bar().becomeFirstResponder();
        harness_.type(text);
        harness_.pressReturn();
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
            // A section without a header gives "-:", one with an empty title gives just ":". The
            // clear-history section has an empty title here and so reads ": Clear History".
            std::string line = screen_->titleForHeader(table(), s).value_or("-") + ":";
            for (std::size_t r = 0; r < screen_->numberOfRows(table(), s); ++r) {
                auto cell = std::dynamic_pointer_cast<F2AutoCompleteTableViewCell>(
                    screen_->cellForRow(table(), IndexPath::forRow(r, s)));
                // The clear-history cell has no keyword label, so its plain text label is read
                // instead.
                line += " " + (cell->keywordLabel() ? cell->keywordLabel()->text() : cell->textLabel()->text());
            }
            out.push_back(line);
        }
        return out;
    }
    // Results as the model would give them for the field's text.
    void showResults(const std::string& text, const std::vector<std::shared_ptr<F2AutoCompleteRow>>& rows) {
        bar().setText(text);
        // The rows go straight into the model and no request is sent. The text is set first
        // because an empty result is judged by it: it decides whether the message shows.
        screen_->model()->clearCache();
        for (const auto& row : rows) screen_->model()->addRow(row);
        screen_->autoCompleteModelResponseReady(*screen_->model());
        harness_.pump();
    }

    std::shared_ptr<F2AutoCompleteViewController> screen_;
};

TEST_F(SearchScreenTest, TypingWaitsHalfASecondAfterTheLastChange) {
    ASSERT_TRUE(bar().isFirstResponder());
    // The keys fall at 0, 0.3 and 0.6 s. At 1.05 s the last is 0.45 s old and nothing has gone
    // out; at 1.15 s it is 0.55 s old and one request has, carrying all three letters in capitals.
    harness_.type("a");
    harness_.advance(0.3);
    harness_.type("b");
    harness_.advance(0.3);
    harness_.type("c");
    harness_.advance(0.45);
    EXPECT_TRUE(transport_->entries().empty()) << "nothing is sent while the user types";
    harness_.advance(0.1);
    ASSERT_EQ(transport_->entries(), (std::vector<std::string>{"ABC"}));
    // The request is out but unanswered, so the table still shows the recent searches, of which
    // there are none.
    EXPECT_EQ(shown(), (std::vector<std::string>{})) << "no recent searches yet, and no clear-history row";
    answer(0);
    EXPECT_FALSE(screen_->usingRecentModel());
    EXPECT_EQ(shown(), (std::vector<std::string>{"SECURITIES: ABC US Equity"}));
}

TEST_F(SearchScreenTest, AReplyToAnOlderTextNeverReachesTheTable) {
    search("aa");
    search("xyz");
    ASSERT_EQ(transport_->entries(), (std::vector<std::string>{"AA", "XYZ"}));
    // The reply to "aa" arrives while the field holds "xyz". It is dropped, and the later reply to
    // the current text still gets through, so discarding one does not block the next.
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
        // With rows present the same text "zzqq" must show no message, which separates this case
        // from the first one.
        if (c.withRows) rows.push_back(makeRow("SECURITIES", "ZZQQ US Equity"));
        showResults(c.text, rows);
        const auto& label = *screen_->noResultsLabel();
        EXPECT_EQ(!label.isHidden(), c.message);
        if (c.message) {
            // The message quotes the text trimmed but in the case it was typed, not in the
            // capitals that go into a request.
            EXPECT_EQ(label.text(), "No results found matching \"zzqq\"");
        }
    }
}

TEST_F(SearchScreenTest, TheSearchKeyRunsTheTypedTextAsAFunctionAndABlankTextCancels) {
    typeAndSearch(" msg");
    ASSERT_EQ(owner_->commands.size(), 1u);
    EXPECT_EQ(owner_->commands[0]->text(), "MSG");
    const auto row = F2AutoCompleteScreenActions::rowOfCommand(*owner_->commands[0]);
    ASSERT_TRUE(row);
    // Text run with the search key was not picked from a result, so a row is made for it under
    // FUNCTIONS with the capitals as its keyword.
    EXPECT_EQ(row->sectionHeading(), "FUNCTIONS");
    EXPECT_EQ(row->keyword(), "MSG");
    EXPECT_EQ(bar().text(), "") << "running a command closes the search";
    EXPECT_TRUE(contains(metricEvents(), kF2MetricsEventAutoCompleteRunCommand, "MSG"));

    // Parsers read the capitals; an argument whose case counts can still be read as typed.
    typeAndSearch("msg aGVsbG8= <GO>");
    ASSERT_EQ(owner_->commands.size(), 2u);
    // The closing "<GO>" is dropped along with the space before it, from the capitals and from the
    // typed text alike. What remains is "MSG" and its argument.
    EXPECT_EQ(owner_->commands[1]->text(), "MSG AGVSBG8=");
    EXPECT_EQ(F2CommandTypedText::tailFromToken(*owner_->commands[1], 1), "aGVsbG8=");
    // Token 0 is the mnemonic itself, so the tail from there is the whole typed text without its
    // leading space.
    EXPECT_EQ(F2CommandTypedText::tailFromToken(*owner_->commands[0], 0), "msg");
    EXPECT_TRUE(F2AutoCompleteScreenActions::rowOfCommand(*owner_->commands[1])) << "the row travels beside the typed text";
    // Back to one command, so that the count after the blank text shows whether that added any.
    owner_->commands.pop_back();

    typeAndSearch(" \t ");
    EXPECT_EQ(owner_->commands.size(), 1u);
    // The owner is told of the cancel at the end of the fade, so `cancels` is read only after this
    // time.
    harness_.advance(F2AutoCompleteViewController::kFadeDuration);
    EXPECT_EQ(owner_->cancels, 1) << "a blank text cancels, and the owner hears of it once the list has faded";
    EXPECT_EQ(screen_->tableView()->alpha(), 0);
}

TEST_F(SearchScreenTest, ATappedRowRunsIsCountedAndJoinsTheRecentSearchesOnlyOnceItRan) {
    struct Case {
        const char* command;
        const char* event;
        const char* notLogged;
    };
    const Case cases[] = {
        {"AAPL US Equity", kF2MetricsEventAutoCompleteSelectSecurity, kF2MetricsEventAutoCompleteSelectFunction},
        {"PEOPLE 1001", kF2MetricsEventAutoCompleteSelectFunction, kF2MetricsEventAutoCompleteSelectSecurity},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Without this the second case would find the first case's command still in the list and
        // count two.
        owner_->commands.clear();
        // Both cases show the same two rows and differ only in which is tapped, so the event
        // logged must follow from the row and not from what else is listed.
        showResults("a", {makeRow("SECURITIES", "AAPL US Equity", "Apple"), makeRow("PEOPLE", "PEOPLE 1001", "Lena")});
        harness_.tap(c.command);
        ASSERT_EQ(owner_->commands.size(), 1u);
        EXPECT_EQ(owner_->commands[0]->originalText(), c.command);
        // Events of the first case are still stored during the second. The check for the event not
        // logged stays sound because it also looks for this case's own command text.
        const auto events = metricEvents();
        EXPECT_TRUE(contains(events, kF2MetricsEventAutoCompleteSelectRow, c.command)) << testing::PrintToString(events);
        EXPECT_TRUE(contains(events, c.event, c.command));
        EXPECT_FALSE(contains(events, c.notLogged, c.command)) << "a row is a security or a function, not both";
    }
    // Running a row closes the search, which brings back the recent searches even though there are
    // none yet.
    EXPECT_TRUE(screen_->usingRecentModel());
    EXPECT_EQ(shown(), (std::vector<std::string>{})) << "nothing joins before the command ran (the launcher says so)";

    // Tapping a recent row runs it; tapping "Clear History" empties the list and runs nothing.
    screen_->recentModel()->addRow(makeRow("PEOPLE", "PEOPLE 1001", "Lena"));
    table().reloadData();
    harness_.pump();
    // The heading turns into "RECENT PEOPLE", and the clear-history section exists only while
    // there is a recent row.
    ASSERT_EQ(shown(), (std::vector<std::string>{"RECENT PEOPLE: PEOPLE 1001", ": Clear History"}));
    harness_.tap("PEOPLE 1001");
    // One command is left from the last case of the loop and this tap adds the second. The count
    // has to stay at two when the history is cleared.
    EXPECT_EQ(owner_->commands.size(), 2u);
    harness_.tap(F2AutoCompleteTableViewCell::kClearHistoryText);
    EXPECT_EQ(owner_->commands.size(), 2u);
    EXPECT_EQ(shown(), (std::vector<std::string>{}));
    // The model is checked as well as the table, since clearing must remove the stored rows and
    // not merely hide them.
    EXPECT_EQ(screen_->recentModel()->numberOfSections(), 0u);
}

TEST_F(SearchScreenTest, TheListAndTheMessageEndAtTheKeyboard) {
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    const auto root = screen_->view();
    // The keyboard's frame is brought into the root view's coordinates, those the table's edges
    // are compared in.
    const double keyboardTop = root->convertRectFrom(platform::ui::Keyboard::frame(), nullptr).minY();
    EXPECT_EQ(table().frame().minY(), bar().frame().maxY());
    EXPECT_EQ(table().frame().maxY(), keyboardTop);
    // The message covers the same area as the table, so the keyboard cannot hide it either.
    EXPECT_EQ(screen_->noResultsLabel()->frame(), table().frame());

    bar().resignFirstResponder();
    harness_.advance(platform::ui::Keyboard::kAnimationDuration);
    // With the keyboard gone the table reaches the bottom of the view again. The frame is read
    // after the animation, as the keyboard may still be on its way out before that.
    EXPECT_EQ(table().frame().maxY(), root->bounds().height());
}

// The same screen on a tablet, as the quote search shows it there.
class PadSearchScreenTest : public SearchScreenTest {
protected:
    // Only the device changes; the screen class and its cells stay those of the phone.
    PadSearchScreenTest() : SearchScreenTest(ScreenHarness::Options::pad()) {}
};

// The "Clear History" row under the recent searches, as drawn on the device.
double clearHistoryPointSize(ScreenHarness& harness, F2AutoCompleteViewController& screen, const char* picture) {
    // A recent search has to exist first, since an empty history has no "Clear History" row to
    // measure.
    screen.recentModel()->addRow(makeRow("SECURITIES", "AAPL US Equity", "Apple"));
    // The row was put into the model behind the screen's back, so the table must be told to read
    // it again.
    screen.tableView()->reloadData();
    harness.pump();
    harness.savePng(picture);
    // The size is taken from the label found on screen by its text, so it is the size in use after
    // the cell was configured for the device.
    return harness.require<platform::ui::Label>(testing_support::ViewQuery::text(F2AutoCompleteTableViewCell::kClearHistoryText))->font().size;
}

TEST_F(SearchScreenTest, ClearHistoryIsThirteenPointsOnAPhone) {
    EXPECT_EQ(clearHistoryPointSize(harness_, *screen_, "autocomplete-search-recent-phone"), 13);
}

TEST_F(PadSearchScreenTest, ClearHistoryIsFourteenPointsOnATablet) {
    // The phone's cell class also serves the tablet here, so the size has to depend on the device
    // and not on the class of the cell.
    EXPECT_EQ(clearHistoryPointSize(harness_, *screen_, "autocomplete-search-recent-pad"), 14);
}

}  // namespace
}  // namespace autocomplete_screen_test
