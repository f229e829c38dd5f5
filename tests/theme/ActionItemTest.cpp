/*
 * Checks how an F2ActionItem sizes itself by style, places its icon and title, asks for layout and
 * copies itself. A ThemeScope is made before any item and kept while the items are in use, with a
 * new one per case where the system version changes. Sizes are read from the frame straight after
 * a setter, while the places of icon and title are read after layoutIfNeeded(). The last test
 * saves a picture of a bar of items through the scope's harness.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "src/theme/F2ActionItem/F2ActionItem.h"
#include "tests/theme/ThemeFixture.h"

using platform::ui::ControlEvents;
using platform::ui::Size;

namespace {

// The image is built in pixels at scale 2, so icon(12) has 24 by 24 pixels and measures 12 points,
// the unit the size checks use.
std::shared_ptr<platform::ui::Image> icon(int points) {
    return platform::ui::Image::create(points * 2, points * 2, 2);
}

}  // namespace

TEST(ActionItemTest, PreferredSizesByStyle) {
    ThemeScope scope(themeOptions(false));
    auto automatic = F2ActionItem::create(F2ActionItemStyleAutomatic);
    EXPECT_EQ(automatic->frame().size, (Size{0, 0}));
    EXPECT_TRUE(automatic->isExclusiveTouch());

    auto space = F2ActionItem::fixedSpace(20);
    EXPECT_EQ(space->frame().size, (Size{20, 0}));
    EXPECT_FALSE(space->isUserInteractionEnabled());

    auto toolbar = F2ActionItem::create(F2ActionItemStyleToolbar);
    EXPECT_EQ(toolbar->frame().size, (Size{60, 44}));

    auto gray = F2ActionItem::create(F2ActionItemStyleGrayBackground);
    EXPECT_EQ(gray->frame().size, (Size{60, 34}));  // empty title: the minimum
    gray->setTitle("Set");
    // The title measured on one line in the item's own font, as it is drawn.
    const double titleWidth = platform::ui::measureText("Set", gray->titleLabel()->font()).width;
    ASSERT_GT(titleWidth, 0);
    // The setter resizes the item at once, with no layout pass between. The 30 points are the room
    // around the content.
    EXPECT_EQ(gray->frame().width(), titleWidth + 30);
    EXPECT_LT(gray->frame().width(), 60);  // title only: may be narrower than the minimum
    gray->setNormalImage(icon(50));
    EXPECT_EQ(gray->frame().width(), titleWidth + 40 + 30);  // the icon counts 40 at most
    gray->setNormalImage(icon(12));
    EXPECT_EQ(gray->frame().width(), titleWidth + 12 + 30);

    // Goes one step beyond the known styles at both ends, since a number outside 1 to 4 must give
    // "Unknown" and not read past the names.
    const struct {
        int style;
        const char* name;
    } names[] = {{0, "Unknown"},
                 {1, "F2ActionItemStyleAutomatic"},
                 {2, "F2ActionItemStyleToolbar"},
                 {3, "F2ActionItemStyleGrayBackground"},
                 {4, "F2ActionItemStyleInert"},
                 {5, "Unknown"}};
    for (const auto& n : names) EXPECT_EQ(F2ActionItem::stringFromF2ActionItemStyle(n.style), n.name);
}

TEST(ActionItemTest, ToolbarIconBoxAndTitleBelow) {
    // On 12.0 a 40-point icon is fitted into a box of 24, while a 20-point one keeps its size and
    // is centred. On 6.1 the icon stays at 40 and the title is hidden.
    const struct {
        std::string version;
        int iconPoints;
        double box;
        bool titleShown;
        platform::ui::ContentMode mode;
    } cases[] = {{"12.0", 40, 24, true, platform::ui::ContentMode::ScaleAspectFit},
                 {"12.0", 20, 20, true, platform::ui::ContentMode::Center},
                 {"6.1", 40, 40, false, platform::ui::ContentMode::Center}};
    for (const auto& c : cases) {
        // The scope sets the system version, so it has to exist before the item is created, and it
        // ends with each pass so that the next version can be set.
        ThemeScope scope(themeOptions(false, c.version));
        auto item = F2ActionItem::create(F2ActionItemStyleToolbar);
        item->setNormalImage(icon(c.iconPoints));
        item->setTitle("Refresh");
        item->layoutIfNeeded();
        const auto frame = item->imageView()->frame();
        EXPECT_EQ(frame.width(), c.box) << c.version << " " << c.iconPoints;
        EXPECT_EQ(frame.height(), c.box);
        EXPECT_EQ(frame.midX(), item->bounds().width() / 2);
        EXPECT_EQ(item->titleLabel()->isHidden(), !c.titleShown);
        if (c.titleShown) {
            EXPECT_EQ(item->titleLabel()->frame().maxY(), item->bounds().height() - 5);
        }
        EXPECT_EQ(item->imageView()->contentMode(), c.mode);
    }
}

TEST(ActionItemTest, LayoutRequestsAndCopies) {
    ThemeScope scope(themeOptions(false));
    auto item = F2ActionItem::create(F2ActionItemStyleToolbar);
    item->setNormalImage(icon(20));
    // Clears the pending request first; otherwise needsLayout() would be true whatever setTitle
    // did.
    item->layoutIfNeeded();
    item->setTitle("Mail");
    EXPECT_TRUE(item->needsLayout());
    // A style that changes neither size nor look still lays the item out again.
    item->layoutIfNeeded();
    item->setStyle(F2ActionItemStyleAutomatic);
    EXPECT_TRUE(item->needsLayout()) << "setting the style";

    // The number is not used. It only gives the action an object to be bound to, in contrast to
    // the empty target further down.
    auto target = std::make_shared<int>(0);
    int targetRuns = 0;
    int chainRuns = 0;
    auto withTarget = F2ActionItem::itemWithTarget(target, [&](platform::ui::Control&, const platform::ui::Event*) {
        ++targetRuns;
    });
    withTarget->setSelectedTitle("Stop");
    withTarget->setDisabledTitle("Off");
    withTarget->setItemAppearsInCompositeToolbar(true);
    auto viaChain = F2ActionItem::itemWithTarget({}, [&](platform::ui::Control&, const platform::ui::Event*) {
        ++chainRuns;
    });
    auto copy = withTarget->copy();
    EXPECT_EQ(copy->style(), F2ActionItemStyleToolbar);
    EXPECT_EQ(copy->selectedTitle(), "Stop");
    // The copy keeps the style, selected title, toolbar flag and action, but not the disabled
    // title, although "Off" was set on the original.
    EXPECT_EQ(copy->disabledTitle(), "");
    EXPECT_TRUE(copy->itemAppearsInCompositeToolbar());
    copy->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    EXPECT_EQ(targetRuns, 1);
    auto chainCopy = viaChain->copy();
    // An action given without a target is not carried over, so sending the event to the copy runs
    // nothing and the counter stays at 0.
    EXPECT_EQ(chainCopy->actionCount(ControlEvents::TouchUpInside), 0u);
    chainCopy->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    EXPECT_EQ(chainRuns, 0);
}

TEST(ActionItemTest, ToolbarSamplePicture) {
    ThemeScope scope(themeOptions(false));
    auto bar = platform::ui::View::create({0, 0, 320, 568});
    bar->setBackgroundColor(platform::ui::Color::white(0.2));
    const char* titles[] = {"Refresh", "Selected", "Disabled"};
    double x = 0;
    for (int i = 0; i < 3; ++i) {
        auto item = F2ActionItem::create(F2ActionItemStyleToolbar);
        item->setNormalImage(platform::ui::Image::named("sort_arrow_ascending.png"));
        item->setTitle(titles[i]);
        item->setSelectedTitle(titles[i]);
        item->setSelected(i == 1);
        item->setEnabled(i != 2);
        item->setFrame({x, 524, 60, 44});
        x += 60;
        bar->addSubview(item);
    }
    auto gray = F2ActionItem::create(F2ActionItemStyleGrayBackground);
    gray->setTitle("Set Alert");
    // x is 180 after three items, so this one starts at 190. At y 529 its 34 points sit in the
    // middle of the 44-point bar that begins at 524.
    gray->setFrame({x + 10, 529, gray->frame().width(), 34});
    bar->addSubview(gray);
    scope.harness().show(bar);
    scope.harness().savePng("action_items_toolbar");
}
