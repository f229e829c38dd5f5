/*
 * Tests F2ActionBar both through its own setters and through a bound stack item whose values it
 * copies and then follows. Changes are observed from outside: by the fade animation on the content
 * view's layer, by the frames after a layout pass, and by the colour animation on the time stamp
 * label. The tests pass false for the animated argument where only the resulting state matters, so
 * that no fade gets in the way.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "src/shell/bars/F2ActionBar.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/shell/navigation/NavigationFixture.h"

using platform::ui::Rect;
using platform::ui::View;

namespace {

// The navigation scope is declared before the bar because members are built in order and destroyed
// in reverse, so the bar is created inside a running harness and goes before it.
struct ActionBarScope {
    NavigationScope scope;
    std::shared_ptr<F2ActionBar> bar = F2ActionBar::create({0, 0, 320, 44});

    // Whether a change started a cross-fade since the last call.
    bool faded() {
        const bool fading = bar->contentView()->layer()->animationForKey("fade") != nullptr;
        // Clearing the layer makes each call answer for the time since the one before; otherwise
        // an old fade would be reported again for a change that did nothing.
        bar->contentView()->layer()->removeAllAnimations();
        return fading;
    }
};

// The height of 30 leaves 7 points above and below in the 44-point bar, which the layout test
// relies on.
std::shared_ptr<View> box(double width) { return View::create({0, 0, width, 30}); }

// Whether `item` tells `bar` of its changes.
bool registered(const FakeStackItem& item, const std::shared_ptr<F2ActionBar>& bar) {
    // The item holds weak references, so an expired one locks to null and cannot equal a live bar.
    // The cast brings the bar to the type the references are compared as.
    return std::any_of(item.delegates.begin(), item.delegates.end(), [&](const auto& weak) {
        return weak.lock() == std::static_pointer_cast<F2NavigationStackItemObserver>(bar);
    });
}

// The time stamp's text-colour animation running now, if any.
std::shared_ptr<platform::ui::BasicAnimation> stampColourAnimation(const F2ActionBar& bar) {
    return std::dynamic_pointer_cast<platform::ui::BasicAnimation>(bar.timestampLabel()->layer()->animationForKey("textColor"));
}

}  // namespace

// Each setter is called and the fade is then read and cleared. Titles and item arrays are compared
// by value, time stamps by object identity, which is why the same title is silent but a copied
// date fades.
TEST(F2ActionBar, OnlyRealChangesFade) {
    ActionBarScope s;
    s.bar->setTitle(std::nullopt, true);
    EXPECT_TRUE(s.faded()) << "while there is no title, any title is a change";
    s.bar->setTitle("Quotes", true);
    EXPECT_TRUE(s.faded());
    s.bar->setTitle("Quotes", true);
    EXPECT_FALSE(s.faded());

    auto a = box(30);
    s.bar->setLeftActionItems(std::nullopt);
    EXPECT_TRUE(s.faded());
    s.bar->setLeftActionItems(F2ActionBar::Items{a});
    EXPECT_TRUE(s.faded());
    s.bar->setLeftActionItems(F2ActionBar::Items{a});
    EXPECT_FALSE(s.faded()) << "an equal array changes nothing";

    auto stamp = std::make_shared<const platform::Date>(platform::Date{1552555800});
    s.bar->setTimestamp(stamp, true);
    EXPECT_TRUE(s.faded());
    const auto text = s.bar->timestampLabel()->text();
    EXPECT_FALSE(text.empty());
    s.bar->setTimestamp(stamp, true);
    EXPECT_FALSE(s.faded()) << "the same date object";
    s.bar->setTimestamp(std::make_shared<const platform::Date>(*stamp), true);
    EXPECT_TRUE(s.faded()) << "an equal but new date is news";
    EXPECT_EQ(s.bar->timestampLabel()->text(), text);
    // A null date is a change as well: it fades and empties the label.
    s.bar->setTimestamp(nullptr, true);
    EXPECT_TRUE(s.faded());
    EXPECT_EQ(s.bar->timestampLabel()->text(), "");
}

TEST(F2ActionBar, LaysOutTitleLeftItemsTimestampAndRightItems) {
    ActionBarScope s;
    auto left = box(30);
    auto right1 = box(40);
    auto right2 = box(20);
    s.bar->setLeftActionItems(F2ActionBar::Items{left}, false);
    s.bar->setRightActionItems(F2ActionBar::Items{right1, right2}, false);
    s.bar->setTimestamp(std::make_shared<const platform::Date>(platform::Date{1552555800}));
    s.bar->layoutIfNeeded();

    EXPECT_EQ(s.bar->leftItemContainer()->frame().x(), 0) << "no title: the left items start at the padding";
    EXPECT_EQ(left->frame(), Rect(2, 7, 30, 30)) << "2 points before each item, centred";
    // The width is 2 + 20 + 2 + 40 = 64, with the gap of 2 before each item, and the container is
    // flush with the right edge.
    EXPECT_EQ(s.bar->rightItemContainer()->frame(), Rect(320 - 64, 0, 64, 44));
    // Items are laid out from the right, so the 20-point second item takes x 2 and the 40-point
    // first one starts at 2 + 20 + 2 = 24.
    EXPECT_EQ(right1->frame().x(), 24) << "the first right item is rightmost";
    EXPECT_EQ(right2->frame().x(), 2);
    // The time stamp ends 15 points before the right container, at 241.
    EXPECT_EQ(s.bar->timestampLabel()->frame().maxX(), 320 - 64 - 15);

    s.bar->setTitle("Quotes");
    s.bar->setLeftActionItemPadding(12);
    // An empty right list leaves a container of no width. The 15-point gap alone would end the
    // time stamp at 305, so the 25-point minimum takes over and it ends at 295.
    s.bar->setRightActionItems(F2ActionBar::Items{}, false);
    s.bar->layoutIfNeeded();
    EXPECT_EQ(s.bar->titleLabel()->frame().x(), 12);
    EXPECT_GT(s.bar->titleLabel()->frame().width(), 0);
    // With a title set, the padding of 12 moves the title and the left items follow directly after
    // it.
    EXPECT_EQ(s.bar->leftItemContainer()->frame().x(), s.bar->titleLabel()->frame().maxX());
    EXPECT_EQ(s.bar->timestampLabel()->frame().maxX(), 320 - 25) << "never closer than 25 to the edge";
}

TEST(F2ActionBar, AGenericActionItemBecomesABorderedBarButtonForGood) {
    ActionBarScope s;
    auto item = F2ActionItem::create(1);
    item->setTitle("Edit");
    s.bar->setRightActionItems(F2ActionBar::Items{item}, false);
    // The bar alters the item it is given, setting style 3 and emptying the title, and a caller
    // that keeps the item sees those changes.
    EXPECT_EQ(item->style(), 3);
    EXPECT_EQ(item->title(), "");
    EXPECT_TRUE(s.bar->isActionBarItem(item.get()));
    // Taking the item out ends its membership and removes it from its superview, but does not
    // restore its earlier style.
    s.bar->setRightActionItems(F2ActionBar::Items{}, false);
    EXPECT_EQ(item->style(), 3);
    EXPECT_FALSE(s.bar->isActionBarItem(item.get()));
    EXPECT_EQ(item->superview(), nullptr);
}

// Binding reads the item's values and registers the bar with it; later values arrive only when the
// item reports a change.
TEST(F2ActionBar, FollowsTheBoundItemOnly) {
    ActionBarScope s;
    auto bound = std::make_shared<FakeStackItem>();
    bound->titleText = "Bound";
    bound->stamp = std::make_shared<const platform::Date>(platform::Date{1552555800});
    bound->hidesStamp = true;
    auto other = std::make_shared<FakeStackItem>();
    other->titleText = "Other";
    s.bar->setStackItem(bound, false);
    EXPECT_EQ(s.bar->title(), "Bound");
    EXPECT_EQ(s.bar->timestamp(), nullptr) << "a hidden time stamp is not shown";

    bound->titleText = "Renamed";
    bound->changed(bound);
    EXPECT_EQ(s.bar->title(), "Renamed");
    // The binding was made without animation, so this fade belongs to the update that the item
    // reported.
    EXPECT_TRUE(s.faded());
    // The bar is called directly here, past any registration, to show that it compares the
    // reporting item with the bound one and ignores a stranger.
    s.bar->stackItemDidUpdate(other);
    EXPECT_EQ(s.bar->title(), "Renamed");

    // Rebinding must deregister as well as register, or the former item would go on notifying a
    // bar that no longer shows it.
    s.bar->setStackItem(other, false);
    EXPECT_FALSE(registered(*bound, s.bar)) << "rebinding leaves the former item";
    EXPECT_TRUE(registered(*other, s.bar));
    bound->titleText = "Ignored";
    bound->changed(bound);
    EXPECT_EQ(s.bar->title(), "Other");
}

// Every property the item can supply is filled first, so that a value the bar forgets to reset on
// unbinding shows up as a leftover.
TEST(F2ActionBar, BindingNoItemClearsTheBar) {
    ActionBarScope s;
    auto item = std::make_shared<FakeStackItem>();
    auto left = box(30);
    auto right = box(40);
    item->titleText = "Quotes";
    item->left = F2ActionBar::Items{left};
    item->right = F2ActionBar::Items{right};
    item->stamp = std::make_shared<const platform::Date>(platform::Date{1552555800});
    item->leftPadding = 12;
    item->rightPadding = 8;
    item->background = platform::ui::Color::hex(0x203040);
    s.bar->setStackItem(item, false);
    ASSERT_EQ(s.bar->title(), "Quotes");

    s.bar->setStackItem(nullptr, false);
    // Container widths are settled by layout, so this pass has to come before the check that the
    // right container has shrunk to 0.
    s.bar->layoutIfNeeded();
    EXPECT_EQ(s.bar->stackItem(), nullptr);
    EXPECT_FALSE(registered(*item, s.bar));
    EXPECT_EQ(s.bar->title(), std::nullopt);
    EXPECT_EQ(s.bar->titleLabel()->text(), "");
    // Unbinding goes back to no list at all, which is distinct from an empty list, just as the
    // title becomes nullopt and not an empty string.
    EXPECT_EQ(s.bar->leftActionItems(), std::nullopt);
    EXPECT_EQ(s.bar->rightActionItems(), std::nullopt);
    EXPECT_EQ(left->superview(), nullptr);
    EXPECT_EQ(right->superview(), nullptr);
    EXPECT_EQ(s.bar->timestamp(), nullptr);
    EXPECT_EQ(s.bar->timestampLabel()->text(), "");
    EXPECT_EQ(s.bar->leftActionItemPadding(), 0);
    EXPECT_EQ(s.bar->rightActionItemPadding(), 0);
    EXPECT_EQ(s.bar->backgroundColor(), std::nullopt) << "transparent";
    EXPECT_EQ(s.bar->rightItemContainer()->frame().width(), 0);
}

// Follows one flash in timed mode: one second to white, a short hold, one second back. With the
// refresh at 0 s, the text is white at 1.0 s, on its way back at 1.3 s and settled by 2.3 s.
TEST(F2ActionBar, ANewTimeStampFlashesWhiteAndFadesBack) {
    auto options = testing_support::ScreenHarness::Options::phone();
    options.animationMode = platform::ui::Animation::Mode::Timed;
    ActionBarScope s{NavigationScope(options)};
    auto item = std::make_shared<FakeStackItem>();
    s.bar->setStackItem(item, false);
    // Gives whatever binding started time to finish, so that the first refresh begins from the
    // faded colour.
    s.scope.harness->advance(3);
    const auto faded = UIColorF2Theme::actionBarFadedWhite();
    const auto white = platform::ui::Color::whiteColor();
    auto refresh = [&] {
        // The same moment in a new object is enough, because the bar takes a new date object for
        // news.
        item->stamp = std::make_shared<const platform::Date>(platform::Date{1552555800});
        item->changed(item);
    };
    auto expectFade = [&](const platform::ui::Color& from, const platform::ui::Color& to, const char* what) {
        SCOPED_TRACE(what);
        auto fade = stampColourAnimation(*s.bar);
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(std::get<platform::ui::Color>(fade->fromValue()), from);
        EXPECT_EQ(std::get<platform::ui::Color>(fade->toValue()), to);
        EXPECT_EQ(fade->duration(), 1.0);
        // The label already holds the target colour while the animation runs; the animation only
        // covers the way there, so nothing needs setting when it ends.
        EXPECT_EQ(s.bar->timestampLabel()->textColor(), to);
    };

    refresh();
    expectFade(faded, white, "to white");
    s.scope.harness->advance(1.0);
    EXPECT_EQ(stampColourAnimation(*s.bar), nullptr);
    EXPECT_EQ(s.bar->timestampLabel()->textColor(), white) << "white for a moment";
    s.scope.harness->advance(0.3);
    expectFade(white, faded, "back");
    s.scope.harness->advance(1.0);
    EXPECT_EQ(stampColourAnimation(*s.bar), nullptr);
    EXPECT_EQ(s.bar->timestampLabel()->textColor(), faded);

    // A new time stamp while the text is still white: it comes back all the same.
    refresh();
    s.scope.harness->advance(0.5);
    // The second refresh lands halfway through the first fade to white. After 3 more seconds no
    // animation may remain and the colour must be the faded one, whichever refresh started the
    // return.
    refresh();
    s.scope.harness->advance(3);
    EXPECT_EQ(stampColourAnimation(*s.bar), nullptr);
    EXPECT_EQ(s.bar->timestampLabel()->textColor(), faded);
}
