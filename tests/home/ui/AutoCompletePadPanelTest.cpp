// The tablet's autocomplete panel: rows per section and "See More", the box's height against its
// limit and the keyboard, scroll indicators, recent searches and a text that matches nothing.

#include <gtest/gtest.h>

#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/F2AutoCompleteScreenActions.h"
#include "src/home/ui/F2AutoCompleteTableViewCellPad.h"
#include "src/home/ui/F2AutoCompleteViewControllerPad.h"
#include "src/shell/core/Commands/F2CommandTypedText.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "tests/home/ui/AutoCompleteScreenTestSupport.h"

namespace autocomplete_screen_test {
namespace {

using platform::ui::IndexPath;
using testing_support::ScreenHarness;
using Panel = F2AutoCompleteViewControllerPad;

// Runs the panel on a tablet harness in virtual time. Most tests hand results straight to the
// panel through `showResults`; the typing test goes through the recording transport instead.
class PadPanelTest : public ScreenFixture {
protected:
    PadPanelTest() : ScreenFixture(ScreenHarness::Options::pad()) {}

    void SetUp() override {
        ScreenFixture::SetUp();
        // The base `SetUp` has to run first, since it makes the `context_` and `owner_` used here.
        panel_ = Panel::create(context_);
        panel_->setDelegate(owner_);
        harness_.show(panel_);
    }
    void TearDown() override {
        // The panel is released before the base class drops the user context it was created with.
        panel_.reset();
        ScreenFixture::TearDown();
    }

    F2TableView& list() { return *panel_->resultsView(); }
    void landscape() {
        harness_.rotate(platform::DeviceOrientation::LandscapeLeft);
        // A failed ASSERT leaves only this helper, not the test that called it. The checks
        // establish the landscape limits that the callers' expected rows and heights rest on.
        ASSERT_EQ(panel_->maxRows(), Panel::kFewRows);
        ASSERT_EQ(panel_->resultViewMaxHeight(), Panel::kLandscapeMaxHeight);
    }
    // Results as the model would give them: one section per count, headings A, B, ...
    void showResults(const std::vector<int>& counts) {
        // The text is set before the results are reported because the panel weighs it when the
        // model is empty: a command keeps the box open, other text closes it.
        panel_->searchBar()->setText("a");
        auto& model = *panel_->model();
        // Clearing first keeps rows of an earlier case out. Counts {5, 3} then give A0 to A4 under
        // heading A and B0 to B2 under heading B.
        model.clearCache();
        for (std::size_t s = 0; s < counts.size(); ++s) {
            const std::string heading(1, static_cast<char>('A' + s));
            for (int r = 0; r < counts[s]; ++r) model.addRow(makeRow(heading, heading + std::to_string(r), "row"));
        }
        panel_->autoCompleteModelResponseReady(model);
        // The box fades in, so its alpha and hidden state are settled only after this time has
        // passed.
        harness_.advance(Panel::kFadeDuration);
    }
    // The list's rows per section, "See More" rows as "+".
    std::vector<std::string> shownRows() {
        std::vector<std::string> out;
        // Asks the panel's own data source methods rather than the list's visible cells, so rows
        // scrolled out of sight are counted too. A section of five cut to three reads "rrr+".
        for (std::size_t s = 0; s < panel_->numberOfSections(list()); ++s) {
            std::string line;
            for (std::size_t r = 0; r < panel_->numberOfRows(list(), s); ++r) {
                auto cell = panel_->cellForRow(list(), IndexPath::forRow(r, s));
                line += cell->reuseIdentifier() == Panel::kSeeMoreReuseIdentifier ? "+" : "r";
            }
            out.push_back(line);
        }
        return out;
    }
    double boxHeight() const { return panel_->resultContainerView()->frame().height(); }

