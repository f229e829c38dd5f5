// The quote line on phone and pad: value views reused across hand-overs, the stacking of the
// regions, hand-overs during a mode change, the ancillary tap, and pictures of both forms.

#include <gtest/gtest.h>

#include <algorithm>

#include "src/quote/ui/ViewControllers/F2QuoteWidgetLine.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/ui/ViewControllers/F2QuoteViewControllerDelegate.h"
#include "src/datagrid/cells/F2QuoteLineNewsHeatView.h"
#include "src/quote/Model/F2QuoteLineDataValue.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPad.h"
#include "src/quote/ui/ViewControllers/F2QuoteLineViewControllerPhone.h"
#include "src/quote/ui/Views/F2QuoteLineDataValueView.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "tests/quote/ui/QuoteUiTestSupport.h"

namespace {

using quote_ui_test::demoLine;
using quote_ui_test::lineModel;
using quote_ui_test::value;

// A missing view or value reads as "-", which keeps it apart from a value whose text is empty.
std::string textOf(const F2QuoteLineViewController::ValueView& view) {
    return view && view->value() ? view->value()->textValue() : "-";
}

// Shared by the phone tests here and, through the derived fixtures below, by the pad and timed
// ones.
class QuoteLineTest : public quote_ui_test::QuoteUiFixture {
protected:
    // The options pass through to the base, so a derived fixture can choose another device or real
    // animation timing without repeating the setup.
    explicit QuoteLineTest(testing_support::ScreenHarness::Options options = {}) : QuoteUiFixture(std::move(options)) {}

    // The line in a window the width of the screen, within the app stack of the Security app.
    std::shared_ptr<F2QuoteLineViewController> showLine(double width = 320) {
        auto line = F2QuoteLineViewController::create(context_);
        // Set before view() is first called below, so the line already knows its stack when its
        // view is created.
        line->setPresentingAppStack(stack_);
        // Held by the fixture so that a test can add views beside the line. A second call to
        // showLine replaces it.
        root_ = platform::ui::View::create({0, 0, width, 600});
        root_->setBackgroundColor(platform::ui::Color::white(0.2));
        // The height of 100 is only a start: the line sets its own height once it has laid out a
        // model.
        line->view()->setFrame({0, 20, width, 100});
        root_->addSubview(line->view());
        harness_.show(root_);
        return line;
    }
    // Pumps after the hand-over so that frames are up to date when it returns. Tests that need the
    // state during a mode change call loadDataModel directly instead.
    void hand(const std::shared_ptr<F2QuoteLineViewController>& line, const std::string& json) {
        line->loadDataModel(lineModel(json));
        harness_.pump();
    }

