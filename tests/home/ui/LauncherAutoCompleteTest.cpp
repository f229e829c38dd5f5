// The launcher with its autocomplete screens installed: the tablet's panel is its search strip for
// good, the phone's screen opens over the icons at the first search; a command with a segue runs
// and its row joins the recent searches, one without is announced and leaves the search to fix.

#include <gtest/gtest.h>

#include "src/home/autocomplete/F2AutoCompleteModel.h"
#include "src/home/autocomplete/F2RecentAutoCompleteModel.h"
#include "src/home/ui/F2AutoCompleteViewController.h"
#include "src/home/ui/F2AutoCompleteViewControllerPad.h"
#include "src/home/ui/KXAHomeScreensModule.h"
#include "src/shell/core/KXAModuleRegistry.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerDelegate.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPad.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPhone.h"
#include "src/shell/userviews/launcher/F2LauncherAutoComplete.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "tests/home/ui/AutoCompleteScreenTestSupport.h"

namespace autocomplete_screen_test {
namespace {

using testing_support::ScreenHarness;

// The root user view's part: the segues handed over and the requests to close.
class RootView : public F2LaunchViewControllerDelegate {
public:
    // Counts the call and ignores its arguments, so a test learns how many segues were handed over
    // but not which ones.
    void launchViewControllerCannotPerformSegue(F2LaunchViewController&, const std::shared_ptr<F2Segue>&, bool) override {
        ++segues;
    }
    bool respondsToLaunchViewWantsToDismiss() const override { return true; }
    void launchViewWantsToDismiss() override { ++dismissals; }
    int segues = 0;
    int dismissals = 0;
};

// The idiom is a template argument, a pointer to the function that makes the harness options, so
// the tablet and the phone get fixtures of different types and their tests form two suites. The
// function is called in the constructor, once for each test.
template <ScreenHarness::Options (*Idiom)()>
class LauncherFixture : public ScreenFixture {
protected:
    LauncherFixture() : ScreenFixture(Idiom()) {}
    void SetUp() override {
        ScreenFixture::SetUp();
        // The registry is local and gone when SetUp returns. What the tests rely on is what the
        // registration leaves behind: the makers from which a launcher gets its autocomplete
        // screen.
        KXAModuleRegistry modules;
        registerHomeScreensModule(modules);
        root_ = std::make_shared<RootView>();
    }
    void TearDown() override {
        // The makers are set through a static function and would outlast this fixture, so they are
        // emptied here to keep them from a later test in the same process.
        F2LauncherAutoComplete::setMakers({}, {});
        ScreenFixture::TearDown();
    }
    std::shared_ptr<RootView> root_;
};

using PadLauncherTest = LauncherFixture<&ScreenHarness::Options::pad>;
using PhoneLauncherTest = LauncherFixture<&ScreenHarness::Options::phone>;

// The counts in root_ are cumulative over the whole test: the command that works brings segues to
// 1, and the failed one must leave it at 1.
TEST_F(PadLauncherTest, ThePanelIsTheSearchStripAndRunsCommandsThroughTheLauncher) {
    auto launcher = F2LaunchViewControllerPad::create(context_);
    launcher->setDelegate(root_);
    harness_.show(launcher);
    // The panel is there as soon as the launcher is shown, before any search has begun.
    auto panel = std::dynamic_pointer_cast<F2AutoCompleteViewControllerPad>(launcher->autocomplete());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parentViewController().get(), launcher.get());
    EXPECT_EQ(launcher->searchStrip(), panel->view());
    EXPECT_EQ(launcher->searchBar(), panel->searchBar());
    EXPECT_EQ(panel->searchBar()->placeholderText(), F2LaunchViewControllerPad::kSearchPlaceholder);
    EXPECT_EQ(panel->searchBar()->textField()->fieldStyle(), F2SearchBarTextFieldStyleTablet);
    launcher->showContentsWithAutocomplete(true);

    // A known command typed in lower case and submitted: the launcher hands over one segue, asks
    // once to be closed and files the row under the recent functions.
    panel->searchBar()->setText("msg");
    panel->searchBarSearchButtonClicked(*panel->searchBar());
    EXPECT_EQ(root_->segues, 1);
    EXPECT_EQ(root_->dismissals, 1);
    ASSERT_EQ(panel->recentModel()->numberOfSections(), 1u);
    EXPECT_EQ(panel->recentModel()->titleForSection(0), "RECENT FUNCTIONS");