    std::shared_ptr<Panel> panel_;
};

TEST_F(PadPanelTest, InLandscapeASectionShowsThreeRowsThenSeeMoreWhichShowsThemAll) {
    struct Case {
        std::vector<int> counts;
        std::vector<std::string> before, after;
        bool atLimit;  // the content is taller than the box can grow: it scrolls, and says so
    };
    // A section of exactly three rows gets no "See More", since nothing is held back. In the
    // second case one tap opens all the sections: the third goes from "rrr+" to "rrrr" although
    // the tap lands on a single row.
    const Case cases[] = {
        {{5}, {"rrr+"}, {"rrrrr"}, false},
        {{5, 3, 4}, {"rrr+", "rrr", "rrr+"}, {"rrrrr", "rrr", "rrrr"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts.size());
        harness_.rotate(platform::DeviceOrientation::Portrait);  // each turn shows sections short again
        landscape();
        showResults(c.counts);
        EXPECT_EQ(shownRows(), c.before);
        // Index 3 is the fourth row of the first section, right after its three results.
        auto seeMore = panel_->cellForRow(list(), IndexPath::forRow(3, 0));
        EXPECT_EQ(seeMore->textLabel()->text(), Panel::kSeeMoreText);
        EXPECT_FALSE(panel_->resultContainerView()->isHidden());
        EXPECT_EQ(panel_->resultContainerView()->alpha(), 1);
        const double before = boxHeight();
        // The flash counter runs on from case to case, so it is compared with its value before the
        // tap and not with zero.
        const int flashes = panel_->scrollIndicatorFlashes();

        harness_.tap(Panel::kSeeMoreText);
        harness_.advance(Panel::kFadeDuration);
        EXPECT_EQ(shownRows(), c.after);
        EXPECT_TRUE(owner_->commands.empty()) << "\"See More\" runs nothing";
        if (c.atLimit) {
            EXPECT_DOUBLE_EQ(before, Panel::kLandscapeMaxHeight);
            EXPECT_DOUBLE_EQ(boxHeight(), Panel::kLandscapeMaxHeight) << "the box grows up to its limit";
            EXPECT_GT(panel_->scrollIndicatorFlashes(), flashes) << "the content is taller than the box";
        } else {
            EXPECT_GT(boxHeight(), before) << "the box grows with the rows";
            // While below its limit the box follows its content exactly, with the padding added to
            // the list's height.
            EXPECT_DOUBLE_EQ(boxHeight(), list().contentSize().height + Panel::kBoxPadding);
            EXPECT_EQ(panel_->scrollIndicatorFlashes(), flashes) << "everything shows: nothing to scroll";
        }
    }
}

TEST_F(PadPanelTest, TheBoxStopsAboveTheKeyboard) {
    struct Case {
        platform::DeviceOrientation orientation;
        double margin;
        bool belowTheKeyboardTop;  // the panel sits so low that the keyboard covers where the box starts
    };
    // The covered case stands last because it moves the root view and nothing in the loop moves it
    // back.
    const Case cases[] = {{platform::DeviceOrientation::Portrait, 5, false},
                          {platform::DeviceOrientation::LandscapeLeft, 1, false},
                          {platform::DeviceOrientation::Portrait, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.belowTheKeyboardTop ? "covered" : c.margin == 5 ? "portrait" : "landscape");
        harness_.rotate(c.orientation);
        const auto root = panel_->view();
        // Forty rows, all opened by "See More", make the content tall enough that the keyboard,
        // not the number of rows, decides where the box ends.
        showResults({40});
        harness_.tap(Panel::kSeeMoreText);
        if (c.belowTheKeyboardTop) {
            auto frame = root->frame();
            // Only the top 60 points of the panel stay above its former bottom edge. A view 1000
            // high would start at 940, well under the keyboard's top.
            frame.origin.y = frame.height() - 60;
            root->setFrame(frame);
        }
        // The keyboard comes up after the results are shown, so the box has to shrink while open;
        // its frame is read once the animation has ended.
        panel_->searchBar()->becomeFirstResponder();
        harness_.advance(platform::ui::Keyboard::kAnimationDuration);
        ASSERT_TRUE(platform::ui::Keyboard::isVisible());
        // The keyboard's frame is converted into the root view's coordinates so that it can be
        // compared with the box. For the lowered panel the top edge comes out above the box's
        // start.
        const double keyboardTop = root->convertRectFrom(platform::ui::Keyboard::frame(), nullptr).minY();
        const auto box = panel_->resultContainerView()->frame();
        if (c.belowTheKeyboardTop) {
            ASSERT_LT(keyboardTop, box.minY());
            // The room left would be negative here, and the limit is held at 0. A negative limit
            // would give the box a negative height.
            EXPECT_EQ(panel_->resultViewMaxHeight(), 0);
            EXPECT_EQ(box.height(), 0) << "no room: the box closes instead of turning inside out";
        } else {
            EXPECT_DOUBLE_EQ(box.maxY(), keyboardTop - c.margin);
        }
        // The keyboard is put away and its animation finished before the next case turns the
        // device, so each case starts without one.
        panel_->searchBar()->resignFirstResponder();
        harness_.advance(platform::ui::Keyboard::kAnimationDuration);
    }
}

TEST_F(PadPanelTest, WithAHardwareKeyboardTheBoxShowsItsResultsUpToTheOrientationsLimit) {
    // No on-screen keyboard comes up, so no keyboard report ever sets the box's limit.
    platform::ui::Keyboard::setHardwareKeyboardAttached(true);
    const struct {
        platform::DeviceOrientation orientation;
        double limit;
    } cases[] = {{platform::DeviceOrientation::Portrait, Panel::kPortraitMaxHeight},
                 {platform::DeviceOrientation::LandscapeLeft, Panel::kLandscapeMaxHeight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        harness_.rotate(c.orientation);
        // Taking the field must not raise the on-screen keyboard, which the assertion confirms;
        // otherwise the limit would come from the keyboard after all.
        panel_->searchBar()->becomeFirstResponder();
        ASSERT_FALSE(platform::ui::Keyboard::isVisible());
        showResults({40});
        EXPECT_FALSE(panel_->resultContainerView()->isHidden());
        EXPECT_GT(boxHeight(), 0);
        // The smaller value wins: rows shorter than the limit leave the box at its content height,
        // and taller ones stop it at the orientation's limit.
        EXPECT_DOUBLE_EQ(boxHeight(), std::min(c.limit, list().contentSize().height + Panel::kBoxPadding));
        panel_->searchBar()->resignFirstResponder();
    }
    // The setting belongs to the keyboard class and not to the fixture, so it would carry over
    // into later tests if left on.
    platform::ui::Keyboard::setHardwareKeyboardAttached(false);
}

TEST_F(PadPanelTest, TheFifthRecentSearchRunsAtTheFirstTapInLandscape) {
    landscape();
    // Reporting a row as succeeded is what puts it among the recent searches; no command has to
    // run for that here.
    for (int i = 0; i < 5; ++i) panel_->autoCompleteRowDidSucceed(makeRow("SECURITIES", "T" + std::to_string(i) + " US Equity"));
    // The field taken with nothing in it shows the recent searches.
    panel_->searchBar()->becomeFirstResponder();
    harness_.advance(Panel::kFadeDuration);
    ASSERT_TRUE(panel_->usingRecentModel());
    // The three-row cut of landscape applies to results, not to recent searches: all five show
    // without a "See More", and "Clear History" forms a second section of one row.
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"rrrrr", "r"})) << "every recent row, then Clear History";
    EXPECT_EQ(panel_->titleForHeader(list(), 1), std::nullopt) << "the clear-history section has no header";
    EXPECT_DOUBLE_EQ(boxHeight(), list().contentSize().height + Panel::kBoxPadding) << "nothing is cut off";