    std::shared_ptr<platform::ui::View> root_;
};

TEST_F(QuoteLineTest, TheFormFollowsTheDevice) {
    // The harness options default to a phone, so the factory must choose the phone form.
    EXPECT_TRUE(std::dynamic_pointer_cast<F2QuoteLineViewControllerPhone>(F2QuoteLineViewController::create(context_)));
}

TEST_F(QuoteLineTest, ValueViewsAreReusedAcrossHandOvers) {
    auto line = showLine();
    hand(line, demoLine(false));
    ASSERT_TRUE(line->primaryMeta3ValueView());
    // A copy, not a reference: it keeps both views alive after the next hand-over, so the one
    // dropped from the line can still be examined.
    const auto secondary = line->secondaryValueViews();
    ASSERT_EQ(secondary.size(), 2u);
    const auto primary = line->primaryValueView();

    // Smaller than the demo line in every region: one secondary value in place of two, one meta
    // value in place of three, and no groups. Surplus views have to go while the remaining ones
    // are reused.
    hand(line, R"({"rcode":0,"primaryValue":)" + value("Px", "NUMERIC", "9.99") + R"(,"secondaryValues":[)" +
                   value("Chg", "CHANGE", "-0.01") + R"(],"primaryMetaValues":[)" + value("Currency", "TEXT", "EUR") + "]}");
    EXPECT_EQ(line->primaryValueView(), primary);  // the same view, a new value
    EXPECT_EQ(textOf(line->primaryValueView()), "9.99");
    ASSERT_EQ(line->secondaryValueViews().size(), 1u);
    EXPECT_EQ(line->secondaryValueViews()[0], secondary[0]);
    // The surplus view is taken out of the tree, not just hidden.
    EXPECT_FALSE(secondary[1]->superview());
    EXPECT_TRUE(line->primaryMeta1ValueView());
    EXPECT_FALSE(line->primaryMeta2ValueView());
    EXPECT_FALSE(line->primaryMeta3ValueView());
    // The condensed meta views are counted from 0, so 1 and 2 are the second and third, the same
    // ones that are gone from the full form.
    EXPECT_FALSE(line->condensedPrimaryMetaValueView(1));
    EXPECT_FALSE(line->condensedPrimaryMetaValueView(2));
    EXPECT_EQ(line->primaryGroupViews().size(), 0u);
    EXPECT_EQ(line->numberOfPrimaryGroupViews(), 0u);

    // With no primary value in the reply, both the full and the condensed view for it must
    // disappear, not keep showing 9.99.
    hand(line, R"({"rcode":0,"secondaryValues":[)" + value("Chg", "CHANGE", "-0.01") + "]}");
    EXPECT_FALSE(line->primaryValueView());
    EXPECT_FALSE(line->condensedPrimaryValueView());
    // The condensed line starts its secondary values at the left inset, without a gap.
    EXPECT_EQ(line->condensedSecondaryValueViews()[0]->frame().origin.x, line->metrics().condensedContentInsets.left);
}

TEST_F(QuoteLineTest, PhoneRegionsStackWithoutRoomForEmptyOnes) {
    // The cast is unchecked and relies on the default harness being a phone, which
    // TheFormFollowsTheDevice tests.
    auto line = std::static_pointer_cast<F2QuoteLineViewControllerPhone>(showLine());
    hand(line, demoLine(false));
    // References to the containers themselves, so each frame read below is the current one. They
    // are valid only while the line lives.
    const auto& ps = *line->primarySecondaryContainerView();
    const auto& groups = *line->primaryGroupContainerView();
    const auto& general = *line->generalContainerView();
    EXPECT_EQ(ps.frame().origin.y, 10);
    // Each region is placed from the bottom edge of the one above: 10 points at the top, then gaps
    // of 15 and 8, and 10 before the bottom divider. A region that grows moves everything under
    // it.
    EXPECT_EQ(groups.frame().origin.y, ps.frame().maxY() + 15);
    EXPECT_EQ(general.frame().origin.y, groups.frame().maxY() + 8);
    EXPECT_TRUE(line->ancillaryContainerView()->isHidden());
    EXPECT_TRUE(line->ancillaryDivider()->isHidden());
    EXPECT_EQ(line->bottomDivider()->frame().origin.y, general.frame().maxY() + 10);
    // The view ends exactly at its bottom divider, and fullHeight reports the same number, so
    // whoever places the line can rely on either.
    EXPECT_EQ(line->view()->frame().size.height, line->bottomDivider()->frame().maxY());
    EXPECT_EQ(line->fullHeight(), line->view()->frame().size.height);
    // Three groups of 3, 2 and 4 values: three columns, both dividers.
    EXPECT_EQ(line->columnPlan().columns, 3u);
    EXPECT_FALSE(line->primaryGroupDividers()[0]->isHidden());
    EXPECT_FALSE(line->primaryGroupDividers()[1]->isHidden());

    // Only the ancillary section has content here, so the regions above it must add neither height
    // nor gaps.
    hand(line, R"({"rcode":0,"ancillarySection":{"primaryValue":)" + value("DEF LN", "NUMERIC", "1") +
                   R"(,"link":{"typeName":"","command":"DEF LN Equity Q"}}})");
    EXPECT_FALSE(line->ancillaryContainerView()->isHidden());
    EXPECT_EQ(line->ancillaryDivider()->frame().origin.y, 20);  // y = 10, no region, + 10
    // One point below the top of its divider. The section runs right down to the bottom divider,
    // without the 10 points that follow the general values.
    EXPECT_EQ(line->ancillaryContainerView()->frame().origin.y, 21);
    EXPECT_EQ(line->bottomDivider()->frame().origin.y, line->ancillaryContainerView()->frame().maxY());
}

TEST_F(QuoteLineTest, AModelHandedOverBeforeTheViewIsShownWhenItLoads) {
    auto line = F2QuoteLineViewController::create(context_);
    line->loadDataModel(lineModel(demoLine(false)));
    line->setInCondensedMode(true);  // before the view: only stored
    auto root = platform::ui::View::create({0, 0, 320, 600});
    // The view is asked for only now, so the model and the mode stored above have to be applied
    // when it loads.
    line->view()->setFrame({0, 0, 320, 100});
    root->addSubview(line->view());
    harness_.show(root);
    EXPECT_EQ(textOf(line->primaryValueView()), "123.45");
    EXPECT_TRUE(line->inCondensedMode());
    // The stored mode is taken over at once. There was nothing on screen to animate from.
    EXPECT_FALSE(line->animatingModeTransition());
    EXPECT_EQ(line->view()->frame().size.height, line->condensedHeight());
}

TEST_F(QuoteLineTest, AncillaryTapPerformsItsCommandThroughTheCommandSystem) {
    auto line = showLine();
    hand(line, demoLine(true));
    const auto ancillary = line->ancillaryContainerView();
    ASSERT_TRUE(ancillary->isUserInteractionEnabled());
    // A finger that slides along the section is no tap: nothing.
    const double y = ancillary->bounds().size.height / 2;
    // Starts and ends inside the section, 180 points apart at the same height, so only the
    // movement keeps it from being a tap.
    harness_.dragIn(ancillary, {20, y}, {200, y});
    EXPECT_TRUE(parser_->performed.empty());
    harness_.tap(ancillary);
    // Exactly one entry, which also confirms that the drag before it left nothing behind to run
    // late.
    EXPECT_EQ(parser_->performed, std::vector<std::string>{"DEF LN Equity Q"});

    // A link no parser takes: shown, but not touchable, and a tap there does nothing at all.
    std::string refused = demoLine(true);
    // 15 is the length of the command being replaced. The demo line must contain it, because
    // replace throws when find has found nothing.
    refused.replace(refused.find("DEF LN Equity Q"), 15, "DEF LN Equity ZZZ");
    hand(line, refused);
    EXPECT_FALSE(ancillary->isHidden());
    EXPECT_FALSE(ancillary->isUserInteractionEnabled());
    // A dump of the whole view tree before the tap. Comparing it afterwards catches anything the
    // tap might open or alter, not only a command.
    const auto screen = harness_.dumpTree();
    harness_.tapAt(ancillary, {ancillary->bounds().size.width / 2, y});
    // The one command is still the one from the accepted tap above.
    EXPECT_EQ(parser_->performed.size(), 1u);
    EXPECT_EQ(harness_.dumpTree(), screen);
}

TEST_F(QuoteLineTest, TheNewsHeatValueLightsItsMarkers) {
    auto line = showLine();
    hand(line, demoLine(false));
    ASSERT_EQ(line->generalViews().size(), 1u);
    // The second value of the first general row.
    const auto& news = line->generalViews()[0][1];
    ASSERT_TRUE(news->newsHeatView());
    EXPECT_EQ(news->newsHeatView()->level(), 3u);
    // The value view sits directly in the general container, with no view for the row between
    // them.
    EXPECT_EQ(news->superview(), line->generalContainerView());
}

// Runs animations against the clock, so a test can stop in the middle of a mode change with
// advance.
class QuoteLineModeChangeTest : public QuoteLineTest {
protected:
    // Static because it is called for the base class's constructor argument, before the object
    // itself exists.
    static testing_support::ScreenHarness::Options timed() {
        testing_support::ScreenHarness::Options options;
        options.animationMode = platform::ui::Animation::Mode::Timed;
        return options;
    }
    QuoteLineModeChangeTest() : QuoteLineTest(timed()) {}
};

TEST_F(QuoteLineModeChangeTest, HandOversDuringTheChangeAreCoalesced) {
    auto line = showLine();
    hand(line, demoLine(false, "100.00"));
    line->setInCondensedMode(true);
    // Stops 0.1 seconds into the change, while both forms are still in motion.
    harness_.advance(0.1);
    line->setInCondensedMode(true);  // the current value: nothing, the change runs on to its end
    EXPECT_TRUE(line->animatingModeTransition());
    // Two hand-overs in a row during the change. Only the newest is kept for the end: the line
    // goes from 100.00 to 102.00.
    line->loadDataModel(lineModel(demoLine(false, "101.00")));
    line->loadDataModel(lineModel(demoLine(false, "102.00")));
    EXPECT_TRUE(line->hasPendingUpdate());
    // The value on screen must not change under the running animation.
    EXPECT_EQ(textOf(line->primaryValueView()), "100.00");
    // The rest of the change plus a margin of 0.02 seconds. Had the repeated call above restarted
    // the animation, it would still be running at this point.
    harness_.advance(F2QuoteLineViewController::kModeChangeDuration - 0.1 + 0.02);
    EXPECT_FALSE(line->animatingModeTransition());
    EXPECT_EQ(textOf(line->primaryValueView()), "102.00");
    // The held model must reach both forms, or the hidden one would show an old price after the
    // next change.
    EXPECT_EQ(textOf(line->condensedPrimaryValueView()), "102.00");
    EXPECT_TRUE(line->contentView()->isHidden());
    EXPECT_EQ(line->view()->frame().size.height, line->condensedHeight());

    line->setInCondensedMode(false);
    // The full content is visible again as soon as the change back begins, since it has to be seen
    // while it animates. On the way down it is hidden only at the end.
    EXPECT_FALSE(line->contentView()->isHidden());
    harness_.advance(F2QuoteLineViewController::kModeChangeDuration + 0.05);
    EXPECT_EQ(line->view()->frame().size.height, line->fullHeight());
}

TEST_F(QuoteLineModeChangeTest, AnUnfinishedEndWithNoNewerChangeClosesTheTransition) {
    auto line = showLine();
    hand(line, demoLine(false, "100.00"));
    line->setInCondensedMode(true);
    line->loadDataModel(lineModel(demoLine(false, "101.00")));
    // The band left the window during the animation: it ends unfinished, and nothing follows.
    line->didAnimateChangeToCondensedMode(true, F2QuoteLineViewController::kModeChangeDuration, false);
    EXPECT_FALSE(line->animatingModeTransition());
    EXPECT_EQ(textOf(line->primaryValueView()), "101.00");
    line->loadDataModel(lineModel(demoLine(false, "102.00")));
    EXPECT_EQ(textOf(line->primaryValueView()), "102.00");  // later hand-overs are not held
    // Lets the real animation started above run out, so that its own end does not fall into the
    // next part.
    harness_.advance(1);

    // Unfinished while a newer change runs: that change closes it.
    line->setInCondensedMode(false);
    line->setInCondensedMode(true);
    line->didAnimateChangeToCondensedMode(false, F2QuoteLineViewController::kModeChangeDuration, false);
    // The overtaken change must not close the transition, because hand-overs would then be shown
    // in the middle of the newer animation.
    EXPECT_TRUE(line->animatingModeTransition());
    harness_.advance(1);
    EXPECT_FALSE(line->animatingModeTransition());
}

TEST_F(QuoteLineTest, PhonePictures) {
    auto line = showLine();
    hand(line, demoLine(true));
    harness_.savePng("quote-line-phone-full");
    // What the pictures show: the full band with its values inside it, then only the condensed strip.
    EXPECT_EQ(line->view()->frame().size.height, line->fullHeight());
    EXPECT_FALSE(line->contentView()->isHidden());
    EXPECT_FALSE(textOf(line->primaryValueView()).empty());
    EXPECT_LE(line->primarySecondaryContainerView()->frame().maxY(), line->fullHeight());
    line->setInCondensedMode(true);
    harness_.pump();
    harness_.savePng("quote-line-phone-condensed");
    EXPECT_EQ(line->view()->frame().size.height, line->condensedHeight());
    EXPECT_TRUE(line->contentView()->isHidden());
    EXPECT_FALSE(line->condensedContentView()->isHidden());
    // Both forms are filled from the same model, so the condensed strip shows the same price as
    // the full band.
    EXPECT_EQ(textOf(line->condensedPrimaryValueView()), textOf(line->primaryValueView()));
}

// The same line in the pad form; its tests use a width of 768 points.
class QuoteLinePadTest : public QuoteLineTest {
protected:
    QuoteLinePadTest() : QuoteLineTest(testing_support::ScreenHarness::Options::pad()) {}
};

TEST_F(QuoteLinePadTest, TopRowGeneralRowsAndTheCondensedTicker) {
    auto line = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(showLine(768));
    ASSERT_TRUE(line);
    hand(line, demoLine(false));
    // The two regions of the top row stand side by side, so the taller one decides where the next
    // row starts. With heights of 60 and 80, the general values begin at 80 + 20 + 15 = 115.
    const double top = std::max(line->primarySecondaryContainerView()->frame().size.height,
                                line->primaryGroupContainerView()->frame().size.height);
    EXPECT_EQ(line->primarySecondaryContainerView()->frame().origin.y, 20);
    EXPECT_EQ(line->primaryGroupContainerView()->frame().origin.y, 20);
    EXPECT_EQ(line->generalContainerView()->frame().origin.y, top + 20 + 15);
    EXPECT_EQ(line->bottomDivider()->frame().origin.y, line->generalContainerView()->frame().maxY() + 20);

    hand(line, R"({"rcode":0,"generalValues":[{"items":[)" + value("Status", "TEXT", "Open") + "]}]}");
    EXPECT_EQ(line->generalContainerView()->frame().origin.y, 20);  // an empty top row: no gap

    hand(line, demoLine(true));
    // Without a ticker the label is empty and takes no width, and the left inset stays at the
    // plain 20 points.
    EXPECT_EQ(line->condensedTickerNameLabel()->text(), "");
    EXPECT_EQ(line->metrics().condensedContentInsets.left, 20);
    EXPECT_EQ(line->condensedContentView()->backgroundColor(), UIColorF2Theme::F2black());
    // Given in lower case on purpose: the label shows it in capitals.
    line->setTicker("def us equity");
    line->setShowsTicker(true);
    EXPECT_EQ(line->condensedTickerNameLabel()->text(), "DEF US EQUITY");
    const double labelWidth = line->condensedTickerNameLabel()->frame().size.width;
    // The label's width with 20 points on either side. A label of 100 points moves the inset from
    // 20 to 140, and the first condensed value starts exactly there.
    EXPECT_EQ(line->metrics().condensedContentInsets.left, labelWidth + 20 + 20);
    EXPECT_EQ(line->condensedPrimaryValueView()->frame().origin.x, labelWidth + 40);
    // The strip's background also depends on the ticker: black without it, grey with it.
    EXPECT_EQ(line->condensedContentView()->backgroundColor(), UIColorF2Theme::F2gray1());
}

TEST_F(QuoteLinePadTest, PadPictures) {
    auto line = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(showLine(768));
    ASSERT_TRUE(line);
    hand(line, demoLine(true));
    harness_.savePng("quote-line-pad-full");
    EXPECT_EQ(line->view()->frame().size.height, line->fullHeight());
    // Set after the model and with no hand-over following, so the condensed strip has to take up
    // the ticker by itself.
    line->setTicker("DEF US Equity");
    line->setShowsTicker(true);
    line->setInCondensedMode(true);
    harness_.pump();
    harness_.savePng("quote-line-pad-condensed");
    EXPECT_EQ(line->view()->frame().size.height, line->condensedHeight());
    EXPECT_TRUE(line->contentView()->isHidden());
    EXPECT_FALSE(line->condensedTickerNameLabel()->isHidden());
    EXPECT_EQ(line->condensedTickerNameLabel()->text(), "DEF US EQUITY");
    // The ticker stands left of the values, not over them.
    EXPECT_LE(line->condensedTickerNameLabel()->frame().maxX(), line->condensedPrimaryValueView()->frame().origin.x);
}

}  // namespace