    panel->searchBar()->setText("nosuch");
    panel->searchBarSearchButtonClicked(*panel->searchBar());
    EXPECT_EQ(root_->segues, 1);
    // The focus is given up before the alert is answered, so the expectation after OK can hold
    // only if the answer brings the focus back.
    panel->searchBar()->resignFirstResponder();
    harness_.tapAlertButton("OK");
    EXPECT_TRUE(panel->searchBar()->isFirstResponder()) << "the field takes the keyboard again to be corrected";
    EXPECT_EQ(panel->recentModel()->numberOfRowsInSection(0), 1u) << "a failed command is no recent search";

    // Hiding the contents must undo the failed search above: the text "nosuch" is still in the
    // field and the field still has the keyboard at this point.
    launcher->hideContents();
    EXPECT_EQ(panel->searchBar()->text(), "");
    EXPECT_TRUE(panel->resultContainerView()->isHidden());
    EXPECT_FALSE(panel->searchBar()->isFirstResponder());
}

TEST_F(PhoneLauncherTest, TheSearchBarOpensTheSearchScreenWhichClosesOnCancelAndRunsCommands) {
    auto launcher = F2LaunchViewControllerPhone::create(context_);
    launcher->setDelegate(root_);
    harness_.show(launcher);
    // Unlike on the tablet, no autocomplete screen exists until the launcher's search bar first
    // takes the focus.
    ASSERT_FALSE(launcher->autoComplete());
    launcher->searchBar()->becomeFirstResponder();
    auto screen = std::dynamic_pointer_cast<F2AutoCompleteViewController>(launcher->autoComplete());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->parentViewController().get(), launcher.get());
    EXPECT_FALSE(launcher->searchBar()->isFirstResponder()) << "the launcher's bar only opens the search";

    screen->searchBarCancelButtonClicked(*screen->searchBar());
    // The screen is detached when its fade ends, not at the cancel itself, so the clock has to
    // pass the fade before the parent is checked.
    harness_.advance(F2AutoCompleteViewController::kFadeDuration);
    EXPECT_FALSE(screen->parentViewController()) << "a cancelled search closes the screen";

    launcher->searchBar()->becomeFirstResponder();
    // The cast brings the screen to the type that the launcher hands out, so that two pointers of
    // one type are compared.
    EXPECT_EQ(launcher->autoComplete().get(), static_cast<F2LauncherAutoComplete*>(screen.get()))
        << "the screen is made once";
    screen->searchBar()->setText("wei");
    screen->searchBarSearchButtonClicked(*screen->searchBar());
    EXPECT_EQ(root_->segues, 1);
    ASSERT_EQ(screen->recentModel()->numberOfSections(), 1u);
    // The search was typed as "wei", but the recent row carries the keyword in capitals.
    EXPECT_EQ(screen->recentModel()->rowAtPath(0, 0)->keyword(), "WEI");

    // A result the user taps joins the recent searches once the launcher has run it.
    launcher->searchBar()->becomeFirstResponder();
    screen->searchBar()->setText("p");
    // The result is put into the model by hand in place of an answer from the network: the cache
    // is emptied, one row is added, and the model's callback is called directly. The pump then
    // lets the list show the row before it is tapped.
    auto& model = *screen->model();
    model.clearCache();
    model.addRow(makeRow("PEOPLE", "PEOPLE 1001", "Lena"));
    screen->autoCompleteModelResponseReady(model);
    harness_.pump();
    harness_.tap("PEOPLE 1001");
    // The count goes from 1 to 2 with the tapped person. The function WEI keeps section 0, so the
    // people appear as a second section at index 1.
    EXPECT_EQ(root_->segues, 2);
    ASSERT_EQ(screen->recentModel()->numberOfSections(), 2u);
    EXPECT_EQ(screen->recentModel()->titleForSection(1), "RECENT PEOPLE");
}

}  // namespace
}  // namespace autocomplete_screen_test