    // This asks the list itself for its cell, whereas `shownRows` has the panel supply one. The
    // cast gives null if there is no tablet cell at that place, which the next line catches.
    auto fifth = std::dynamic_pointer_cast<F2AutoCompleteTableViewCellPad>(list().cellForRow(IndexPath::forRow(4, 0)));
    ASSERT_TRUE(fifth) << "the fifth row is on screen";
    // The keyword is read from the cell, so the test holds whichever order the recent searches are
    // listed in.
    const std::string keyword = fifth->keywordLabel()->text();
    EXPECT_EQ(keyword.rfind('T', 0), 0u) << keyword;
    harness_.tap(fifth);
    ASSERT_EQ(owner_->commands.size(), 1u);
    const auto row = F2AutoCompleteScreenActions::rowOfCommand(*owner_->commands[0]);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->runLine(), keyword) << "the row the user saw there runs";
}

TEST_F(PadPanelTest, TheSearchKeyRunsTheCapitalsAndKeepsTheTextAsTyped) {
    panel_->searchBar()->becomeFirstResponder();
    harness_.type(" /eco eyJhIjoxfQ== ");
    harness_.pressReturn();
    ASSERT_EQ(owner_->commands.size(), 1u);
    // The outer spaces are trimmed and the rest is put in capitals for the parsers. The typed form
    // is kept beside it: token 0 is "/eco", so the tail from token 1 is the argument in its
    // original case.
    EXPECT_EQ(owner_->commands[0]->text(), "/ECO EYJHIJOXFQ==");
    EXPECT_EQ(F2CommandTypedText::tailFromToken(*owner_->commands[0], 1), "eyJhIjoxfQ==");
    const auto row = F2AutoCompleteScreenActions::rowOfCommand(*owner_->commands[0]);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->runLine(), "/ECO EYJHIJOXFQ==");
}

