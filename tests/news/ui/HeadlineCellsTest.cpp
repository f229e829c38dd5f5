/*
 * Checks the phone and tablet headline cells and the indented node cell on their own, without a
 * table: flags and label texts are set by hand, then images, colours and frames are read back. One
 * cell is taken through a table of cases in turn, so a case also fails if the one before it left
 * something behind. Where a setter moves other views, layoutIfNeeded runs before the positions are
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/news/ui/HeadlineList/Views/F2News2HeadlineCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/news/ui/HeadlineList/Views/F2NewsNodeCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "testing/harness/ScreenHarness.h"

using platform::ui::Color;
using platform::ui::Image;

TEST(HeadlineCells, BadgeChoiceOnBothCells) {
    testing_support::ScreenHarness harness;
    // The rows' small badges; the bundle's top level has the story page's wider ones.
    const auto green = Image::named("images/news_kx_story_badge_green.png");
    const auto plain = Image::named("images/news_kx_story_badge.png");
    const auto highlighted = Image::named("images/news_kx_story_badge_highlighted.png");
    ASSERT_TRUE(green && plain && highlighted) << "the badges are in the bundle";
    // The market mover flag decides first: with it the badge is green whether or not the story is
    // exclusive. Exclusive alone gives the plain badge, and a null image stands for a hidden
    // badge.
    struct Case {
        bool exclusive, marketMover;
        std::shared_ptr<Image> badge;
    } cases[] = {{true, true, green}, {false, true, green}, {true, false, plain}, {false, false, nullptr}};
    auto tablet = F2News2HeadlineCellView::create("t");
    auto phone = F2NewsHeadlinesCellView::loadFromLayout();
    for (const auto& c : cases) {
        tablet->setIsKestrolanExclusive(c.exclusive);
        tablet->setIsMarketMover(c.marketMover);
        phone->setIsKestrolanExclusive(c.exclusive);
        phone->setIsMarketMover(c.marketMover);
        // Both cells go through the same checks, so a change to the badge rule in one cell has to
        // be made in the other as well.
        for (const auto& badge : {tablet->badge(), phone->kestrolanNewsExclusiveImg()}) {
            EXPECT_EQ(badge->isHidden(), c.badge == nullptr) << c.exclusive << c.marketMover;
            if (c.badge) {
                // This compares image pointers, not pixels, so it relies on Image::named giving
                // the same object for the same name.
                EXPECT_EQ(badge->image(), c.badge) << c.exclusive << c.marketMover;
                EXPECT_EQ(badge->image()->size(), badge->highlightedImage()->size()) << "a selected row's badge is not stretched";
            }
            // Checked even for a hidden badge: the highlighted image does not depend on the two
            // flags.
            EXPECT_EQ(badge->highlightedImage(), highlighted);
        }
        if (c.badge) {
            const auto& badge = phone->kestrolanNewsExclusiveImg();
            EXPECT_EQ(badge->image()->size(), badge->frame().size) << "the phone's badge is not squeezed into its frame";
        }
    }
    // Clearing the market mover of a market-moving exclusive goes back to the standard badge.
    tablet->setIsKestrolanExclusive(true);
    // The order matters: the cell must still know it is exclusive after the green badge is taken
    // away, or it would end up with no badge.
    tablet->setIsMarketMover(true);
    tablet->setIsMarketMover(false);
    EXPECT_EQ(tablet->badge()->image(), plain);
}

TEST(HeadlineCells, TabletColoursAndSubtitlePlace) {
    testing_support::ScreenHarness harness(testing_support::ScreenHarness::Options::pad());
    // The background follows best alone, while the title colour depends on both flags. Because
    // either setter can change the title, it must be worked out from the pair and not from the
    // last flag set.
    struct Case {
        bool best, read;
        Color title, background;
    } cases[] = {
        {false, false, UIColorF2Theme::F2gray5(), UIColorF2Theme::F2gray1()},
        {false, true, UIColorF2Theme::F2gray3(), UIColorF2Theme::F2gray1()},
        {true, false, Color::whiteColor(), UIColorF2Theme::F2gray10()},
        {true, true, UIColorF2Theme::F2gray2(), UIColorF2Theme::F2gray10()},
    };
    auto cell = F2News2HeadlineCellView::create("t");
    for (const auto& c : cases) {
        cell->setRead(c.read);
        cell->setBest(c.best);
        EXPECT_EQ(cell->titleLabel()->textColor(), c.title) << c.best << c.read;
        EXPECT_EQ(cell->contentView()->backgroundColor(), c.background) << c.best << c.read;
    }
    EXPECT_EQ(F2News2HeadlineCellView::cellHeight(), 58);
    cell->setFrame({0, 0, 703, 58});
    cell->setIsKestrolanExclusive(false);
    cell->setIsMarketMover(false);
    cell->layoutIfNeeded();
    // Without a badge the subtitle starts at the 10 point margin, level with the title. With one
    // it moves to 30, while the badge takes the place at 10.
    EXPECT_EQ(cell->subtitleLabel()->frame().origin.x, 10);
    cell->setIsKestrolanExclusive(true);
    cell->layoutIfNeeded();
    const auto badge = cell->badge()->frame();
    EXPECT_EQ(cell->subtitleLabel()->frame().origin.x, 30);
    EXPECT_GT(cell->subtitleLabel()->frame().origin.x, badge.origin.x + badge.size.width) << "never under the badge";
    EXPECT_EQ(cell->titleLabel()->frame().origin.x, 10);
    // 703 - 20 = 683, so the title runs from 10 to 693 and leaves 10 points free on the right as
    // well.
    EXPECT_EQ(cell->titleLabel()->frame().size.width, 703 - 20) << "the title widens with the cell";
    EXPECT_EQ(cell->badge()->frame().origin.x, 10);
    EXPECT_EQ(cell->badge()->frame().origin.y, cell->subtitleLabel()->frame().origin.y + 6);
}

TEST(HeadlineCells, PhoneTimeLineLeavesNoGapForHiddenWireOrBadge) {
    testing_support::ScreenHarness harness;
    auto cell = F2NewsHeadlinesCellView::loadFromLayout();
    EXPECT_EQ(cell->reuseIdentifier(), "F2NewsHeadlinesTableViewCell");
    EXPECT_EQ(cell->bounds().size.height, 77);
    cell->wireLabel()->setText("KXN");
    cell->timeStampLabel()->setText("9:30 AM");
    cell->timeAgoLabel()->setText("5 minutes ago");
    const auto icon = cell->downloadedImg()->frame();
    // The time line begins 10 points after the right edge of the download icon, and the same gap
    // of 10 separates its visible parts.
    const double start = icon.origin.x + icon.size.width + 10;
    struct Case {
        bool wire, badge;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        cell->wireLabel()->setHidden(!c.wire);
        cell->setIsKestrolanExclusive(c.badge);
        cell->layoutIfNeeded();
        // Walks x along the line as the layout should: a hidden badge or wire adds neither its
        // width nor its gap. With both hidden the time stamp sits at start itself.
        double x = start + (c.badge ? cell->kestrolanNewsExclusiveImg()->frame().size.width + 10 : 0);
        EXPECT_EQ(cell->wireLabel()->frame().origin.x, x) << c.wire << c.badge;
        if (c.wire) x += cell->wireLabel()->frame().size.width + 10;
        EXPECT_EQ(cell->timeStampLabel()->frame().origin.x, x) << c.wire << c.badge;
        x += cell->timeStampLabel()->frame().size.width + 10;
        EXPECT_EQ(cell->timeAgoLabel()->frame().origin.x, x) << c.wire << c.badge;
        // A label squeezed to zero width would still pass the position check, so its width is
        // checked too.
        EXPECT_GT(cell->timeAgoLabel()->frame().size.width, 0);
    }
    cell->setArticleDownloaded(true);
    EXPECT_EQ(cell->downloadedImg()->image(), Image::named("10x_downloaded.png"));
    // Reuse must drop the downloaded mark, both flag and image, or the next story in this cell
    // would show the mark of the last one.
    cell->prepareForReuse();
    EXPECT_FALSE(cell->articleDownloaded());
    EXPECT_EQ(cell->downloadedImg()->image(), Image::named("10x_notdownloaded.png"));
    EXPECT_EQ(cell->downloadedImg()->highlightedImage(), Image::named("10x_notdownloaded_black.png"));

    // Today: the time alone; yesterday: the date alone (the harness's clock: 2019-03-14 09:30 UTC).
    const platform::Date now = harness.options().start;
    // 3600 seconds before 09:30 is 8:30 on the same day. The character before AM is U+202F, a
    // narrow no-break space, so an ordinary space would not match.
    EXPECT_EQ(F2NewsHeadlinesCellView::timeStampWithDate(now.addingTimeInterval(-3600)), "8:30\u202FAM");
    EXPECT_EQ(F2NewsHeadlinesCellView::timeStampWithDate(now.addingTimeInterval(-86400)), "Mar 13, 2019");
}

TEST(HeadlineCells, NodeCellIndentsByLevel) {
    testing_support::ScreenHarness harness;
    auto cell = F2NewsNodeCell::create("node");
    cell->setFrame({0, 0, 320, 44});
    cell->textLabel()->setText("Topics");
    cell->layoutIfNeeded();
    // Measured at level 0 after a layout, so the next check depends only on the added indent: 3
    // levels give 30 points, 10 for each.
    const double base = cell->textLabel()->frame().origin.x;
    cell->setIndentationLevel(3);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->textLabel()->frame().origin.x, base + 30);
    cell->prepareForReuse();
    EXPECT_EQ(cell->indentationLevel(), 0);
}