namespace {

// Collects the open and close reports in order, so doubled or missing ones show up.
class DropdownListener : public F2QuoteViewControllerDelegate {
public:
    void priceLineControllerDidOpenDetails(platform::ui::ViewController&, bool open) override { heard.push_back(open); }
    std::vector<bool> heard;
};

TEST_F(QuoteLinePadTest, TheDetailsDropDownOpensRollsUpWithThePageAndCloses) {
    // Without a details screen (the alert detail screen) there is no button.
    auto plain = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(showLine(768));
    hand(plain, demoLine(false));
    EXPECT_FALSE(plain->detailsButton());
    // The height of the same content without a button, used below to work out how much room the
    // button adds.
    const double without = plain->view()->frame().size.height;

    auto line = std::dynamic_pointer_cast<F2QuoteLineViewControllerPad>(showLine(768));
    auto model = QuoteSecurityModel::create("ABC US Equity", {});
    // The details screen is set up before the hand-over, so the first layout already includes the
    // button.
    line->setupDetailVCWithModel(*model);
    auto scroll = platform::ui::ScrollView::create({0, 0, 768, 600});
    // Much taller than the scroll view, so the offsets used below are ones a real page could
    // reach.
    scroll->setContentSize({768, 3000});
    root_->addSubview(scroll);
    line->setContainingScrollView(scroll);
    auto listener = std::make_shared<DropdownListener>();
    line->setDelegate(listener);
    hand(line, demoLine(false));
    ASSERT_TRUE(line->detailsButton());
    EXPECT_EQ(line->detailsButton()->title(platform::ui::ControlState::Normal).value_or(""), "Show Security Details");
    const double closed = line->view()->frame().size.height;
    // The button's 25 points take room only beyond what the general values already leave under
    // them (8 points); it ends 8 points below the values plus that room.
    const double general = line->generalContainerView()->frame().size.height;
    // General values 10 points high leave 25 - 8 - 10 = 7 points to add. From 17 points upwards
    // nothing is added, and the line is as tall as it is without the button.
    const double room = std::max(0.0, 25 - 8 - general);
    EXPECT_EQ(closed - without, room);
    EXPECT_EQ(line->detailsButton()->frame().maxY(), line->generalContainerView()->frame().maxY() + room + 8);

    // The handler is called directly, and the second that follows lets any opening animation
    // finish before heights are read.
    line->handleDetailsButtonTapped();
    harness_.advance(1);
    EXPECT_TRUE(line->showingDetails());
    EXPECT_EQ(line->view()->frame().size.height, closed + 325);
    EXPECT_EQ(line->detailsButton()->title(platform::ui::ControlState::Normal).value_or(""), "Hide Security Details");
    EXPECT_EQ(listener->heard, std::vector<bool>{true});

    // Scrolled by 100: the panel is 100 shorter, its full height still counts 325; no condensing.
    scroll->setContentOffset({0, 100});
    line->scrollViewDidScroll(*scroll);
    EXPECT_EQ(line->view()->frame().size.height, closed + 225);
    EXPECT_EQ(line->fullHeight(), closed + 325);
    // The request is refused while the panel is open and leaves the mode as it was.
    line->setInCondensedMode(true);
    EXPECT_FALSE(line->inCondensedMode());
    // A page pulled below its top counts as not scrolled, so the panel returns to 325 points and
    // no more.
    scroll->setContentOffset({0, -20});
    line->scrollViewDidScroll(*scroll);
    EXPECT_EQ(line->view()->frame().size.height, closed + 325);

    // Scrolled by the panel's height: closed, the page back at the top.
    scroll->setContentOffset({0, 325});
    line->scrollViewDidScroll(*scroll);
    EXPECT_FALSE(line->showingDetails());
    EXPECT_EQ(line->view()->frame().size.height, closed);
    EXPECT_EQ(scroll->contentOffset().y, 0);
    EXPECT_EQ(line->detailsButton()->title(platform::ui::ControlState::Normal).value_or(""), "Show Security Details");
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));

    // Without a scroll view to roll it up, a second tap closes the panel at once.
    line->setContainingScrollView(nullptr);
    line->handleDetailsButtonTapped();
    harness_.advance(1);
    ASSERT_TRUE(line->showingDetails());
    // No time is advanced after this tap: the panel must be closed, with its height back, by the
    // time the call returns.
    line->handleDetailsButtonTapped();
    EXPECT_FALSE(line->showingDetails());
    EXPECT_EQ(line->view()->frame().size.height, closed);
}

}  // namespace

