/*
 * Checks a launcher icon on its own and under a simulated finger: the badge and its text, the
 * press reported to the delegate, and the mark for external apps. Badge and mark are views made on
 * first need, so the tests look for null before that point as well as for position afterwards. The
 * icon tests run inside a scope that sets up the shared theme.
 */
#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/Window.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/shell/launcher/F2LaunchIconBadgeView.h"
#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/launcher/F2LaunchIconViewDelegate.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "testing/harness/Finger.h"
#include "testing/harness/ScreenHarness.h"

namespace {

// Theme and device version are process-wide, so they are set up here and undone in the destructor.
// The harness member is built before the constructor body runs and destroyed after the destructor
// body, so it is there during both.
struct IconScope {
    IconScope() {
        F2DeviceSystemVersionResetForTesting();
        KXTheme::setTheme(F2Theme::create());
    }
    ~IconScope() {
        KXTheme::setTheme(nullptr);
        F2DeviceSystemVersionResetForTesting();
    }
    testing_support::ScreenHarness harness;
};

// Counts presses instead of setting a flag, so a touch reported twice would show up.
class CountingIconDelegate : public F2LaunchIconViewDelegate {
public:
    void iconPressed(F2LaunchIconView&) override { ++presses; }
    int presses = 0;
};

}  // namespace

TEST(F2LaunchIconBadgeView, TextForBadgeNumbers) {
    // 99 is the largest number written out; from 100 on the text stays "99+", and 0 has no text at
    // all.
    const std::pair<std::uint32_t, std::optional<std::string>> cases[] = {{0, std::nullopt}, {1, "1"}, {99, "99"}, {100, "99+"}, {4000, "99+"}};
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(F2LaunchIconBadgeView::textForBadgeNumber(number), text) << number;
    }
}

TEST(F2LaunchIconView, TheBadgeAppearsOnTheFirstCountAndStaysCentredAsItGrows) {
    // Declared before the icon and therefore destroyed after it, so the theme is still set for the
    // icon's whole life.
    IconScope scope;
    auto icon = F2LaunchIconView::iconView();
    EXPECT_EQ(icon->frame().size, platform::ui::Size(74, 103));
    icon->setIconBadgeNumber(0);
    EXPECT_EQ(icon->badgeView(), nullptr) << "no count, no badge";

    icon->setIconBadgeNumber(3);
    auto badge = icon->badgeView();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->frame().y(), 5);
    EXPECT_EQ(badge->frame().height(), 22);
    EXPECT_GE(badge->frame().width(), 22);
    EXPECT_NEAR(badge->frame().midX(), 60 - 15, 0.5) << "its centre 15 points left of the image's right edge";
    const double centre = badge->frame().midX();

    // "99+" needs more width than "3", so the badge has to grow equally to both sides; growing
    // from a fixed left edge would move its centre.
    icon->setIconBadgeNumber(100);
    EXPECT_GT(badge->frame().width(), 22);
    EXPECT_NEAR(badge->frame().midX(), centre, 0.5);

    icon->setIconBadgeNumber(0);
    // Going back to 0 hides the existing badge and keeps the same object, so the pointer taken
    // earlier stays valid for the checks below.
    EXPECT_EQ(icon->badgeView(), badge);
    EXPECT_TRUE(badge->isHidden());

    icon->setSelected(true);
    EXPECT_EQ(badge->iconBackgroundColor(), icon->selectedBackgroundColor()) << "the outline follows the selection";
}

TEST(F2LaunchIconView, OnlyAFingerLiftedOnTheIconOpensIt) {
    IconScope scope;
    auto icon = F2LaunchIconView::iconView();
    auto delegate = std::make_shared<CountingIconDelegate>();
    icon->setDelegate(delegate);
    auto root = platform::ui::View::create({0, 0, 320, 568});
    root->addSubview(icon);
    auto window = scope.harness.show(root);

    {
        // The finger touches down when constructed, near the middle of the 74 by 103 icon. Each
        // touch has its own block, so one finger is gone before the next goes down.
        testing_support::Finger finger(window, {37, 50});
        EXPECT_TRUE(icon->highlighted());
        finger.moveTo({200, 300});
        EXPECT_FALSE(icon->highlighted());
        finger.lift();
    }
    EXPECT_EQ(delegate->presses, 0) << "lifted outside";
    {
        testing_support::Finger finger(window, {37, 50});
        // Leaving the icon does not end the touch: coming back before the lift still counts as one
        // press.
        finger.moveTo({200, 300});
        finger.moveTo({40, 60});
        finger.lift();
    }
    EXPECT_EQ(delegate->presses, 1) << "slid back in before lifting";
    {
        testing_support::Finger finger(window, {37, 50});
        finger.cancel();
    }
    // The count is still 1 from the touch before, so the cancelled one added nothing.
    EXPECT_EQ(delegate->presses, 1);
    EXPECT_FALSE(icon->highlighted());
}

TEST(F2LaunchIconView, TheExternalMarkIsMadeOnlyWhenShown) {
    IconScope scope;
    auto icon = F2LaunchIconView::iconView();
    // Turning the mark off before it was ever shown must not create its view.
    icon->setShowExternalAppIndicator(false);
    EXPECT_EQ(icon->externalAppIndicatorView(), nullptr);
    icon->setShowExternalAppIndicator(true);
    ASSERT_NE(icon->externalAppIndicatorView(), nullptr);
    EXPECT_TRUE(icon->showExternalAppIndicator());
    // The right edge of the mark is at 74 - 16 = 58, which is 16 points inside the icon's own
    // edge.
    EXPECT_EQ(icon->externalAppIndicatorView()->frame().maxX(), 74 - 16);
    icon->setShowExternalAppIndicator(false);
    EXPECT_FALSE(icon->showExternalAppIndicator());
}
