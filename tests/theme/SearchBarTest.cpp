/*
 * Drives the search bar through simulated taps, typing and layout passes, and checks its geometry,
 * its touch handling and the order of the reports its owner receives. The recording delegate
 * writes reports into one ordered log, so a comparison proves sequence as well as content. Most
 * steps run in a fixed pattern: clear the log, set the delegate's answers, perform one action,
 * then compare the log and the bar's state. The bar has to be placed on a shown screen before the
 * harness can touch it, while the pure geometry tests work on a bar that was never shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/Window.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/F2ThemeLayoutClasses.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Rect;

namespace {

// Records every report, noting whether the clear button was in the field when a change was asked.
struct RecordingSearchDelegate : F2SearchBarDelegate {
    // Entries stay in the order in which they arrived. Tests clear the log just before the action
    // they examine, so the expected list covers that action alone.
    std::vector<std::string> log;
    // The answer given when a text change is asked for. The request is logged before the answer is
    // returned, so a refused change still leaves its "shouldChange" entry.
    bool allowChange = true;
    bool allowClear = true;

    // The button counts as shown when it sits directly in the text field. A detached button has no
    // superview and so compares unequal; its hidden flag and alpha are not consulted.
    static bool clearShown(F2SearchBar& bar) { return bar.inputClearButton()->superview() == bar.textField(); }

    bool searchBarShouldBeginEditing(F2SearchBar&) override {
        log.push_back("shouldBegin");
        return true;
    }
    void searchBarTextDidBeginEditing(F2SearchBar&) override { log.push_back("didBegin"); }
    bool searchBarShouldEndEditing(F2SearchBar&) override {
        log.push_back("shouldEnd");
        return true;
    }
    void searchBarTextDidEndEditing(F2SearchBar&) override { log.push_back("didEnd"); }
    void searchBarTextDidChange(F2SearchBar&, const std::string& text) override { log.push_back("changed:" + text); }
    bool searchBarShouldChangeTextInRange(F2SearchBar& bar, platform::text::Range, const std::string& text) override {
        // The button's state is read while the bar is still waiting for the answer, so the entry
        // shows what the bar did before asking. Typing "a" gives "shouldChange:a clear"; a
        // deletion has empty text and gives "shouldChange: noclear".
        log.push_back("shouldChange:" + text + (clearShown(bar) ? " clear" : " noclear"));
        return allowChange;
    }
    bool searchBarShouldClear(F2SearchBar&) override {
        log.push_back("shouldClear");
        return allowClear;
    }
    void searchBarSearchButtonClicked(F2SearchBar&) override { log.push_back("search"); }
    void searchBarCancelButtonClicked(F2SearchBar&) override { log.push_back("cancel"); }
    void searchBarCancelButtonAnimationDidFinish(F2SearchBar&, bool showing) override {
        log.push_back(showing ? "animated:shown" : "animated:hidden");
    }
};

// Places the bar at y 20, so it covers y 20 to 64 of the screen and a container inset by 8 covers
// x 8 to 312. The tests that tap at fixed points depend on these numbers.
std::shared_ptr<platform::ui::View> screenWith(const std::shared_ptr<F2SearchBar>& bar) {
    auto root = platform::ui::View::create({0, 0, 320, 568});
    root->setBackgroundColor(platform::ui::Color::white(0.1));
    bar->setFrame({0, 20, 320, 44});
    root->addSubview(bar);
    return root;
}

}  // namespace

TEST(SearchBarTest, GeometryOfBothStyles) {
    ThemeScope scope(themeOptions(false));
    auto bar = F2SearchBar::searchBar();
    EXPECT_EQ(bar->frame(), (Rect{0, 0, 320, 44}));
    // The container is inset by 8 points on both sides: 320 - 16 = 304.
    EXPECT_EQ(bar->containerView()->frame(), (Rect{8, 0, 304, 44}));
    EXPECT_EQ(bar->backgroundColor(), platform::ui::Color::white(0.231));
    EXPECT_FALSE(bar->showCancelButton());
    EXPECT_EQ(bar->cancelButton()->superview(), nullptr);
    // The 26-point field is centred in the 44-point container: (44 - 26) / 2 = 9. Its x is
    // relative to the container, hence 0 and not 8.
    EXPECT_EQ(bar->textField()->frame(), (Rect{0, 9, 304, 26}));

    bar->setShowCancelButton(true);
    EXPECT_EQ(bar->cancelButton()->superview(), bar->containerView());
    // Cancel ends 4 points before the container's right edge: 304 - 4 - 60 = 240. Its y is (44 -
    // 29) / 2 = 7.5, so half points are accepted here.
    EXPECT_EQ(bar->cancelButton()->frame(), (Rect{240, 7.5, 60, 29}));
    // The field gives up Cancel's 60 points, the 4 at the edge and a gap of 8: 304 - 72 = 232.
    EXPECT_EQ(bar->textField()->frame(), (Rect{0, 9, 232, 26}));
    // The frame for the hidden state can be asked for while the button is visible. It starts at
    // 312 in the container, which is 8 + 312 = 320 in the bar, so the hidden button lies just
    // beyond the bar's right edge.
    EXPECT_EQ(bar->frameForCancelButtonVisible(false).x(), 312);
    EXPECT_EQ(bar->cancelButton()->title(platform::ui::ControlState::Normal), "Cancel");

    const struct {
        std::shared_ptr<F2SearchBar> bar;
        // Three ways of making a bar that is not bar-style. The first two get the default height
        // of 26, while the one made from a rectangle keeps the height it was given.
        double height;
    } fields[] = {{F2SearchBar::searchField(), 26}, {F2SearchBar::create(7u), 26}, {F2SearchBar::create(Rect{0, 0, 200, 30}), 30}};
    for (const auto& f : fields) {
        EXPECT_EQ(f.bar->style() == F2SearchBarStyleBar, false);
        EXPECT_EQ(f.bar->frame().height(), f.height);
        EXPECT_EQ(f.bar->containerView()->frame(), f.bar->bounds());  // the container fills a field-style bar
    }
    // The layout names its class as a string, so the theme's classes are registered before the
    // layout is parsed.
    F2ThemeLayoutClasses::registerAll();
    auto layout = platform::ui::LayoutFile::parse(
        R"({"view": {"class": "F2SearchBar", "frame": [0, 0, 320, 60], "outlet": "bar"}})");
    auto fromLayout = std::dynamic_pointer_cast<F2SearchBar>(layout.outlet("bar"));
    ASSERT_NE(fromLayout, nullptr);
    EXPECT_EQ(fromLayout->style(), F2SearchBarStyleBar);
    // The bar is 60 points high and the container stays 44, so it starts at 60 - 44 = 16. The side
    // insets are the same 8 points as in a bar made in code.
    EXPECT_EQ(fromLayout->containerView()->frame(), (Rect{8, 16, 304, 44}));  // kept to the bottom

    EXPECT_EQ(bar->containerView()->accessibilityIdentifier(), "Search box");
    EXPECT_EQ(bar->textField()->accessibilityIdentifier(), "Search text");
    EXPECT_EQ(bar->inputClearButton()->accessibilityLabel(), "Clear");
}

TEST(SearchBarTest, TypingClearingAndSilentText) {
    ThemeScope scope(themeOptions(false));
    auto bar = F2SearchBar::searchBar();
    auto delegate = std::make_shared<RecordingSearchDelegate>();
    bar->setDelegate(delegate);
    scope.harness().show(screenWith(bar));

    scope.harness().tap(bar->textField());
    scope.harness().type("ab");
    // The clear button is already in the field when the very first character is asked about,
    // although the field is still empty then. A change to that order would turn the first "clear"
    // into "noclear".
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"shouldBegin", "didBegin", "shouldChange:a clear", "changed:a",
                                                        "shouldChange:b clear", "changed:ab"}));
    // Deleting the last character hides the clear button before the owner is asked, even when refused.
    scope.harness().deleteBackward();
    // The field holds "a" here, after one accepted deletion from "ab". The next deletion is
    // therefore the one that would empty it.
    delegate->log.clear();
    delegate->allowChange = false;
    scope.harness().deleteBackward();
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"shouldChange: noclear"}));
    EXPECT_EQ(bar->text(), "a");
    delegate->allowChange = true;

    // A refused clear changes nothing; an allowed one empties the field and reports it.
    scope.harness().type("b");  // shows the clear button again
    delegate->log.clear();
    delegate->allowClear = false;
    scope.harness().tap(bar->inputClearButton());
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"shouldClear"}));
    EXPECT_EQ(bar->text(), "ab");
    EXPECT_TRUE(RecordingSearchDelegate::clearShown(*bar));
    delegate->allowClear = true;
    delegate->log.clear();
    scope.harness().tap(bar->inputClearButton());
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"shouldClear", "changed:"}));
    EXPECT_FALSE(RecordingSearchDelegate::clearShown(*bar));
    // Clearing empties the field without ending the editing, so the person can type on at once.
    EXPECT_TRUE(bar->textField()->isEditing());

    // Text set in code reports nothing and leaves the clear button alone.
    delegate->log.clear();
    bar->setText("IBM");
    EXPECT_TRUE(delegate->log.empty());
    EXPECT_FALSE(RecordingSearchDelegate::clearShown(*bar));

    scope.harness().pressReturn();
    // The search is reported while the field is still being edited; the end of editing follows it.
    // An owner that reads the bar in its search handler thus runs before "didEnd".
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"search", "shouldEnd", "didEnd"}));
    EXPECT_FALSE(bar->isFirstResponder());
}

TEST(SearchBarTest, CancelAnimationReportsOncePerCall) {
    auto options = themeOptions(false);
    // With timed animations, progress depends on the time the test advances, which lets it look at
    // the bar between the start and the end of an animation.
    options.animationMode = platform::ui::Animation::Mode::Timed;
    ThemeScope scope(options);
    auto bar = F2SearchBar::searchBar();
    auto delegate = std::make_shared<RecordingSearchDelegate>();
    bar->setDelegate(delegate);
    scope.harness().show(screenWith(bar));

    bar->setShowCancelButton(true, true);
    EXPECT_TRUE(bar->showCancelButton());  // at once, before the animation ends
    scope.harness().pump();
    EXPECT_TRUE(delegate->log.empty());
    // The extra 0.05 seconds carries the clock past the end of the animation, so the check does
    // not sit exactly on its last moment.
    scope.harness().advance(bar->cancelButtonAnimationDuration() + 0.05);
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"animated:shown"}));
    bar->setShowCancelButton(true, true);  // unchanged: still reported, once
    scope.harness().advance(1);
    EXPECT_EQ(delegate->log.size(), 2u);

    bar->setShowCancelButton(false, true);
    scope.harness().pump();
    EXPECT_EQ(bar->cancelButton()->superview(), bar->containerView());  // stays until the animation ends
    scope.harness().advance(1);
    EXPECT_EQ(bar->cancelButton()->superview(), nullptr);
    EXPECT_EQ(delegate->log.back(), "animated:hidden");

    bar->setShowCancelButton(true);
    scope.harness().advance(1);
    // The three entries are the two animated calls to show and the one to hide. The call above
    // passes no animation flag and adds nothing, even after a full second.
    EXPECT_EQ(delegate->log.size(), 3u);  // never reported without animation
}

TEST(SearchBarTest, TouchesBesideTheFieldAndCancel) {
    ThemeScope scope(themeOptions(false));
    auto bar = F2SearchBar::searchBar();
    auto delegate = std::make_shared<RecordingSearchDelegate>();
    bar->setDelegate(delegate);
    bar->setShowCancelButton(true);
    scope.harness().show(screenWith(bar));

    // The bar's own strip left of the container goes to the field, right of it to Cancel.
    scope.harness().tapAt({3, 42});
    EXPECT_TRUE(bar->isFirstResponder());
    scope.harness().type("x");
    delegate->log.clear();
    // The container ends at x 312 and Cancel itself at 8 + 300 = 308, so x 317 lies outside both
    // and the bar has to pass the touch on.
    scope.harness().tapAt({317, 42});
    // Editing ends before the cancel is reported, so the owner's cancel handler finds the field no
    // longer in use.
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"shouldEnd", "didEnd", "cancel"}));
    EXPECT_FALSE(bar->isFirstResponder());
    EXPECT_TRUE(bar->showCancelButton());  // the owner decides when it goes

    bar->setEnabled(false);
    EXPECT_FALSE(bar->textField()->isEnabled());
    EXPECT_FALSE(bar->cancelButton()->isEnabled());
}

// A pane can be laid out at zero width before it gets its size; the box and the field must then
// follow the bar's own width, not grow by the change from a width they could not have.
TEST(SearchBarTest, BoxAndFieldFollowTheBarThroughAZeroWidth) {
    ThemeScope scope(themeOptions(false));
    auto bar = F2SearchBar::searchBar();
    auto field = F2SearchBar::searchField();
    // The zero width comes first and is laid out before the real one. If the sizes were adjusted
    // by differences, the error from the impossible width, 0 - 16, would carry over into the
    // second pass.
    for (double width : {0.0, 448.0}) {
        bar->setFrame({0, 0, width, 44});
        field->setFrame({0, 0, width, 26});
        bar->layoutIfNeeded();
        field->layoutIfNeeded();
    }
    EXPECT_EQ(bar->containerView()->frame(), (Rect{8, 0, 432, 44}));
    EXPECT_EQ(bar->textField()->frame(), (Rect{0, 9, 432, 26}));
    EXPECT_EQ(field->containerView()->frame(), (Rect{0, 0, 448, 26}));
    EXPECT_EQ(field->textField()->frame().width(), 448);
    bar->setShowCancelButton(true);
    bar->layoutIfNeeded();
    // The 72 points are the same as at the normal width: 60 for Cancel, 4 at the edge and 8
    // between the two.
    EXPECT_EQ(bar->textField()->frame().width(), 432 - 72);
    EXPECT_EQ(bar->cancelButton()->frame().x(), 432 - 64);
}
