/*
 * Checks how the label answers touches: links highlight and report, words get selected, and the
 * selection brings carets, a wider touch area and a menu. Each test puts the short sample text
 * into a fresh rig, moves fingers over points computed from character indices, and then reads the
 * label's ranges and what the rig's delegate recorded. Time passes only as the harness advances
 * it, so the waits between gestures decide whether two taps count as one double tap. The menu
 * controller, pasteboard and reference library are shared objects and not part of the rig.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/MenuController.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ReferenceLibrary.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabel.h"
#include "src/theme/F2AttributedLabel/F2AttributedLabelContext.h"
#include "src/theme/F2AttributedLabel/F2CaretView.h"
#include "src/theme/F2AttributedLabel/F2LoupeView.h"
#include "testing/harness/Finger.h"
#include "tests/theme/AttributedLabelRig.h"

using platform::ui::Point;
using platform::ui::TapGestureRecognizer;

namespace {

std::shared_ptr<F2AttributedLabel> sampleLabel() {
    auto label = F2AttributedLabel::create({0, 40, 320, 100});
    label->setAttributedString(sampleLinkText());
    return label;
}

// A Finger is placed in window points, while the harness's tapAt, pressAt and doubleTapAt take
// points of the label itself; only the former need this conversion.
Point inWindow(const AttributedLabelRig& rig, Point inLabel) { return rig.label->convertPoint(inLabel, nullptr); }

}  // namespace

TEST(AttributedLabelTest, TouchingALinkHighlightsTheRunUnderTheFingerAndTheTapReportsIt) {
    AttributedLabelRig rig(sampleLabel());
    struct Case {
        // The link is made of two runs, split at kSampleStyledStart. The highlight covers just the
        // run that holds the touched character, though both runs carry the same link.
        int32_t touched;
        F2TextRange highlighted;
    } cases[] = {
        {kSampleLinkStart + 1, {kSampleLinkStart, kSampleStyledStart - kSampleLinkStart}},  // plain part
        {kSampleStyledStart + 2, {kSampleStyledStart, kSampleLinkEnd - kSampleStyledStart}},  // styled part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touched);
        testing_support::Finger finger(rig.label->window(), inWindow(rig, rig.viewPointOfIndex(c.touched)), 1);
        // The highlight is read while the finger is still down, before any tap has been
        // recognised.
        rig.harness().pump();
        EXPECT_EQ(rig.label->highlightedRange(), c.highlighted);
        rig.harness().advance(0.05);
        finger.lift();
        rig.harness().pump();
        EXPECT_EQ(rig.label->highlightedRange(), F2TextRange{});
        // A single tap is told once no second tap follows.
        rig.harness().advance(TapGestureRecognizer::kMaximumTapInterval + 0.1);
    }
    // One entry for each case. The wait at the end of the loop keeps the two taps apart; closer
    // together they could be taken for a double tap.
    EXPECT_EQ(rig.delegate->links, (std::vector<std::string>{"doc:quarterly", "doc:quarterly"}));

    // A finger that moves more than 5 points clears the highlight at once.
    const Point start = inWindow(rig, rig.viewPointOfIndex(kSampleLinkStart + 1));
    testing_support::Finger finger(rig.label->window(), start, 1);
    rig.harness().pump();
    ASSERT_TRUE(rig.label->highlightedRange().found());
    // Six points is just past the limit of 5. The finger is not lifted, so it is the movement that
    // clears the highlight and not the end of the touch.
    finger.moveTo({start.x + 6, start.y});
    rig.harness().pump();
    EXPECT_EQ(rig.label->highlightedRange(), F2TextRange{});
}

TEST(AttributedLabelTest, LinksNeedADelegateThatOpensThemAndAFingerNearThem) {
    AttributedLabelRig rig(sampleLabel());
    // This delegate is built with false, in contrast to the rig's own, and the label then neither
    // highlights the link nor reports it.
    auto silent = std::make_shared<RecordingLabelDelegate>(false);
    rig.label->setDelegate(silent);
    const Point onLink = rig.viewPointOfIndex(kSampleLinkStart + 4);
    {
        testing_support::Finger finger(rig.label->window(), inWindow(rig, onLink), 1);
        rig.harness().pump();
        EXPECT_EQ(rig.label->highlightedRange(), F2TextRange{});
    }
    rig.harness().tapAt(rig.label, onLink);
    rig.harness().advance(1);
    EXPECT_TRUE(silent->links.empty());

    // More than 25 points below every link character: outside the 50 x 50 square.
    rig.label->setDelegate(rig.delegate);
    // The square reaches 25 points from the finger in each direction, so an offset of 30 leaves
    // the link's line outside it.
    rig.harness().tapAt(rig.label, {onLink.x, onLink.y - 30});
    rig.harness().advance(1);
    EXPECT_TRUE(rig.delegate->links.empty());
    // The same delegate does get the link from a direct tap, which shows that the distance alone
    // silenced the tap before.
    rig.harness().tapAt(rig.label, onLink);
    rig.harness().advance(1);
    EXPECT_EQ(rig.delegate->links, std::vector<std::string>{"doc:quarterly"});
}

TEST(AttributedLabelTest, LongPressAndDoubleTapSelectTheWordUnderTheFinger) {
    // Ranges are start and length in "Read the quarterly report, then reply - thanks.":
    // "quarterly" starts at 9 and has 9 characters, so a touch on index 11 gives {9, 9}. The dash
    // at 38 stands between spaces and is selected by itself.
    struct Case {
        const char* name;
        bool longPress;
        int32_t touched;
        F2TextRange selected;
    } cases[] = {
        {"long press in a word", true, 11, {9, 9}},          // "quarterly"
        {"double tap in a word", false, 1, {0, 4}},          // "Read"
        {"long press on a lone dash", true, 38, {38, 1}},    // "-"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case means that no selection or carets carry over from the one
        // before.
        AttributedLabelRig rig(sampleLabel());
        if (c.longPress)
            rig.harness().pressAt(rig.label, rig.viewPointOfIndex(c.touched, 0.3));
        else
            rig.harness().doubleTapAt(rig.label, rig.viewPointOfIndex(c.touched));
        EXPECT_EQ(rig.label->selectedCFRange(), c.selected);
        // Released: the carets and the menu show, the loupe is gone.
        EXPECT_EQ(rig.label->leftCaretView()->superview(), rig.label);
        EXPECT_EQ(rig.label->rightCaretView()->superview(), rig.label);
        EXPECT_EQ(rig.label->roundLoupeView()->superview(), nullptr);
        EXPECT_TRUE(platform::ui::MenuController::shared().isMenuVisible());
        // A tap anywhere clears the selection and the menu.
        rig.harness().advance(1);
        // The point lies in the label's own coordinates, near the right edge of its 320 points.
        // The second that passed before it keeps this tap from joining the gesture that made the
        // selection.
        rig.harness().tapAt(rig.label, {300, 20});
        rig.harness().advance(1);
        EXPECT_EQ(rig.label->selectedCFRange(), F2TextRange{});
        EXPECT_FALSE(platform::ui::MenuController::shared().isMenuVisible());
        EXPECT_EQ(rig.label->leftCaretView()->superview(), nullptr);
    }
}

// With selection switched off, a long press, a double tap and a direct call to the setter must all
// leave the selection empty, so the switch has to hold for code as well as for fingers.
TEST(AttributedLabelTest, WithoutTextSelectionNothingIsSelectedButLinksStillWork) {
    AttributedLabelRig rig(sampleLabel());
    rig.label->setAllowsTextSelection(false);
    rig.harness().pressAt(rig.label, rig.viewPointOfIndex(11));
    rig.harness().advance(1);
    rig.harness().doubleTapAt(rig.label, rig.viewPointOfIndex(1));
    rig.label->setSelectedCFRange({0, 4});
    EXPECT_EQ(rig.label->selectedCFRange(), F2TextRange{});
    // The same empty selection read through the other accessor, whose range has found() false and
    // a length of 0.
    EXPECT_FALSE(rig.label->selectedRange().found());
    EXPECT_EQ(rig.label->selectedRange().length, 0u);
    EXPECT_EQ(rig.label->roundLoupeView()->superview(), nullptr);
    rig.harness().advance(1);
    rig.harness().tapAt(rig.label, rig.viewPointOfIndex(kSampleLinkStart + 1));
    rig.harness().advance(1);
    EXPECT_EQ(rig.delegate->links, std::vector<std::string>{"doc:quarterly"});
}

TEST(AttributedLabelTest, WhileTextIsSelectedTheLabelTakesTouchesUpTo20PointsOutside) {
    AttributedLabelRig rig(sampleLabel());
    auto window = rig.label->window();
    const double below = rig.label->frame().maxY();
    // The frame's bottom edge is used as a window y, which needs the label's superview to start at
    // the window's top. With the frame from sampleLabel the edge is at 140, so the probes fall at
    // 155 and 165.
    auto hitAt = [&](double outside) { return window->hitTest({160, below + outside}, nullptr); };
    // Without a selection a point 15 below the frame is not the label's; the same point is tested
    // again once text is selected.
    EXPECT_NE(hitAt(15), rig.label);
    rig.label->setSelectedCFRange({0, 4});
    rig.label->showSelectionCarets();
    EXPECT_EQ(hitAt(15), rig.label);
    EXPECT_NE(hitAt(25), rig.label);
    // Its carets are never the target.
    const auto& right = rig.label->rightCaretView();
    // A caret's centre is converted to the window, where the hit test must find the label and not
    // the caret view drawn there.
    const Point caret = right->convertPoint(right->bounds().center(), nullptr);
    EXPECT_EQ(window->hitTest(caret, nullptr), rig.label);
}

TEST(AttributedLabelTest, TheMenuOffersCopySelectAllAndDefineAsTheSelectionAllows) {
    AttributedLabelRig rig(sampleLabel());
    auto& menu = platform::ui::MenuController::shared();
    // "Define" is offered only for text the library knows, so the term must be added before the
    // menu is first shown.
    platform::ui::ReferenceLibrary::addTerm("quarterly");

    rig.harness().doubleTapAt(rig.label, rig.viewPointOfIndex(11));
    ASSERT_EQ(rig.label->selectedText(), "quarterly");
    EXPECT_EQ(menu.visibleItemTitles(), (std::vector<std::string>{"Copy", "Select All", "Define"}));
    ASSERT_TRUE(menu.performItem("Copy"));
    EXPECT_EQ(platform::ui::Pasteboard::general()->string(), "quarterly");
    rig.harness().advance(1);
    // The menu is opened again by hand after "Copy" and after "Define". After "Select All" the
    // test does not reopen it, and reads the titles of the menu that is then showing.
    rig.label->showSelectionMenu(false);
    ASSERT_TRUE(menu.performItem("Define"));
    EXPECT_EQ(rig.delegate->defined, std::vector<std::string>{"quarterly"});

    rig.label->showSelectionMenu(false);
    ASSERT_TRUE(menu.performItem("Select All"));
    const int32_t length = rig.label->labelContext()->length();
    // The sample text has 47 characters, so the selection becomes {0, 47}.
    EXPECT_EQ(rig.label->selectedCFRange(), (F2TextRange{0, length}));
    // The whole text is selected and the dictionary does not know it.
    EXPECT_EQ(menu.visibleItemTitles(), std::vector<std::string>{"Copy"});
    // The last lookup is for the whole text: the label asked about the new selection and left out
    // "Define" on the answer.
    EXPECT_EQ(platform::ui::ReferenceLibrary::lookups().back(), "Read the quarterly report, then reply - thanks.");
}