TEST_F(PadPanelTest, ATextThatMatchesNothingAndIsNoCommandFadesTheBoxOut) {
    showResults({2});
    ASSERT_FALSE(panel_->resultContainerView()->isHidden());
    panel_->searchBar()->setText("zzqq");
    // An empty model reported together with "zzqq", which no registered parser takes, is the one
    // combination here that closes the box.
    panel_->model()->clearCache();
    panel_->autoCompleteModelResponseReady(*panel_->model());
    harness_.advance(Panel::kFadeDuration);
    EXPECT_TRUE(panel_->resultContainerView()->isHidden());
    EXPECT_EQ(panel_->resultContainerView()->alpha(), 0);

    // The model is still empty, so only the text differs from the step before. WEI is among the
    // mnemonics the fixture registers, which makes it a command.
    panel_->searchBar()->setText("wei");
    panel_->autoCompleteModelResponseReady(*panel_->model());
    harness_.advance(Panel::kFadeDuration);
    EXPECT_FALSE(panel_->resultContainerView()->isHidden()) << "a command of its own keeps the box";

    // The launcher reports a failed command: the field takes the keyboard again.
    panel_->searchBar()->resignFirstResponder();
    panel_->autoCompleteRunCommandDidFail();
    EXPECT_TRUE(panel_->searchBar()->isFirstResponder());
    // Dismissing hides the box, empties the field and gives up the keyboard in one call, with no
    // fade to wait for before the box counts as hidden.
    panel_->dismissAutocomplete();
    EXPECT_TRUE(panel_->resultContainerView()->isHidden());
    EXPECT_EQ(panel_->searchBar()->text(), "");
    EXPECT_FALSE(panel_->searchBar()->isFirstResponder());
}

TEST_F(PadPanelTest, TypingWaitsForAPauseAndACancelDropsThePendingSearch) {
    auto& bar = *panel_->searchBar();
    bar.becomeFirstResponder();
    // Each key restarts the wait. After three keys 0.9 s have passed in all, but only 0.3 s since
    // the last one, so nothing has been sent; the 0.2 s that follow complete the half second.
    for (const char* key : {"a", "a", "p"}) {
        harness_.type(key);
        harness_.advance(0.3);
    }
    EXPECT_TRUE(transport_->entries().empty());
    harness_.advance(0.2);
    ASSERT_EQ(transport_->entries(), (std::vector<std::string>{"AAP"}));
    // The reply is delivered from the test by hand, so the order of replies and keystrokes is
    // fixed and no real time passes.
    transport_->answer(0);
    harness_.advance(Panel::kFadeDuration);
    EXPECT_EQ(panel_->titleForHeader(list(), 0), "SECURITIES");
    EXPECT_FALSE(panel_->resultContainerView()->isHidden());

    // A request out and a newer text waiting when the user cancels.
    harness_.deleteBackward(3);
    harness_.type("xyz");
    harness_.advance(Panel::kQueryDelay);
    ASSERT_EQ(transport_->entries(), (std::vector<std::string>{"AAP", "XYZ"}));
    // XYZ has been sent and is unanswered, and this key starts the wait for a further text. The
    // cancel therefore has to drop two things at once, the reply to come and the pending search.
    harness_.type("w");
    harness_.tap(bar.cancelButton());
    transport_->answer(1);
    // The time covers both the query delay and the fade, so a search or a box that wrongly
    // survived the cancel would have shown itself by now.
    harness_.advance(Panel::kQueryDelay + Panel::kFadeDuration);
    EXPECT_EQ(transport_->entries().size(), 2u) << "the waiting text is never sent";
    EXPECT_TRUE(panel_->resultContainerView()->isHidden()) << "nothing brings the closed list back";
    EXPECT_TRUE(panel_->usingRecentModel());
}

}  // namespace
}  // namespace autocomplete_screen_test
