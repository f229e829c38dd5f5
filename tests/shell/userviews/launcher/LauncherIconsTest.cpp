// Which icons the launcher shows, in which order and on which page or row; the icon cache across
// reloads; where a tapped icon's segue goes.

#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"

#include "src/shell/launcher/F2LaunchIconView.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPad.h"
#include "src/shell/userviews/launcher/F2LaunchViewControllerPhone.h"
#include "src/shell/userviews/launcher/F2LaunchViewPage.h"
#include "src/theme/F2PagedView/F2PagedView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/shell/userviews/launcher/LauncherRig.h"

namespace launcher_test {
namespace {

using platform::Device;

// Reduces icons to their titles in the same order, so that a failed comparison prints names
// instead of pointers.
std::vector<std::string> titles(const F2LaunchViewController::Icons& icons) {
    std::vector<std::string> out;
    for (const auto& icon : icons) out.push_back(icon->title());
    return out;
}

// A screen height and a number of registered apps, with the page capacity and the icons on each
// page that must follow from them.
struct PhonePagesCase {
    double screenHeight;
    int apps;
    int perPage;
    std::vector<std::size_t> pageSizes;
};

// The screen's height decides the capacity: 12 at 480 points, 16 at 568. Pages fill up in order
// and the last takes the rest, so 13 apps give 12 + 1 on the short screen and a single page on the
// tall one; no apps give no page at all.
TEST(LauncherIconsTest, PhonePagesHoldTwelveOrSixteenIconsInListOrder) {
    const std::vector<PhonePagesCase> cases = {
        {480, 13, 12, {12, 1}},
        {568, 13, 16, {13}},
        {568, 24, 16, {16, 8}},
        {480, 0, 12, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screenHeight << " points, " << c.apps << " apps");
        LauncherRig rig(Device::Idiom::Phone, c.screenHeight);
        auto launcher = F2LaunchViewControllerPhone::create(rig.context);
        auto names = launcher->appsToDisplay();
        ASSERT_EQ(names.size(), 24u);
        // Keeps the first names of the list. The size check before it matters, since a shorter
        // list would be filled up with empty names here.
        names.resize(c.apps);
        // Registered backwards and with an app the list does not name: the list decides.
        rig.add("Unlisted");
        for (auto it = names.rbegin(); it != names.rend(); ++it) rig.add(*it);
        rig.harness.show(launcher);

        EXPECT_EQ(launcher->iconsPerPage(), c.perPage);
        EXPECT_EQ(titles(launcher->items()), names);
        auto& paged = *launcher->pagedView();
        ASSERT_EQ(launcher->numberOfPagesForPagedView(paged), static_cast<long>(c.pageSizes.size()));
        ASSERT_EQ(paged.pages().size(), c.pageSizes.size());
        // Index in the launcher's items of the current page's first icon: with 24 apps it is 0 for
        // the first page and 16 for the second.
        std::size_t first = 0;
        for (std::size_t i = 0; i < c.pageSizes.size(); ++i) {
            auto page = std::dynamic_pointer_cast<F2LaunchViewPage>(paged.pages()[i]);
            ASSERT_TRUE(page);
            ASSERT_EQ(page->icons().size(), c.pageSizes[i]);
            EXPECT_EQ(page->icons().front(), launcher->items()[first]);
            // The page must really hold the icon as a subview and not merely list it.
            EXPECT_EQ(page->icons().front()->superview(), page);
            first += c.pageSizes[i];
        }
        if (c.screenHeight == 568 && c.apps == 24) rig.harness.savePng("launcher_phone");
    }
}

// Both launchers are made from one phone context, as the lists depend on the launcher's class.
// Neither is shown; reloading the icons by hand is enough for the last check.
TEST(LauncherIconsTest, PhoneListHasNoFeedbackAndPadListHasNoRadio) {
    LauncherRig rig(Device::Idiom::Phone);
    auto phone = F2LaunchViewControllerPhone::create(rig.context);
    auto pad = F2LaunchViewControllerPad::create(rig.context);
    auto has = [](const std::vector<std::string>& list, const char* name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    EXPECT_FALSE(has(phone->appsToDisplay(), kF2AppNameFeedbackLauncher));
    EXPECT_TRUE(has(phone->appsToDisplay(), kF2AppNameKestrolanRadio));
    EXPECT_EQ(pad->appsToDisplay().size(), 26u);
    EXPECT_TRUE(has(pad->appsToDisplay(), kF2AppNameFeedbackLauncher));
    EXPECT_FALSE(has(pad->appsToDisplay(), kF2AppNameKestrolanRadio));
    EXPECT_EQ(pad->appsToDisplay().front(), kF2AppNameHome);

    phone->reloadIcons();
    EXPECT_TRUE(phone->items().empty()) << "with no apps registered the phone shows nothing, not even feedback";
}

TEST(LauncherIconsTest, PadRowsOfSevenEndWithInertPlaceholdersAndMarkTheActiveApp) {
    LauncherRig rig(Device::Idiom::Pad);
    // Seven apps and the feedback entry: eight icons, so a second row of one icon and six fillers.
    rig.addAll({kF2AppNameHome, kF2AppNameAC, kF2AppNameNews, kF2AppNameZQ, kF2AppNameMessage, kF2AppNameMarkets,
                kF2AppNameSettings});
    auto launcher = F2LaunchViewControllerPad::create(rig.context);
    // Set before the launcher is shown, so the mark must be there without a call to update it.
    launcher->setActiveApp(rig.context->appRegistry()->appWithName(kF2AppNameNews));
    rig.harness.show(launcher);

    ASSERT_EQ(launcher->items().size(), 8u);
    const auto& cells = launcher->iconView()->subviews();
    ASSERT_EQ(cells.size(), 14u);
    int placeholders = 0;
    // Cells run row by row at a pitch of 102 points. Cell 8, the first filler, is in column 8 % 7
    // = 1 and row 8 / 7 = 1, so it starts at (102, 102).
    for (std::size_t g = 0; g < cells.size(); ++g) {
        SCOPED_TRACE(g);
        auto icon = std::dynamic_pointer_cast<F2LaunchIconView>(cells[g]);
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->frame().origin.x, static_cast<double>(g % 7) * 102);
        EXPECT_EQ(icon->frame().origin.y, static_cast<double>(g / 7) * 102);
        // Cells 0 to 7 are the real icons. The fillers only complete the row: they take no touches
        // and lead nowhere.
        if (g >= 8) {
            ++placeholders;
            EXPECT_FALSE(icon->isUserInteractionEnabled());
            EXPECT_EQ(icon->defaultBackgroundColor(), UIColorF2Theme::F2gray1());
            EXPECT_FALSE(icon->segue());
        }
        // News comes third in the launcher's order, hence index 2; this also proves that no filler
        // is marked.
        EXPECT_EQ(icon->selected(), g == 2) << "only the active app's icon is marked";
    }
    EXPECT_EQ(placeholders, 6);
    EXPECT_EQ(launcher->iconView()->frame().width(), 704);
    EXPECT_EQ(launcher->iconView()->frame().height(), 2 * 101 + 30);
    // The block is centred across the 768-point width: (768 - 704) / 2 = 32. The floor keeps it on
    // a whole point.
    EXPECT_EQ(launcher->iconView()->frame().x(), std::floor((768 - 704) * 0.5));
    EXPECT_EQ(launcher->items()[6]->title(), "Feedback") << "feedback sits between the list's apps";
    launcher->showContentsWithAutocomplete(true);
    rig.harness.savePng("launcher_pad");

    // The active app is cleared and the marks are then refreshed by a separate call; the same
    // cells as before must have lost them.
    launcher->setActiveApp(nullptr);
    launcher->updateSelectedIcon();
    for (const auto& cell : cells) EXPECT_FALSE(std::static_pointer_cast<F2LaunchIconView>(cell)->selected());
}

// The pad's icons give way to the keyboard; a keyboard hide that comes while the device turns
// leaves them hidden, one after the turn brings them back.
TEST(LauncherIconsTest, PadIconsStayHiddenWhenTheKeyboardGoesDuringARotation) {
    auto options = LauncherRig::options(Device::Idiom::Pad, 0);
    // Timed animations give the rotation a duration, which the test needs so that something can
    // happen in the middle of it.
    options.animationMode = platform::ui::Animation::Mode::Timed;
    LauncherRig rig(options);
    rig.addAll({kF2AppNameHome, kF2AppNameNews});
    auto launcher = F2LaunchViewControllerPad::create(rig.context);
    rig.harness.show(launcher);
    auto& center = platform::NotificationCenter::defaultCenter();
    // The notification is posted by hand, so no text field or real keyboard is involved; half a
    // second then lets the icons fade out.
    center.post(platform::ui::Keyboard::kWillShowNotification);
    rig.harness.advance(0.5);
    ASSERT_TRUE(launcher->iconView()->isHidden());

    // A one-shot timer, set before the turn begins because the rotate call does not return until
    // it is over. It posts the hide a tenth of a second into the turn.
    auto hideMidTurn = platform::RunLoop::main().scheduleTimer(0.1, false, [&](platform::Timer&) {
        center.post(platform::ui::Keyboard::kWillHideNotification);
    });
    rig.harness.rotate(platform::DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(launcher->iconView()->isHidden()) << "the hide came while turning";

    // The same notification again, now with the turn over: this time the icons must come back, and
    // fully opaque rather than stuck part way through the fade.
    center.post(platform::ui::Keyboard::kWillHideNotification);
    rig.harness.advance(0.5);
    EXPECT_FALSE(launcher->iconView()->isHidden());
    EXPECT_DOUBLE_EQ(launcher->iconView()->alpha(), 1);
}

TEST(LauncherIconsTest, DisabledAppLosesItsCachedIconAndGetsItsOwnBackWhenEnabled) {
    LauncherRig rig(Device::Idiom::Phone);
    auto news = rig.add(kF2AppNameNews);
    rig.add(kF2AppNameMarkets);
    auto launcher = F2LaunchViewControllerPhone::create(rig.context);
    rig.harness.show(launcher);
    ASSERT_EQ(titles(launcher->items()), (std::vector<std::string>{kF2AppNameNews, kF2AppNameMarkets}));
    // The cache is keyed by the app's name and holds the very icon that the app itself gives out,
    // not a copy.
    EXPECT_EQ(launcher->itemCache().at(kF2AppNameNews), news->launchIconView());

    // The flag is set directly on the app; the launcher is expected to take it up at the next
    // reload, dropping both the shown icon and the cache entry.
    news->enabled = false;
    launcher->reloadIcons();
    EXPECT_EQ(titles(launcher->items()), std::vector<std::string>{kF2AppNameMarkets});
    EXPECT_EQ(launcher->itemCache().count(kF2AppNameNews), 0u);

    news->enabled = true;
    launcher->reloadIcons();
    ASSERT_EQ(launcher->items().size(), 2u);
    // Compares pointers: after the cache entry was dropped, the icon must come from the app again,
    // and it must take its old place before Markets.
    EXPECT_EQ(launcher->items()[0], news->launchIconView());
}

// An icon's segue takes one of two ways. One that needs an app stack is handed to the delegate,
// while the feedback segue is run by the launcher itself, which then asks to be closed.
TEST(LauncherIconsTest, AppIconSegueGoesToTheDelegateAndFeedbackRunsInPlace) {
    LauncherRig rig(Device::Idiom::Pad);
    rig.add(kF2AppNameNews);
    auto launcher = F2LaunchViewControllerPad::create(rig.context);
    auto delegate = std::make_shared<RecordingDelegate>();
    launcher->setDelegate(delegate);
    rig.harness.show(launcher);
    // One registered app and the feedback entry, which the pad adds without any registration; the
    // indexes below rely on this order.
    ASSERT_EQ(launcher->items().size(), 2u);

    launcher->iconPressed(*launcher->items()[0]);
    ASSERT_EQ(delegate->handed.size(), 1u);
    EXPECT_EQ(delegate->handed[0]->defaultApp(), kF2AppNameNews);
    EXPECT_TRUE(delegate->handed[0]->requiresDefaultApp());
    EXPECT_TRUE(delegate->lastAnimated);

    // Without a mail app there is nothing to compose; the launcher still closes.
    launcher->iconPressed(*launcher->items()[1]);
    EXPECT_EQ(delegate->handed.size(), 1u) << "the feedback segue needs no app stack";
    EXPECT_EQ(delegate->dismissals, 1);

    // An empty weak pointer takes the delegate away, so the press must pass without a crash and
    // the recorder's count must stay at 1.
    launcher->setDelegate(std::weak_ptr<F2LaunchViewControllerDelegate>{});
    launcher->iconPressed(*launcher->items()[0]);  // nobody to hand it to: nothing happens
    EXPECT_EQ(delegate->handed.size(), 1u);
}

}  // namespace
}  // namespace launcher_test