namespace {

// The widget's quote line: the ancillary values end at 208 and 301 points, those between packed
// leftwards from the last.
TEST_F(QuoteLineTest, TheWidgetLineAlignsItsAncillaryValues) {
    // Created directly, because the factory chooses only by device and would return the phone
    // form.
    auto line = std::make_shared<F2QuoteWidgetLineViewController>(context_);
    root_ = platform::ui::View::create({0, 0, 320, 600});
    line->view()->setFrame({0, 20, 320, 100});
    root_->addSubview(line->view());
    harness_.show(root_);
    std::string three = demoLine(true);
    // Must match the demo line's text character for character, as it is searched for as a plain
    // string.
    const std::string two = R"("secondaryValues":[)" + value("Chg", "CHANGE", "-0.40") + "," + value("%Chg", "CHANGE", "-0.41%") + "]";
    const auto at = three.find(two);
    // Stops the test if the demo data has changed, before the position is used for the
    // replacement.
    ASSERT_NE(at, std::string::npos);
    three.replace(at, two.size(),
                  R"("secondaryValues":[)" + value("Chg", "CHANGE", "-0.40") + "," + value("%Chg", "CHANGE", "-0.41%") + "," +
                      value("Vol", "NUMERIC", "1,234") + "]");
    // Three values are needed: with two there is only a first and a last, and none between them to
    // be packed.
    hand(line, three);
    const auto& views = line->ancillarySecondaryValueViews();
    ASSERT_EQ(views.size(), 3u);
    EXPECT_EQ(views[0]->frame().maxX(), F2QuoteWidgetLineViewController::kFirstRightEdge);
    EXPECT_EQ(views[2]->frame().maxX(), F2QuoteWidgetLineViewController::kLastRightEdge);
    // Packed from the right: if the last value is 40 points wide it starts at 301 - 40 = 261, and
    // the middle one ends one gutter before that, whatever the first one's width.
    EXPECT_EQ(views[1]->frame().maxX(), views[2]->frame().origin.x - line->metrics().ancillarySecondaryGutter);
}

}  // namespace
