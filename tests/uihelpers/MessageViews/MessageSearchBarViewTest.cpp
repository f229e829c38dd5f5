/*
 * Checks a search strip that wraps a search bar: its default size, the handing on of its delegate
 * and of keyboard focus to the bar, and the veil that covers it when disabled. One recorder object
 * acts as delegate for both strip and bar. The fixture shows a host view first, so the strip is on
 * a screen before focus and taps are tried.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/View.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/uihelpers/MessageViews/F2MessageSearchBarView.h"
#include "testing/harness/ScreenHarness.h"

namespace {

using platform::ui::Rect;

struct BarRecorder : F2MessageSearchBarViewDelegate {
    void didTapSearchBar(F2MessageSearchBarView&) override { ++taps; }
    // Returning true lets the bar begin editing, which the focus checks rely on.
    bool searchBarShouldBeginEditing(F2SearchBar&) override {
        ++beginnings;
        return true;
    }
    int taps = 0;
    int beginnings = 0;
};

class MessageSearchBarViewTest : public ::testing::Test {
protected:
    MessageSearchBarViewTest() {
        host = platform::ui::View::create(Rect(0, 0, 320, 480));
        harness.show(host);
    }
    // Declared before the host, so the harness exists before the host is shown and outlives the
    // fixture's reference to it.
    testing_support::ScreenHarness harness;
    std::shared_ptr<platform::ui::View> host;
};

TEST_F(MessageSearchBarViewTest, AStripReportingTouchesWhoseBarTakesTheDelegateAndCanBeVeiled) {
    auto view = F2MessageSearchBarView::control();
    EXPECT_EQ(view->frame(), Rect(0, 0, 320, 44));
    EXPECT_EQ(F2MessageSearchBarView::height(), 44);
    const auto& bar = view->searchBar();
    EXPECT_TRUE(bar->enablesReturnKeyAutomatically());
    EXPECT_EQ(bar->autocapitalizationType(), platform::ui::TextAutocapitalizationType::None);
    auto delegate = std::make_shared<BarRecorder>();
    view->setDelegate(delegate);
    // One call on the strip is enough: the bar inside receives the same object.
    EXPECT_EQ(bar->delegate(), delegate);
    host->addSubview(view);

    // The bar stretches with the strip.
    view->setFrame(Rect(0, 0, 400, 44));
    // Forces the layout now, so the bar's new width can be read without pumping the harness.
    view->layoutIfNeeded();
    EXPECT_EQ(bar->frame().size.width, 400);

    // Focus asked of the strip goes to the bar, and giving it up works the same way.
    EXPECT_TRUE(view->becomeFirstResponder());
    EXPECT_TRUE(bar->isFirstResponder());
    EXPECT_TRUE(view->resignFirstResponder());
    EXPECT_FALSE(bar->isFirstResponder());

    // Disabled: a grey veil at 0.33, the bar takes no input; enabled again, the veil goes.
    view->setEnabled(false);
    EXPECT_FALSE(view->enabled());
    EXPECT_FALSE(view->disabledOverlay()->isHidden());
    EXPECT_DOUBLE_EQ(view->disabledOverlay()->alpha(), 0.33);
    EXPECT_FALSE(bar->becomeFirstResponder());
    // The count is noted first, so the check holds whatever earlier steps have added.
    const int taps = delegate->taps;
    harness.tap(view->disabledOverlay());
    EXPECT_EQ(delegate->taps, taps + 1) << "a touch on the veil still reaches the strip";
    EXPECT_FALSE(bar->isFirstResponder());
    view->setEnabled(true);
    EXPECT_TRUE(view->disabledOverlay()->isHidden());
    EXPECT_DOUBLE_EQ(view->disabledOverlay()->alpha(), 0.0);
}

}  // namespace
