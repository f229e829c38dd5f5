/*
 * Checks the strip of removable search criteria: how its pills flow into rows, when it changes
 * height, and how a pill is removed through an action sheet. Criteria go in as a list, a pumped
 * layout turns them into pill views, and the tests read those views back from the content view in
 * order. The delegate collects the heights and removed items that the strip reports. Because
 * layout happens in the pump, frames and heights are read after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/F2SearchBar/F2SearchBar.h"
#include "src/theme/F2SearchBar/F2SearchBarTextField.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "src/theme/F2SearchPill/F2SearchPillTokenView.h"
#include "src/theme/F2SearchPill/F2SearchPillView.h"
#include "src/theme/F2SearchPill/F2SearchPillViewDelegate.h"
#include "src/theme/core/ListItem/F2ListItem.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::Rect;

namespace {

// Keeps reported heights and removed items in separate lists, so the order between a height report
// and a removal is not recorded. The items are held by shared pointer and can be compared by
// identity after the strip has dropped them.
struct RecordingPillDelegate : F2SearchPillViewDelegate {
    std::vector<double> heights;
    std::vector<std::shared_ptr<F2SearchPillItem>> removed;
    void searchPillViewDidChangeHeight(F2SearchPillView&, double height) override { heights.push_back(height); }
    void searchPillViewDidRemoveItem(F2SearchPillView&, const std::shared_ptr<F2SearchPillItem>& item) override {
        removed.push_back(item);
    }
};

std::shared_ptr<F2SearchPillItem> criterion(const std::string& key, const std::string& value, bool removable = true) {
    // The value serves as both arguments of the list item, so a test has one string to look for in
    // the pill's value label.
    auto item = F2SearchPillItem::searchPillItemWithTitle(key, F2ListItem::itemWithName(value, value));
    item->setRemovable(removable);
    return item;
}

// Collects the pills in subview order, which the tests take to be the order of the criteria. The
// result is a snapshot: after the strip rebuilds its pills, it still holds the earlier ones and
// has to be taken again.
std::vector<std::shared_ptr<F2SearchPillTokenView>> pillsOf(const F2SearchPillView& view) {
    std::vector<std::shared_ptr<F2SearchPillTokenView>> pills;
    for (const auto& subview : view.contentView()->subviews()) {
        // The content view can also hold the criteria label, so subviews of another type are
        // skipped.
        if (auto pill = std::dynamic_pointer_cast<F2SearchPillTokenView>(subview)) pills.push_back(pill);
    }
    return pills;
}

struct PillScreen {
    std::shared_ptr<platform::ui::View> root = platform::ui::View::create({0, 0, 320, 568});
    std::shared_ptr<F2SearchPillView> pills = F2SearchPillView::create({0, 64, 320, 0});
    std::shared_ptr<RecordingPillDelegate> delegate = std::make_shared<RecordingPillDelegate>();

    // The members are already built at the default width when this body runs, so both frames are
    // set again from the given width. The strip starts with height 0, which means that a later
    // height comes from its own layout.
    explicit PillScreen(double width = 320) {
        root->setFrame({0, 0, width, 568});
        root->setBackgroundColor(platform::ui::Color::white(0.1));
        pills->setFrame({0, 64, width, 0});
        pills->setDelegate(delegate);
        root->addSubview(pills);
    }
};

}  // namespace

TEST(SearchPillTest, RowsOnPhoneAndPad) {
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "phone");
        ThemeScope scope(themeOptions(pad));
        PillScreen screen;
        scope.harness().show(screen.root);
        screen.pills->setCriteriaItems({criterion("Src", "FX"), criterion("Rgn", "EU"), criterion("Typ", "Bd")});
        scope.harness().pump();
        auto pills = pillsOf(*screen.pills);
        ASSERT_EQ(pills.size(), 3u);
        // The pill's height is measured and not written as a number, so the row checks below hold
        // whatever the font makes of it.
        const double pillHeight = pills[0]->frame().height();
        EXPECT_EQ(pills[0]->keyLabel()->text(), "Src");
        EXPECT_EQ(pills[0]->valueLabel()->text(), "FX");
        const bool labelShown = screen.pills->criteriaLabel()->superview() == screen.pills->contentView();
        EXPECT_EQ(labelShown, pad);
        // On the pad the first pill follows the criteria label after a 5-point gap; on the phone
        // the label is not in the content and the row starts at 0.
        const double rowStart = pad ? screen.pills->criteriaLabel()->frame().maxX() + 5 : 0;
        EXPECT_EQ(pills[0]->frame().x(), rowStart);
        EXPECT_EQ(pills[1]->frame().x(), pills[0]->frame().maxX() + 5);
        if (!pad) {
            EXPECT_EQ(screen.pills->frame().height(), pillHeight + 20);  // one row
            // Comparing the whole list proves that one layout reports the new height once, without
            // intermediate values.
            EXPECT_EQ(screen.delegate->heights, (std::vector<double>{pillHeight + 20}));
        }

        // A pill wider than the content is cut to it and wraps to a row of its own, under the first pill.
        auto wide = criterion("Headline", std::string(80, 'W'));
        screen.pills->setCriteriaItems({criterion("Source", "Wire"), wide});
        scope.harness().pump();
        pills = pillsOf(*screen.pills);
        ASSERT_EQ(pills.size(), 2u);
        // The content is 20 points narrower than the 320-point strip, and the pill is cut to that
        // full width on phone and pad alike.
        EXPECT_EQ(pills[1]->frame().width(), 300);
        EXPECT_EQ(pills[1]->frame().x(), pad ? screen.pills->criteriaLabel()->frame().maxX() + 5 : 0);
        EXPECT_EQ(pills[1]->frame().y(), pills[0]->frame().maxY() + 5);
        // The strip's height follows the bottom of the last row, with the same 20 points added as
        // for a single row.
        EXPECT_EQ(screen.pills->frame().height(), pills[1]->frame().maxY() + 20);
    }
}

TEST(SearchPillTest, SameListNoCriteriaAndMinimumHeight) {
    ThemeScope scope(themeOptions(false));
    PillScreen screen;
    scope.harness().show(screen.root);
    const F2SearchPillView::Items items = {criterion("Source", "Wire"), criterion("Region", "Asia")};
    screen.pills->setCriteriaItems(items);
    scope.harness().pump();
    const auto before = pillsOf(*screen.pills);
    // The copy is a different vector holding the same item pointers, so this checks that the lists
    // are compared by their elements and not by the address of the list.
    screen.pills->setCriteriaItems(F2SearchPillView::Items(items));  // equal elements: nothing rebuilt
    EXPECT_FALSE(screen.pills->needsLayout());
    // The pills are compared by pointer, so views rebuilt with identical text would fail here.
    EXPECT_EQ(pillsOf(*screen.pills), before);

    // No criteria: the message shows at (0, 3) but takes no height; the view keeps its minimum.
    screen.pills->setNoCriteriaMessage(true);
    screen.pills->setMinimumHeight(44);
    screen.pills->setCriteriaItems({});
    scope.harness().pump();
    EXPECT_EQ(screen.pills->criteriaLabel()->text(), "No Criteria Entered");
    EXPECT_EQ(screen.pills->criteriaLabel()->frame().origin, (platform::ui::Point{0, 3}));
    EXPECT_EQ(screen.pills->contentView()->frame().height(), 0);
    EXPECT_EQ(screen.pills->frame().height(), 44);
    // The owner is told the height after the minimum is applied: 44, and not the content's 0.
    EXPECT_EQ(screen.delegate->heights.back(), 44);
}

TEST(SearchPillTest, RemovalThroughTheSheet) {
    ThemeScope scope(themeOptions(false));
    PillScreen screen;
    scope.harness().show(screen.root);
    // Not removable, and placed first, so the removal below also shows that the tapped pill goes
    // and not simply the first one.
    auto fixed = criterion("Desk", "Rates", false);
    auto source = criterion("Source", "Wire");
    screen.pills->setCriteriaItems({fixed, source});
    scope.harness().pump();
    auto pills = pillsOf(*screen.pills);
    ASSERT_EQ(pills.size(), 2u);

    // A fixed criterion is faded and offers nothing.
    EXPECT_EQ(pills[0]->alpha(), 0.65);
    scope.harness().tap(pills[0]->backgroundView());
    EXPECT_EQ(F2ActionSheet::visibleActionSheet(), nullptr);

    // Cancel leaves the criteria as they were; Remove drops the one tapped and tells the owner.
    scope.harness().tap(pills[1]->backgroundView());
    ASSERT_NE(F2ActionSheet::visibleActionSheet(), nullptr);
    scope.harness().tap("Cancel");
    // The snapshot of the pills is used again after this point; that works because cancelling
    // leaves the same views in place.
    EXPECT_EQ(screen.pills->criteriaItems().size(), 2u);
    scope.harness().tap(pills[1]->backgroundView());
    scope.harness().tap("Remove");
    // Items are compared by pointer, so the remaining criterion has to be the very object that was
    // passed in.
    EXPECT_EQ(screen.pills->criteriaItems(), (F2SearchPillView::Items{fixed}));
    EXPECT_EQ(screen.delegate->removed, (std::vector<std::shared_ptr<F2SearchPillItem>>{source}));
}

TEST(SearchPillTest, SearchSamplePicture) {
    ThemeScope scope(themeOptions(false));
    PillScreen screen;
    auto bar = F2SearchBar::searchBar();
    bar->setFrame({0, 20, 320, 44});
    bar->setPlaceholderText("Search");
    bar->setShowCancelButton(true);
    screen.root->addSubview(bar);
    scope.harness().show(screen.root);
    // Starting to edit and typing before the picture puts the field in its active state with text
    // in it, next to the visible Cancel button.
    scope.harness().tap(bar->textField());
    scope.harness().type("RATES");
    // One of the four criteria is fixed, so the picture shows a faded pill beside the normal ones.
    screen.pills->setCriteriaItems({criterion("Source", "Wire"), criterion("Region", "Asia"),
                                    criterion("Desk", "Rates", false), criterion("Date", "Last 7 Days")});
    scope.harness().pump();
    scope.harness().savePng("search_sample");
    // The sheet is opened after the picture is saved and so is not part of it. The last check
    // proves that its Remove button can be reached with the search bar still being edited.
    scope.harness().tap(pillsOf(*screen.pills)[0]->backgroundView());
    EXPECT_NO_THROW(scope.harness().requireTappable("Remove"));
}
